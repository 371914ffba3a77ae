// The castle's figures: the occupancy test, the thief's and the follower's
// turns with their draws, the attack on a cell and the reward at the gate.
#include <gtest/gtest.h>

#include "castle_fixture.hpp"

namespace {

using namespace castle_fixture;

using CastleFigures = CastleTest;

// The non-blank console lines, top first (what console_print showed).
std::vector<std::string> shown()
{
    // Lines that hold only spaces, or nothing, are skipped: find_first_not_of returns npos for
    // both. So a console with nothing printed gives an empty vector, which matches the rows whose
    // expected lines are {}.
    std::vector<std::string> lines;
    for (int i = 0; i < CONSOLE_LINES; i++)
        if (console_line(i).find_first_not_of(' ') != std::string::npos)
            lines.push_back(console_line(i));
    return lines;
}

// Each row picks which cell door is open (-1 for none) and asks both castle_cell_blocked and
// settlement_cell_blocked about one cell, expecting the same answer from each. Cells off the map
// (x -1 or 40, y -1 or 22) count as free. A guard, each castle figure and any nonzero map cell
// count as blocked.
TEST_F(CastleFigures, BlockingTest)
{
    // castle_map is indexed [y][x], so these are cells (33,16) and (37,16). The rows show that
    // opening door 0 frees only (33,16) and opening door 1 frees only (37,16); the other door
    // stays blocked.
    castle_map[16][33] = castle_map[16][37] = 9;     // the two cell doors
    castle_map[3][3] = 1;
    // The guard is placed in entry 2, not entry 0, so the expected block at (5,5) shows that the
    // check looks past the first guard.
    guards[2] = {5, 5, 500};
    castle_thief = {6, 6};
    castle_follower = {7, 7};
    castle_lord_figure = {8, 8};
    struct Row {
        int open_door;
        GridPos cell;
        bool blocked;
    };
    const Row rows[] = {
        {-1, {-1, 9}, false}, {-1, {40, 9}, false}, {-1, {9, -1}, false}, {-1, {9, 22}, false},
        {-1, {5, 5}, true}, {-1, {6, 6}, true}, {-1, {7, 7}, true}, {-1, {8, 8}, true},
        {-1, {3, 3}, true}, {-1, {20, 10}, false},   // the player's own cell is not looked at
        {-1, {33, 16}, true}, {0, {33, 16}, false}, {0, {37, 16}, true},
        {1, {37, 16}, false}, {1, {33, 16}, true},
    };
    // Only castle_open_door changes between rows; the map and the figures set above stay as they
    // are.
    for (const Row &row : rows) {
        castle_open_door = row.open_door;
        EXPECT_EQ(castle_cell_blocked(row.cell.x, row.cell.y), row.blocked)
            << row.cell.x << "," << row.cell.y << " door " << row.open_door;
        EXPECT_EQ(settlement_cell_blocked(row.cell.x, row.cell.y), row.blocked);
    }
}

// Every scripted draw must be used (random_script_left is 0 afterwards), so each row also pins how
// many draws a turn takes. From (10,10), draws 0.5,0.5 give no step and 0.9,0.0 give (11,9). A
// blocked step takes a third draw: 0.81 prints two lines and 0.8 prints none. Next to the player,
// a third draw of 0.1 prints a noticed theft and 0.3 stays silent. In both theft rows the one
// weapon of kind 3 is taken, while the ready kind 1 and the empty kind 5 are left alone.
TEST_F(CastleFigures, ThiefTurn)
{
    struct Row {
        const char *what;
        GridPos from;
        // (11,9) is exactly where draws 0.9,0.0 send the thief from (10,10), so the blocked rows
        // reuse the diagonal step's draws.
        bool wall;                           // at (11, 9)
        std::initializer_list<float> draws;
        GridPos after;
        std::vector<std::string> lines;
        int third_kind_after;                // weapon kind 3, one carried
    };
    // The player stands at (20, 10) with guile 10, weapon kind 1 ready.
    const Row rows[] = {
        {"no step", {10, 10}, false, {0.5f, 0.5f}, {10, 10}, {}, 1},
        {"a diagonal step", {10, 10}, false, {0.9f, 0.0f}, {11, 9}, {}, 1},
        {"never west of the map", {0, 9}, false, {0.0f, 0.5f}, {0, 9}, {}, 1},
        {"blocked, he mutters", {10, 10}, true, {0.9f, 0.0f, 0.81f}, {10, 10}, {slot(821), slot(822)}, 1},
        {"blocked, silent", {10, 10}, true, {0.9f, 0.0f, 0.8f}, {10, 10}, {}, 1},
        {"a theft noticed", {19, 10}, false, {0.9f, 0.5f, 0.1f}, {19, 10}, {slot(823)}, 0},
        {"a theft unnoticed", {19, 10}, false, {0.9f, 0.5f, 0.3f}, {19, 10}, {}, 0},
    };
    for (const Row &row : rows) {
        // The map is cleared each row so that a wall from an earlier row does not linger.
        std::memset(castle_map, 0, sizeof castle_map);
        if (row.wall)
            castle_map[9][11] = 1;
        console_reset();
        player.stats[5] = 10;
        // The weapon counts are set again each row because a theft row empties kind 3.
        player_weapon_count(1) = 2;
        player_weapon_count(3) = 1;
        castle_thief = row.from;
        script_draws(row.draws);
        castle_thief_turn();
        EXPECT_EQ(castle_thief.x, row.after.x) << row.what;
        EXPECT_EQ(castle_thief.y, row.after.y) << row.what;
        EXPECT_EQ(shown(), row.lines) << row.what;
        EXPECT_EQ(player_weapon_count(1), 2) << row.what << ": the ready kind is kept";
        EXPECT_EQ(player_weapon_count(3), row.third_kind_after) << row.what;
        EXPECT_EQ(player_weapon_count(5), 0) << row.what;
        EXPECT_EQ(random_script_left(), 0) << row.what;
    }
    // No draws are scripted here, and the thief at (-1,-1) must stay put. This shows that a thief
    // who is gone ends the turn before any draw.
    castle_thief = {-1, -1};
    castle_thief_turn();                     // gone: no draw taken
    EXPECT_EQ(castle_thief.x, -1);
}

// overworld_encounter.monster acts as hostility: 0 is calm, 1 is hostile. A calm follower spends
// two draws on every turn, even when its step is blocked. It never steps onto the player at
// (20,10). A hostile one uses no draws and heads for the player. It stays on a diagonal neighbour
// (distance about 1.41) but steps from distance 2.0, so its stopping distance lies between those
// two. If its diagonal step is blocked, it stays rather than trying a straight step.
TEST_F(CastleFigures, FollowerTurn)
{
    struct Row {
        const char *what;
        int hostility;
        GridPos from;
        GridPos wall;
        std::initializer_list<float> draws;
        GridPos after;
    };
    // The player stands at (20, 10).
    const GridPos none = {-1, -1};
    const Row rows[] = {
        {"calm: wanders", 0, {10, 10}, none, {0.9f, 0.9f}, {11, 11}},
        {"calm: no step", 0, {10, 10}, none, {0.5f, 0.5f}, {10, 10}},
        {"calm, locked in: draws and stays", 0, {10, 10}, {11, 11}, {0.9f, 0.9f}, {10, 10}},
        {"calm: never onto the player", 0, {19, 9}, none, {0.9f, 0.9f}, {19, 9}},
        {"hostile: a diagonal neighbour stays", 1, {21, 11}, none, {}, {21, 11}},
        {"hostile: at 2.0 it steps", 1, {20, 12}, none, {}, {20, 11}},
        {"hostile: a diagonal step", 1, {17, 7}, none, {}, {18, 8}},
        {"hostile: a blocked diagonal is not straightened", 1, {17, 7}, {18, 8}, {}, {17, 7}},
    };
    for (const Row &row : rows) {
        std::memset(castle_map, 0, sizeof castle_map);
        // The value none is {-1,-1}, so this test skips the wall; indexing the map with -1 would
        // go out of bounds.
        if (row.wall.x >= 0)
            castle_map[row.wall.y][row.wall.x] = 1;
        overworld_encounter.monster = row.hostility;
        castle_follower = row.from;
        script_draws(row.draws);
        castle_follower_turn();
        EXPECT_EQ(castle_follower.x, row.after.x) << row.what;
        EXPECT_EQ(castle_follower.y, row.after.y) << row.what;
        EXPECT_EQ(random_script_left(), 0) << row.what;
    }
}

// A wall row at y 16 with doors at x 33 and 37 stands between the follower at (37,14) and the
// player at (37,19), straight south. With door 1 open the path is clear: three turns take the
// follower 14 → 15 → 16 → 17. With door 0 open, (37,16) stays shut, so the follower stops at 15
// and does not detour to the other door.
TEST_F(CastleFigures, HostileFollowerWalksOutThroughAnOpenDoor)
{
    for (int x = 31; x <= 39; x++)
        castle_map[16][x] = 1;
    castle_map[16][33] = castle_map[16][37] = 9;
    overworld_encounter.monster = 1;
    player.local_x = 37;
    player.local_y = 19;
    for (int door : {0, 1}) {
        castle_open_door = door;
        castle_follower = {37, 14};
        for (int turn = 0; turn < 3; turn++)
            castle_follower_turn();
        EXPECT_EQ(castle_follower.y, door == 1 ? 17 : 15) << "door " << door;
    }
}

// Only one target is struck, in this order: the lord, then the thief, then the follower, then a
// guard. With nobody on the cell, no draw is taken. The first draw decides a hit: 0.0 misses, and
// 0.99 hits at deftness 40 but misses guard 0 at deftness 20. A hit takes a second draw for damage
// (0.5 gives 5) and sets hostility to 1. A miss on the lord sets it as well, but a miss on the
// others does not. Felling gives 50 experience for a guard, 30 for the thief, 10 for the follower
// and 10000 for the lord.
TEST_F(CastleFigures, AttackOnACell)
{
    struct Row {
        const char *what;
        int deftness;
        bool guard, follower, thief, lord;   // standing on (21, 10)
        int32_t guard_hit_points;
        std::initializer_list<float> draws;
        std::vector<std::string> lines;
        int hostility;
        int32_t experience;
        int32_t key_kind;
        bool gone;                           // the target
    };
    // The player at (20, 10): brawn 15, weapon kind 1 (damage int(8r + 1)).
    const std::string hit5 = slot(658) + "5";
    const Row rows[] = {
        {"nobody", 20, false, false, false, false, 0, {}, {slot(657)}, 0, 0, 0, false},
        {"the lord over everyone", 20, true, true, true, true, 500, {0.99f}, {slot(651), slot(657)},
         1, 0, 0, false},
        {"the thief over the follower", 20, false, true, true, false, 0, {0.0f}, {slot(653), slot(657)},
         0, 0, 0, false},
        {"the follower over a guard", 20, true, true, false, false, 500, {0.0f}, {slot(656), slot(657)},
         0, 0, 0, false},
        {"guard 0 at v = 47 always misses", 20, true, false, false, false, 500, {0.99f},
         {slot(347), slot(657)}, 0, 0, 0, false},
        {"a guard hit but standing", 40, true, false, false, false, 500, {0.99f, 0.5f},
         {slot(347), hit5}, 1, 0, 0, false},
        {"a guard felled", 40, true, false, false, false, 5, {0.99f, 0.5f}, {slot(347), hit5}, 1, 50, 0,
         true},
        {"the thief drops key 1", 20, false, false, true, false, 0, {0.99f, 0.5f, 0.4f},
         {slot(653), hit5, slot(659), slot(660)}, 1, 30, 1, true},
        {"the thief drops key 2", 20, false, false, true, false, 0, {0.99f, 0.5f, 0.6f},
         {slot(653), hit5, slot(659), slot(660)}, 1, 30, 2, true},
        {"the follower falls", 20, false, true, false, false, 0, {0.99f, 0.5f}, {slot(656), hit5, slot(659)},
         1, 10, 0, true},
        {"the lord stands at 50", 50, false, false, false, true, 0, {0.99f, 0.5f, 0.9999f},
         {slot(651), hit5}, 1, 0, 0, false},
        {"the lord falls at 51", 51, false, false, false, true, 0, {0.99f, 0.5f, 0.9999f},
         {slot(651), hit5, slot(659)}, 1, 10000, 0, true},
    };
    const GridPos cell = {21, 10}, none = {-1, -1};
    for (const Row &row : rows) {
        console_reset();
        // Hostility, experience and the key kind are reset each row because a hit or a fall
        // changes them.
        overworld_encounter.monster = 0;
        player.stats[2] = row.deftness;
        player.experience = 0;
        castle_key_kind = 0;
        // A guard that is not in use is written as {-1,-1,0}, so guard 0 is on the cell only when
        // the row asks for it.
        guards[0] = row.guard ? Guard{cell.x, cell.y, row.guard_hit_points} : Guard{-1, -1, 0};
        castle_follower = row.follower ? cell : none;
        castle_thief = row.thief ? cell : none;
        castle_lord_figure = row.lord ? cell : none;
        script_draws(row.draws);
        castle_attack(cell.x, cell.y);
        EXPECT_EQ(queued(), row.lines) << row.what;
        EXPECT_EQ(overworld_encounter.monster, row.hostility) << row.what;
        EXPECT_EQ(player.experience, row.experience) << row.what;
        EXPECT_EQ(castle_key_kind, row.key_kind) << row.what;
        EXPECT_EQ(random_script_left(), 0) << row.what;
        // The "gone" check is run only when a damage draw was taken, that is, only for rows that
        // hit.
        if (row.draws.size() > 1) {
            // The target is chosen in the same order the attack uses. A felled target, or a felled
            // guard 0, is recognised by a negative x.
            const GridPos *target = row.lord ? &castle_lord_figure : row.thief ? &castle_thief
                                  : row.follower ? &castle_follower : nullptr;
            bool gone = target ? target->x < 0 : guards[0].x < 0;
            EXPECT_EQ(gone, row.gone) << row.what;
        }
        // Only guard-only rows that hit come here. Hit points drop by exactly 5, so 500 becomes
        // 495, and the felled guard with 5 is left at 0 while its x goes negative.
        if (row.guard && !row.lord && !row.follower && !row.thief && row.hostility == 1) {
            EXPECT_EQ(guards[0].hit_points, row.guard_hit_points - 5) << row.what;
        }
    }
}

// Each row leaves west from (0,9), and settlement_check_leave returns true every time. With the
// follower at (4,5), after time 7000.5 and with 20 ships, nine lines (slots 636 to 644) are queued
// and byte 519 of world_objects becomes 7. If only the time or the ships fall short, three lines
// are queued and the 3000 gift is still paid, but without the craft. A follower too far away, on
// row 0 or gone gives nothing. Hostility becomes -1 in every row.
TEST_F(CastleFigures, RewardAtTheWestGate)
{
    struct Row {
        const char *what;
        GridPos follower;
        float game_time;
        int32_t ships;
        int lines;                           // queued
        bool craft;
    };
    const Row rows[] = {
        {"a veteran brings him out", {4, 5}, 7000.5f, 20, 9, true},
        {"at 7000.0 not yet", {4, 5}, 7000.0f, 20, 3, false},
        {"19 ships are too few", {4, 5}, 7000.5f, 19, 3, false},
        {"too far from the gate", {5, 5}, 7000.5f, 20, 0, false},
        {"on the top row", {4, 0}, 7000.5f, 20, 0, false},
        {"gone", {-1, -1}, 7000.5f, 20, 0, false},
    };
    for (const Row &row : rows) {
        new_character();
        // Every object byte is set to 0xFF, so any change to byte 519 stands out.
        std::memset(world_objects, 0xFF, sizeof world_objects);
        console_reset();
        // script_steps is emptied first, so the two steps counted at the end are the ones leaving
        // queued.
        script_stop();
        overworld_encounter.monster = 1;
        castle_follower = row.follower;
        player.game_time = row.game_time;
        player.ships_destroyed = row.ships;
        player.local_x = 0;
        player.local_y = 9;
        EXPECT_TRUE(settlement_check_leave(-1, 0)) << row.what;
        std::vector<std::string> want;
        for (int i = 0; i < row.lines; i++)
            want.push_back("^T1" + slot(636 + i));
        EXPECT_EQ(queued(), want) << row.what;
        int32_t gift = row.lines ? 3000 : 0;
        EXPECT_EQ(player.stats[STAT_HIT_POINTS], 100 + gift) << row.what;
        EXPECT_EQ(player.stats[STAT_COINS], 100 + gift) << row.what;
        EXPECT_EQ(player.experience, 1 + gift) << row.what;
        EXPECT_EQ(((const uint8_t *)world_objects)[519], row.craft ? 7 : 0xFF) << row.what;
        EXPECT_EQ(overworld_encounter.monster, -1) << row.what;
        EXPECT_EQ(script_steps.size(), 2u) << row.what;
    }
}

}
