// Our demo disk pair holds what the play modes need: the files at their sizes,
// continents with every class and the numbered places, settlement maps whose
// shops, doors, exits and figure posts work, and a well-formed slot file.
#include "demo_pair.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <unistd.h>

namespace {

// A tile's high nibble is its terrain class and its low nibble numbers a place of that class, so
// 0x10 is class 1, place 0.
int terrain_class(uint8_t tile) { return tile >> 4; }

TEST(DemoDisks, EveryFileAtItsSizeInBothCatalogs)
{
    const DemoDiskPair &pair = demo_pair();
    // Each disk image with the file list the generator wrote to it and one file that must be
    // listed.
    struct Disk { const DiskImage *image; const std::vector<DemoDiskFile> *files; const char *boot; };
    const Disk disks[] = {{&pair.program, &demo_disk1_files, "BOOT SCREENS"},
                          {&pair.player, &demo_disk2_files, "BTABLE"}};
    for (const Disk &d : disks) {
        int count = 0;
        // The reader allocates the listing, which is released with free once checked.
        CatalogEntry *listing = disk_list_files(d.image->bytes.data(), &count);
        ASSERT_NE(listing, nullptr);
        ASSERT_EQ(count, (int)d.files->size());
        for (int i = 0; i < count; i++) {
            // Names must match in catalog order; a generator size of zero leaves that file's size
            // unchecked.
            EXPECT_EQ(listing[i].name, (*d.files)[i].name);
            if ((*d.files)[i].size) {
                EXPECT_EQ(listing[i].size, (int32_t)(*d.files)[i].size) << listing[i].name;
            }
        }
        EXPECT_NE(disk_find_listed(listing, count, d.boot), nullptr);
        std::free(listing);
    }
    // The game's own tables agree with the generator's.
    for (const ExpectedFile *row = gamedata_expected_disk1; row->name; row++)
        EXPECT_TRUE(std::any_of(demo_disk1_files.begin(), demo_disk1_files.end(), [&](const DemoDiskFile &f) {
            // A generator file must match name and size together; a name found with another size
            // counts as absent.
            return f.name == row->name && f.size == (uint32_t)row->size;
        })) << row->name;
    for (const ExpectedFile *row = gamedata_expected_disk2; row->name; row++)
        EXPECT_TRUE(std::any_of(demo_disk2_files.begin(), demo_disk2_files.end(), [&](const DemoDiskFile &f) {
            return f.name == row->name && f.size == (uint32_t)row->size;
        })) << row->name;
}

TEST(DemoDisks, ContinentsHoldEveryClassAndTheNumberedPlaces)
{
    // Four continents of 64-by-64 tiles, 4096 bytes each, scanned in full.
    for (int c = 0; c < 4; c++) {
        std::set<int> classes;
        // Indexed by class, so the eight sets cover every class from castle upward; each collects
        // the place numbers seen.
        std::set<int> places[8];
        for (int y = 0; y < DEMO_CONTINENT_TILES; y++)
            for (int x = 0; x < DEMO_CONTINENT_TILES; x++) {
                uint8_t t = demo_terrain(c, x, y);
                classes.insert(terrain_class(t));
                // A place never sits on the continent's edge, so its
                // neighbours are on the map.
                if (terrain_class(t) >= TERRAIN_CASTLE) {
                    // insert gives false for a number already present, which catches a place put
                    // down twice.
                    EXPECT_TRUE(places[terrain_class(t)].insert(t & 15).second) << "place twice: " << (int)t;
                    EXPECT_TRUE(x > 0 && y > 0 && x < 63 && y < 63);
                }
            }
        // All eight classes must appear on every continent.
        EXPECT_EQ(classes.size(), 8u) << "continent " << c;
        EXPECT_EQ(places[TERRAIN_CASTLE], (std::set<int>{0, 1}));
        EXPECT_EQ(places[TERRAIN_LANDMARK], (std::set<int>{0, 1}));
        EXPECT_EQ(places[TERRAIN_DUNGEON], (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
        EXPECT_EQ(places[TERRAIN_TOWN], (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(demo_continent(c).size(), 4096u);
    }
    // A new character starts on (40, 40); the endgame craft is parked on (3, 3).
    EXPECT_EQ(demo_terrain(0, 40, 40), 0x10);
    EXPECT_EQ(terrain_class(demo_terrain(0, 3, 3)), TERRAIN_LAND);
    // The continent bytes are rows of 64, so tile (40, 40) sits at 40 * 64 + 40 = 2600.
    EXPECT_EQ(demo_continent(0)[40 * 64 + 40], 0x10);
}

TEST(DemoDisks, EveryTownHasWaterAndLandBesideIt)
{
    // The vehicle shop parks boats on water and carts on land next to the town.
    for (int c = 0; c < 4; c++)
        for (int y = 1; y < 63; y++)
            for (int x = 1; x < 63; x++) {
                // Places never sit on the edge, as the continent test checks, so scanning 1 to 62
                // finds every town and keeps its four neighbours on the map.
                if (terrain_class(demo_terrain(c, x, y)) != TERRAIN_TOWN)
                    continue;
                std::set<int> beside;
                // Only the four side neighbours count, not the diagonals.
                for (auto [dx, dy] : {std::pair{0, -1}, {-1, 0}, {1, 0}, {0, 1}})
                    beside.insert(terrain_class(demo_terrain(c, x + dx, y + dy)));
                EXPECT_TRUE(beside.count(TERRAIN_WATER)) << c << ": " << x << "," << y;
                EXPECT_TRUE(beside.count(TERRAIN_LAND)) << c << ": " << x << "," << y;
            }
}

// The map as the game sees it, from the bytes the disk holds.
struct SettlementMap {
    uint8_t cell[DEMO_MAP_HEIGHT][DEMO_MAP_WIDTH];
    // The disk stores the map column by column, 22 bytes a column: cell (2, 5) is byte 22 * 2 + 5
    // = 49, and 880 bytes make 40 columns.
    explicit SettlementMap(const char *const layout[DEMO_MAP_HEIGHT])
    {
        DemoBytes bytes = demo_settlement_map(layout);
        EXPECT_EQ(bytes.size(), 880u);
        for (int x = 0; x < DEMO_MAP_WIDTH; x++)
            for (int y = 0; y < DEMO_MAP_HEIGHT; y++)
                cell[y][x] = bytes[22 * x + y];
    }
    // A cell is free only when its byte is zero.
    bool free(int x, int y) const { return cell[y][x] == 0; }
    // Open cells on the map's edge.
    std::vector<std::pair<int, int>> gaps() const
    {
        // Gaps come out row by row, left to right, the order the expected lists use.
        std::vector<std::pair<int, int>> out;
        for (int y = 0; y < DEMO_MAP_HEIGHT; y++)
            for (int x = 0; x < DEMO_MAP_WIDTH; x++)
                if ((x == 0 || y == 0 || x == DEMO_MAP_WIDTH - 1 || y == DEMO_MAP_HEIGHT - 1) && free(x, y))
                    out.push_back({x, y});
        return out;
    }
};

TEST(DemoDisks, TownMapHasItsShopsAndOnlyTheSouthExit)
{
    SettlementMap town(demo_town_layout);
    // Only the south exit's two cells are open on the edge.
    EXPECT_EQ(town.gaps(), (std::vector<std::pair<int, int>>{{19, 21}, {20, 21}}));
    const int posts[][2] = {{17, 20}, {22, 20}, {21, 10}, {3, 11}, {37, 9}, {19, 2},      // guards
                            {6, 4}, {7, 17}, {14, 17}, {25, 4}, {26, 14}, {32, 4},        // townsfolk
                            {35, 7}, {15, 6}};                                            // wanderer, thief
    for (const auto &p : posts)
        EXPECT_TRUE(town.free(p[0], p[1])) << p[0] << "," << p[1];
    // Each shop area has a free cell beside a counter (3..8).
    const int areas[6][4] = {{4, 9, 4, 7}, {22, 25, 1, 6}, {30, 35, 4, 7},
                             {4, 9, 14, 17}, {11, 16, 14, 17}, {22, 26, 12, 17}};
    std::set<int> counters;
    for (const auto &a : areas) {
        bool served = false;
        for (int y = a[2]; y <= a[3]; y++)
            for (int x = a[0]; x <= a[1]; x++)
                for (int dy = -1; dy <= 1 && town.free(x, y); dy++)
                    for (int dx = -1; dx <= 1; dx++) {
                        uint8_t v = town.cell[y + dy][x + dx];
                        if (v >= 3 && v <= 8) {
                            served = true;
                            counters.insert(v);
                        }
                    }
        EXPECT_TRUE(served) << a[0] << "," << a[2];
    }
    // The six areas together must show every counter from 3 to 8.
    EXPECT_EQ(counters, (std::set<int>{3, 4, 5, 6, 7, 8}));
}

TEST(DemoDisks, CastleMapHasTheWestGateAndTheTwoCellDoors)
{
    SettlementMap castle(demo_castle_layout);
    // Only the west gate's two cells are open on the edge.
    EXPECT_EQ(castle.gaps(), (std::vector<std::pair<int, int>>{{0, 8}, {0, 9}}));
    // Both cell doors are stored as byte 9.
    EXPECT_EQ(castle.cell[16][33], 9);
    EXPECT_EQ(castle.cell[16][37], 9);
    const int posts[][2] = {{1, 8}, {17, 8}, {17, 13}, {26, 8}, {27, 15}, {38, 11},      // guards
                            {37, 6}, {37, 14}, {35, 4},                                   // thief, prisoner, lord
                            {33, 17}, {37, 17}};                                          // below the doors
    for (const auto &p : posts)
        EXPECT_TRUE(castle.free(p[0], p[1])) << p[0] << "," << p[1];
    // The prisoner is shut in behind door 1.
    for (auto [x, y] : {std::pair{36, 14}, {38, 14}, {37, 13}, {37, 15}})
        EXPECT_TRUE(castle.free(x, y));
    // The cells two steps out are blocked, the south one being the door at (37, 16), so the
    // prisoner's pocket opens only through that door.
    for (auto [x, y] : {std::pair{35, 14}, {39, 14}, {37, 12}, {37, 16}})
        EXPECT_FALSE(castle.free(x, y));
}

TEST(DemoDisks, SlotFileGivesEverySlotOnceInImportOrder)
{
    const std::vector<DemoStringFile> &files = demo_strings();
    const std::vector<BasicSlot> slots = demo_strings_slots(files);
    // 1260 slots, numbered 0 to 1259 with none skipped or repeated.
    ASSERT_EQ(slots.size(), 1260u);
    for (size_t i = 0; i < slots.size(); i++)
        ASSERT_EQ(slots[i].slot, (int)i);
    const char *const order[] = {"BOOT SCREENS", "FLD STEP", "VIL STEP", "FRT STEP", "CRY STEP 1", "GRP1",
                                 "GRP2", "GRP4", "GRP5", "VOI STEP", "CHRONO VAULT"};
    ASSERT_EQ(files.size(), 11u);
    for (size_t i = 0; i < files.size(); i++)
        EXPECT_EQ(files[i].name, order[i]);
    // Our own words where a mode names the slot's role, a marker elsewhere.
    EXPECT_EQ(slots[98].text, "HOW NOW? ");
    EXPECT_EQ(slots[99].text, "PASS");
    EXPECT_EQ(slots[6].text, "S0006");
    EXPECT_EQ(slots[843].text, "A COFFIN LIES AHEAD.");
    EXPECT_EQ(slots[1259].text, "S1259");
    // A marker is S and the slot number in four digits, 42 becoming S0042.
    EXPECT_EQ(demo_slot_marker(42), "S0042");
}

TEST(DemoDisks, SlotFileRefusals)
{
    // A fresh directory from mkdtemp holds the test's file; both are removed at the end.
    char dir[] = "/tmp/tv_slots_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/strings.txt";
    // Each file after the first starts at slot 3 and END sits at slot 5, so a good text covers
    // slots 0 to 4.
    const std::string tail = "@3 FLD STEP\n@3 VIL STEP\n@3 FRT STEP\n@3 CRY STEP 1\n@3 GRP1\n@3 GRP2\n@3 GRP4\n"
                             "@3 GRP5\n@3 VOI STEP\n@3 CHRONO VAULT\n@5 END\n";
    struct Case { std::string text; bool ok; };
    const Case cases[] = {
        {"@0 BOOT SCREENS\n1 ONE\n2 TWO  |\n" + tail, true},
        {"@0 BOOT SCREENS\n1 " + std::string(41, 'X') + "\n" + tail, false},    // too long
        {"@0 BOOT SCREENS\n1 A \"QUOTE\"\n" + tail, false},                    // ends the literal
        {"@0 BOOT SCREENS\n2 TWO\n1 ONE\n" + tail, false},                      // backwards
        {"@0 FLD STEP\n" + tail, false},                                         // wrong file
        {"@1 BOOT SCREENS\n" + tail, false},                                     // not from slot 0
        {"@0 BOOT SCREENS\n1 ONE\n", false},                                     // files and END missing
        {"@0 BOOT SCREENS\n" + tail.substr(0, tail.find("@3 GRP2")) + "3 A\n4 B\n" +
             tail.substr(tail.find("@3 GRP2")), false},                          // two quoted runs in one file
    };
    for (const Case &c : cases) {
        // The temporary stream closes at the end of the statement, so the text is written before
        // it is read.
        std::ofstream(path) << c.text;
        std::vector<DemoStringFile> files;
        std::string error;
        EXPECT_EQ(demo_strings_read(path, &files, &error), c.ok) << c.text << error;
        if (c.ok) {
            std::vector<BasicSlot> slots = demo_strings_slots(files);
            ASSERT_EQ(slots.size(), 5u);
            // Slot 0 has no line of its own and gets its marker; the '|' ends slot 2's text and
            // keeps its two trailing spaces.
            EXPECT_EQ(slots[0].text, "S0000");
            EXPECT_EQ(slots[2].text, "TWO  ");
            EXPECT_EQ(slots[4].text, "S0004");   // the gap before END stays with the last file
            // The last file holds slots 3 and 4.
            EXPECT_EQ(files.back().texts.size(), 2u);
        }
    }
    std::remove(path.c_str());
    rmdir(dir);
}

}
