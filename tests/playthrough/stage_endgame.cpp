// The last stage: flames bought for the fight, the walk to the endgame craft
// on the first continent's cape, the boarding, and the arena, where every
// move is chosen from the hall as it stands: where the foe is, what state it
// is in and what its next step would be.
//
// The plan in the arena: the flame is the player's blow (thrown from six
// cells, it spends nothing when it fails). A foe that fights is kept at a
// distance: a cell is sought from which it cannot step closer (the item
// lying between blocks its straight step), and a step away is taken whenever
// it stands beside the player, so it strikes only by magic. Once hurt it
// flees and never strikes; then the item is taken, while the foe is too weak
// to rally before it is down again, and the foe is burnt down for good.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "diskdata/diskdata.hpp"
#include "endgame/arena_state.hpp"
#include "engine/gl.hpp"
#include "overworld/overworld_internal.hpp"
#include "player.hpp"
#include "settlements/town.hpp"
#include "shell/script.hpp"
#include "shell/shell.hpp"
#include "support/harness.hpp"

namespace {

constexpr Cell CRAFT = {3, 3};
constexpr int FLAME = 3;
constexpr int FOE_HIT_POINTS = 1000;         // what the foe starts with
constexpr int FOE_CORNERED_GAIN = 10;        // per turn while cornered
// The item costs three quarters of the player's hit points: taken only once
// the foe is so weak that a run of failed flames cannot make it rally
// (a cornered foe above 500 fights again).
constexpr int FOE_TAKE_BELOW = 300;
constexpr int CAST_RANGE2 = 36;              // the flame reaches six cells
constexpr int BESIDE2 = 2;                   // neighbours, diagonals included
constexpr int SLOT_CLOSING_LAST = 1142;      // the last closing line; the three before it stand above it

Cell here() { return {player.world_x, player.world_y}; }

bool all_gems_held()
{
    for (int32_t gem : player.gems)
        if (gem == 0)
            return false;
    return true;
}

// --- Before the craft ----------------------------------------------------------------

int32_t flame_price() { return shop_price_spell(FLAME); }
bool can_buy_flame() { return player.stats[STAT_COINS] >= flame_price() && player.experience >= flame_price(); }

// Flames from the nearest town when fewer are held than the fight wants.
bool buy_flames()
{
    int wanted = endgame_flames_wanted();
    if (player_spell_count(FLAME) >= wanted || !can_buy_flame())
        return true;
    Cell town = world_nearest(here(), TERRAIN_TOWN, world_continent(player.world_x, player.world_y), -1);
    if (!world_walk_to(town, 800) || !world_enter_here(town_scene))
        return false;
    while (player_spell_count(FLAME) < wanted && can_buy_flame())
        if (!town_buy_spell(FLAME))
            return false;
    return town_leave();
}

bool at_craft(Cell c) { return c.x == CRAFT.x && c.y == CRAFT.y; }

// Only a player on foot may board: a ridden vehicle is left on the last
// tile before the craft.
bool walk_to_craft()
{
    std::vector<Cell> path = plan_path(here(), at_craft, world_walkable, WORLD_SIZE, WORLD_SIZE, WORLD_SIZE);
    if (path.empty() && !at_craft(here()))
        return false;
    if (player.vehicle != VEHICLE_ON_FOOT) {
        Cell last = path.size() >= 2 ? path[path.size() - 2] : here();
        if (at_craft(last) || !world_walk_to(last, 800))
            return false;
        play_tap('X');
        if (!play_settle() || player.vehicle != VEHICLE_ON_FOOT)
            return false;
    }
    return world_walk_to(CRAFT, 800);
}

// --- The arena -------------------------------------------------------------------------

Cell me() { return {player.local_x, player.local_y}; }
Cell foe() { return {opponent_x, opponent_y}; }
Cell item() { return {arena_item.x, arena_item.y}; }
int dist2(Cell a, Cell b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }
bool same(Cell a, Cell b) { return a.x == b.x && a.y == b.y; }
bool free_cell(Cell c) { return endgame_cell_is_free(c.x, c.y); }

// The foe's step toward a player standing on p, by the rule it moves by:
// straight along y when it can, else straight along x; true when it stays.
bool foe_cannot_close_on(Cell p)
{
    Cell o = foe();
    auto open = [&](int x, int y) {
        Cell c = {x, y};
        return x >= 0 && x < ARENA_WIDTH && y >= 0 && y < ARENA_HEIGHT && arena_map[x * ARENA_HEIGHT + y] == ARENA_FREE
            && !same(c, o) && !same(c, item()) && !same(c, p);
    };
    int sx = util_sign(p.x - o.x), sy = util_sign(p.y - o.y);
    if (sy != 0 && open(o.x, o.y + sy))
        sx = 0;
    else if (open(o.x + sx, o.y))
        sy = 0;
    return (sx == 0 && sy == 0) || !open(o.x + sx, o.y + sy);
}

// The blow the player has: the flame while any is held, else a weapon that
// can hit at all (the roll must reach 50), else none.
struct Blow {
    int key;                                 // 'C', 'A', or 0 for none
    int range2;                              // squared reach
};

Blow player_blow()
{
    if (player_spell_count(FLAME) > 0)
        return {'C', CAST_RANGE2};
    int w = player.weapon_ready;
    bool refused = w == 4 || w == 8 || w == 9 || w == 10;
    bool far = w == 7 || w == 12 || w == 14 || w == 15;
    if (refused || (player.stats[1] + player.stats[2]) / 2 + 3 * w < 50)
        return {0, 0};
    return {'A', far ? 16 : BESIDE2};
}

// Goals of the planned walks; plan_path takes plain functions. The
// player's own cell counts as open for them.
int goal_range2;
bool goal_keep_off;                          // not beside the foe
bool goal_sheltered;                         // where the foe cannot step closer

bool open_cell(Cell c) { return same(c, me()) || free_cell(c); }

bool good_stand(Cell c)
{
    int d2 = dist2(c, foe());
    return open_cell(c) && d2 <= goal_range2 && (!goal_keep_off || d2 > BESIDE2)
        && (!goal_sheltered || foe_cannot_close_on(c));
}

bool beside_item(Cell c) { return open_cell(c) && dist2(c, item()) <= BESIDE2; }

// A planned walk: found with no cells when the player stands at the goal.
struct Walk {
    bool found;
    std::vector<Cell> cells;
};

Walk arena_walk(bool (*goal)(Cell))
{
    if (goal(me()))
        return {true, {}};
    std::vector<Cell> path = plan_path(me(), goal, free_cell, ARENA_WIDTH, ARENA_HEIGHT, 0);
    return {!path.empty(), path};
}

int step_key(const Walk &walk) { return walk.cells.empty() ? 0 : direction_key(me(), walk.cells.front(), 0); }

// The nearest cell within reach; against a foe that fights, one out of its
// reach and, when one lies at most two steps further, one it cannot close on.
Walk walk_to_stand(const Blow &blow, bool keep_off)
{
    goal_range2 = blow.range2;
    goal_keep_off = keep_off && blow.range2 > BESIDE2;
    goal_sheltered = false;
    Walk walk = arena_walk(good_stand);
    if (goal_keep_off) {
        goal_sheltered = true;
        Walk sheltered = arena_walk(good_stand);
        if (sheltered.found && (!walk.found || sheltered.cells.size() <= walk.cells.size() + 2))
            walk = sheltered;
        goal_sheltered = false;
    }
    return walk;
}

// Beside a foe that fights: the neighbour cell that leaves its reach, best
// one it cannot close on, within the blow's range, and with the longest run
// of free cells behind it, so the retreat does not end against a wall.
int key_away_from_foe(const Blow &blow)
{
    const Cell sides[4] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
    int best_key = 0, best_score = -1;
    for (Cell s : sides) {
        Cell n = {me().x + s.x, me().y + s.y};
        int d2 = dist2(n, foe());
        if (!free_cell(n) || d2 <= BESIDE2)
            continue;
        int run = 0;
        while (free_cell({n.x + (run + 1) * s.x, n.y + (run + 1) * s.y}))
            run++;
        int score = (foe_cannot_close_on(n) ? 1000 : 0) + (d2 <= blow.range2 ? 100 : 0) + 5 * run + d2;
        if (score > best_score) {
            best_score = score;
            best_key = direction_key(me(), n, 0);
        }
    }
    return best_key;
}

// The item may be taken when the foe cannot hurt the player before it is
// down again: down already, or fleeing and too weak to rally on the way.
bool time_to_take_item()
{
    if (!endgame_item_present())
        return false;
    if (opponent_state == OPPONENT_DOWN)
        return true;
    if (opponent_state != OPPONENT_FLEEING)
        return false;
    Walk walk = arena_walk(beside_item);
    return walk.found && opponent_hit_points + FOE_CORNERED_GAIN * ((int)walk.cells.size() + 2) <= FOE_TAKE_BELOW;
}

// The key for this turn: 'R' asks for the flame to be readied; 0 when the
// player has no blow that can hurt the foe.
int arena_choose()
{
    Blow blow = player_blow();
    if (blow.key == 'C' && player.spell_ready != FLAME)
        return 'R';
    if (time_to_take_item()) {
        if (dist2(me(), item()) <= BESIDE2)
            return 'G';
        if (int key = step_key(arena_walk(beside_item)))
            return key;
    }
    if (blow.key == 0)
        return 0;
    bool dangerous = opponent_state == OPPONENT_ASLEEP || opponent_state == OPPONENT_FIGHTING;
    int d2 = dist2(me(), foe());
    if (dangerous && d2 <= BESIDE2 && blow.range2 > BESIDE2)
        if (int key = key_away_from_foe(blow))
            return key;
    // A sleeping foe is woken only from the chosen cell; an awake one is hit
    // from wherever it is in reach.
    if (opponent_state == OPPONENT_ASLEEP || d2 > blow.range2)
        if (int key = step_key(walk_to_stand(blow, dangerous)))
            return key;
    return d2 <= blow.range2 ? blow.key : GLFW_KEY_SPACE;
}

const char *const FOE_STATES[] = {"asleep", "fights", "down", "flees"};

// One line whenever the foe's state changes and when the item is taken.
void arena_milestones(int *last_state, bool *item_was_present)
{
    char line[80];
    if (opponent_state != *last_state) {
        *last_state = opponent_state;
        std::snprintf(line, sizeof line, "arena: foe %s (%d)", FOE_STATES[opponent_state & 3], opponent_hit_points);
        play_milestone(line);
    }
    if (*item_was_present && !endgame_item_present()) {
        *item_was_present = false;
        play_milestone("arena: item taken");
    }
}

}

