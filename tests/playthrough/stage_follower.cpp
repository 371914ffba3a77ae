// The castle's follower: the thief hunted down for his cell key, the door
// the key fits unlocked, and the follower led out through the west gate for
// the reward. The thief's fall turns the guards hostile; from then on every
// move comes from a plan that keeps the guards' strikes few, and a visit
// that cannot end well (the wrong key, too many strikes ahead) ends in an
// escape and a later visit.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "diskdata/diskdata.hpp"
#include "engine/gl.hpp"
#include "overworld/overworld_internal.hpp"
#include "player.hpp"
#include "settlements/castle.hpp"
#include "shell/shell.hpp"

namespace {

constexpr int W = SETTLEMENT_LAST_X + 1, H = SETTLEMENT_LAST_Y + 1;
constexpr int VISITS = 8;
constexpr int HUNT_TURNS = 400;
constexpr int BEAM_WIDTH = 2000;             // states a plan keeps per turn
constexpr int WIDE_BEAM = 8000;              // a second try when the first plan costs too much
constexpr int REPLANS = 20;
constexpr int32_t HP_WANTED = 400;           // below it the lord's hit points are bought first
constexpr int32_t MIN_GAIN = 50;             // fewer are not worth the coins
constexpr int ESCAPE_STRIKES = 6;            // what a way out past the guards may cost
constexpr int32_t REWARD = 3000;
constexpr int FOLLOWER_KEY = 2;              // the key of door 1, the follower's cell

const int ARROWS[4] = {KEY_CODE_UP, KEY_CODE_DOWN, KEY_CODE_LEFT, KEY_CODE_RIGHT};
const Cell STEPS[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

bool trace() { return std::getenv("TAVELON_PLAYTHROUGH_TRACE") != nullptr; }

Cell here() { return {player.local_x, player.local_y}; }
bool free_cell(Cell c) { return settlement_on_map(c.x, c.y) && !settlement_cell_blocked(c.x, c.y); }
bool is_thief(Cell c) { return c.x == castle_thief.x && c.y == castle_thief.y; }

int attack_range() { return player.weapon_ready < 6 || player.weapon_ready == 12 ? 1 : 5; }

// The direction whose attack from `from` lands on the thief, as the attack
// command aims: the first blocked cell within range, else the neighbour.
int thief_direction(Cell from)
{
    for (int d = 0; d < 4; d++) {
        Cell target = {from.x + STEPS[d].x, from.y + STEPS[d].y};
        for (int i = 1; i <= attack_range(); i++) {
            Cell c = {from.x + i * STEPS[d].x, from.y + i * STEPS[d].y};
            if (c.y > SETTLEMENT_LAST_Y)
                break;
            if (settlement_cell_blocked(c.x, c.y)) {
                target = c;
                break;
            }
        }
        if (is_thief(target))
            return d;
    }
    return -1;
}

bool thief_in_reach_from(Cell c) { return free_cell(c) && thief_direction(c) >= 0; }

bool hunt_thief()
{
    for (int turn = 0; turn < HUNT_TURNS; turn++) {
        if (!play_settle() || !harness_scene_is(castle_scene))
            return false;
        if (castle_thief.x < 0)
            return true;
        int d = thief_direction(here());
        if (d >= 0) {
            play_tap('A');
            play_tap(ARROWS[d]);
            continue;
        }
        std::vector<Cell> path = plan_path(here(), thief_in_reach_from, free_cell, W, H, 0);
        play_tap(path.empty() ? GLFW_KEY_SPACE : direction_key(here(), path.front(), 0));
    }
    return false;
}

// What one guard's strike takes: it lands with the chance of both miss
// tests failing, then deals int(r * 20 + hit points / 75).
struct Blow {
    float mean, variance;
};

Blow strike_blow()
{
    float s1 = (float)player.stats[1], room = 30.0f - 4.0f * (float)player.armour_worn;
    float lands = (s1 <= 0 ? (room >= 0 ? 1.0f : 0.0f) : std::clamp(room / s1, 0.0f, 1.0f)) * 0.75f;
    float damage = 9.5f + (float)player.stats[STAT_HIT_POINTS] / 75.0f;
    float mean = lands * damage;
    return {mean, lands * (33.3f + damage * damage) - mean * mean};
}

// The damage a line of strikes stays below but for bad luck.
float risk(int strikes)
{
    Blow b = strike_blow();
    return (float)strikes * b.mean + 3.0f * std::sqrt((float)strikes * b.variance);
}

// Strikes weigh more the weaker the player, in turns of walking.
float strike_cost()
{
    return std::clamp(100.0f * strike_blow().mean / (float)std::max(1, player.stats[STAT_HIT_POINTS]), 1.0f, 10.0f);
}

bool bearable(const CastlePlan &plan) { return plan.found && risk(plan.strikes) < (float)player.stats[STAT_HIT_POINTS]; }

int action_key(CastleAction a)
{
    if (a <= CASTLE_RIGHT)
        return ARROWS[a];
    return a == CASTLE_UNLOCK ? 'U' : GLFW_KEY_SPACE;
}

CastlePlan plan_way_out(CastleGoal goal, int width)
{
    CastleFigures f = castle_figures_now();
    CastlePlan plan = castle_plan(f, goal, castle_key_kind, strike_cost(), width);
    if (trace()) {
        std::printf("plan from player %d,%d follower %d,%d door %d guards", f.player.x, f.player.y, f.follower.x,
                    f.follower.y, f.open_door);
        for (Cell g : f.guards)
            std::printf(" %d,%d", g.x, g.y);
        std::printf("\n  goal %d key %d width %d: found %d, %zu turns, %d strikes (risk %.0f of %d hp)\n", goal,
                    castle_key_kind, width, plan.found, plan.actions.size(), plan.strikes, risk(plan.strikes),
                    player.stats[STAT_HIT_POINTS]);
    }
    return plan;
}

// The follower's way out while it is bearable, else the way out alone.
CastlePlan choose_plan(CastleGoal *goal)
{
    if (*goal == CASTLE_GOAL_FOLLOWER) {
        for (int width : {BEAM_WIDTH, WIDE_BEAM}) {
            CastlePlan plan = plan_way_out(*goal, width);
            if (bearable(plan))
                return plan;
        }
        *goal = CASTLE_GOAL_ESCAPE;
    }
    return plan_way_out(*goal, BEAM_WIDTH);
}

// Plays a plan out, planning anew whenever the castle does not do what the
// model said or the strikes have cost more than the plan can bear; true once
// the player is back on the overworld.
bool follow_plan(CastleGoal goal)
{
    for (int plans = 0; plans < REPLANS; plans++) {
        CastlePlan plan = choose_plan(&goal);
        if (!plan.found)
            return castle_leave();           // hemmed in: out by the plain way
        int strikes_left = plan.strikes;
        for (CastleAction action : plan.actions) {
            CastleFigures expected = castle_figures_now();
            CastleStep step = castle_apply(&expected, action, castle_key_kind);
            play_tap(action_key(action));
            if (step.left)
                return play_wait_scene(overworld_scene, 400) && play_settle(4000);
            if (!play_settle(800) || !harness_scene_is(castle_scene) || !player_is_alive())
                return false;
            if (action == CASTLE_UNLOCK)
                play_milestone("cell door open");
            strikes_left -= step.strikes;
            if (!castle_figures_equal(expected, castle_figures_now())
                || (goal == CASTLE_GOAL_FOLLOWER && risk(strikes_left) >= (float)player.stats[STAT_HIT_POINTS]))
                break;
        }
        if (trace())
            std::printf("replan at (%d, %d), hp %d\n", player.local_x, player.local_y, player.stats[STAT_HIT_POINTS]);
    }
    return false;
}

enum Visit { VISIT_PAID, VISIT_AGAIN, VISIT_LOST };

// The lord's hit points for `tens` tens of the coins in hand: the more of
// them paid, the more each ten buys, and nine tens at least 135.
int32_t lord_gain(int tens)
{
    float share = (float)(10 * tens) / (float)std::max(1, player.stats[STAT_COINS]);
    if (tens == 9)
        share = std::max(share, 0.5f);
    return (int32_t)((double)share * tens * 30);
}

// Spare coins buy the lord's hit points while the guards are calm.
bool strengthen()
{
    for (int i = 0; i < 3 && player.stats[STAT_HIT_POINTS] < HP_WANTED; i++) {
        int tens = std::min<int32_t>(9, (player.stats[STAT_COINS] - keep_coins) / 10);
        if (tens < 1 || lord_gain(tens) < MIN_GAIN)
            return true;
        if (!castle_buy_hit_points(tens))
            return false;
    }
    return true;
}

Visit follower_visit()
{
    if (!strengthen())
        return VISIT_LOST;
    if (risk(ESCAPE_STRIKES) >= (float)player.stats[STAT_HIT_POINTS]) {
        // Too weak to get past the guards once they turn: out while they are calm.
        castle_leave();
        return VISIT_LOST;
    }
    if (!hunt_thief()) {
        // Calm guards let the player walk out as he came.
        return overworld_encounter.monster == 0 && castle_leave() ? VISIT_AGAIN : VISIT_LOST;
    }
    play_milestone("thief down, key " + std::to_string(castle_key_kind));
    int32_t coins = player.stats[STAT_COINS];
    CastleGoal goal = castle_key_kind == FOLLOWER_KEY ? CASTLE_GOAL_FOLLOWER : CASTLE_GOAL_ESCAPE;
    if (!follow_plan(goal))
        return VISIT_LOST;
    return player.stats[STAT_COINS] >= coins + REWARD ? VISIT_PAID : VISIT_AGAIN;
}

}

bool stage_free_follower()
{
    if (!harness_scene_is(overworld_scene) || player.vehicle != VEHICLE_ON_FOOT)
        return false;
    Cell castle = world_nearest({player.world_x, player.world_y}, TERRAIN_CASTLE,
                                world_continent(player.world_x, player.world_y), -1);
    if (castle.x < 0 || !world_walk_to(castle, 800))
        return false;
    for (int visit = 1; visit <= VISITS; visit++) {
        if (!world_enter_here(castle_scene))
            return false;
        Visit v = follower_visit();
        if (harness_scene_is(castle_scene))
            castle_leave();                  // a visit given up half-way still ends outside
        play_milestone(v == VISIT_PAID ? "follower led out" : "out without the follower");
        if (v != VISIT_AGAIN)
            return v == VISIT_PAID;
    }
    return false;
}
