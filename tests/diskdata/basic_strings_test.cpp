// String slots from BASIC program lines, whole program files and quote runs,
// with the trace each slot prints.
#include "diskdata_test.hpp"

#include <gtest/gtest.h>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// Single-byte pieces the test lines are built from: the quote, the BEL control character and two
// token bytes, placed as a tokenised line would hold them.
const std::string Q = "\"";
const std::string BEL = "\x07";
const std::string PLUS = "\xC8";
const std::string PRINT = "\xBA";

// Copies the line into a heap buffer of exactly its length before scanning, so a read past the end
// shows up under a sanitizer.
void run_line(const std::string &tokens)
{
    HeapBytes t(bytes_of(tokens));
    basic_line_strings(t.data.get(), t.length);
}

// Slots 0 to n - 1 as strings, to compare with a case's expected list.
std::vector<std::string> slots_up_to(int n)
{
    std::vector<std::string> v;
    for (int i = 0; i < n; i++)
        v.push_back(basic_strings[i]);
    return v;
}

// The line printed when a literal fills a slot by itself; appended gives the line printed when a
// join completes.
std::string extracted(int slot, const std::string &text)
{
    return "Extracted string: [" + std::to_string(slot) + "] '" + text + "'\n";
}

std::string appended(int slot, const std::string &text)
{
    return "Appended to string: [" + std::to_string(slot) + "] '" + text + "'\n";
}

} // namespace

TEST(BasicStrings, LiteralsOfALineFillSlotsByTheRules)
{
    // Lengths around the 40-character limit: 40 fits, 41 takes no slot, and 30 joined to 20 makes
    // 50, too long for the join to be kept.
    const std::string s30(30, 'T'), s20(20, 'W'), s40(40, 'F'), s41(41, 'X');
    struct Case {
        const char *what;
        std::vector<std::string> lines;
        std::vector<std::string> slots;   // slots 0.. after the lines
        int count;
        std::string trace;
    } cases[] = {
        {"one literal", {PRINT + Q + "HELLO" + Q}, {"HELLO"}, 1, extracted(0, "HELLO")},
        {"forty characters fit", {Q + s40 + Q}, {s40}, 1, extracted(0, s40)},
        {"41 characters and empty take no slot", {Q + s41 + Q + ":" + Q + Q + ":" + Q + "OK" + Q}, {"OK"}, 1, extracted(0, "OK")},
        {"a BEL-only literal empties a slot untraced", {Q + BEL + BEL + Q + Q + "NEXT" + Q}, {"", "NEXT"}, 2, extracted(1, "NEXT")},
        {"leading BELs are skipped", {Q + BEL + BEL + "WARNING" + Q}, {"WARNING"}, 1, extracted(0, "WARNING")},
        {"a BEL inside cuts the text", {Q + "AB" + BEL + "CD" + Q}, {"AB"}, 1, extracted(0, "AB")},
        {"P + Q fill one slot", {Q + "P" + Q + PLUS + Q + "Q" + Q}, {"PQ"}, 1, appended(0, "PQ")},
        {"P + Q + R fill two", {Q + "P" + Q + PLUS + Q + "Q" + Q + PLUS + Q + "R" + Q}, {"PQ", "R"}, 2,
         appended(0, "PQ") + extracted(1, "R")},
        {"a join too long drops the second", {Q + s30 + Q + PLUS + Q + s20 + Q}, {s30}, 1, extracted(0, s30)},
        {"a dropped join before another + stays open",
         {Q + s30 + Q + PLUS + Q + s20 + Q + PLUS + Q + "S" + Q}, {s30 + "S"}, 1, appended(0, s30 + "S")},
        {"a + at the line end leaves the slot open for the next literal",
         {Q + "OPEN" + Q + PLUS, Q + "NEW" + Q}, {"NEW"}, 1, extracted(0, "NEW")},
        {"nothing carries over between lines",
         {Q + "A" + Q + PLUS, Q + "B" + Q + PLUS + Q + "C" + Q}, {"BC"}, 1, appended(0, "BC")},
        {"an unclosed literal ends the line", {Q + "DONE" + Q + Q + "LOST", Q + "LATER" + Q}, {"DONE", "LATER"}, 2,
         extracted(0, "DONE") + extracted(1, "LATER")},
        {"a BEL-only literal empties the open slot and keeps the join open",
         {Q + "P" + Q + PLUS + Q + BEL + Q + Q + "Q" + Q}, {"", "Q"}, 2, appended(1, "Q")},
    };
    for (const Case &c : cases) {
        slots_reset();
        // Slot 0 holds "OLD" in every case, so a case shows whether it overwrites that slot: the
        // BEL-only cases leave it empty, not "OLD".
        std::strcpy(basic_strings[0], "OLD");
        CaptureStdout();
        for (const std::string &line : c.lines)
            run_line(line);
        // A literal left open by a '+' prints nothing until the join completes, so "P" + "Q"
        // prints one Appended line and no Extracted line.
        EXPECT_EQ(GetCapturedStdout(), c.trace) << c.what;
        EXPECT_EQ(basic_string_count, c.count) << c.what;
        EXPECT_EQ(slots_up_to((int)c.slots.size()), c.slots) << c.what;
    }
}

