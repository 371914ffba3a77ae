// A whole disk pair of our own invention, written by our writer and read
// back by the game's readers in the game's import order: every file, slot,
// list, table and monster comes back, and the trace matches line by line.
#include "diskdata_test.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// Expected record of one stored file, used to check the catalog and the read-back contents.
struct Written {
    std::string name;
    std::vector<uint8_t> data;   // as stored, padded to whole sectors
    uint8_t type;
};

// Both images, with what was written to each in catalog order, the string slots expected in import
// order, and the dump content written as BTABLE.
struct DiskPair {
    DiskImage disk[2];
    std::vector<Written> files[2];
    std::vector<BasicSlot> slots;  // in import order
    DumpContent dump;
};

// Writes the file, then records what the reader should return. A size of 0 means the data's own
// length. That length is rounded up to whole 256-byte sectors and zero-padded, so 700 bytes stored
// as 768 are expected back as 768.
void add(DiskPair &pair, int disk, const std::string &name, uint8_t type, std::vector<uint8_t> data, uint32_t size)
{
    std::string error;
    ASSERT_TRUE(diskwriter_add_file(pair.disk[disk], name, type, data, size, &error)) << error;
    if (size == 0)
        size = (uint32_t)data.size();
    data.resize((size + 255) / 256 * 256, 0);
    pair.files[disk].push_back({name, data, type});
}

// A program of our own texts; its slots follow those already laid out.
void add_program(DiskPair &pair, int disk, const std::string &name, const std::vector<BasicItem> &items, uint32_t size)
{
    std::vector<uint8_t> file;
    std::string error;
    // Numbering continues after the last slot already laid out, so programs must be added in the
    // order the import reads them. The first program starts at slot 0.
    int first = pair.slots.empty() ? 0 : pair.slots.back().slot + 1;
    ASSERT_TRUE(diskwriter_basic_program(items, first, &file, &pair.slots, &error)) << error;
    add(pair, disk, name, DOS_TYPE_APPLESOFT, file, size);
}

// A drawing file: a binary file holding a program with a few literals.
void add_drawing(DiskPair &pair, const std::string &name, const std::vector<std::string> &captions, uint32_t size,
                 bool quote_run)
{
    std::vector<BasicLine> lines = {{10000, bytes_of("\x93" "C,B\xC1" "C+R,B")}};
    for (const std::string &caption : captions)
        lines.push_back({(uint16_t)(11000 + lines.size()), bytes_of("\xBA\"" + caption + "\"")});
    lines.push_back({14000, {0xB1}});
    // The tokenised lines are wrapped as a binary file at 0x4000, then cut or zero-padded to the
    // stored size.
    std::vector<uint8_t> file = diskwriter_binary_file(0x4000, diskwriter_basic_lines(lines));
    file.resize(size, 0);
    // Only files read for quote runs add expected slots. GRP3 passes false, matching its absence
    // from the import order in the test.
    if (quote_run) {
        // This relies on earlier programs having filled pair.slots, since back() is read.
        int first = pair.slots.back().slot + 1;
        std::vector<BasicSlot> slots = diskwriter_quote_run_slots(file, first);
        pair.slots.insert(pair.slots.end(), slots.begin(), slots.end());
    }
    add(pair, 0, name, DOS_TYPE_BINARY, file, size);
}

std::vector<BasicItem> literals(const std::string &prefix, int n)
{
    std::vector<BasicItem> items;
    for (int i = 0; i < n; i++)
        items.push_back(diskwriter_literal(prefix + " LINE " + std::to_string(i)));
    return items;
}