bool arena_play(int limit_turns)
{
    int last_state = opponent_state;
    bool item_was_present = endgame_item_present();
    for (int turn = 0; turn < limit_turns; turn++) {
        if (!harness_scene_is(endgame_scene) || !play_settle(3000))
            return false;
        arena_milestones(&last_state, &item_was_present);
        if (arena_won)
            return true;
        if (!player_is_alive())
            return false;
        int key = arena_choose();
        if (getenv("TAVELON_PLAYTHROUGH_TRACE"))
            printf("arena %d: me %d,%d hp %d flames %d  foe %d,%d %s hp %d  item %d,%d  key %c\n", turn,
                   player.local_x, player.local_y, player.stats[STAT_HIT_POINTS], player_spell_count(FLAME),
                   opponent_x, opponent_y, FOE_STATES[opponent_state & 3], opponent_hit_points, arena_item.x,
                   arena_item.y, key >= ' ' && key < 127 ? key : '>');
        if (key == 0)
            return false;
        if (key == 'R') {
            if (!play_ready('S', "PJ") || player.spell_ready != FLAME)
                return false;
            continue;
        }
        play_tap(key);
    }
    return false;
}

int endgame_flames_wanted()
{
    // Twice the foe's hit points at the flame's mean blow (it draws 0.3 to 1
    // of the two attributes when it does not fail), for its flight, its rise
    // and the curses that weaken the flame.
    float mean = 0.65f * (float)(player.stats[5] + player.stats[6]);
    return mean < 1 ? 0 : (int)(2 * FOE_HIT_POINTS / mean) + 1;
}