// No body ends with a zero: an unclosed literal takes no slot, while a closing quote or a BEL-only
// literal at the very end still takes one.
TEST(BasicStrings, ScansStopAtTheEndOfAnUnterminatedBody)
{
    // Each body is exactly as long as given: the sanitizer sees a read past it.
    struct Case {
        std::string body;
        int count;
    } cases[] = {
        {Q, 0},
        {Q + BEL + BEL + BEL, 0},
        {Q + "AB", 0},
        {Q + "AB" + Q, 1},                       // the end counts as the zero, not a "+"
        {Q + BEL + Q, 1},
        {Q + "AB" + BEL, 0},
    };
    for (const Case &c : cases) {
        slots_reset();
        CaptureStdout();
        run_line(c.body);
        GetCapturedStdout();
        EXPECT_EQ(basic_string_count, c.count) << c.body;
    }
}

TEST(BasicStrings, SlotWritesStopAtTheLastSlot)
{
    slots_reset();
    // Starting one below the end leaves room for one slot: "LAST" takes it, and "OVER", the
    // BEL-only literal and the run of 100 quotes must all be refused without writing past it.
    basic_string_count = BASIC_STRING_SLOTS - 1;
    CaptureStdout();
    run_line(Q + "LAST" + Q + Q + "OVER" + Q + Q + BEL + Q);
    std::vector<uint8_t> quotes(100, '"');
    basic_quote_run_data_strings(quotes.data(), (uint32_t)quotes.size());
    // Only the one extraction prints; refused literals print nothing.
    EXPECT_EQ(GetCapturedStdout(), extracted(BASIC_STRING_SLOTS - 1, "LAST"));
    EXPECT_EQ(basic_string_count, BASIC_STRING_SLOTS);
}

// The program walk starts at the DOS length word, so the first line's number
// bytes are read as text: a number with a zero or quote byte loses the line.
TEST(BasicStrings, FirstLineNumberDecidesWhetherItsLiteralSurvives)
{
    // 10 is the bytes 0x0A, 0x00 and 256 is 0x00, 0x01, each holding a zero, and 34 is the quote
    // byte 0x22; 1000 is 0xE8, 0x03 and 12345 is 0x39, 0x30, with no zero or quote, so FIRST is
    // kept.
    struct Case {
        uint16_t number;
        std::vector<std::string> slots;
    } cases[] = {
        {10, {"SECOND"}},
        {34, {"SECOND"}},
        {256, {"SECOND"}},
        {1000, {"FIRST", "SECOND"}},
        {12345, {"FIRST", "SECOND"}},
    };
    for (const Case &c : cases) {
        std::vector<BasicLine> lines = {{c.number, bytes_of(PRINT + Q + "FIRST" + Q)},
                                        {(uint16_t)(c.number + 10), bytes_of(PRINT + Q + "SECOND" + Q)}};
        std::vector<uint8_t> file = diskwriter_applesoft_file(diskwriter_basic_lines(lines));
        // Padded with zeros to two whole sectors, as the file would be read from the disk.
        file.resize(512, 0);
        slots_reset();
        CaptureStdout();
        HeapBytes data(file);
        basic_program_data_strings(data.data.get(), data.length);
        GetCapturedStdout();
        EXPECT_EQ(basic_string_count, (int)c.slots.size()) << c.number;
        EXPECT_EQ(slots_up_to((int)c.slots.size()), c.slots) << c.number;
    }
}

