// The encounter roll, the group's attacks, the fighting commands with every
// roll branch, the kill, the group's glyph, and death with resurrection.
#include "overworld_fixture.hpp"

#include <cstring>

namespace {

using Encounters = OverworldTest;
using Queue = std::vector<std::string>;

// The rand() value whose attack roll int((15 r)^2) is h.
int draw_for_roll(int h)
{
    // Scans every rand() value from 0 up and returns the first whose r = 15 n / 32768 squares and
    // truncates to h; since r stays below 15, r squared never reaches 225, so any h of 225 or more
    // gives -1.
    for (int n = 0; n < 32768; n++) {
        float r = 15.0f * ((float)n / 32768.0f);
        if ((int)(r * r) == h)
            return n;
    }
    return -1;
}

// Each case scripts the exact rand() values, and the draws-left check makes an extra or missing
// draw fail even when the resulting group matches.
TEST_F(Encounters, TheRollByTerrainWithItsDrawsInOrder)
{
    struct Case {
        uint8_t tile;
        float game_time;
        std::vector<int> draws;
        Encounter want;
    };
    const Case cases[] = {
        {OW_LAND, 0, {ow_draw_for(0.2f)}, {-1, 0, 0}},                        // no group
        {OW_LAND, 0, {ow_draw_for(0.05f), ow_draw_for(0.6f)}, {-1, 0, 0}},    // the land's second chance
        {0x40, 0, {ow_draw_for(0.05f), ow_draw_for(0.7f)}, {-1, 0, 0}},       // a castle is land
        // Land, type 16, g = 1: 28 in float where double makes 27.
        {OW_LAND, 150, {ow_draw_for(0.05f), ow_draw_for(0.5f), ow_draw_for(0.2f), 29488, 1448, ow_draw_for(0.9f)},
         {16, 28, 2}},
        {OW_WATER, 0, {ow_draw_for(0.05f), ow_draw_for(0.5f), ow_draw_for(0.5f), ow_draw_for(0.5f), 0},
         {8, 70, 1}},
        {OW_ROUGH, 250, {ow_draw_for(0.05f), ow_draw_for(0.99f), ow_draw_for(0.25f), ow_draw_for(0.5f),
                         ow_draw_for(0.75f)},
         {14, 55, 2}},                                                       // 100 r + 30 + 0.25 * 2
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((int)c.tile);
        // Starts each case with no group, the same {-1, 0, 0} the no-group rows expect, so a group
        // left from the previous case cannot leak in.
        overworld_encounter = {-1, 0, 0};
        ow_set_tile(40, 40, c.tile);
        player.game_time = c.game_time;
        random_script(c.draws.data(), (int)c.draws.size());
        overworld_monsters_turn();
        EXPECT_EQ(random_script_left(), 0);
        EXPECT_EQ(overworld_encounter.monster, c.want.monster);
        EXPECT_EQ(overworld_encounter.hit_points, c.want.hit_points);
        EXPECT_EQ(overworld_encounter.count, c.want.count);
        // The queue is read after the roll, so it also catches any line printed by the roll
        // itself.
        EXPECT_TRUE(ow_queue().empty());     // a new group says nothing until its first attack
    }
}

// Each of two members: the first rolls the defence exactly and misses, the
// second one more and hits.
TEST_F(Encounters, DefenceByArmourAndVehicle)
{
    // Column 0 is on foot and column 1 any of vehicles 4, 5 and 6; for example, armour 3 in a
    // vehicle gives defence 6, so rolls 6 and 7 are scripted, and only the 7 hits.
    const int want[6][2] = {{0, 0}, {1, 1}, {2, 3}, {4, 6}, {6, 8}, {7, 10}};
    for (int a = 0; a <= 5; a++)
        for (int v : {0, 4, 5, 6}) {
            SCOPED_TRACE("armour " + std::to_string(a) + " vehicle " + std::to_string(v));
            int d = want[a][v == 0 ? 0 : 1];
            player.armour_worn = a;
            player.vehicle = v;
            player.stats[STAT_HIT_POINTS] = 50;
            overworld_encounter = {16, 5, 2};
            console_reset();
            // Two attack rolls, one per member, then one damage draw for the single hit.
            ow_draws({draw_for_roll(d), draw_for_roll(d + 1), ow_draw_for(0.5f)});
            overworld_monsters_turn();
            EXPECT_EQ(random_script_left(), 0);
            EXPECT_EQ(player.stats[STAT_HIT_POINTS], 50 - 11);   // int(21 * 0.5 + 1)
            // The last line carries hits then misses, here 1 and 1; three misses give "#2560#2573"
            // below.
            EXPECT_EQ(ow_queue(), (Queue{"^1#252^0", "^1#253 2 M16s^0", "^1#2561#2571^0"}));
            EXPECT_EQ(ow_alerts_heard(), 2);
        }
}

// Rolls 0, 2 and 0 all stay at or under armour 2's on-foot defence of 2, so no damage draw is
// taken and the fixture's 50 hit points are untouched.
TEST_F(Encounters, AllMissingAndHitPointsStoppingAtZero)
{
    overworld_encounter = {15, 5, 3};
    player.armour_worn = 2;
    ow_draws({0, draw_for_roll(2), 0});
    overworld_monsters_turn();
    EXPECT_EQ(ow_queue().back(), "^1#2560#2573^0");
    EXPECT_EQ(player.stats[STAT_HIT_POINTS], 50);

    console_reset();
    // A lone type 20 with roll 200 and a high damage draw would take more than the 3 hit points
    // left; they stop at 0, and a count of 1 prints "M20" without an s.
    overworld_encounter = {20, 5, 1};
    player.stats[STAT_HIT_POINTS] = 3;
    ow_draws({draw_for_roll(200), ow_draw_for(0.99f)});
    overworld_monsters_turn();
    EXPECT_EQ(ow_queue()[1], "^1#253 1 M20^0");
    EXPECT_EQ(player.stats[STAT_HIT_POINTS], 0);
    EXPECT_EQ(random_script_left(), 0);
}

// With no group present, the attack only prints #126 on the prompt line and #127, yet still costs
// the 1.5 action delay.
TEST_F(Encounters, AttackWithoutAGroupOrOutOfReachOrWithAGun)
{
    ASSERT_TRUE(ow_command(KEY_SLOT_A));
    EXPECT_EQ(ow_line(3), "CMD? ^F^1#126^0");
    EXPECT_EQ(ow_queue(), (Queue{"#127"}));
    EXPECT_EQ(cmd_action_delay, 1.5f);

    // An out-of-reach case queues #128 and leaves its one scripted draw unused, while a reachable
    // one consumes it.
    struct Case { int type, weapon; bool reach; };
    const Case cases[] = {{6, 0, false}, {9, 6, false}, {12, 11, false}, {8, 13, false},
                          {12, 7, true}, {9, 14, true}, {15, 0, true}, {20, 13, true}};
    for (const Case &c : cases) {
        console_reset();
        overworld_encounter = {c.type, 50, 1};
        player.weapon_ready = c.weapon;
        ow_draws({ow_draw_for(0.0f)});
        ASSERT_TRUE(ow_command(KEY_SLOT_A));
        Queue q = ow_queue();
        EXPECT_EQ(q[0], "^F^1M" + std::to_string(c.type) + "^0");
        EXPECT_EQ(q[1] == "#128", !c.reach) << c.type << " " << c.weapon;
        EXPECT_EQ(random_script_left(), c.reach ? 0 : 1);
    }

    console_reset();
    overworld_encounter = {15, 50, 1};
    player.weapon_ready = 8;
    ow_draws({0});
    // Read once beforehand so the later call counts only this attack's alerts.
    ow_alerts_heard();
    ASSERT_TRUE(ow_command(KEY_SLOT_A));
    // Weapon 8 ends the attack with "W8#135" and takes no draw.
    EXPECT_EQ(ow_queue(), (Queue{"^F^1M15^0", "#129W8", "W8#135"}));
    EXPECT_EQ(random_script_left(), 1);
    EXPECT_EQ(ow_alerts_heard(), 1);
}

// Brawn 20 asks for more than 30 or more than 20: a = 20 r + 8 + 7.
TEST_F(Encounters, BlowsHitMissAndKillOnlyBelowZero)
{
    player.weapon_ready = 7;
    overworld_encounter = {15, 14, 2};
    // With weapon 7, a = 20 r + 15, so r = 0.25 gives 20, a miss.
    ow_draws({ow_draw_for(0.25f)});          // a = 20: a miss
    ASSERT_TRUE(ow_command(KEY_SLOT_A));
    EXPECT_EQ(ow_queue(), (Queue{"^F^1M15^0", "#129W7", "#130"}));

    console_reset();
    ow_draws({ow_draw_for(0.5f), ow_draw_for(0.5f)});   // a = 25; 14 damage to exactly 0
    ASSERT_TRUE(ow_command(KEY_SLOT_A));
    // The 14-point blow takes the group's 14 hit points to exactly 0, yet the count stays 2
    // because a kill needs a total below zero.
    EXPECT_EQ(ow_queue().back(), "#131#13214");
    EXPECT_EQ(overworld_encounter.hit_points, 0);
    EXPECT_EQ(overworld_encounter.count, 2);
    EXPECT_EQ(ow_alerts_heard(), 3);

    console_reset();
    player.experience = 1;
    player.game_time = 2500;
    // The 0.5 draw gives a = 25, a hit, and the 0 draw gives damage 1, taking 0 to -1 and killing
    // one member. The last three draws settle the reward (experience 1 to 101, coins 100 to 150)
    // and the next member's hit points.
    ow_draws({ow_draw_for(0.5f), 0, ow_draw_for(0.5f), ow_draw_for(0.5f), ow_draw_for(0.5f)});
    ASSERT_TRUE(ow_command(KEY_SLOT_A));
    EXPECT_EQ(random_script_left(), 0);
    EXPECT_EQ(ow_queue(), (Queue{"^F^1M15^0", "#129W7", "#131#1321", "#134+50"}));
    EXPECT_EQ(player.experience, 101);
    EXPECT_EQ(player.stats[STAT_COINS], 150);
    EXPECT_EQ(overworld_encounter.count, 1);
    EXPECT_EQ(overworld_encounter.hit_points, 15);   // 10 + 0.25 * 2 + 5, truncated
    EXPECT_EQ(ow_alerts_heard(), 3);         // the kill's three alerts cut the blow's short
}

// The monster table comes from the user's disk: a negative strength takes
// nothing away, and float rounding of a large experience loses none of it;
// the save made afterwards loads again.
TEST_F(Encounters, AKillNeverLowersExperienceOrCoins)
{
    // what names the row in the trace; gold_line is the last queued line the kill must print.
    struct Row {
        const char *what;
        float strength;
        int32_t experience;
        const char *gold_line;
        int32_t experience_after, coins_after;
    };
    const Row rows[] = {
        {"strength -1000", -1000.0f, 1, "#134+0", 1, 100},
        {"strength 0.1, experience past float precision", 0.1f, 16777217, "#134+10", 16777217, 110},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        console_reset();
        // Monster 15's row takes the case's strength, and the group starts at 0 hit points, so the
        // single scripted hit is a kill.
        monster_table_set(15, "M15", 2.0f, row.strength, 0.0f);
        overworld_encounter = {15, 0, 1};
        // 16777217 is 2^24 + 1, which a float cannot hold; it must come back unchanged rather than
        // rounded to 2^24.
        player.experience = row.experience;
        player.stats[STAT_COINS] = 100;
        ow_draws({ow_draw_for(0.5f), ow_draw_for(0.5f), ow_draw_for(0.5f)});
        ASSERT_TRUE(ow_command(KEY_SLOT_A));
        EXPECT_EQ(ow_queue().back(), row.gold_line);
        EXPECT_EQ(player.experience, row.experience_after);
        EXPECT_EQ(player.stats[STAT_COINS], row.coins_after);
        EXPECT_FALSE(overworld_group_present());
        // Writing and then reading the save shows the kill left a state the loader accepts.
        ASSERT_EQ(save_write(), 1);
        EXPECT_EQ(save_read(), 1);
    }
}

// One row per spell outcome. Spell 0 with a group costs 20 coins; without a group it raises 5 hit
// points to 10, and food 5 does not stop it. Spell 3 takes the group from 40 to 12 hit points, a
// 28-point hit. Spell 10 drops the group but leaves its hit points, and spell 3 without charges
// costs no delay.
TEST_F(Encounters, SpellsWithAndWithoutGroupAndCharges)
{
    struct Case {
        int spell, charges;
        Encounter group;
        int hp;
        float food;
        std::vector<int> draws;
        Queue queue;
        Encounter after;
        int hp_after, coins_after;
        float delay;
    };
    const Encounter none = {-1, 0, 0};
    const Case cases[] = {
        {0, 0, {16, 9, 1}, 50, 100, {ow_draw_for(0.1f)}, {"#145SP0", "^T1#148", "#149"}, {0, 9, 1}, 50, 80, 4},
        {0, 0, none, 5, 100, {ow_draw_for(0.1f)}, {"#145SP0", "^T1#148", "#150"}, none, 10, 100, 4},
        {0, 0, none, 50, 5, {ow_draw_for(0.5f)}, {"#145SP0", "^T1#148", "#150"}, none, 50, 100, 4},
        {0, 0, none, 5, 100, {ow_draw_for(0.9f)}, {"#145SP0", "^T1#148", "#152"}, none, 5, 100, 4},
        {3, 1, {16, 40, 1}, 50, 100, {}, {"#145SP3", "^T1#154", "#155#15628"}, {16, 12, 1}, 50, 100, 4},
        {3, 1, none, 50, 100, {}, {"#145SP3", "#153"}, none, 50, 100, 4},
        {3, 0, {16, 40, 1}, 50, 100, {}, {"#145SP3", "#146", "SP3#147"}, {16, 40, 1}, 50, 100, 0},
        {10, 1, {16, 40, 1}, 50, 100, {}, {"#145SP10", "^T1#159"}, {-1, 40, 1}, 50, 100, 4},
        {10, 1, none, 50, 100, {}, {"#145SP10", "#153"}, none, 50, 100, 4},
        {5, 1, {16, 40, 1}, 50, 100, {}, {"#145SP5", "#160", "#161"}, {16, 40, 1}, 50, 100, 4},
    };
    player.weapon_ready = 9;                 // a gun adds twice its kind to spell 3
    for (const Case &c : cases) {
        SCOPED_TRACE(c.queue.back());
        console_reset();
        // Zeroed each case so the delay check sees only this cast; the row with no charges expects
        // it still 0.
        cmd_action_delay = 0;
        player.spell_ready = c.spell;
        player_spell_count(c.spell) = c.charges;
        overworld_encounter = c.group;
        // Set true so that a spell which removes the group can be seen clearing it at the end.
        overworld_monster_shown = true;
        player.stats[STAT_HIT_POINTS] = c.hp;
        player.food = c.food;
        player.stats[STAT_COINS] = 100;
        random_script(c.draws.data(), (int)c.draws.size());
        ASSERT_TRUE(ow_command(KEY_SLOT_C));
        EXPECT_EQ(random_script_left(), 0);
        EXPECT_EQ(ow_queue(), c.queue);
        EXPECT_EQ(overworld_encounter.monster, c.after.monster);
        EXPECT_EQ(overworld_encounter.hit_points, c.after.hit_points);
        EXPECT_EQ(player.stats[STAT_HIT_POINTS], c.hp_after);
        EXPECT_EQ(player.stats[STAT_COINS], c.coins_after);
        // The count falls by one when charges were held, and for spell 0 even from 0 to -1; any
        // other spell with no charges stays at 0.
        EXPECT_EQ(player_spell_count(c.spell), c.charges > 0 || c.spell == 0 ? c.charges - 1 : 0);
        EXPECT_EQ(cmd_action_delay, c.delay);
        if (c.after.monster <= 0 && c.group.monster > 0) {
            EXPECT_FALSE(overworld_monster_shown);
        }
    }
    EXPECT_GE(player.food, 10.0f);
}

TEST_F(Encounters, FireFromEachVehicle)
{
    // On foot, fire only prints #168 on the prompt line and costs 1.5.
    ASSERT_TRUE(ow_command(KEY_SLOT_F));
    EXPECT_EQ(ow_line(3), "CMD? #168");
    EXPECT_EQ(cmd_action_delay, 1.5f);

    player.vehicle = 4;
    ASSERT_TRUE(ow_command(KEY_SLOT_F));
    EXPECT_EQ(ow_line(2), "CMD? #166");
    EXPECT_EQ(ow_line(3), "CMD? #169");

    console_reset();
    overworld_encounter = {16, 100, 1};
    ow_draws({ow_draw_for(0.9f)});
    ASSERT_TRUE(ow_command(KEY_SLOT_F));
    EXPECT_EQ(ow_queue(), (Queue{"#170M16", "#171"}));

    console_reset();
    // In vehicle 5 the two 0.5 draws deal 55, taking the group from 100 to 45 hit points, with
    // #167 on the prompt line and three alerts.
    player.vehicle = 5;
    ow_draws({ow_draw_for(0.5f), ow_draw_for(0.5f)});
    // Cleared first so the later count covers only this shot.
    ow_alerts_heard();
    ASSERT_TRUE(ow_command(KEY_SLOT_F));
    EXPECT_EQ(ow_line(3), "CMD? #167");
    EXPECT_EQ(ow_queue(), (Queue{"#170M16", "#17255"}));
    EXPECT_EQ(overworld_encounter.hit_points, 45);
    EXPECT_EQ(ow_alerts_heard(), 3);
    EXPECT_EQ(random_script_left(), 0);
}

// One owner: made at a block, replaced at the next, freed at the last kill
// and at the exit; ASan finds a second free or a leak.
TEST_F(Encounters, TheGroupsGlyphThroughBlockKillBlockAndLeave)
{
    player.world_x = 0;
    player.world_y = 10;
    overworld_encounter = {16, 0, 1};
    // Both stats are zeroed before the move west from x 0.
    player.stats[1] = player.stats[2] = 0;
    ow_draws({ow_draw_for(0.5f), ow_draw_for(0.5f)});
    ASSERT_TRUE(ow_command(KEY_SLOT_LEFT));
    ASSERT_NE(overworld_monster_quad, nullptr);
    EXPECT_TRUE(overworld_monster_shown);
    EXPECT_EQ(overworld_monster_model.m[12], -14.0f);  // unwrapped, beside the player
    EXPECT_EQ(overworld_monster_model.m[13], 160.0f);
    EXPECT_EQ(overworld_monster_model.m[14], 3.0f);

    // Cleared before each later command so the previous move does not hold it back.
    cmd_cooldown = 0;
    player.weapon_ready = 7;
    // The 0.8 draw gives a = 31, a hit, and the damage takes the group of one below zero, so the
    // glyph is freed with the kill.
    ow_draws({ow_draw_for(0.8f), ow_draw_for(0.5f), 0});
    ASSERT_TRUE(ow_command(KEY_SLOT_A));
    EXPECT_EQ(overworld_encounter.monster, -1);
    EXPECT_EQ(overworld_monster_quad, nullptr);
    EXPECT_FALSE(overworld_monster_shown);

    // The second pass makes a new glyph over the first, and the exit then frees whichever one is
    // left.
    for (int i = 0; i < 2; i++) {
        overworld_encounter = {16, 5, 1};
        cmd_cooldown = 0;
        ow_draws({ow_draw_for(0.5f), ow_draw_for(0.5f)});
        ASSERT_TRUE(ow_command(KEY_SLOT_RIGHT));
        EXPECT_NE(overworld_monster_quad, nullptr);
    }
    overworld_exit();
    EXPECT_EQ(overworld_monster_quad, nullptr);
}

TEST_F(Encounters, DeathPenaltyAndTheResurrectionTile)
{
    // The fixture's 50 hit points are still above zero, so no death is found.
    EXPECT_FALSE(overworld_check_death());
    // Water at (32, 32) and rough ground at (6, 3); the respawn must land on the rough tile.
    ow_set_tile(32, 32, OW_WATER);
    ow_set_tile(6, 3, OW_ROUGH);
    player.world_x = 140;                    // south-east, as after a castle there
    player.world_y = 140;
    player.stats[STAT_HIT_POINTS] = 20;
    player.food = 0;
    player.vehicle = 4;
    player.weapon_ready = 3;
    player_weapon_count(3) = 2;
    player_weapon_count(15) = 1;
    player_armour_count(2) = 1;
    player.experience = 77;
    overworld_encounter = {16, 5, 2};
    overworld_monster_shown = true;
    player_turn_taken = true;
    ow_draws({ow_draw_for(0.5f), ow_draw_for(0.5f), ow_draw_for(0.1f), ow_draw_for(0.05f)});
    // The death clears weapons, vehicle, coins and the group, but keeps armour and experience,
    // with a 5-second action delay.
    ASSERT_TRUE(overworld_check_death());
    EXPECT_EQ(random_script_left(), 0);
    EXPECT_EQ(ow_line(2), "ARIN#259");
    EXPECT_EQ(ow_line(3), "#260");
    EXPECT_EQ(player.stats[STAT_HIT_POINTS], 99);
    EXPECT_EQ(player.food, 20.0f);
    EXPECT_EQ(player.stats[STAT_COINS], 0);
    EXPECT_EQ(player.vehicle, 0);
    EXPECT_EQ(player.weapon_ready, 0);
    for (int k = 1; k <= WEAPON_KINDS; k++)
        EXPECT_EQ(player_weapon_count(k), 0);
    EXPECT_EQ(player_armour_count(2), 1);
    EXPECT_EQ(player.experience, 77);
    EXPECT_EQ(player_respawn_x, 6);
    EXPECT_EQ(player_respawn_y, 3);
    EXPECT_TRUE(player_respawn_pending);
    EXPECT_FALSE(player_turn_taken);
    EXPECT_EQ(cmd_action_delay, 5.0f);
    EXPECT_EQ(overworld_encounter.monster, -1);
    EXPECT_FALSE(overworld_monster_shown);
}

// Without land or rough ground among the draws' tiles the search ends after
// 1,000 tries: the first fitting tile of continent 0, then of the world, else
// where the player stands.
TEST_F(Encounters, TheResurrectionSearchEnds)
{
    // land lists the land tiles to place on an all-water world; x and y give the expected respawn.
    struct Case { std::vector<std::pair<int, int>> land; int x, y; };
    // In the first case (70, 5) wins over (2, 80); with no land the respawn stays at the player's
    // own (140, 150).
    const Case cases[] = {{{{70, 5}, {2, 80}}, 70, 5}, {{{100, 3}}, 100, 3}, {{}, 140, 150}};
    // All 2,000 zeros must be used up, two for each of the 1,000 tries.
    std::vector<int> zeros(2000, 0);
    for (const Case &c : cases) {
        ow_fill_world(OW_WATER);
        for (auto [x, y] : c.land)
            ow_set_tile(x, y, OW_LAND);
        player.world_x = 140;
        player.world_y = 150;
        player.stats[STAT_HIT_POINTS] = 0;
        random_script(zeros.data(), (int)zeros.size());
        ASSERT_TRUE(overworld_check_death());
        EXPECT_EQ(random_script_left(), 0);
        EXPECT_EQ(player_respawn_x, c.x);
        EXPECT_EQ(player_respawn_y, c.y);
    }
}

// A death during the launch countdown leaves no countdown to send the
// resurrected player to space on foot.
TEST_F(Encounters, DeathDuringTheCountdownEndsIt)
{
    // Mid-countdown, a death with two draws returns the mode to the prompt and sets the countdown
    // back to idle.
    cmd_mode = CMD_MODE_COUNTDOWN;
    overworld_countdown = 7;
    player.stats[STAT_HIT_POINTS] = 0;
    ow_draws({0, 0});
    ASSERT_TRUE(overworld_check_death());
    EXPECT_EQ(cmd_mode, CMD_MODE_PROMPT);
    EXPECT_EQ(overworld_countdown, OVERWORLD_COUNTDOWN_IDLE);
}

}