bool arena_closing_lines_shown()
{
    if (!harness_scene_is(endgame_scene) || !arena_won || !script_steps.empty() || console_queue_pending() != 0)
        return false;
    Screen screen = harness_read_screen();
    for (int row = 0; row < CONSOLE_LINES; row++) {
        std::string line = std::string(basic_strings[SLOT_CLOSING_LAST - 3 + row]).substr(0, 40); // typed cut to 40
        if (screen_text(screen, 0, 160 + 8 * row, (int)line.size()) != line)
            return false;
    }
    return true;
}

bool stage_endgame()
{
    if (!harness_scene_is(overworld_scene) || world_object_at(CRAFT.x, CRAFT.y) != VEHICLE_ENDGAME || !all_gems_held())
        return false;
    // The craft carries the player off for good: not without a blow that can hurt the foe.
    if (!buy_flames() || player_blow().key == 0)
        return false;
    play_milestone("flames in hand");
    if (!walk_to_craft())
        return false;
    play_milestone("at the endgame craft");
    play_tap('B');
    if (cmd_mode != CMD_MODE_ENDGAME_BOARDED)
        return false;
    if (!play_wait_scene(endgame_scene, 3000) || !play_settle(3000))
        return false;
    play_milestone("in the arena");
    if (!arena_play(600))
        return false;
    play_milestone("arena won");
    // The closing script's lines, typed out; then the arena stays still.
    if (!play_settle(3000) || !arena_closing_lines_shown())
        return false;
    play_milestone("closing lines shown");
    return true;
}