TEST(BasicStrings, OneMoreBodyIsScannedAfterTheEndMarker)
{
    std::vector<BasicLine> lines = {{1000, bytes_of(PRINT + Q + "BODY" + Q)}};
    std::vector<uint8_t> file = diskwriter_applesoft_file(diskwriter_basic_lines(lines));
    // Two bytes after the end marker, then stray text as the slack of a sector may hold.
    std::vector<uint8_t> tail = bytes_of("xx" + Q + "TAIL" + Q + std::string(1, '\0') + Q + "NEVER" + Q);
    file.insert(file.end(), tail.begin(), tail.end());
    // Cutting three bytes leaves the NEVER literal unclosed; both lengths give the same two slots,
    // because only the one body after the end marker is read, and it ends at the zero after TAIL.
    for (uint32_t cut : {(uint32_t)file.size(), (uint32_t)file.size() - 3}) {
        slots_reset();
        CaptureStdout();
        HeapBytes data(std::vector<uint8_t>(file.begin(), file.begin() + cut));
        basic_program_data_strings(data.data.get(), data.length);
        GetCapturedStdout();
        EXPECT_EQ(slots_up_to(2), (std::vector<std::string>{"BODY", "TAIL"})) << cut;
        EXPECT_EQ(basic_string_count, 2) << cut;
    }
}

TEST(BasicStrings, QuoteRunsMakeASlotOfEveryStretch)
{
    // Every stretch between two successive quotes is a slot, text outside a literal included:
    // x"P"y"Q"z gives P, y and Q, three quotes give two empty slots, a lone quote gives none, and
    // fifty characters are cut to forty.
    struct Case {
        std::string raw;
        std::vector<std::string> slots;
    } cases[] = {
        {"x" + Q + "P" + Q + "y" + Q + "Q" + Q + "z", {"P", "y", "Q"}},
        {Q + Q + Q, {"", ""}},
        {"no quotes", {}},
        {"one " + Q + " only", {}},
        {Q + std::string(50, 'L') + Q, {std::string(40, 'L')}},
        {Q + "END" + Q, {"END"}},
    };
    for (const Case &c : cases) {
        slots_reset();
        CaptureStdout();
        HeapBytes data(bytes_of(c.raw));
        basic_quote_run_data_strings(data.data.get(), data.length);
        std::string trace = GetCapturedStdout();
        EXPECT_EQ(basic_string_count, (int)c.slots.size()) << c.raw;
        EXPECT_EQ(slots_up_to((int)c.slots.size()), c.slots) << c.raw;
        // The disk writer's model of the same reader, numbering from slot 0, must print the same
        // trace as the game's reader did.
        std::vector<BasicSlot> table = diskwriter_quote_run_slots(bytes_of(c.raw), 0);
        EXPECT_EQ(trace, diskwriter_trace(table)) << c.raw;
    }
}

TEST(BasicStrings, QuoteHeavyFilesFillTheTableAndStop)
{
    slots_reset();
    // Every third byte is 'k' and the rest are quotes, more than 13,000 of them and far more
    // stretches than the table holds; the program reader then runs on a full table and must add
    // nothing.
    std::vector<uint8_t> raw(20000);
    for (size_t i = 0; i < raw.size(); i++)
        raw[i] = i % 3 ? '"' : 'k';
    CaptureStdout();
    basic_quote_run_data_strings(raw.data(), (uint32_t)raw.size());
    basic_program_data_strings(raw.data(), (uint32_t)raw.size());
    GetCapturedStdout();
    EXPECT_EQ(basic_string_count, BASIC_STRING_SLOTS);
}

TEST(BasicStrings, FilesAreReadByNameAndMissingOnesAddNothing)
{
    // A disk holding an Applesoft program with the literal ALPHA and a binary file with BETA
    // between quotes.
    DiskImage image = diskwriter_new_image();
    std::vector<BasicSlot> table;
    std::vector<uint8_t> program;
    std::string error;
    ASSERT_TRUE(diskwriter_basic_program({diskwriter_literal("ALPHA")}, 0, &program, &table, &error)) << error;
    ASSERT_TRUE(diskwriter_add_file(image, "PROG", DOS_TYPE_APPLESOFT, program, 0, &error)) << error;
    std::vector<uint8_t> run = diskwriter_binary_file(0x4000, bytes_of("a" + Q + "BETA" + Q + "b"));
    ASSERT_TRUE(diskwriter_add_file(image, "RUN", DOS_TYPE_BINARY, run, 0, &error)) << error;

    slots_reset();
    CaptureStdout();
    // Names not in the catalog add no slot and print nothing; the two found files fill slots 0 and
    // 1 in call order.
    basic_program_strings(image.bytes.data(), "MISSING");
    basic_quote_run_strings(image.bytes.data(), "MISSING");
    basic_program_strings(image.bytes.data(), "PROG");
    basic_quote_run_strings(image.bytes.data(), "RUN");
    EXPECT_EQ(GetCapturedStdout(), extracted(0, "ALPHA") + extracted(1, "BETA"));
    EXPECT_EQ(basic_string_count, 2);
}
