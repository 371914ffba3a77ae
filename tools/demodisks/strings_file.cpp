// strings.txt: the texts of our string slots, file by file in the game's
// import order. Slots with no text yet get a marker naming the slot.
#include "demodisks/demodisks.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// The files the game takes string slots from, in its import order.
const char *const SLOT_FILES[] = {"BOOT SCREENS", "FLD STEP", "VIL STEP", "FRT STEP", "CRY STEP 1",
                                  "GRP1", "GRP2", "GRP4", "GRP5", "VOI STEP", "CHRONO VAULT"};
// demo_strings_read requires exactly these names in this order, one file each.
constexpr int SLOT_FILE_COUNT = sizeof SLOT_FILES / sizeof SLOT_FILES[0];

// True for a name of four characters starting with GRP, such as GRP1; those files may hold one
// slot only.
bool is_quote_run_file(const std::string &name)
{
    return name.size() == 4 && name.compare(0, 3, "GRP") == 0;
}

bool fail(std::string *error, const std::string &path, int line, const std::string &why)
{
    if (error)
        *error = path + ":" + std::to_string(line) + ": " + why;
    return false;
}

// "<number> <rest>": the number and what follows the first space.
bool split_number(const std::string &line, size_t start, int *number, std::string *rest)
{
    size_t end = start;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9')
        end++;
    // One to five digits, then end of line or a space: "12 HI" gives 12 and "HI", "12x" fails.
    if (end == start || end - start > 5 || (end < line.size() && line[end] != ' '))
        return false;
    *number = std::atoi(line.substr(start, end - start).c_str());
    *rest = end < line.size() ? line.substr(end + 1) : "";
    return true;
}

bool valid_text(const std::string &text)
{
    // Leaves room for the terminating zero of a slot; the quote is refused because it would end a
    // BASIC string literal.
    if (text.size() > BASIC_STRING_BYTES - 1)
        return false;
    for (unsigned char c : text)
        if (c < 32 || c > 126 || c == '"')
            return false;
    return true;
}

}

std::string demo_slot_marker(int slot)
{
    char text[16];
    std::snprintf(text, sizeof text, "S%04d", slot);
    return text;
}

std::string demo_strings_default_path()
{
    return TAVELON_DEMO_STRINGS;
}

bool demo_strings_read(const std::string &path, std::vector<DemoStringFile> *files, std::string *error)
{
    std::ifstream in(path);
    if (!in)
        return fail(error, path, 0, "cannot open");
    std::vector<DemoStringFile> out;
    int next_slot = 0;       // the slot a text line may give next
    // Stays -1 until the END line, then holds its slot; any later text line is an error.
    int end_slot = -1;
    std::string line;
    for (int number = 1; std::getline(in, line); number++) {
        if (line.empty() || line[0] == '#')
            continue;
        if (end_slot >= 0)
            return fail(error, path, number, "text after the END line");
        int slot = 0;
        std::string rest;
        if (line[0] == '@') {
            if (!split_number(line, 1, &slot, &rest) || slot < next_slot)
                return fail(error, path, number, "a file must start at a slot after the last one given");
            // The slots between the last text and this file stay with the previous file.
            if (!out.empty())
                out.back().texts.resize((size_t)(slot - out.back().first_slot), "");
            else if (slot != 0)
                return fail(error, path, number, "the first file must start at slot 0");
            // Example: after "@0 BOOT SCREENS" and "3 HI", a line "@5 FLD STEP" pads the first
            // file to five texts, the empty ones becoming S0000, S0001, S0002 and S0004 below.
            next_slot = slot;
            // END is given as the slot one past the last, so the padding above already filled the
            // last file up to it.
            if (rest == "END") {
                end_slot = slot;
                continue;
            }
            size_t index = out.size();
            if (index >= (size_t)SLOT_FILE_COUNT || rest != SLOT_FILES[index])
                return fail(error, path, number, "expected the file '" +
                            std::string(index < (size_t)SLOT_FILE_COUNT ? SLOT_FILES[index] : "END") + "'");
            out.push_back({rest, slot, {}});
            continue;
        }
        if (out.empty())
            return fail(error, path, number, "a text before the first file");
        if (!split_number(line, 0, &slot, &rest) || slot < next_slot)
            return fail(error, path, number, "slot numbers must grow");
        // A text that ends in spaces is closed by a "|", so editors keep them.
        if (!rest.empty() && rest.back() == '|')
            rest.pop_back();
        if (!valid_text(rest) || rest.empty())
            return fail(error, path, number, "a text must have 1 to 40 printable characters and no quote");
        // Gaps inside a file are padded with empty texts, which later get markers.
        out.back().texts.resize((size_t)(slot - out.back().first_slot), "");
        out.back().texts.push_back(rest);
        next_slot = slot + 1;
    }
    // With the names checked one by one in order, a full count means every file was given.
    if (end_slot < 0 || out.size() != (size_t)SLOT_FILE_COUNT)
        return fail(error, path, 0, "every file and the END line must be given");
    for (DemoStringFile &file : out) {
        // Runs before markers fill the gaps, so a GRP file padded past its first slot is refused
        // too.
        if (is_quote_run_file(file.name) && file.texts.size() > 1)
            return fail(error, path, 0, "'" + file.name + "' can hold one slot only");
        for (size_t i = 0; i < file.texts.size(); i++)
            if (file.texts[i].empty())
                file.texts[i] = demo_slot_marker(file.first_slot + (int)i);
    }
    *files = out;
    return true;
}

// Slot numbers are the file's first slot plus the text's index; every slot is traced as extracted.
std::vector<BasicSlot> demo_strings_slots(const std::vector<DemoStringFile> &files)
{
    std::vector<BasicSlot> slots;
    for (const DemoStringFile &file : files)
        for (size_t i = 0; i < file.texts.size(); i++)
            slots.push_back({file.first_slot + (int)i, file.texts[i], BasicTrace::EXTRACTED});
    return slots;
}
