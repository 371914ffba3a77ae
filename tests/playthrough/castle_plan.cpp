// Planning a castle visit once the thief has fallen: from then on the guards
// and the follower move by fixed rules (the guards close in row first and
// strike a neighbour, the follower walks at the player), so a line of the
// player's moves can be tried out in a model before a key is pressed. A
// beam search over those lines counts the guards' strikes as a cost.
#include <algorithm>
#include <cmath>

#include "diskdata/diskdata.hpp"
#include "player.hpp"
#include "settlements/castle.hpp"

namespace {

constexpr int W = SETTLEMENT_LAST_X + 1, H = SETTLEMENT_LAST_Y + 1;
constexpr int FAR = 1 << 20;
constexpr int MAX_TURNS = 300;
constexpr Cell DOORS[2] = {{33, 16}, {37, 16}};
constexpr int GATE_LAST_X = 4;               // the follower must stand this close to the gate

bool same(Cell a, Cell b) { return a.x == b.x && a.y == b.y; }
bool on_map(Cell c) { return c.x >= 0 && c.y >= 0 && c.x < W && c.y < H; }

// Walls, the lord's figure (he never moves) and the closed doors.
bool fixed_wall(Cell c, int open_door)
{
    if (!on_map(c))
        return false;
    if (same(c, {castle_lord_figure.x, castle_lord_figure.y}))
        return true;
    if (open_door >= 0 && same(c, DOORS[open_door]))
        return false;
    return castle_map[c.y][c.x] != 0;
}

bool blocked(const CastleFigures &f, Cell c)
{
    if (!on_map(c))
        return false;
    for (Cell g : f.guards)
        if (same(g, c))
            return true;
    return same(f.follower, c) || fixed_wall(c, f.open_door);
}

bool follower_out(Cell f) { return f.x >= 0 && f.x <= GATE_LAST_X && f.y > 0; }

// Breadth-first distances over the fixed walls to the cells the goal
// accepts, four or eight neighbours; cells off the map stay FAR.
void distances(int out[H][W], int open_door, bool diagonal, bool (*goal)(Cell))
{
    std::vector<Cell> open;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            out[y][x] = FAR;
            if (goal({x, y}) && !fixed_wall({x, y}, open_door)) {
                out[y][x] = 0;
                open.push_back({x, y});
            }
        }
    for (size_t i = 0; i < open.size(); i++) {
        Cell c = open[i];
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++) {
                Cell n = {c.x + dx, c.y + dy};
                if ((dx == 0 && dy == 0) || (!diagonal && dx != 0 && dy != 0) || !on_map(n)
                    || fixed_wall(n, open_door) || out[n.y][n.x] != FAR)
                    continue;
                out[n.y][n.x] = out[c.y][c.x] + 1;
                open.push_back(n);
            }
    }
}

Cell stand_cell;
bool at_gate(Cell c) { return c.x == 0; }
bool at_stand(Cell c) { return same(c, stand_cell); }

struct Heuristic {
    int exit[3][H][W];                       // player: steps to the gate cells, by open door + 1
    int stand[3][H][W];                      // player: steps to the cell below the key's door
    int follow[3][H][W];                     // follower: diagonal steps to the gate area
};

Heuristic heuristic;

void heuristic_prepare(int key_kind)
{
    stand_cell = key_kind >= 1 ? Cell{DOORS[key_kind - 1].x, DOORS[key_kind - 1].y + 1} : Cell{-1, -1};
    for (int door = -1; door <= 1; door++) {
        distances(heuristic.exit[door + 1], door, false, at_gate);
        distances(heuristic.stand[door + 1], door, false, at_stand);
        distances(heuristic.follow[door + 1], door, true, follower_out);
    }
}

// Turns still wanted at least (roughly) from this state.
int estimate(const CastleFigures &f, CastleGoal goal, int key_kind)
{
    const int v = f.open_door + 1;
    const int out = heuristic.exit[v][f.player.y][f.player.x] + 1;
    if (goal == CASTLE_GOAL_ESCAPE)
        return out;
    if (f.follower.x < 0 || key_kind != 2)
        return FAR;                          // only door 1 holds the follower
    if (f.open_door != key_kind - 1) {
        // To the door, the unlock, then out from below the door, now open.
        int to_door = heuristic.stand[v][f.player.y][f.player.x];
        int from_door = heuristic.exit[key_kind - 1 + 1][stand_cell.y][stand_cell.x] + 1;
        return to_door >= FAR ? FAR : to_door + 1 + from_door;
    }
    return std::max(out, heuristic.follow[v][f.follower.y][f.follower.x] + 1);
}