void build(DiskPair &pair)
{
    pair.disk[0] = diskwriter_new_image();
    pair.disk[1] = diskwriter_new_image();
    // Disk 1: pictures and glyphs first, the programs in the order they are read.
    add(pair, 0, "PIC.VELDROSKA", DOS_TYPE_BINARY, counting_bytes(8192, 1), 8192);
    // Storing 700 bytes in 768 checks that the tail comes back as zero padding.
    add(pair, 0, "FLD.GLYPHS", DOS_TYPE_BINARY, counting_bytes(700, 2), 768);
    add(pair, 0, "KORGLYPHS", DOS_TYPE_BINARY, counting_bytes(768, 3), 768);
    // Mixes a plain item, literals, a blank and two joins, so each kind of item lays out its slots
    // before the larger programs.
    add_program(pair, 0, "BOOT SCREENS",
                {diskwriter_plain("\x97"), diskwriter_literal("WELCOME, WANDERER"), diskwriter_blank(),
                 diskwriter_join({"THE LANTERN ", "DIMS"}), diskwriter_join({"ONE ", "TWO ", "THREE"}),
                 diskwriter_literal(std::string(40, '='))},
                1024);
    {
        std::vector<BasicItem> items = literals("FIELD", 30);
        // A join is inserted at index 5 of the 30 literals.
        items.insert(items.begin() + 5, diskwriter_join({"MOSS ", "GOLEM OF THE DEEP FEN"}));
        add_program(pair, 0, "FLD STEP", items, 11008);
    }
    add_program(pair, 0, "VIL STEP", literals("VILLAGE", 120), 14336);
    add_program(pair, 0, "FRT STEP", literals("FORT", 40), 12032);
    add_program(pair, 0, "CRY STEP 1", {diskwriter_join({"CRYPT ", "DOOR", "OPENS"})}, 11520);
    add_drawing(pair, "GRP1", {"SKITTER"}, 2560, true);
    add_drawing(pair, "GRP2", {"HUSK", "BRINE"}, 2560, true);
    add_drawing(pair, "GRP3", {"UNREAD"}, 2560, false);
    add_drawing(pair, "GRP4", {}, 2560, true);
    add_drawing(pair, "GRP5", {"LAST"}, 2304, true);
    add_program(pair, 0, "VOI STEP", literals("VOID", 25), 8448);

    add(pair, 1, "VIL.PIC", DOS_TYPE_BINARY, counting_bytes(8192, 4), 8192);
    // A 4096-byte payload wrapped at 0x6000 and stored in 4352 bytes, which is 17 sectors.
    add(pair, 1, "BLANDS0", DOS_TYPE_BINARY, diskwriter_binary_file(0x6000, counting_bytes(4096, 5)), 4352);
    add_program(pair, 1, "CHRONO VAULT", literals("VAULT", 60), 8960);

    DumpContent &d = pair.dump;
    const char *attributes[] = {"VIGOUR", "GRACE", "WITS", "NERVE", "HEART", "LUCK", "LORE", "GRIT", "PURSE", "YEARS"};
    d.lists[NAME_LIST_ATTRIBUTES].assign(std::begin(attributes), std::end(attributes));
    d.lists[NAME_LIST_ARMOUR] = {"BARE", "QUILT", "HIDE", "SCALE", "PLATE", "GLIMMER"};
    d.lists[NAME_LIST_VEHICLES] = {"", "MULE", "SLED", "RAFT", "SKIFF", "GALLEY", "SKYBOAT"};
    for (int i = 0; i < 16; i++)
        d.lists[NAME_LIST_WEAPONS].push_back("BLADE MARK " + std::to_string(i));
    for (int i = 0; i < 11; i++)
        d.lists[NAME_LIST_SPELLS].push_back("CHANT " + std::to_string(i));
    d.lists[NAME_LIST_RACES] = {"", "FOLK", "FAE", "STOUT", "TALLOW"};
    d.lists[NAME_LIST_TYPES] = {"", "SWORDHAND", "HEXER", "SNEAK", "PRIOR"};
    for (int i = 0; i < 80; i++)
        d.lists[NAME_LIST_PLACES].push_back("HAVEN OF " + std::string(1, (char)('A' + i % 26)) + std::to_string(i));
    // Eleven rows with a distinct value in every cell. The hatches count down from 65535 to reach
    // the top of the 16-bit range.
    for (int r = 0; r < 11; r++) {
        for (int c = 0; c < 4; c++) {
            d.view_frames[r][c] = (uint16_t)(r * 10 + c);
            d.front_doors[r][c] = (uint16_t)(200 + r * 4 + c);
            d.ladders[r][c] = (uint16_t)(400 + r + c);
        }
        for (int c = 0; c < 6; c++) {
            d.side_doors[r][c] = (uint16_t)(1000 + r * 6 + c);
            d.hatches[r][c] = (uint16_t)(65535 - r * 6 - c);
        }
        d.monster_y[r] = (uint16_t)(60 - 5 * r);
    }
    // Every name is longer than 15 characters, which the monster check later compares against the
    // first 15.
    for (int i = 0; i < DUMP_MONSTERS_MAX; i++)
        d.monsters.push_back({"BEAST NUMBER " + std::to_string(i) + " OF THE MARCH", 0.25f * (float)i,
                              (float)(i * 3) - 7.5f, 100.0f + (float)i});
    std::vector<uint8_t> table;
    std::string error;
    ASSERT_TRUE(diskwriter_dump(d, &table, &error)) << error;
    // Size 0 stores the dump at its own length.
    add(pair, 1, "BTABLE", DOS_TYPE_BINARY, table, 0);
}

