// The final opponent's turn and the damage it takes, as tables of scripted
// draws: the lines it queues, the hit points, its state and sprite, and the
// draws it used.
#include "arena_fixture.hpp"

#include <tuple>

namespace {

using namespace arena_fixture;
using Lines = std::vector<std::string>;

using OpponentTurn = Arena;

TEST_F(OpponentTurn, AsleepItOnlyStirs)
{
    for (auto [r, lines] : {std::pair{0.8125, Lines{tag(1224)}}, {0.75, Lines{}}}) {
        console_reset();
        place(2, 2, 15, 6, OPPONENT_ASLEEP);
        draws({r});
        endgame_opponent_turn();
        EXPECT_EQ(queued(), lines);
        EXPECT_EQ(opponent_state, OPPONENT_ASLEEP);
        EXPECT_EQ(random_script_left(), 0);
        EXPECT_FALSE(endgame_spark_active());
    }
}

TEST_F(OpponentTurn, DownItGains25AndFleesAtOnceWhenItRises)
{
    place(10, 6, 12, 6, OPPONENT_DOWN);
    endgame_opponent_set_frame(7);
    opponent_hit_points = -25;
    endgame_opponent_turn();                 // to 0: still down, no draw
    EXPECT_EQ(opponent_hit_points, 0);
    EXPECT_EQ(opponent_state, OPPONENT_DOWN);
    EXPECT_EQ(opponent_frame, 7);
    EXPECT_FALSE(endgame_spark_active());

    draws({0.5, 0.5});                       // the spark on (9, 5)
    endgame_opponent_turn();                 // to 25: rises and steps away, east
    EXPECT_EQ(opponent_hit_points, 25);
    EXPECT_EQ(opponent_state, OPPONENT_FLEEING);
    EXPECT_EQ(opponent_frame, 6);
    EXPECT_EQ(opponent_x, 13);
    EXPECT_EQ(opponent_y, 6);
    EXPECT_EQ(arena_spark_x, 9);
    EXPECT_EQ(arena_spark_y, 5);
    EXPECT_EQ(random_script_left(), 0);
}

TEST_F(OpponentTurn, CorneredItRegains10AndFightsAbove500)
{
    // In the north-east corner with the player to its south-west.
    for (auto [hp, state, frame] : {std::tuple{490, OPPONENT_FLEEING, 6}, {491, OPPONENT_FIGHTING, 1}}) {
        place(14, 3, 16, 1, OPPONENT_FLEEING);
        endgame_opponent_set_frame(6);
        opponent_hit_points = hp;
        arena_spark_step = 5;                // a running spark takes no draw
        endgame_opponent_turn();
        EXPECT_EQ(opponent_hit_points, hp + 10);
        EXPECT_EQ(opponent_state, state);
        EXPECT_EQ(opponent_frame, frame);
        EXPECT_EQ(opponent_x, 16);
        EXPECT_EQ(opponent_y, 1);
    }
}

struct AttackCase {
    const char *what;
    int px, py;                              // the opponent stands on (10, 5)
    std::vector<double> rolls;               // after the spark's two
    Lines lines;
    int hp;                                  // the player's after it
    int stats1;                              // attribute 1 after it
};

TEST_F(OpponentTurn, MeleeAndMagic)
{
    // Attributes 1..6: 15, 20, 12, 18, 10, 15; 100 hit points; armour 1 worn:
    // parry (15 + 20 + 12) / 3 + 2 = 17.67 against r * 300.
    const AttackCase cases[] = {
        {"parried", 11, 6, {0.0546875}, {tag(1225), tag(1227)}, 100, 15},
        {"struck", 10, 6, {0.0625, 0.5}, {tag(1225), tag(1228) + "14"}, 86, 15},
        {"bolt hits", 13, 5, {0.75, 0.0, 0.25, 0.25, 0.5}, {tag(1226), tag(1229), tag(1230) + "50"}, 50, 15},
        {"bolt resisted by 2", 13, 5, {0.75, 0.0, 0.1875}, {tag(1226), tag(1229), tag(1231)}, 100, 15},
        {"bolt resisted by 6", 13, 5, {0.75, 0.0, 0.25, 0.125}, {tag(1226), tag(1229), tag(1231)}, 100, 15},
        {"curse", 13, 5, {0.75, 0.5, 0.75}, {tag(1226), tag(1232), tag(1233)}, 100, 13},
        {"curse shrugged", 13, 5, {0.75, 0.5, 0.6875}, {tag(1226), tag(1232), tag(1234)}, 100, 15},
        {"drain", 13, 5, {0.75, 0.75, 0.75, 0.5}, {tag(1226), tag(1235), tag(1237) + "2"}, 98, 15},
        {"drain fails", 13, 5, {0.75, 0.75, 0.6875}, {tag(1226), tag(1235), tag(1236)}, 100, 15},
        // Out of magic's reach (7.0 or more), or the cast draw fails: a step.
        {"far: no cast draw", 3, 5, {}, {}, 100, 15},
        {"near, no cast", 13, 5, {0.5}, {}, 100, 15},
    };
    for (const AttackCase &c : cases) {
        new_character();
        console_reset();
        arena_spark_step = 0;
        place(c.px, c.py, 10, 5);
        std::vector<double> all = {0.0, 0.0};  // the spark on (4, 2)
        all.insert(all.end(), c.rolls.begin(), c.rolls.end());
        draws(all);
        endgame_opponent_turn();
        EXPECT_EQ(queued(), c.lines) << c.what;
        EXPECT_EQ(player.stats[STAT_HIT_POINTS], c.hp) << c.what;
        EXPECT_EQ(player.stats[1], c.stats1) << c.what;
        EXPECT_EQ(random_script_left(), 0) << c.what;
    }
}

TEST_F(OpponentTurn, TheCurseTakesATenthInDoublePrecision)
{
    place(13, 5, 10, 5);
    for (int i = 1; i <= 6; i++)
        player.stats[i] = 10;
    player.stats[6] = 99;
    draws({0.0, 0.0, 0.75, 0.5, 0.75});
    endgame_opponent_turn();
    for (int i = 1; i <= 5; i++)
        EXPECT_EQ(player.stats[i], 9);
    EXPECT_EQ(player.stats[6], 89);
}

TEST_F(OpponentTurn, StepsTowardThePlayerAlongYFirst)
{
    // The player 7 or more cells away, so that no cast draw is made.
    struct Step { int px, py, ox, oy; std::vector<std::pair<int, int>> fields; int to_x, to_y; };
    const Step steps[] = {
        {2, 1, 10, 5, {}, 10, 4},                    // north-west: north first
        {2, 5, 10, 5, {}, 9, 5},                     // due west
        {2, 1, 10, 5, {{10, 4}}, 9, 5},              // north barred: west
        {2, 1, 10, 5, {{10, 4}, {9, 5}}, 9, 4},      // both barred: the diagonal
        {2, 1, 10, 5, {{10, 4}, {9, 5}, {9, 4}}, 10, 5}, // all three barred: stays
        {10, 1, 10, 8, {{10, 7}}, 10, 8},            // due north and barred: stays
    };
    for (const Step &s : steps) {
        for (auto [x, y] : s.fields)
            endgame_set_cell(x, y, ARENA_FIELD);
        place(s.px, s.py, s.ox, s.oy);
        endgame_opponent_set_frame(6);
        endgame_opponent_fight();
        EXPECT_EQ(opponent_x, s.to_x) << s.fields.size();
        EXPECT_EQ(opponent_y, s.to_y) << s.fields.size();
        bool moved = s.to_x != s.ox || s.to_y != s.oy;
        EXPECT_EQ(opponent_frame, moved ? 1 : 6);
        for (auto [x, y] : s.fields)
            endgame_set_cell(x, y, ARENA_FREE);
    }
    EXPECT_EQ(random_script_left(), 0);
}

struct DamageCase {
    int state, hp, damage;
    int want_state, want_hp;
    bool falls;                              // the fall's line and script
};

TEST_F(OpponentTurn, DamageTurnsIntoStates)
{
    const DamageCase cases[] = {
        {OPPONENT_FIGHTING, 1000, 1200, OPPONENT_DOWN, -200, true},
        {OPPONENT_FIGHTING, 1000, 499, OPPONENT_FIGHTING, 501, false},
        {OPPONENT_FIGHTING, 1000, 500, OPPONENT_FLEEING, 500, false},
        {OPPONENT_FIGHTING, 1000, 999, OPPONENT_FLEEING, 1, false},
        {OPPONENT_FLEEING, 10, 10, OPPONENT_DOWN, 0, true},
        {OPPONENT_DOWN, -5, 30, OPPONENT_DOWN, -35, false},
        {OPPONENT_DOWN, 5, 0, OPPONENT_DOWN, 5, false},
        {OPPONENT_FIGHTING, INT_MIN + 5, 10, OPPONENT_DOWN, INT_MIN, true},
        {OPPONENT_FLEEING, 100, INT_MAX, OPPONENT_DOWN, -(INT_MAX - 100), true},
    };
    for (const DamageCase &c : cases) {
        console_reset();
        script_stop();
        endgame_opponent_set_frame(c.state == OPPONENT_DOWN ? 7 : c.state == OPPONENT_FLEEING ? 6 : 1);
        opponent_state = c.state;
        opponent_hit_points = c.hp;
        endgame_opponent_damage(c.damage);
        EXPECT_EQ(opponent_state, c.want_state) << c.hp << " - " << c.damage;
        EXPECT_EQ(opponent_hit_points, c.want_hp) << c.hp << " - " << c.damage;
        EXPECT_EQ(queued(), c.falls ? Lines{tag(1134)} : Lines{});
        EXPECT_EQ(script_steps.size(), c.falls ? 3u : 0u);
        int frame = c.want_state == OPPONENT_DOWN ? 7 : c.want_state == OPPONENT_FLEEING ? 6 : 1;
        EXPECT_EQ(opponent_frame, frame);
    }
    // Gains stop at the top too.
    opponent_state = OPPONENT_DOWN;
    opponent_hit_points = INT_MAX - 3;
    arena_spark_step = 1;
    place(2, 2, 10, 5, OPPONENT_DOWN);
    endgame_opponent_turn();
    EXPECT_EQ(opponent_hit_points, INT_MAX);
}

}