using Key = std::pair<uint64_t, uint64_t>;

// Packs the figures into two words for the visited table.
Key state_key(const CastleFigures &f)
{
    auto cell = [](Cell c) { return (uint64_t)((c.x + 1) * 32 + (c.y + 1)); }; // 11 bits
    uint64_t a = cell(f.player) | cell(f.follower) << 11 | cell(f.guards[0]) << 22 | cell(f.guards[1]) << 33
        | cell(f.guards[2]) << 44;
    uint64_t b = cell(f.guards[3]) | cell(f.guards[4]) << 11 | cell(f.guards[5]) << 22
        | (uint64_t)(f.open_door + 1) << 33;
    return {a, b};
}

// The states kept so far with their fewest strikes, in one open-addressed
// table: a search keeps millions, and a node-based map spends its time on
// cache misses. A key's first word is never 0 (the player is on the map).
struct Seen {
    struct Slot {
        Key key;
        int strikes;
    };
    std::vector<Slot> slots = std::vector<Slot>(1 << 16, Slot{{0, 0}, 0});
    size_t used = 0;
};

uint64_t mix(uint64_t v)
{
    v ^= v >> 31;
    v *= 0xBF58476D1CE4E5B9ull;
    return v ^ v >> 29;
}

Seen::Slot &seen_slot(Seen *seen, const Key &key)
{
    size_t mask = seen->slots.size() - 1;
    size_t i = mix(key.first ^ mix(key.second)) & mask;
    while (seen->slots[i].key.first != 0 && seen->slots[i].key != key)
        i = (i + 1) & mask;
    return seen->slots[i];
}

// The fewest strikes a state was kept with; -1 when it never was.
int seen_strikes(Seen *seen, const Key &key)
{
    const Seen::Slot &slot = seen_slot(seen, key);
    return slot.key.first != 0 ? slot.strikes : -1;
}

void seen_keep(Seen *seen, const Key &key, int strikes)
{
    if (2 * (seen->used + 1) > seen->slots.size()) {
        std::vector<Seen::Slot> old(seen->slots.size() * 2, Seen::Slot{{0, 0}, 0});
        old.swap(seen->slots);
        seen->used = 0;
        for (const Seen::Slot &slot : old)
            if (slot.key.first != 0)
                seen_keep(seen, slot.key, slot.strikes);
    }
    Seen::Slot &slot = seen_slot(seen, key);
    if (slot.key.first == 0)
        seen->used++;
    slot = {key, strikes};
}

struct Node {
    CastleFigures figures;
    int parent;
    CastleAction action;                     // the action that led here
    int strikes;                             // on the way from the start
};

}

CastleFigures castle_figures_now()
{
    CastleFigures f;
    f.player = {player.local_x, player.local_y};
    f.follower = {castle_follower.x, castle_follower.y};
    for (int i = 0; i < GUARD_COUNT; i++)
        f.guards[i] = guards[i].hit_points > 0 ? Cell{guards[i].x, guards[i].y} : Cell{-1, -1};
    f.open_door = castle_open_door;
    return f;
}

bool castle_figures_equal(const CastleFigures &a, const CastleFigures &b) { return state_key(a) == state_key(b); }

namespace {

// The castle's world turn after the player's: the follower, then the guards
// in order, each seeing where the others stand by then. Returns the strikes.
int world_turn(CastleFigures *f)
{
    if (f->follower.x >= 0) {
        int dx = f->player.x - f->follower.x, dy = f->player.y - f->follower.y;
        if (std::sqrt((float)(dx * dx + dy * dy)) >= 2.0f) {
            Cell to = {f->follower.x + util_sign(dx), f->follower.y + util_sign(dy)};
            if (!blocked(*f, to) && !same(to, f->player))
                f->follower = to;
        }
    }
    int strikes = 0;
    for (Cell &g : f->guards) {
        if (g.x < 0)
            continue;
        int dx = f->player.x - g.x, dy = f->player.y - g.y;
        float d = std::sqrt((float)(dx * dx + dy * dy));
        if (d > 9.0f)
            continue;
        if (d < 2.0f) {
            strikes++;
            continue;
        }
        if (!blocked(*f, {g.x, g.y + util_sign(dy)}))
            g.y += util_sign(dy);
        else if (!blocked(*f, {g.x + util_sign(dx), g.y}))
            g.x += util_sign(dx);
    }
    return strikes;
}

}

