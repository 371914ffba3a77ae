// The demo pair: every file of both disks, in catalog order, at the size the
// game's disk check expects.
#include "demodisks/demodisks.hpp"

#include <cmath>
#include <map>

// Every name must have content by the time write_disk runs, or the build fails with "no content".
// Names that add_programs' GRP3, add_graphics, add_maps and the dump do not produce, such as "BOOT
// SCREENS", must come from a file in the strings table. The list order becomes the catalog order,
// and each size is passed to diskwriter_add_file.
const std::vector<DemoDiskFile> demo_disk1_files = {
    {"BOOT SCREENS", 0},      // as long as its texts need
    {"PIC.VELDROSKA", 8192}, {"FLD.GLYPHS", 768}, {"VIL.FRT.GLYPHS", 512}, {"VOI.GLYPHS", 1024},
    {"KORGLYPHS", 768}, {"PLOT 64.BIN", 768},
    {"FLD STEP", 11008}, {"VIL STEP", 14336}, {"FRT STEP", 12032}, {"CRY STEP 1", 11520},
    {"VOI STEP", 8448},
    {"GRP1", 2560}, {"GRP2", 2560}, {"GRP3", 2560}, {"GRP4", 2560}, {"GRP5", 2304},
};

// Each name here comes from add_graphics or add_maps, except "CHRONO VAULT", which only a strings
// file can supply, and "BTABLE", which demodisks_build adds from the dump.
const std::vector<DemoDiskFile> demo_disk2_files = {
    {"VIL.PIC", 8192}, {"FRT.PIC", 8192},
    {"BLANDS0", 4352}, {"BLANDS1", 4352}, {"BLANDS2", 4352}, {"BLANDS3", 4352},
    {"BVIL", 1024}, {"BFRT", 1024}, {"CHRONO VAULT", 8960}, {"VASKREL", 512},
    {"BTABLE", 0},            // as long as the dump needs
};

