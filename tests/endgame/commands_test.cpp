// The player's commands in the arena, one dispatcher call at a time: the
// dispatcher's order, the echo and the lines each command queues, the hit
// points, the opponent's state and the draws used.
#include "arena_fixture.hpp"

namespace {

using namespace arena_fixture;
using Lines = std::vector<std::string>;

using ArenaCommands = Arena;

// Each of these letters only answers: the prompt line gets its word, its fixed lines are queued,
// the idle clock goes back to 0 and the opponent sleeps on.
TEST_F(ArenaCommands, LettersThatOnlyAnswer)
{
    // word is the tag slot echoed after the prompt; lines is what is queued after it, empty for O
    // and U.
    struct Reply { int key; int word; Lines lines; };
    const Reply replies[] = {
        {'B', 1143, {tag(1144)}}, {'D', 1160, {tag(1161)}}, {'E', 1162, {tag(1163)}},
        {'F', 1164, {tag(1165)}}, {'I', 1171, {"^T1" + tag(1172), "^T1" + tag(1173), "^T1" + tag(1174)}},
        {'O', 1180, {}}, {'Q', 1182, {tag(1183)}}, {'S', 1208, {tag(1209)}},
        {'T', 1210, {tag(1211)}}, {'U', 1212, {}}, {'X', 1215, {tag(1216)}},
    };
    for (const Reply &r : replies) {
        console_reset();
        // Non-zero so that the check below shows the command cleared it.
        cmd_idle_time = 2;
        EXPECT_TRUE(command(r.key)) << (char)r.key;
        EXPECT_EQ(console_line(3), "CMD? " + tag(r.word));
        EXPECT_EQ(queued(), r.lines) << (char)r.key;
        EXPECT_EQ(cmd_idle_time, 0);
        EXPECT_EQ(opponent_state, OPPONENT_ASLEEP);
    }
}

TEST_F(ArenaCommands, OneCommandPerCallInTheDispatchersOrder)
{
    press('D');
    press('B');
    // D was pressed first, yet B is handled first: the order is the dispatcher's, not the
    // presses'.
    EXPECT_TRUE(endgame_dispatch(DT));
    EXPECT_EQ(queued(), Lines{tag(1144)});
    EXPECT_TRUE(endgame_dispatch(DT));       // D was still newly pressed
    EXPECT_EQ(queued(), (Lines{tag(1144), tag(1161)}));
    // With nothing left to handle, the call returns false and adds its DT to the idle clock, which
    // starts from 0 here.
    EXPECT_FALSE(endgame_dispatch(DT));      // both handled now; no arrow: the idle clock
    EXPECT_EQ(cmd_idle_time, DT);
    release('B');
    release('D');

    // Held arrows: up before down, right before left.
    for (auto [keys, x, y] : {std::tuple{std::vector<int>{KEY_CODE_LEFT, KEY_CODE_UP}, 5, 4},
                              {{KEY_CODE_DOWN, KEY_CODE_RIGHT}, 5, 6},
                              {{KEY_CODE_LEFT, KEY_CODE_RIGHT}, 6, 5}}) {
        // Each step leaves a 0.1 s cool-down that would make the next case's call refuse.
        player.local_x = player.local_y = 5;
        cmd_cooldown = 0;
        for (int k : keys)
            press(k);
        EXPECT_TRUE(endgame_dispatch(DT));
        for (int k : keys)
            release(k);
        // Left with up ends on (5, 4) and down with right on (5, 6), so a vertical key wins over a
        // horizontal one; left with right ends on (6, 5).
        EXPECT_EQ(player.local_x, x);
        EXPECT_EQ(player.local_y, y);
    }
    // A cool-down takes the call and leaves the key for later.
    press('B');
    // The last arrow step left its cool-down, so this call returns false and B stays newly pressed
    // for a later call.
    EXPECT_FALSE(endgame_dispatch(DT));
    EXPECT_EQ(input_key_flags[KEY_SLOT_B], KEY_PRESSED);
    release('B');
}

TEST_F(ArenaCommands, StepsAndBumps)
{
    // A free step east from (5, 5), the entry position.
    EXPECT_TRUE(command(KEY_CODE_RIGHT));
    EXPECT_EQ(player.local_x, 6);
    EXPECT_EQ(console_line(3), "CMD? " + tag(119));
    // A step costs 0.1 s of cool-down; the bumps below cost 0.3 s.
    EXPECT_FLOAT_EQ(cmd_cooldown, 0.1f);
    EXPECT_FLOAT_EQ(player.food, 99.99f);
    EXPECT_EQ(queued(), Lines{});

    // A wall, the item and the opponent all hurt: a tenth of the hit points.
    struct Bump { int px, py, key, hp, damage; };
    // Damage is the hit points divided by 10, rounded down: 100 gives 10, 9 gives 0, 55 gives 5.
    // The targets are the wall above (1, 1), the wall left of it, the item on (14, 6) and the
    // opponent on (15, 6).
    const Bump bumps[] = {{1, 1, KEY_CODE_UP, 100, 10}, {1, 1, KEY_CODE_LEFT, 9, 0},
                          {13, 6, KEY_CODE_RIGHT, 55, 5}, {15, 5, KEY_CODE_DOWN, 100, 10}};
    for (const Bump &b : bumps) {
        console_reset();
        cmd_cooldown = 0;
        player.local_x = b.px;
        player.local_y = b.py;
        player.stats[STAT_HIT_POINTS] = b.hp;
        EXPECT_TRUE(command(b.key));
        EXPECT_EQ(player.local_x, b.px);
        EXPECT_EQ(player.local_y, b.py);
        EXPECT_EQ(player.stats[STAT_HIT_POINTS], b.hp - b.damage);
        // The damage line is queued even when the damage is 0.
        EXPECT_EQ(queued(), (Lines{tag(1126), tag(1127) + std::to_string(b.damage)}));
        EXPECT_FLOAT_EQ(cmd_cooldown, 0.3f);
    }
}

TEST_F(ArenaCommands, ComingNearTheItemWakesTheOpponent)
{
    // From (11, 5) the step ends on (12, 5), two columns from the item on (14, 6); from (12, 5) it
    // ends on (13, 5), diagonal to the item, which turns the item's frame from 2 to 5 and wakes
    // the opponent.
    for (auto [from_x, from_y, near] : {std::tuple{11, 5, false}, {12, 5, true}}) {
        opponent_state = OPPONENT_ASLEEP;
        cmd_cooldown = 0;
        player.local_x = from_x;
        player.local_y = from_y;
        EXPECT_TRUE(command(KEY_CODE_RIGHT));
        EXPECT_EQ(arena_item_frame, near ? 5 : 2);
        EXPECT_EQ(opponent_state, near ? OPPONENT_FIGHTING : OPPONENT_ASLEEP);
    }
}

TEST_F(ArenaCommands, TakeTheItem)
{
    // Two cells away: refused, but the opponent wakes.
    player.local_x = 12;
    player.local_y = 6;
    // (12, 6) is two cells west of the item on (14, 6).
    EXPECT_TRUE(command('G'));
    EXPECT_EQ(console_line(3), "CMD? " + tag(1166));
    EXPECT_EQ(queued(), Lines{tag(1167)});
    EXPECT_TRUE(endgame_item_present());
    EXPECT_EQ(opponent_state, OPPONENT_FIGHTING);

    // From a diagonal: three quarters of the hit points, rounded down.
    for (auto [hp, left] : {std::pair{100, 25}, {1, 1}}) {
        console_reset();
        // Clears the previous pass's script so the size check counts only this take's steps.
        script_stop();
        // The first pass took the item; setting its column to 14 again gives the second pass an
        // item to take.
        arena_item.x = 14;
        player.local_x = 13;
        player.local_y = 5;
        player.stats[STAT_HIT_POINTS] = hp;
        EXPECT_TRUE(command('G'));
        EXPECT_FALSE(endgame_item_present());
        // The take removes three quarters of the hit points, rounded down: 100 loses 75 and keeps
        // 25, while 1 loses 0.
        EXPECT_EQ(player.stats[STAT_HIT_POINTS], left);
        EXPECT_EQ(queued(), Lines{tag(1168) + std::to_string(hp - left)});
        // The take also leaves a two-step script: a line with slot 1169, then a 2 s wait.
        ASSERT_EQ(script_steps.size(), 2u);
        EXPECT_STREQ(script_steps[0].text, tag(1169).c_str());
        EXPECT_FLOAT_EQ(script_steps[1].seconds, 2.0f);
    }
    console_reset();
    // With the item gone, G gets the same reply as the refusal from two cells away.
    EXPECT_TRUE(command('G'));               // gone: nothing to take
    EXPECT_EQ(queued(), Lines{tag(1167)});
}

// One attack from (px, py) with weapon_ready set to weapon and stats[1], stats[2] set; rolls are
// scripted as draws, lines follow the swing line, and opponent_hp is what is left of 1000.
struct AttackCase {
    const char *what;
    int weapon, px, py;                      // the opponent on (15, 6), asleep
    int stats1, stats2;
    std::vector<double> rolls;
    Lines lines;                             // after the swing line
    int opponent_hp;
};

TEST_F(ArenaCommands, Attack)
{
    // The refused weapon uses no draw, a miss two, a hit three with the damage from the third.
    // Weapon 15 reaches from (11, 6), four cells west, but not from (10, 6); weapon 1 does not
    // reach (15, 6) from (13, 8). Stats of 70 hit on rolls of 0.96875, which miss with stats of 0.
    const AttackCase cases[] = {
        {"refused weapon", 4, 14, 5, 15, 20, {}, {tag(1130)}, 1000},
        {"miss", 1, 14, 5, 15, 20, {0.5, 0.0}, {tag(1131)}, 1000},
        {"nothing to roll with", 0, 14, 5, 0, 0, {0.96875, 0.0}, {tag(1131)}, 1000},
        {"a miss out of reach", 1, 5, 5, 15, 20, {0.5, 0.0}, {tag(1131)}, 1000},
        {"out of reach", 15, 10, 6, 15, 20, {0.5, 0.0}, {tag(1132)}, 1000},
        {"long reach", 15, 11, 6, 15, 20, {0.5, 0.0, 0.5}, {tag(1133) + "27"}, 973},
        {"diagonal", 1, 14, 5, 15, 100, {0.875, 0.0, 0.5}, {tag(1133) + "6"}, 994},
        {"70 always hits", 1, 14, 5, 70, 70, {0.96875, 0.96875, 0.0}, {tag(1133) + "14"}, 986},
        {"too far for a short blade", 1, 13, 8, 15, 100, {0.875, 0.0}, {tag(1132)}, 1000},
    };
    for (const AttackCase &c : cases) {
        console_reset();
        opponent_state = OPPONENT_ASLEEP;
        opponent_hit_points = 1000;
        // Every attack sets the delay to 0.75; clearing it first makes each case's check read its
        // own value.
        cmd_action_delay = 0;
        player.weapon_ready = c.weapon;
        player.local_x = c.px;
        player.local_y = c.py;
        player.stats[1] = c.stats1;
        player.stats[2] = c.stats2;
        draws(c.rolls);
        EXPECT_TRUE(command('A')) << c.what;
        Lines want = {tag(1129) + name_list_item(NAME_LIST_WEAPONS, c.weapon)};
        want.insert(want.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(console_line(3), "CMD? " + tag(1128));
        EXPECT_EQ(queued(), want) << c.what;
        EXPECT_EQ(opponent_hit_points, c.opponent_hp) << c.what;
        // Every attack wakes the opponent, refusals and misses included.
        EXPECT_EQ(opponent_state, OPPONENT_FIGHTING) << c.what;
        EXPECT_FLOAT_EQ(cmd_action_delay, 0.75f);
        // No draw is left over: each case uses exactly the draws it lists.
        EXPECT_EQ(random_script_left(), 0) << c.what;
    }
}

// One cast of spell with player.type set to type from (px, py); the counts are the spell's before
// and after the cast, and wakes tells whether the opponent ends up fighting.
struct CastCase {
    const char *what;
    int spell, type, px, py;                 // the opponent on (15, 6), asleep
    std::vector<double> rolls;
    Lines lines;
    int count_before, count_after;           // of the spell
    bool wakes;
};

TEST_F(ArenaCommands, CastRefusalsAndFailures)
{
    // An unowned spell uses no draw and leaves the opponent asleep, while an owned one uses one
    // draw and wakes it. Type 1 fails on a draw of 0.25 and keeps its count; type 2 succeeds on
    // the same draw and spends one. Spell 3 is out of range from (5, 5), spell 1 in range from (9,
    // 6).
    const CastCase cases[] = {
        {"not owned", 3, 1, 10, 6, {}, {tag(1146)}, 0, 0, false},
        {"fails", 3, 1, 10, 6, {0.25}, {tag(1147)}, 1, 1, true},
        {"a caster never fails", 1, 2, 10, 6, {0.25}, {tag(1150)}, 1, 0, true},
        {"out of range", 3, 1, 5, 5, {0.5}, {tag(1148)}, 1, 1, true},
        {"just in range", 1, 1, 9, 6, {0.5}, {tag(1150)}, 1, 0, true},
        // Spell 0 is cast below 0; a saved count at the int32 floor stays there.
        {"spell 0 at its floor", 0, 1, 10, 6, {0.5}, {tag(1149)}, INT32_MIN, INT32_MIN, true},
    };
    for (const CastCase &c : cases) {
        console_reset();
        opponent_state = OPPONENT_ASLEEP;
        player.spell_ready = c.spell;
        player.type = c.type;
        player_spell_count(c.spell) = c.count_before;
        player.local_x = c.px;
        player.local_y = c.py;
        draws(c.rolls);
        EXPECT_TRUE(command('C'));
        EXPECT_EQ(console_line(3), "CMD? " + tag(1145) + name_list_item(NAME_LIST_SPELLS, c.spell));
        EXPECT_EQ(queued(), c.lines) << c.what;
        EXPECT_EQ(player_spell_count(c.spell), c.count_after) << c.what;
        EXPECT_EQ(opponent_state, c.wakes ? OPPONENT_FIGHTING : OPPONENT_ASLEEP) << c.what;
        EXPECT_EQ(random_script_left(), 0) << c.what;
    }
}

TEST_F(ArenaCommands, EachSpellsEffect)
{
    // From (10, 6), five cells west of the opponent; the fail draw is 0.5.
    struct Effect { int spell; std::vector<double> more; Lines lines; int opponent_hp; int x, y; int field; };
    // Spell 3 takes 12 of 1000, spell 7 moves the player to (5, 3) with four more draws, and spell
    // 10 doubles the hit points. Spells 8 and 9 appear twice because state left by the first cast
    // gives the second its other line; (11, 6) holds a field only after spell 8.
    const Effect effects[] = {
        {0, {}, {tag(1149)}, 1000, 10, 6, ARENA_FREE},
        {1, {}, {tag(1150)}, 1000, 10, 6, ARENA_FREE},
        {2, {}, {tag(1150)}, 1000, 10, 6, ARENA_FREE},
        {3, {}, {tag(1151) + "12"}, 988, 10, 6, ARENA_FREE},
        {4, {}, {tag(1150)}, 1000, 10, 6, ARENA_FREE},
        {5, {}, {tag(1150)}, 1000, 10, 6, ARENA_FREE},
        {6, {}, {tag(1150)}, 1000, 10, 6, ARENA_FREE},
        // The first cell drawn is the player's own: drawn again.
        {7, {0.53125, 0.5625, 0.25, 0.25}, {tag(1152)}, 1000, 5, 3, ARENA_FREE},
        {8, {}, {tag(1154)}, 1000, 10, 6, ARENA_FIELD},
        {8, {}, {tag(1153)}, 1000, 10, 6, ARENA_FIELD},
        {9, {}, {tag(1156)}, 1000, 10, 6, ARENA_FREE},
        {9, {}, {tag(1155)}, 1000, 10, 6, ARENA_FREE},
        {10, {}, {tag(1157), tag(1158), tag(1159)}, 2000, 10, 6, ARENA_FREE},
    };
    for (const Effect &e : effects) {
        console_reset();
        opponent_hit_points = 1000;
        player.local_x = 10;
        player.local_y = 6;
        player.spell_ready = e.spell;
        player_spell_count(e.spell) = 1;
        // The first draw, 0.5, is the fail draw each cast uses; a spell's own draws follow it.
        std::vector<double> all = {0.5};
        all.insert(all.end(), e.more.begin(), e.more.end());
        draws(all);
        EXPECT_TRUE(command('C'));
        EXPECT_EQ(queued(), e.lines) << e.spell;
        EXPECT_EQ(opponent_hit_points, e.opponent_hp) << e.spell;
        EXPECT_EQ(player.local_x, e.x) << e.spell;
        EXPECT_EQ(player.local_y, e.y) << e.spell;
        EXPECT_EQ(arena_map[11 * ARENA_HEIGHT + 6], e.field) << e.spell;
        // Each spell in the table spends its one charge.
        EXPECT_EQ(player_spell_count(e.spell), 0) << e.spell;
        EXPECT_EQ(random_script_left(), 0) << e.spell;
    }
    // The last cast, spell 10, leaves an action delay of 2 s.
    EXPECT_FLOAT_EQ(cmd_action_delay, 2.0f);

    // Spell 0 needs no charge, and its count goes below 0.
    player.spell_ready = 0;
    draws({0.5});
    EXPECT_TRUE(command('C'));
    EXPECT_EQ(player_spell_count(0), -1);
}

TEST_F(ArenaCommands, SpellTenDoublesWhateverTheSignUpToTheLimits)
{
    // -100 doubles to -200; 2^30 doubled would be 2^31, past the int range, and ends at INT_MAX;
    // -(2^30) - 1 doubled falls below INT_MIN and ends at INT_MIN.
    for (auto [hp, doubled] : {std::pair{-100, -200}, {1 << 30, INT_MAX}, {-(1 << 30) - 1, INT_MIN}}) {
        opponent_hit_points = hp;
        player.local_x = 10;
        player.local_y = 6;
        player.spell_ready = 10;
        player_spell_count(10) = 1;
        draws({0.5});
        EXPECT_TRUE(command('C'));
        EXPECT_EQ(opponent_hit_points, doubled);
    }
}

TEST_F(ArenaCommands, NoFreeCellEndsTheSearches)
{
    // Fields on every open cell the figures leave.
    player.local_x = 10;
    player.local_y = 6;
    // Every interior cell still free, so all but the figures' own, becomes a field.
    for (int x = 1; x <= 16; x++)
        for (int y = 1; y <= 8; y++)
            if (endgame_cell_is_free(x, y))
                endgame_set_cell(x, y, ARENA_FIELD);
    player.spell_ready = 7;
    player_spell_count(7) = 1;
    draws({0.5});
    EXPECT_TRUE(command('C'));
    // With no free cell, spell 7 answers 1152, the player stays put and only the fail draw is
    // used.
    EXPECT_EQ(queued(), Lines{tag(1152)});
    EXPECT_EQ(player.local_x, 10);
    EXPECT_EQ(player.local_y, 6);
    EXPECT_EQ(random_script_left(), 0);

    // The spark finds no free cell either and does not start.
    endgame_spark_start();
    EXPECT_FALSE(endgame_spark_active());

    // With one cell of the spark's range left, the draws run as written.
    endgame_set_cell(7, 3, ARENA_FREE);
    draws({0.0, 0.0, 0.3125, 0.25});         // (4, 2) is a field; then (7, 3)
    endgame_spark_start();
    EXPECT_TRUE(endgame_spark_active());
    EXPECT_EQ(arena_spark_x, 7);
    EXPECT_EQ(arena_spark_y, 3);
    // All four draws are used: one pair for the field on (4, 2), one for (7, 3).
    EXPECT_EQ(random_script_left(), 0);
}

}