CastleStep castle_apply(CastleFigures *f, CastleAction action, int key_kind)
{
    static const Cell STEP[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    CastleStep step = {false, false, 0};
    if (action <= CASTLE_RIGHT) {
        Cell to = {f->player.x + STEP[action].x, f->player.y + STEP[action].y};
        if (blocked(*f, to))
            return step;                     // a bump: waiting does the same
        if (to.x < 0) {
            step.valid = step.left = true;
            return step;
        }
        if (!on_map(to))
            return step;
        f->player = to;
    } else if (action == CASTLE_UNLOCK) {
        if (key_kind < 1 || f->open_door >= 0 || !same(f->player, {DOORS[key_kind - 1].x, DOORS[key_kind - 1].y + 1}))
            return step;
        f->open_door = key_kind - 1;
    }
    step.valid = true;
    step.strikes = world_turn(f);
    return step;
}

CastlePlan castle_plan(const CastleFigures &start, CastleGoal goal, int key_kind, float strike_cost, int width)
{
    heuristic_prepare(key_kind);
    CastlePlan plan = {false, {}, 0};
    if (estimate(start, goal, key_kind) >= FAR)
        return plan;
    // A beam search turn by turn: each turn keeps the `width` states with the
    // fewest weighted strikes plus turns still wanted. A state seen before
    // with no more strikes is dropped, and so is standing still while
    // nothing moves. Ties go to the older state, so runs repeat.
    std::vector<Node> nodes = {{start, -1, CASTLE_WAIT, 0}};
    std::vector<int> layer = {0};
    Seen seen;
    seen_keep(&seen, state_key(start), 0);
    int best = -1;
    float best_cost = 0;
    std::vector<Node> pending;
    std::vector<std::pair<float, int>> order;  // score, then the pending index
    for (int turn = 1; turn <= MAX_TURNS && !layer.empty(); turn++) {
        if (best >= 0 && (float)turn >= best_cost)
            break;                           // no longer line can cost less
        pending.clear();
        order.clear();
        for (int at : layer)
            for (int a = 0; a < CASTLE_ACTIONS; a++) {
                CastleFigures f = nodes[at].figures;
                CastleStep step = castle_apply(&f, (CastleAction)a, key_kind);
                if (!step.valid)
                    continue;
                Node node = {f, at, (CastleAction)a, nodes[at].strikes + step.strikes};
                float cost = (float)turn + strike_cost * (float)node.strikes;
                if (step.left) {
                    if ((goal == CASTLE_GOAL_ESCAPE || follower_out(f.follower)) && (best < 0 || cost < best_cost)) {
                        nodes.push_back(node);
                        best = (int)nodes.size() - 1;
                        best_cost = cost;
                    }
                    continue;
                }
                int h = estimate(f, goal, key_kind);
                if (h >= FAR)
                    continue;
                int before = seen_strikes(&seen, state_key(f));
                if (before >= 0 && before <= node.strikes)
                    continue;
                order.push_back({cost + (float)h, (int)pending.size()});
                pending.push_back(node);
            }
        // The best of the turn, a state reached twice kept once.
        size_t look = std::min(order.size(), (size_t)width * 2);
        if (look > 0)
            std::nth_element(order.begin(), order.begin() + (long)look - 1, order.end());
        std::sort(order.begin(), order.begin() + (long)look);
        layer.clear();
        for (size_t i = 0; i < look && (int)layer.size() < width; i++) {
            const Node &node = pending[order[i].second];
            int before = seen_strikes(&seen, state_key(node.figures));
            if (before >= 0 && before <= node.strikes)
                continue;
            seen_keep(&seen, state_key(node.figures), node.strikes);
            nodes.push_back(node);
            layer.push_back((int)nodes.size() - 1);
        }
    }
    if (best < 0)
        return plan;
    for (int i = best; i > 0; i = nodes[i].parent)
        plan.actions.insert(plan.actions.begin(), nodes[i].action);
    plan.found = true;
    plan.strikes = nodes[best].strikes;
    return plan;
}
