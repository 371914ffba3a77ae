// The player's choice of key on a dungeon level. The monsters' steps follow
// fixed rules, so every short sequence of keys can be played out on a copy
// of the level; the sequence that takes the fewest blows on the way to the
// goal wins. Only the monsters' blows and the player's own strikes are left
// to chance: a blow counts as its mean damage, a strike as its mean harm.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "dungeon/dungeon.hpp"
#include "engine/gl.hpp"
#include "player.hpp"

namespace {

constexpr int N = DUNGEON_SIZE;
constexpr int DEPTH = 3;                     // keys looked ahead

enum Act { TURN_LEFT, TURN_RIGHT, TURN_BACK, FORWARD, CAST, STRIKE, WAIT, ACTS };

struct Sim {
    std::array<int32_t, N * N> cell;         // raw values, monster markers included
    int mx[6], my[6], hp[6];
    bool on[6];
    int px, py, dx, dy;
    int words;                               // killing words left to cast
    double harm;                             // mean damage taken so far
    int kills;                               // monsters killed, the wanted one apart
    double wounds;                           // worth of the harm dealt short of a kill
    bool wanted_dead;
};

int &at(Sim &s, int x, int y) { return s.cell[x * N + y]; }

const DungeonGoal *goal;                     // the goal of the current choice
double blow_mean[6];                         // a monster k's mean damage
double strike_mean;                          // the readied weapon's mean harm
int strike_reach;                            // its reach in cells; 0 when it is refused
int words_at_start;                          // casts in hand when the choice began
double kill_worth;                           // a kill's worth beside the blows it saves

void monsters_turn(Sim &s)
{
    for (int k = 1; k <= 5; k++) {
        if (!s.on[k])
            continue;
        int ddx = s.px - s.mx[k], ddy = s.py - s.my[k];
        int d2 = ddx * ddx + ddy * ddy;
        if (d2 <= 1) {
            s.harm += blow_mean[k];
            return;                          // the first blow ends the monsters' turn
        }
        if (d2 > 9 && ddx != 0 && ddy != 0)
            continue;
        int nx = s.mx[k] + (ddx != 0 ? (ddx > 0 ? 1 : -1) : 0);
        int ny = s.my[k] + (ddx != 0 ? 0 : (ddy > 0 ? 1 : -1));
        if (dungeon_monster_step_refused(at(s, nx, ny)))
            continue;
        at(s, s.mx[k], s.my[k]) -= 100 * k;
        at(s, nx, ny) += 100 * k;
        s.mx[k] = nx;
        s.my[k] = ny;
    }
}

void kill(Sim &s, int k)
{
    s.on[k] = false;
    at(s, s.mx[k], s.my[k]) -= 100 * k;
    if (k == goal->monster)
        s.wanted_dead = true;
    else
        s.kills++;
}

// The player's key on the copy; false when the key would do nothing useful.
bool apply(Sim &s, Act a)
{
    switch (a) {
    case TURN_LEFT: std::tie(s.dx, s.dy) = std::make_pair(s.dy, -s.dx); return true;
    case TURN_RIGHT: std::tie(s.dx, s.dy) = std::make_pair(-s.dy, s.dx); return true;
    case TURN_BACK: s.dx = -s.dx; s.dy = -s.dy; return true;
    case WAIT: return true;
    case FORWARD: {
        int v = at(s, s.px + s.dx, s.py + s.dy);
        // Traps drop the player a level: never on purpose.
        if (v == CELL_WALL || v > 9 || v == CELL_TRAP)
            return false;
        s.px += s.dx;
        s.py += s.dy;
        return true;
    }
    case CAST: {
        int v = at(s, s.px + s.dx, s.py + s.dy);
        if (v < 100 || s.words <= 0 || (v / 100 != goal->monster && s.words <= goal->words_kept))
            return false;
        s.words--;
        kill(s, v / 100);
        return true;
    }
    case STRIKE: {
        if (strike_reach == 0)
            return false;
        for (int i = 1; i <= strike_reach; i++) {
            int v = at(s, s.px + i * s.dx, s.py + i * s.dy);
            if (dungeon_blow_stopped(v))
                return false;
            if (dungeon_blow_target(v)) {
                int k = v / 100;
                s.hp[k] -= (int)strike_mean;
                if (s.hp[k] < 0)
                    kill(s, k);
                else
                    s.wounds += kill_worth * strike_mean / (s.hp[k] + strike_mean);
                return true;
            }
        }
        return false;
    }
    default: return false;
    }
}

bool walkable(int code) { return code != CELL_WALL && code != CELL_TRAP && code != CELL_FORCE_FIELD; }

// Steps from each cell to the nearest goal cell, through what the player may walk.
std::array<int, N * N> distances(const Sim &s, bool (*is_goal)(const Sim &, int, int))
{
    std::array<int, N * N> d;
    d.fill(INT_MAX / 4);
    std::array<int, N * N> queue;
    int head = 0, tail = 0;
    for (int x = 0; x < N; x++)
        for (int y = 0; y < N; y++)
            if (is_goal(s, x, y) && walkable(s.cell[x * N + y] % 100)) {
                d[x * N + y] = 0;
                queue[tail++] = x * N + y;
            }
    while (head < tail) {
        int c = queue[head++], x = c / N, y = c % N;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto &st : steps) {
            int nx = x + st[0], ny = y + st[1];
            if (nx < 0 || ny < 0 || nx >= N || ny >= N || d[nx * N + ny] <= d[c] + 1)
                continue;
            if (!walkable(s.cell[nx * N + ny] % 100))
                continue;
            d[nx * N + ny] = d[c] + 1;
            queue[tail++] = nx * N + ny;
        }
    }
    return d;
}

