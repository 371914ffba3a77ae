// Our monster drawings: tokenised programs read back by the game's HPLOT
// reader into the 25 slots, exactly as drawn.
#include "democontent/democontent.hpp"
#include "diskdata/decoders.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(DemoApplesoft, TokenisesLinesWithLinks)
{
    DemoBytes program = demo_applesoft_tokenise({"10 HPLOT C+.5*R,B-H TO C,B", "20 REM A+B \"X\"", "30 RETURN"});
    const DemoBytes expected = {
        0x15, 0x08, 10, 0, 0x93, 'C', 0xC8, '.', '5', 0xCA, 'R', ',', 'B', 0xC9, 'H', 0xC1, 'C', ',', 'B', 0,
        0x23, 0x08, 20, 0, 0xB2, ' ', 'A', '+', 'B', ' ', '"', 'X', '"', 0,
        0x29, 0x08, 30, 0, 0xB1, 0,
        0, 0,
    };
    EXPECT_EQ(program, expected);
    // The file puts the program's length in front, low byte first: 20 + 14 + 6 + 2 = 42 bytes, so
    // the high byte is zero.
    DemoBytes file = diskwriter_applesoft_file(program);
    EXPECT_EQ(file[0], program.size());
    EXPECT_EQ(file[1], 0);
}

TEST(DemoDrawings, FilesReadBackIntoTheirSlots)
{
    // Slots and count are global, so they are cleared before the five loads fill them in turn.
    std::memset(drawing_slots, 0, sizeof drawing_slots);
    drawing_count = 0;
    const size_t sizes[5] = {2560, 2560, 2560, 2560, 2304};   // the files' sectors * 256
    for (int f = 1; f <= 5; ++f) {
        DemoBytes file = demo_drawing_file(f);
        ASSERT_FALSE(file.empty());
        for (uint8_t b : file)
            ASSERT_NE(b, '"') << "GRP" << f;   // the quote-run reader finds nothing here
        // The size check comes before the padding, because the padding would hide a file longer
        // than its sectors.
        ASSERT_LE(file.size(), sizes[f - 1]);
        file.resize(sizes[f - 1], 0);        // as read from the disk, whole sectors
        std::string name = "GRP" + std::to_string(f);
        drawing_load_payload(name.c_str(), file.data(), (uint32_t)file.size());
    }
    // Five files of five positions each take every slot, the empty positions included.
    ASSERT_EQ(drawing_count, DRAWING_SLOTS);

    for (int f = 1; f <= 5; ++f) {
        for (int m = 1; m <= 5; ++m) {
            // File f, monster m lands in slot 5 * (f - 1) + (m - 1), so GRP2 monster 3 is slot 7.
            const Drawing &slot = drawing_slots[5 * (f - 1) + (m - 1)];
            const DemoDrawing *d = demo_drawing(f, m);
            if (!d) {   // passed over, or the frame the game puts in
                EXPECT_EQ(slot.line_count, f == 2 ? 1 : 0) << f << "," << m;
                continue;
            }
            ASSERT_EQ(slot.line_count, (int)d->lines.size()) << d->name;
            for (size_t l = 0; l < d->lines.size(); ++l) {
                std::vector<float> want;
                for (int v : d->lines[l])
                    want.push_back((float)(v / 100.0));
                std::vector<float> got(slot.lines[l].coords, slot.lines[l].coords + slot.lines[l].coord_count);
                EXPECT_EQ(got, want) << d->name << " polyline " << l;
            }
        }
    }
}

TEST(DemoDrawings, SourceUsesBothStatementFormsAndTheFixedLines)
{
    std::string all;
    for (int f = 1; f <= 5; ++f)
        for (const std::string &line : demo_drawing_source(f))
            all += line + "\n";
    // Both statement forms must appear in the five sources: a plot statement after a colon and one
    // continuing with TO.
    EXPECT_NE(all.find(":HPLOT "), std::string::npos);
    EXPECT_NE(all.find("HPLOT TO "), std::string::npos);
    for (const char *line : {"10000 HPLOT", "11000 HPLOT", "12000 HPLOT", "13000 HPLOT", "14000 HPLOT"})
        EXPECT_NE(all.find(line), std::string::npos) << line;
    int drawings = 0;
    for (int f = 1; f <= 5; ++f)
        for (int m = 1; m <= 5; ++m)
            drawings += demo_drawing(f, m) != nullptr;
    // 22 of the 25 positions have a drawing; the other three come back empty in the read-back
    // test.
    EXPECT_EQ(drawings, 22);
}

TEST(DemoDrawings, ExtraLinesKeepTheirLiteralsAndNothingElseQuotes)
{
    DemoBytes file = demo_drawing_file(2, {"100 PRINT \"ONE\"", "110 PRINT \"TWO\""});
    ASSERT_FALSE(file.empty());
    // Numbered from slot 0, the quotes pair up in order, so the two literals and the text between
    // them make three slots.
    std::vector<BasicSlot> slots = diskwriter_quote_run_slots(file, 0);
    ASSERT_EQ(slots.size(), 3u);   // ONE, the stretch between the literals, TWO
    EXPECT_EQ(slots[0].text, "ONE");
    EXPECT_EQ(slots[2].text, "TWO");
}

}
