// Applesoft programs whose string literals come out of the game's string
// reader as exactly the slots reported here. The reader's walk takes the DOS
// length word for the first link, so the first line's number bytes are read
// as text: lines are numbered from 1000, whose bytes hold neither a zero nor
// a quote.
#include "diskwriter/diskwriter.hpp"

#include <algorithm>
#include <cstdio>

namespace {

constexpr uint8_t QUOTE = 34;
// BEL is kept out of literals and joins, so a lone BEL literal is only ever the blank item's empty
// slot.
constexpr uint8_t BEL = 7;
constexpr size_t SLOT_CHARS = BASIC_STRING_BYTES - 1;
// 1000 is 0x03E8, stored as E8 03: neither byte is zero or the quote 0x22, so the first line's
// number bytes, read as text, neither end nor open a literal.
constexpr int FIRST_LINE = 1000;
constexpr int LINE_STEP = 10;
// Applesoft's highest line number; with steps of ten this allows (63999 - 1000) / 10 + 1 = 6300
// lines.
constexpr int LAST_LINE = 63999;

void fail(std::string *error, const std::string &why)
{
    if (error)
        *error = why;
}

// A literal the reader takes whole: 1 to 40 bytes, none that ends or cuts it.
bool valid_literal(const std::string &text, std::string *error)
{
    if (text.empty() || text.size() > SLOT_CHARS) {
        fail(error, "a literal must have 1 to 40 characters: '" + text + "'");
        return false;
    }
    for (unsigned char c : text)
        if (c == 0 || c == QUOTE || c == BEL) {
            fail(error, "a literal holds a zero, quote or BEL byte: '" + text + "'");
            return false;
        }
    return true;
}

void put_literal(std::vector<uint8_t> &tokens, const std::string &text)
{
    tokens.push_back(QUOTE);
    tokens.insert(tokens.end(), text.begin(), text.end());
    tokens.push_back(QUOTE);
}

// The tokens of one item and the slots it fills from slot on.
bool lay_out(const BasicItem &item, int &slot, std::vector<uint8_t> &tokens,
             std::vector<BasicSlot> &slots, std::string *error)
{
    // Replaces tokens with the line's bytes and adds one slot per slot filled, advancing slot as
    // it goes; PLAIN fills none.
    switch (item.kind) {
    case BasicItem::LITERAL:
        if (item.texts.size() != 1) {
            fail(error, "a literal has one text");
            return false;
        }
        if (!valid_literal(item.texts[0], error))
            return false;
        tokens = {BASIC_TOKEN_PRINT};
        put_literal(tokens, item.texts[0]);
        slots.push_back({slot++, item.texts[0], BasicTrace::EXTRACTED});
        return true;
    case BasicItem::JOIN:
        if (item.texts.size() < 2) {
            fail(error, "a join needs two texts or more");
            return false;
        }
        tokens = {BASIC_TOKEN_PRINT};
        // The reader closes a slot after one append, even before another
        // "+": the texts pair up, and an odd last one stands alone.
        for (size_t i = 0; i < item.texts.size(); i++) {
            if (!valid_literal(item.texts[i], error))
                return false;
            if (i > 0)
                tokens.push_back(BASIC_TOKEN_PLUS);
            put_literal(tokens, item.texts[i]);
            // Example: texts A, B, C give PRINT "A"+"B"+"C" and slots AB, appended, then C,
            // extracted; each pair's sum must still fit one slot.
            if (i % 2 == 1) {
                std::string joined = item.texts[i - 1] + item.texts[i];
                if (joined.size() > SLOT_CHARS) {
                    fail(error, "a joined slot must have at most 40 characters: '" + joined + "'");
                    return false;
                }
                slots.push_back({slot++, joined, BasicTrace::APPENDED});
            } else if (i + 1 == item.texts.size()) {
                slots.push_back({slot++, item.texts[i], BasicTrace::EXTRACTED});
            }
        }
        return true;
    case BasicItem::BLANK:
        // The slot is taken but left empty, so it gets no trace line.
        tokens = {BASIC_TOKEN_PRINT, QUOTE, BEL, QUOTE};
        slots.push_back({slot++, "", BasicTrace::NONE});
        return true;
    case BasicItem::PLAIN:
        if (item.texts.size() != 1 || item.texts[0].empty()) {
            fail(error, "a plain line has one non-empty text");
            return false;
        }
        for (unsigned char c : item.texts[0])
            if (c == 0 || c == QUOTE) {
                fail(error, "a plain line holds a zero or quote byte");
                return false;
            }
        // The text is laid down as raw token bytes; with no quote it holds no literal and fills no
        // slot.
        tokens.assign(item.texts[0].begin(), item.texts[0].end());
        return true;
    }
    // Reached only for a kind outside the four.
    return false;
}

} // namespace