bool beside_wanted(const Sim &s, int x, int y)
{
    int k = goal->monster;
    if (k == 0 || !s.on[k])
        return false;
    return std::abs(s.mx[k] - x) + std::abs(s.my[k] - y) == 1;
}

bool beside_any(const Sim &s, int x, int y)
{
    for (int k = 1; k <= 5; k++)
        if (s.on[k] && std::abs(s.mx[k] - x) + std::abs(s.my[k] - y) == 1)
            return true;
    return false;
}

bool on_ladder(const Sim &s, int x, int y) { return s.cell[x * N + y] == goal->ladder; }

bool reached(const Sim &s) { return s.wanted_dead || (goal->ladder != 0 && on_ladder(s, s.px, s.py)); }

double score(const Sim &s, const std::array<int, N * N> &dist)
{
    double v = -s.harm + s.kills * kill_worth + s.wounds - 150.0 * (words_at_start - s.words);
    if (s.wanted_dead)
        return v + 100000;
    int d = dist[s.px * N + s.py];
    v -= 20.0 * goal->haste * std::min(d, 40);
    // Facing the goal's cell or monster is half a step.
    int ahead = s.cell[(s.px + s.dx) * N + (s.py + s.dy)];
    if (goal->ladder == 0 && ahead >= 100 && (goal->monster == 0 || ahead / 100 == goal->monster))
        v += 10;
    return v;
}

// The mean of the scores along the best line: what comes sooner counts more.
double search(Sim &s, int depth, const std::array<int, N * N> &dist)
{
    double here = score(s, dist);
    if (depth == 0 || reached(s))
        return here * (depth + 1);
    double best = -1e18;
    for (int a = 0; a < ACTS; a++) {
        Sim next = s;
        if (!apply(next, (Act)a))
            continue;
        monsters_turn(next);
        best = std::max(best, search(next, depth - 1, dist));
    }
    return here + best;
}