// Saves the image to a real file, reads the file back whole and deletes it. The bytes are returned
// for comparison with the in-memory image.
std::vector<uint8_t> save_and_load(const DiskImage &image, const std::string &path)
{
    std::string error;
    EXPECT_TRUE(diskwriter_save(image, path, &error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return bytes;
}

} // namespace

TEST(RoundTrip, ADiskPairComesBackWhole)
{
    DiskPair pair;
    build(pair);
    ASSERT_FALSE(HasFatalFailure());
    // mkdtemp replaces the X characters with a fresh directory name, and the directory is removed
    // once both files are read back.
    char dir[] = "/tmp/tv_roundtrip_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::vector<uint8_t> disk1 = save_and_load(pair.disk[0], std::string(dir) + "/program.dsk");
    const std::vector<uint8_t> disk2 = save_and_load(pair.disk[1], std::string(dir) + "/player.dsk");
    rmdir(dir);
    // The saved files must match the in-memory images byte for byte before any reader runs on
    // them.
    ASSERT_EQ(disk1, pair.disk[0].bytes);
    ASSERT_EQ(disk2, pair.disk[1].bytes);
    const uint8_t *images[2] = {disk1.data(), disk2.data()};

    // Catalogs and files.
    for (int d = 0; d < 2; d++) {
        int count = 0;
        // The listing is released with std::free when the pointer goes out of scope.
        std::unique_ptr<CatalogEntry, decltype(&std::free)> listing(disk_list_files(images[d], &count), &std::free);
        ASSERT_TRUE(listing);
        ASSERT_EQ(count, (int)pair.files[d].size());
        for (int i = 0; i < count; i++) {
            const Written &w = pair.files[d][i];
            EXPECT_EQ(listing.get()[i].name, w.name);
            EXPECT_EQ(listing.get()[i].type, w.type) << w.name;
            // Catalog sizes must equal the sector-padded lengths that add recorded.
            EXPECT_EQ(listing.get()[i].size, (int32_t)w.data.size()) << w.name;
            FileData *f = disk_read_file(images[d], w.name.c_str());
            ASSERT_NE(f, nullptr) << w.name;
            EXPECT_EQ(std::vector<uint8_t>(f->data, f->data + f->length), w.data) << w.name;
            disk_file_free(f);
        }
    }

    // String slots, in the game's import order.
    slots_reset();
    CaptureStdout();
    // The calls follow the import order, because slots are numbered sequentially as strings are
    // met. GRP3 is skipped.
    for (const char *name : {"BOOT SCREENS", "FLD STEP", "VIL STEP", "FRT STEP", "CRY STEP 1"})
        basic_program_strings(images[0], name);
    for (const char *name : {"GRP1", "GRP2", "GRP4", "GRP5"})
        basic_quote_run_strings(images[0], name);
    basic_program_strings(images[0], "VOI STEP");
    basic_program_strings(images[1], "CHRONO VAULT");
    const std::string trace = GetCapturedStdout();
    EXPECT_EQ(trace, diskwriter_trace(pair.slots));
    // The count must be the last slot plus one, so no string lands past the expected range.
    ASSERT_EQ(basic_string_count, pair.slots.back().slot + 1);
    for (const BasicSlot &s : pair.slots)
        EXPECT_EQ(basic_strings[s.slot], s.text) << s.slot;
    ASSERT_GT(basic_string_count, 250);

    // The variable dump.
    FileData *table = disk_read_file(images[1], "BTABLE");
    ASSERT_NE(table, nullptr);
    basic_import_dump(table->data, table->length);
    disk_file_free(table);
    const DumpContent &d = pair.dump;
    for (int id = 0; id < NAME_LIST_COUNT; id++) {
        ASSERT_EQ(name_lists[id].count, (int)d.lists[id].size()) << id;
        for (int i = 0; i < name_lists[id].count; i++) {
            std::string expected = d.lists[id][i];
            // At these two positions the import holds the text of string slots 20 and 26 instead
            // of the dump's own entry.
            if (id == NAME_LIST_SPELLS && i == 3)
                expected = basic_strings[20];
            if (id == NAME_LIST_PLACES && i == 44)
                expected = basic_strings[26];
            EXPECT_EQ(name_list_item((NameListId)id, i), expected) << id << ":" << i;
        }
    }
    // Twelve rows are checked. Row 11 lies beyond the dump's 11 rows and must read 0.
    for (int r = 0; r < 12; r++) {
        for (int c = 0; c < 4; c++) {
            EXPECT_EQ(basic_view_frames[r][c], r < 11 ? d.view_frames[r][c] : 0);
            EXPECT_EQ(basic_front_doors[r][c], r < 11 ? d.front_doors[r][c] : 0);
            EXPECT_EQ(basic_ladders[r][c], r < 11 ? d.ladders[r][c] : 0);
        }
        for (int c = 0; c < 6; c++) {
            EXPECT_EQ(basic_side_doors[r][c], r < 11 ? d.side_doors[r][c] : 0);
            EXPECT_EQ(basic_hatches[r][c], r < 11 ? d.hatches[r][c] : 0);
        }
        EXPECT_EQ(basic_monster_y[r][0], r < 11 ? d.monster_y[r] : 0);
    }
    // Each pair is a monster index and the string slot whose text that monster's name must match.
    const int slot_named[][2] = {{12, 14}, {6, 15}, {7, 16}, {10, 17}, {19, 18}, {20, 19},
                                 {30, 21}, {33, 22}, {39, 23}, {41, 24}, {32, 25}};
    ASSERT_EQ(monster_count, DUMP_MONSTERS_MAX);
    for (int i = 0; i < monster_count; i++) {
        // Names are compared on their first 15 characters only.
        std::string name = d.monsters[i].name.substr(0, 15);
        for (const auto &sn : slot_named)
            if (sn[0] == i)
                name = std::string(basic_strings[sn[1]]).substr(0, 15);
        EXPECT_EQ(monster_record(i).name, name) << i;
        EXPECT_EQ(monster_record(i).group_factor, d.monsters[i].group_factor) << i;
        EXPECT_EQ(monster_record(i).strength, d.monsters[i].strength) << i;
        EXPECT_EQ(monster_record(i).stat3, d.monsters[i].stat3) << i;
    }
    // Releases the lists and the monster table the dump import filled.
    name_lists_free();
    monster_table_free();
}