BasicItem diskwriter_literal(const std::string &text) { return {BasicItem::LITERAL, {text}}; }
BasicItem diskwriter_join(const std::vector<std::string> &texts) { return {BasicItem::JOIN, texts}; }
BasicItem diskwriter_blank() { return {BasicItem::BLANK, {}}; }
BasicItem diskwriter_plain(const std::string &tokens) { return {BasicItem::PLAIN, {tokens}}; }

std::vector<uint8_t> diskwriter_basic_lines(const std::vector<BasicLine> &lines)
{
    std::vector<uint8_t> program;
    for (const BasicLine &line : lines) {
        // Offset just past this line: link, number, tokens and the closing zero. A first line of
        // three token bytes gives 4 + 3 + 1 = 8, so its link is 0x0801 + 8 = 0x0809.
        size_t next = program.size() + 4 + line.tokens.size() + 1;
        uint16_t link = (uint16_t)(BASIC_PROGRAM_ADDRESS + next);
        program.push_back((uint8_t)(link & 0xFF));
        program.push_back((uint8_t)(link >> 8));
        program.push_back((uint8_t)(line.number & 0xFF));
        program.push_back((uint8_t)(line.number >> 8));
        program.insert(program.end(), line.tokens.begin(), line.tokens.end());
        program.push_back(0);
    }
    // A zero link ends the program.
    program.push_back(0);
    program.push_back(0);
    return program;
}

// An Applesoft file as DOS stores it: two-byte length, low byte first, then the program.
std::vector<uint8_t> diskwriter_applesoft_file(const std::vector<uint8_t> &program)
{
    std::vector<uint8_t> file(2 + program.size());
    // Only the low 16 bits of the length are kept.
    file[0] = (uint8_t)(program.size() & 0xFF);
    file[1] = (uint8_t)((program.size() >> 8) & 0xFF);
    std::copy(program.begin(), program.end(), file.begin() + 2);
    return file;
}

bool diskwriter_basic_program(const std::vector<BasicItem> &items, int first_slot,
                              std::vector<uint8_t> *file, std::vector<BasicSlot> *slots,
                              std::string *error)
{
    // Each item is one line, so the count is checked against the 6300 line numbers before anything
    // is laid out.
    if ((long)items.size() > (LAST_LINE - FIRST_LINE) / LINE_STEP + 1) {
        fail(error, "too many lines for one program");
        return false;
    }
    std::vector<BasicLine> lines;
    std::vector<BasicSlot> made;
    int slot = first_slot;
    for (const BasicItem &item : items) {
        BasicLine line = {(uint16_t)(FIRST_LINE + LINE_STEP * lines.size()), {}};
        if (!lay_out(item, slot, line.tokens, made, error))
            return false;
        lines.push_back(line);
    }
    // slot now points one past the last slot filled, so filling up to BASIC_STRING_SLOTS - 1
    // passes.
    if (slot > BASIC_STRING_SLOTS) {
        fail(error, "the slots run past the end of the table");
        return false;
    }
    // Outputs are written only after every item is accepted; slots are appended to what the caller
    // already holds.
    if (file)
        *file = diskwriter_applesoft_file(diskwriter_basic_lines(lines));
    if (slots)
        slots->insert(slots->end(), made.begin(), made.end());
    return true;
}

std::vector<BasicSlot> diskwriter_quote_run_slots(const std::vector<uint8_t> &raw_file, int first_slot)
{
    std::vector<BasicSlot> slots;
    // Starting at the size means no quote seen yet.
    size_t open = raw_file.size();
    for (size_t i = 0; i < raw_file.size(); i++) {
        if (raw_file[i] != QUOTE)
            continue;
        // Every stretch between two neighbouring quotes makes a slot, text outside literals too:
        // "AB"x"CD" gives AB, x and CD, and two adjacent quotes give an empty slot.
        if (open < i) {
            std::string text(raw_file.begin() + open + 1, raw_file.begin() + i);
            text = text.substr(0, SLOT_CHARS).c_str(); // a slot holds a C string
            slots.push_back({first_slot++, text, BasicTrace::EXTRACTED});
        }
        open = i;
    }
    return slots;
}

std::string diskwriter_trace(const std::vector<BasicSlot> &slots)
{
    std::string out;
    char line[128];
    for (const BasicSlot &s : slots) {
        // Blank slots print nothing.
        if (s.trace == BasicTrace::NONE)
            continue;
        std::snprintf(line, sizeof line, s.trace == BasicTrace::APPENDED ? "Appended to string: [%d] '%s'\n"
                                                                          : "Extracted string: [%d] '%s'\n",
                      s.slot, s.text.c_str());
        out += line;
    }
    return out;
}