// What the player's blows and the monsters' blows are worth on this level.
void weigh_blows(int level)
{
    // A blow lands unless the defence beats 20 or the attack: averaged over a grid of draws.
    double lands = 0;
    for (int i = 0; i < 20; i++)
        for (int j = 0; j < 20; j++) {
            double attack = (i + 0.5) / 20 * 10 + 3 * level;
            double defence = player.stats[3] / 3.0 * ((j + 0.5) / 20) + 3 * player.armour_worn;
            lands += !(defence > 20 || defence > attack) ? 1.0 / 400 : 0;
        }
    for (int k = 1; k <= 5; k++)
        blow_mean[k] = lands * (2.0 * level + k * level * level / 2.0);
    // Some monsters do worse than damage: armour lost, food halved, an ability drained.
    const int band = dungeon_band_base;
    if (band == 25)
        blow_mean[5] = std::max(blow_mean[5], 150.0);
    if (band == 35)
        blow_mean[2] = player.food < 80 ? 5000.0 : 100.0 + 4000.0 / player.food;
    if (band == 40)
        blow_mean[2] = std::max(blow_mean[2], 60.0);
    int w = player.weapon_ready;
    strike_reach = (w == 4 || w == 8 || w == 9 || w == 10) ? 0 : (w == 7 || w == 12 || w == 14 || w == 15) ? 9 : 1;
    kill_worth = 40.0 + 2.0 * blow_mean[3];
    strike_mean = 0.5 * ((player.stats[1] / 5 + 3 * w) / 2.0 + player.stats[1] / 5);
}

Sim level_now(int words)
{
    Sim s{};
    for (int x = 0; x < N; x++)
        for (int y = 0; y < N; y++)
            at(s, x, y) = dungeon_cell(x, y);
    for (int k = 1; k <= 5; k++) {
        const DungeonMonster &m = dungeon_monster(k);
        s.on[k] = !m.absent;
        s.mx[k] = m.x;
        s.my[k] = m.y;
        s.hp[k] = m.hit_points;
    }
    s.px = player.local_x;
    s.py = player.local_y;
    s.dx = player.dir_x;
    s.dy = player.dir_y;
    s.words = words;
    return s;
}

// TAVELON_TACTICS_TRACE: the level as the look-ahead sees it, with the steps to the goal.
void trace_level(const Sim &s, const std::array<int, N * N> &dist)
{
    for (int y = 0; y < N; y++) {
        for (int x = 0; x < N; x++) {
            int v = s.cell[x * N + y], d = dist[x * N + y];
            char what = x == s.px && y == s.py ? '@' : v >= 100 ? (char)('0' + v / 100) : " #t?D..v^o*"[std::min(v % 100, 10)];
            std::printf(" %c%c", what, d >= INT_MAX / 4 ? '-' : d < 10 ? (char)('0' + d) : '+');
        }
        std::printf("\n");
    }
}

}

int dungeon_choose_key(const DungeonGoal &g)
{
    goal = &g;
    weigh_blows(player.dungeon_level);
    // The killing word counts whatever is readied: the caller readies it when a cast is chosen.
    Sim s = level_now(g.spell > 0 ? player_spell_count(g.spell) : 0);
    words_at_start = s.words;

    // On the goal's ladder: climb, facing along y.
    if (g.ladder != 0 && on_ladder(s, s.px, s.py))
        return s.dy == 0 ? KEY_CODE_LEFT : 'K';

    bool (*is_goal)(const Sim &, int, int) = g.ladder != 0 ? on_ladder
                                           : g.monster != 0 && s.on[g.monster] ? beside_wanted
                                                                               : beside_any;
    std::array<int, N * N> dist = distances(s, is_goal);
    if (dist[s.px * N + s.py] >= INT_MAX / 4 && !beside_any(s, s.px, s.py))
        return 0;                            // no way there on foot
    if (std::getenv("TAVELON_TACTICS_TRACE"))
        trace_level(s, dist);
    const int keys[ACTS] = {KEY_CODE_LEFT, KEY_CODE_RIGHT, KEY_CODE_DOWN, KEY_CODE_UP, 'C', 'A', GLFW_KEY_SPACE};
    double best = -1e18;
    int best_key = GLFW_KEY_SPACE;
    for (int a = 0; a < ACTS; a++) {
        Sim next = s;
        if (!apply(next, (Act)a))
            continue;
        monsters_turn(next);
        double v = search(next, DEPTH - 1, dist);
        if (v > best + 1e-9) {
            best = v;
            best_key = keys[a];
        }
    }
    return best_key;
}
