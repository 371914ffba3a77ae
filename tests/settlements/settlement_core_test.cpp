// The settlement core: the guards' turn, the move with its bump and exit,
// and the attack with its direction, range and hit roll, on the town side.
#include <gtest/gtest.h>

#include "settlement_fixture.hpp"

namespace {

using namespace settlement_fixture;

using SettlementCore = SettlementTest;

// Each row sets the hostility word, one guard with 20 hit points, walls and the player's hit
// points, brawn and armour, then runs one guards_turn with the player at (20, 10). From the rows,
// a guard 9 cells off still steps but one at 9.06 does not, and every strike opens with message
// 593.
TEST_F(SettlementCore, GuardsCloseInAndStrike)
{
    // A row is one guard's turn: where it starts, what blocks it, the scripted draws, and the
    // cell, messages and player hit points expected afterwards.
    struct Row {
        const char *what;
        bool castle;
        int hostility;
        GridPos guard;
        std::vector<GridPos> walls;
        int hit_points, brawn, armour;
        std::initializer_list<float> draws;
        GridPos after;
        std::vector<std::string> lines;
        int hit_points_after;
    };
    // The player stands at (20, 10).
    const std::string hit = slot(595);
    // In the blocked rows, the guard at (17, 7) is 3 cells off on each axis. With (17, 8) walled
    // it steps along x to (18, 7), and with (18, 7) walled too it stays.
    const Row rows[] = {
        {"d = 9.06 is out of sight", false, 1, {11, 9}, {}, 100, 15, 1, {}, {11, 9}, {}, 100},
        {"d = 9 steps along x", false, 1, {11, 10}, {}, 100, 15, 1, {}, {12, 10}, {}, 100},
        {"d = 2 steps along y", false, 1, {20, 12}, {}, 100, 15, 1, {}, {20, 11}, {}, 100},
        {"a calm guard stays", false, 0, {20, 12}, {}, 100, 15, 1, {}, {20, 12}, {}, 100},
        {"-1 counts as hostile", false, -1, {20, 12}, {}, 100, 15, 1, {}, {20, 11}, {}, 100},
        {"row blocked: the column", false, 1, {17, 7}, {{17, 8}}, 100, 15, 1, {}, {18, 7}, {}, 100},
        {"both blocked: stays", false, 1, {17, 7}, {{17, 8}, {18, 7}}, 100, 15, 1, {}, {17, 7}, {}, 100},
        {"1.41 hits", false, 1, {21, 11}, {}, 100, 15, 1, {0.5f, 0.5f, 0.5f}, {21, 11},
         {slot(593), hit + "6"}, 94},
        {"first test misses", false, 1, {21, 11}, {}, 100, 15, 5, {0.7f}, {21, 11},
         {slot(593), slot(594)}, 100},
        {"second test misses", false, 1, {19, 9}, {}, 100, 15, 5, {0.1f, 0.8f}, {19, 9},
         {slot(593), slot(594)}, 100},
        {"no brawn, no armour: never the first", false, 1, {20, 9}, {}, 100, 0, 0,
         {0.99f, 0.5f, 0.0f}, {20, 9}, {slot(593), hit + "1"}, 99},
        {"damage stops at 0", false, 1, {20, 11}, {}, 3, 15, 1, {0.5f, 0.5f, 0.9f}, {20, 11},
         {slot(593), hit + "9"}, 0},
        {"castle: a second damage draw", true, 1, {21, 10}, {}, 250, 15, 1,
         {0.1f, 0.5f, 0.9f, 0.5f}, {21, 10}, {slot(593), hit + "13"}, 237},
    };
    for (const Row &row : rows) {
        settlement_is_castle = row.castle;
        overworld_encounter.monster = row.hostility;
        // Both maps are cleared for each row so walls from an earlier row cannot block this one;
        // walls are written only to town_map, and the castle row uses none.
        std::memset(town_map, 0, sizeof town_map);
        std::memset(castle_map, 0, sizeof castle_map);
        for (GridPos w : row.walls)
            town_map[w.y][w.x] = 1;
        console_reset();
        cmd_action_delay = 0;
        player.stats[STAT_HIT_POINTS] = row.hit_points;
        player.stats[1] = row.brawn;
        player.armour_worn = row.armour;
        // The third field is hit points; 20 keeps the guard active, as GoneOrFallenGuardsDoNothing
        // shows that 0 or less does nothing.
        guards[0] = {row.guard.x, row.guard.y, 20};
        script_draws(row.draws);
        guards_turn(&guards[0]);
        EXPECT_EQ(guards[0].x, row.after.x) << row.what;
        EXPECT_EQ(guards[0].y, row.after.y) << row.what;
        EXPECT_EQ(queued(), row.lines) << row.what;
        EXPECT_EQ(player.stats[STAT_HIT_POINTS], row.hit_points_after) << row.what;
        EXPECT_EQ(random_script_left(), 0) << row.what;
        // A miss shows as message 594 in second place, after the strike's opening line.
        bool missed = row.lines.size() == 2 && row.lines[1] == slot(594);
        EXPECT_FLOAT_EQ(cmd_action_delay, missed ? 0.1f : 0.0f) << row.what;
    }
}

// Hostility is 1 and the first guard is 2 cells below the player, where a guard with hit points
// would step to (20, 11), but with 0 hit points it stays. The one off the map at (-1, -1) with -3
// stays too, and neither queues a line.
TEST_F(SettlementCore, GoneOrFallenGuardsDoNothing)
{
    overworld_encounter.monster = 1;
    guards[0] = {20, 12, 0};
    guards_turn(&guards[0]);
    guards[1] = {-1, -1, -3};
    guards_turn(&guards[1]);
    EXPECT_EQ(guards[0].y, 12);
    EXPECT_EQ(guards[1].x, -1);
    EXPECT_TRUE(queued().empty());
}

// The player starts at (20, 10) from the fixture's SetUp, and every move returns true because it
// costs a turn.
TEST_F(SettlementCore, MoveStepsBumpsAndLeaves)
{
    // A step: the echo, the new cell, food and time.
    press(KEY_CODE_DOWN);
    EXPECT_TRUE(settlement_cmd_move(0.1f));
    // The echo is the prompt followed by the direction's word; slots 117 to 120 hold these words.
    EXPECT_EQ(bottom_line(), std::string("CMD? ") + slot(118));
    EXPECT_EQ(player.local_y, 11);
    EXPECT_FLOAT_EQ(cmd_cooldown, 0.1f);
    EXPECT_FLOAT_EQ(player.game_time, 0.1f);

    // A wall, and a figure, are bumps that take a turn.
    town_map[12][20] = 1;
    EXPECT_TRUE(settlement_cmd_move(0.1f));
    EXPECT_EQ(player.local_y, 11);
    EXPECT_EQ(bottom_line(), slot(341));
    // After the step's 0.1, the bump leaves the cooldown at 0.3.
    EXPECT_FLOAT_EQ(cmd_cooldown, 0.3f);
    release(KEY_CODE_DOWN);
    // A townsperson right of the player blocks the step the same way a wall does.
    townsfolk[0] = {21, 11};
    press(KEY_CODE_RIGHT);
    EXPECT_TRUE(settlement_cmd_move(0.1f));
    EXPECT_EQ(player.local_x, 20);
    release(KEY_CODE_RIGHT);

    // Up wins over right when both are held.
    press(KEY_CODE_RIGHT);
    press(KEY_CODE_UP);
    EXPECT_TRUE(settlement_cmd_move(0.1f));
    EXPECT_EQ(player.local_y, 10);
    EXPECT_EQ(player.local_x, 20);
    release(KEY_CODE_RIGHT);

    // The open north edge is refused like a wall.
    player.local_y = 0;
    EXPECT_TRUE(settlement_cmd_move(0.1f));
    EXPECT_EQ(player.local_y, 0);
    EXPECT_EQ(bottom_line(), slot(341));
    release(KEY_CODE_UP);
    // None of the refused moves scheduled a scene change.
    EXPECT_TRUE(script_steps.empty());

    // South off row 21 leaves: hostility word -1, the switch in 0.5 s.
    overworld_encounter.monster = 1;
    player.local_y = 21;
    press(KEY_CODE_DOWN);
    EXPECT_TRUE(settlement_cmd_move(0.1f));
    EXPECT_EQ(player.local_y, 21);
    EXPECT_EQ(overworld_encounter.monster, -1);
    // Leaving queues two script steps: a 0.5 s wait, then the switch to the overworld.
    ASSERT_EQ(script_steps.size(), 2u);
    EXPECT_FLOAT_EQ(script_steps[0].seconds, 0.5f);
    EXPECT_EQ(script_steps[1].scene, &overworld_scene);
    release(KEY_CODE_DOWN);
}

// The first call, at 4.5 s of idle time, does nothing; the second brings the total to 5 s and
// passes the turn, resetting the idle time.
TEST_F(SettlementCore, IdlePassAfterFiveSeconds)
{
    EXPECT_FALSE(settlement_cmd_move(4.5f));
    EXPECT_TRUE(settlement_cmd_move(0.5f));
    EXPECT_EQ(bottom_line(), "CMD? WAIT");
    EXPECT_FLOAT_EQ(cmd_idle_time, 0);
    EXPECT_FLOAT_EQ(player.game_time, 0.5f);
}

// Attacking takes two calls: the first, with A held, only opens the direction prompt and returns
// false.
TEST_F(SettlementCore, AttackAsksForADirection)
{
    press('A');
    EXPECT_FALSE(settlement_cmd_attack());
    release('A');
    EXPECT_EQ(cmd_mode, CMD_MODE_ATTACK_DIRECTION);
    EXPECT_EQ(bottom_line(), std::string("CMD? ") + slot(342));
    EXPECT_FALSE(settlement_cmd_attack());   // no key yet
    EXPECT_TRUE(queued().empty());

    // A key that is no arrow is asked about again, and not consumed.
    press('X');
    // An unknown key queues message 343 and leaves the attack waiting for a direction.
    EXPECT_FALSE(settlement_cmd_attack());
    EXPECT_EQ(queued(), std::vector<std::string>{slot(343)});
    release('X');

    // An arrow answers: nobody there, the guards stay calm.
    console_reset();
    press(KEY_CODE_LEFT);
    EXPECT_TRUE(settlement_cmd_attack());
    release(KEY_CODE_LEFT);
    EXPECT_EQ(cmd_mode, CMD_MODE_PROMPT);
    // Message 344 means nobody is there; an empty swing leaves the guards calm (hostility 0).
    EXPECT_EQ(queued(), std::vector<std::string>{slot(344)});
    EXPECT_EQ(overworld_encounter.monster, 0);
}

// Weapon 12 misses a figure 2 cells away that weapon 6 reaches; a wall or a guard in between stops
// the swing. In the hit-roll rows, a draw of 19275/32768 falls just under 50/85 and misses, while
// 19276 hits; a guard misses at 26859 and is hit at 26861, either side of 50/61.
TEST_F(SettlementCore, AttackRangeAndHitRoll)
{
    struct Row {
        const char *what;
        int weapon;
        int key;
        GridPos figure;                      // a townsperson
        GridPos wall;
        GridPos guard;                       // with 20 hit points
        std::initializer_list<float> draws;
        std::vector<std::string> lines;
        bool figure_gone;
        int guard_hit_points;
    };
    // The player stands at (20, 10); deftness 10, brawn 15.
    const GridPos none = {-1, -1};
    const Row rows[] = {
        {"range 1 misses a figure two cells off", 12, KEY_CODE_RIGHT, {22, 10}, none, none, {},
         {slot(344)}, false, 0},
        {"range 5 reaches it", 6, KEY_CODE_RIGHT, {22, 10}, none, none, {0.99f, 0.5f},
         {slot(350), slot(353) + "6", slot(354)}, true, 0},
        {"a wall shields it", 6, KEY_CODE_RIGHT, {24, 10}, {23, 10}, none, {}, {slot(344)}, false, 0},
        {"a guard in front is the target", 6, KEY_CODE_RIGHT, {24, 10}, none, {22, 10}, {0.0f},
         {slot(347), slot(352)}, false, 20},
        {"v = 85 misses just below 50/85", 0, KEY_CODE_UP, {20, 9}, none, none, {19275 / 32768.0f},
         {slot(350), slot(352)}, false, 0},
        {"v = 85 hits at 50/85", 0, KEY_CODE_UP, {20, 9}, none, none, {19276 / 32768.0f, 0.0f},
         {slot(350), slot(353) + "1", slot(354)}, true, 0},
        {"v = 61 misses a guard just below 50/61", 0, KEY_CODE_UP, none, none, {20, 9},
         {26859 / 32768.0f}, {slot(347), slot(352)}, false, 20},
        {"a guard left standing: no last line", 0, KEY_CODE_UP, none, none, {20, 9},
         {26861 / 32768.0f, 0.5f}, {slot(347), slot(353) + "4"}, false, 16},
    };
    for (const Row &row : rows) {
        std::memset(town_map, 0, sizeof town_map);
        if (row.wall.x >= 0)
            town_map[row.wall.y][row.wall.x] = 1;
        townsfolk[0] = row.figure;
        // A guard is given 20 hit points only when the row places one; a row without one gets 0 so
        // it plays no part.
        guards[0] = {row.guard.x, row.guard.y, row.guard.x >= 0 ? 20 : 0};
        overworld_encounter.monster = 0;
        player.stats[2] = 10;
        player.weapon_ready = row.weapon;
        player.experience = 0;
        console_reset();
        cmd_mode = CMD_MODE_ATTACK_DIRECTION;
        script_draws(row.draws);
        press(row.key);
        EXPECT_TRUE(settlement_cmd_attack()) << row.what;
        release(row.key);
        EXPECT_EQ(queued(), row.lines) << row.what;
        EXPECT_EQ(townsfolk[0].x < 0, row.figure_gone || row.figure.x < 0) << row.what;
        EXPECT_EQ(guards[0].hit_points, row.guard_hit_points) << row.what;
        // Message 352 is the miss line; the hostility word becomes 1 only when the second line is
        // a hit.
        bool hit = row.lines.size() > 1 && row.lines[1] != slot(352);
        EXPECT_EQ(overworld_encounter.monster, hit ? 1 : 0) << row.what;
        // A felled townsperson is worth 25 experience, and a figure that survives is worth
        // nothing.
        EXPECT_EQ(player.experience, row.figure_gone ? 25 : 0) << row.what;
        EXPECT_EQ(random_script_left(), 0) << row.what;
    }
}

// Aiming down from row 21, the last row, finds nobody even with weapon 6, which reaches 5 cells.
TEST_F(SettlementCore, AttackBelowTheLastRowFindsNobody)
{
    player.local_y = 21;
    player.weapon_ready = 6;
    cmd_mode = CMD_MODE_ATTACK_DIRECTION;
    press(KEY_CODE_DOWN);
    EXPECT_TRUE(settlement_cmd_attack());
    release(KEY_CODE_DOWN);
    EXPECT_EQ(queued(), std::vector<std::string>{slot(344)});
}

// A guard with 3 hit points just below the player is hit and killed: it is moved to (-1, -1), the
// player gains 40 experience, and message 354 ends the fight.
TEST_F(SettlementCore, GuardKilledIsGoneAndWorthForty)
{
    guards[3] = {20, 11, 3};
    cmd_mode = CMD_MODE_ATTACK_DIRECTION;
    player.experience = 0;
    script_draws({0.99f, 0.5f});
    press(KEY_CODE_DOWN);
    EXPECT_TRUE(settlement_cmd_attack());
    release(KEY_CODE_DOWN);
    EXPECT_EQ(guards[3].x, -1);
    EXPECT_EQ(guards[3].y, -1);
    EXPECT_EQ(player.experience, 40);
    EXPECT_EQ(queued().back(), slot(354));
}

}
