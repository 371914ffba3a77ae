// The level generator: its two seeds, the order of its draws, the ladders of
// each depth, and a sweep of the real generator over many entrances.
#include "dungeon_fixture.hpp"

#include <cmath>
#include <limits>
#include <set>

namespace {

using namespace dungeon_fixture;
using LevelTest = DungeonTest;

TEST(DungeonSeeds, LayoutSeedIsTheComplementOfTheEntranceSum)
{
    struct Case { int x, y, level; uint32_t seed; };
    const Case cases[] = {
        {100, 30, 3, 0xFFFCE11Eu},           // continent 1: 1 + 16*14 + 256*30 + 65536*3
        {0, 0, 1, 0xFFFEFFFFu},
        {14, 30, 3, 0xFFFCE11Fu},            // the same spot on continent 0 differs
        {171, 171, 10, ~(3u + 16u * 85 + 256u * 85 + 655360u)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dungeon_layout_seed(c.x, c.y, c.level), c.seed) << c.x << "," << c.y;
}

TEST(DungeonSeeds, TimeSeedIsTheLowWordOfTheNegatedTime)
{
    struct Case { float time; uint32_t seed; };
    const Case cases[] = {
        {1234.7f, 0xFFFFFB2Eu},
        {0.0f, 0u},
        {0.9f, 0u},
        {-5.5f, 5u},
        {1e30f, 0u},                         // held at the lowest 64-bit value, whose low word is 0
        {-1e30f, 0xFFFFFFFFu},               // held at the highest
        {std::numeric_limits<float>::infinity(), 0u},
        {std::numeric_limits<float>::quiet_NaN(), 0u},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dungeon_time_seed(c.time), c.seed) << c.time;
}

// The 40 openings in loop order, objects, then the three monsters.
TEST_F(LevelTest, DrawsAreTakenInTheirOrder)
{
    player.world_x = 3;
    player.world_y = 4;
    player.dungeon_level = 1;
    std::vector<int> draws(40, pick(9, 20));  // c = 10: a door
    draws[0] = pick(0, 20);                  // pass 0, a=2 b=1: open passage at (2, 1)
    draws[1] = pick(2, 20);                  // a=2 b=3: c = 3, secret door at (2, 3)
    draws[5] = pick(18, 20);                 // a=4 b=1: c = 19, hole at (4, 1)
    draws[20] = pick(19, 20);                // pass 1, a=2 b=1: trap at (1, 2), made floor later
    draws[21] = pick(18, 20);                // pass 1, a=2 b=3: hole at (3, 2)
    draws[39] = pick(7, 20);                 // pass 1, a=8 b=9: c = 8, secret door at (9, 8)
    std::vector<int> rest = {
        pick(2, 4), pick(1, 4), 16384, pick(2, 3), // object: (6, 4), a third draw of 0.5 adds to x: (7, 4) force field
        pick(2, 5), draw_of(0.5), pick(1, 9), pick(1, 9), pick(0, 9), pick(0, 9), pick(2, 9), pick(2, 9),
        //  k = 3, hp 11; (2, 2) a crossing, (1, 1) the ladder, then (3, 3)
        pick(2, 5), pick(0, 5), draw_of(0.0), pick(2, 9), pick(2, 9), pick(4, 9), pick(4, 9),
        //  k = 3 is taken, then k = 1, hp 10; (3, 3) is taken, then (5, 5)
        pick(4, 5), draw_of(0.75), pick(0, 9), pick(1, 9),
        //  k = 5, hp 13, on (1, 2)
    };
    draws.insert(draws.end(), rest.begin(), rest.end());
    script(draws);
    dungeon_generate_level();
    EXPECT_EQ(random_script_left(), 0);

    struct Cell { int x, y, value; };
    const Cell cells[] = {
        {2, 1, CELL_FLOOR}, {2, 3, CELL_SECRET_DOOR}, {4, 1, CELL_HOLE}, {1, 2, 500},
        {3, 2, CELL_HOLE}, {9, 8, CELL_SECRET_DOOR}, {2, 5, CELL_DOOR}, {7, 4, CELL_FORCE_FIELD},
        {6, 4, CELL_WALL}, {3, 3, 300}, {5, 5, 100}, {1, 1, CELL_LADDER_UP}, {7, 3, CELL_FLOOR},
        {3, 7, CELL_LADDER_DOWN},
    };
    for (const Cell &c : cells)
        EXPECT_EQ(dungeon_cell(c.x, c.y), c.value) << c.x << "," << c.y;
    EXPECT_EQ(dungeon_band_base, 20);
    struct Monster { int k, x, y, hp; };
    for (Monster m : {Monster{1, 5, 5, 10}, Monster{3, 3, 3, 11}, Monster{5, 1, 2, 13}}) {
        const DungeonMonster &slot = dungeon_monster(m.k);
        EXPECT_EQ(slot.absent, 0) << m.k;
        EXPECT_EQ(slot.x, m.x) << m.k;
        EXPECT_EQ(slot.y, m.y) << m.k;
        EXPECT_EQ(slot.hit_points, m.hp) << m.k;
    }
    for (int k : {0, 2, 4})
        EXPECT_EQ(dungeon_monster(k).absent, 1) << k;
}

// Level 10 turns a hole or trap draw into floor; a draw above 0.5 adds to y.
TEST_F(LevelTest, DeepestLevelHasNoWayDown)
{
    player.dungeon_level = 10;
    std::vector<int> draws(40, pick(18, 20)); // every opening a hole draw
    for (int i = 20; i < 40; i++)
        draws[i] = pick(19, 20);             // and every second-pass one a trap draw
    for (int n = 0; n < 10; n++)
        for (int v : {pick(3, 4), pick(3, 4), 16385, pick(0, 3)})
            draws.push_back(v);              // ten chests, all on (8, 9)
    script(draws);
    dungeon_generate_level();
    for (int x = 0; x < DUNGEON_SIZE; x++)
        for (int y = 0; y < DUNGEON_SIZE; y++) {
            int code = dungeon_cell(x, y) % 100;
            EXPECT_NE(code, CELL_HOLE);
            EXPECT_NE(code, CELL_TRAP);
            EXPECT_NE(code, CELL_LADDER_DOWN);
        }
    EXPECT_EQ(dungeon_cell(8, 9) % 100, CELL_CHEST);
    EXPECT_EQ(dungeon_cell(3, 7) % 100, CELL_LADDER_UP);
    EXPECT_EQ(dungeon_band_base, 40);
}

TEST_F(LevelTest, LaddersOfEachDepth)
{
    struct Case { int level; int at_1_1, at_7_3, at_3_7, band; };
    const Case cases[] = {
        {1, CELL_LADDER_UP, CELL_FLOOR, CELL_LADDER_DOWN, 20},
        {2, -1, CELL_LADDER_DOWN, CELL_LADDER_UP, 20},
        {3, -1, CELL_LADDER_UP, CELL_LADDER_DOWN, 25},
        {9, -1, CELL_LADDER_UP, CELL_LADDER_DOWN, 40},
        {10, -1, CELL_FLOOR, CELL_LADDER_UP, 40},
    };
    for (const Case &c : cases) {
        player.world_x = 50;
        player.world_y = 120;
        player.game_time = 777.0f;
        player.dungeon_level = c.level;
        dungeon_generate_level();
        if (c.at_1_1 >= 0) {
            EXPECT_EQ(dungeon_cell(1, 1) % 100, c.at_1_1) << c.level;
        }
        EXPECT_EQ(dungeon_cell(7, 3) % 100, c.at_7_3) << c.level;
        EXPECT_EQ(dungeon_cell(3, 7) % 100, c.at_3_7) << c.level;
        EXPECT_EQ(dungeon_band_base, c.band) << c.level;
    }
}

// The real generator over many entrances, levels and times.
TEST_F(LevelTest, EveryLevelKeepsItsShape)
{
    const std::set<int> openings = {CELL_FLOOR, CELL_TRAP, CELL_SECRET_DOOR, CELL_DOOR, CELL_CHEST,
                                    CELL_COFFIN, CELL_HOLE, CELL_FORCE_FIELD};
    for (int entrance = 0; entrance < 12; entrance++)
        for (int level = 1; level <= DUNGEON_LEVELS; level++) {
            player.world_x = (entrance * 37) % 172;
            player.world_y = (entrance * 53 + 11) % 172;
            player.game_time = 100.5f * (float)entrance + (float)level;
            player.dungeon_level = level;
            dungeon_generate_level();
            SCOPED_TRACE(testing::Message() << "entrance " << entrance << " level " << level);
            int monsters = 0;
            std::set<int> types;
            for (int x = 0; x < DUNGEON_SIZE; x++)
                for (int y = 0; y < DUNGEON_SIZE; y++) {
                    int v = dungeon_cell(x, y);
                    bool border = x == 0 || y == 0 || x == 10 || y == 10;
                    if (border || (x % 2 == 0 && y % 2 == 0)) {
                        ASSERT_EQ(v, CELL_WALL) << x << "," << y;
                    } else if (x % 2 == 0 || y % 2 == 0) {
                        ASSERT_TRUE(openings.count(v % 100)) << x << "," << y << " " << v;
                    }
                    if (v >= 100) {
                        ASSERT_EQ(v % 100, 0);
                        int k = v / 100;
                        ASSERT_EQ(dungeon_monster(k).x, x);
                        ASSERT_EQ(dungeon_monster(k).y, y);
                        monsters++;
                        types.insert(dungeon_band_base + k);
                    }
                }
            EXPECT_EQ(monsters, 3);
            EXPECT_EQ(types.size(), 3u);
            EXPECT_GE(*types.begin(), dungeon_band_base + 1);
            EXPECT_LE(*types.rbegin(), dungeon_band_base + 5);
            EXPECT_EQ(dungeon_cell(1, 2) / 100 * 100 , dungeon_cell(1, 2)); // floor, maybe with a monster
        }
}

// Walls and openings depend on the entrance and level alone.
TEST_F(LevelTest, LayoutIgnoresTheTime)
{
    auto layout = [](float time) {
        player.world_x = 90;
        player.world_y = 20;
        player.dungeon_level = 4;
        player.game_time = time;
        dungeon_generate_level();
        std::vector<int> cells(dungeon_cells, dungeon_cells + DUNGEON_SIZE * DUNGEON_SIZE);
        return cells;
    };
    std::vector<int> a = layout(10.0f), b = layout(5000.0f);
    int differ = 0;
    for (size_t i = 0; i < a.size(); i++) {
        int ca = a[i] % 100, cb = b[i] % 100;
        bool object = ca == CELL_CHEST || ca == CELL_COFFIN || ca == CELL_FORCE_FIELD ||
                      cb == CELL_CHEST || cb == CELL_COFFIN || cb == CELL_FORCE_FIELD;
        if (!object && ca != cb)
            differ++;
    }
    EXPECT_EQ(differ, 0);
    EXPECT_NE(a, b);
}

}