namespace {

struct Content {
    uint8_t type;
    DemoBytes bytes;
};
using Contents = std::map<std::string, Content>;

// Stores the message only when error is non-null and always returns false, so a caller can set the
// error and bail out in one return.
bool fail(std::string *error, const std::string &why)
{
    if (error)
        *error = why;
    return false;
}

// Nothing reads it; ours holds a little table of 64 heights.
DemoBytes plot_table()
{
    // Heights follow 96 + round(80 * sin(i * pi / 32)), repeating every 64 entries and staying
    // within 16..176. For example, i = 16 gives 176 and i = 48 gives 16.
    DemoBytes heights;
    for (int i = 0; i < 760; i++)
        heights.push_back((uint8_t)(96 + std::lround(80 * std::sin(i * 3.14159265 / 32))));
    return diskwriter_binary_file(0x6400, heights);
}

// Slots are appended in the order of strings, so demodisks_build can compare them one for one with
// demo_strings_slots.
bool add_programs(const std::vector<DemoStringFile> &strings, Contents &contents,
                  std::vector<BasicSlot> &slots, std::string *error)
{
    for (const DemoStringFile &file : strings) {
        if (file.name.compare(0, 3, "GRP") == 0) {
            // A drawing file; its one caption is read as a quoted run.
            std::vector<std::string> extra;
            if (!file.texts.empty())
                extra.push_back("100 PRINT \"" + file.texts[0] + "\"");
            // The digit after "GRP" picks the drawing set, so "GRP4" asks for drawing file 4. An
            // empty result means the caption could not be placed.
            DemoBytes bytes = demo_drawing_file(file.name[3] - '0', extra);
            if (bytes.empty())
                return fail(error, "cannot lay out '" + file.name + "' without stray quotes");
            // The slots are read back from the quoted runs of the finished bytes and numbered from
            // the file's first_slot.
            std::vector<BasicSlot> found = diskwriter_quote_run_slots(bytes, file.first_slot);
            slots.insert(slots.end(), found.begin(), found.end());
            contents[file.name] = {DOS_TYPE_APPLESOFT, bytes};
            continue;
        }
        std::vector<BasicItem> items;
        for (const std::string &text : file.texts)
            items.push_back(diskwriter_literal(text));
        DemoBytes bytes;
        if (!diskwriter_basic_program(items, file.first_slot, &bytes, &slots, error))
            return false;
        contents[file.name] = {DOS_TYPE_APPLESOFT, bytes};
    }
    // "GRP3" holds drawings only; the game never reads it for texts.
    contents["GRP3"] = {DOS_TYPE_APPLESOFT, demo_drawing_file(3)};
    return true;
}

void add_graphics(Contents &contents)
{
    contents["PIC.VELDROSKA"] = {DOS_TYPE_BINARY, diskwriter_binary_file(0x2000, demo_title_picture())};
    contents["VIL.PIC"] = {DOS_TYPE_BINARY, diskwriter_binary_file(0x2000, demo_town_picture())};
    contents["FRT.PIC"] = {DOS_TYPE_BINARY, diskwriter_binary_file(0x2000, demo_castle_picture())};
    contents["KORGLYPHS"] = {DOS_TYPE_BINARY, diskwriter_binary_file(0x6000, demo_tileset())};
    contents["FLD.GLYPHS"] = {DOS_TYPE_BINARY, diskwriter_binary_file(0x6300, demo_world_shapes())};
    contents["VIL.FRT.GLYPHS"] = {DOS_TYPE_BINARY, diskwriter_binary_file(0x6600, demo_settlement_shapes())};
    contents["VOI.GLYPHS"] = {DOS_TYPE_BINARY, diskwriter_binary_file(0x6800, demo_space_shapes())};
    contents["VASKREL"] = {DOS_TYPE_BINARY, diskwriter_binary_file(0x6C00, demo_arena_shapes())};
    contents["PLOT 64.BIN"] = {DOS_TYPE_BINARY, plot_table()};
}

void add_maps(Contents &contents)
{
    for (int q = 0; q < 4; q++)
        contents["BLANDS" + std::to_string(q)] = {DOS_TYPE_BINARY, diskwriter_binary_file(0x4000, demo_continent(q))};
    contents["BVIL"] = {DOS_TYPE_BINARY, diskwriter_binary_file(0x5000, demo_settlement_map(demo_town_layout))};
    contents["BFRT"] = {DOS_TYPE_BINARY, diskwriter_binary_file(0x5000, demo_settlement_map(demo_castle_layout))};
}

bool write_disk(const std::vector<DemoDiskFile> &files, const Contents &contents, DiskImage *image,
                std::string *error)
{
    *image = diskwriter_new_image();
    // Files are added in the list's order onto a fresh image. The first missing content or failed
    // add stops the loop and leaves the image holding only the files added so far.
    for (const DemoDiskFile &file : files) {
        auto found = contents.find(file.name);
        if (found == contents.end())
            return fail(error, "no content for '" + file.name + "'");
        if (!diskwriter_add_file(*image, file.name, found->second.type, found->second.bytes, file.size, error))
            return false;
    }
    return true;
}

// Order matters: the lists must match entry by entry in slot, text and trace.
bool same_slots(const std::vector<BasicSlot> &a, const std::vector<BasicSlot> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].slot != b[i].slot || a[i].text != b[i].text || a[i].trace != b[i].trace)
            return false;
    return true;
}

}

bool demodisks_build(const std::vector<DemoStringFile> &strings, DemoDiskPair *pair, std::string *error)
{
    // One map serves both disks, and write_disk picks each file from it by name. So every file
    // must be in the map before either disk is written.
    Contents contents;
    std::vector<BasicSlot> slots;
    if (!add_programs(strings, contents, slots, error))
        return false;
    // The programs must give exactly the slots the strings file lists.
    if (!same_slots(slots, demo_strings_slots(strings)))
        return fail(error, "the programs do not give the slots of the strings file");
    add_graphics(contents);
    add_maps(contents);
    DemoBytes table;
    if (!diskwriter_dump(demo_dump(), &table, error))
        return false;
    contents["BTABLE"] = {DOS_TYPE_BINARY, table};
    // The player disk is written only if the program disk succeeds. On any failure pair->slots
    // keeps its previous value.
    if (!write_disk(demo_disk1_files, contents, &pair->program, error)
        || !write_disk(demo_disk2_files, contents, &pair->player, error))
        return false;
    pair->slots = slots;
    return true;
}

bool demodisks_write(const DemoDiskPair &pair, const std::string &directory, std::string *error)
{
    // The && stops after a failed save of program.dsk, so player.dsk is not written in that case.
    return diskwriter_save(pair.program, directory + "/program.dsk", error)
           && diskwriter_save(pair.player, directory + "/player.dsk", error);
}
