// The town's own figures: six townsfolk who stand still, a wanderer in the
// northern rows and a thief who steals weapons when he walks into the
// player; and the town's occupancy test.
#include "settlements/town.hpp"

#include "diskdata/diskdata.hpp"

GridPos townsfolk[TOWNSFOLK_COUNT];
GridPos town_wanderer;
GridPos town_thief;
int32_t town_pub_drinks;

namespace {

constexpr int SLOT_THIEF_BUMPS = 596;        // and 597
constexpr int SLOT_PACK_LIGHTER = 598;
constexpr int32_t THIEF_LAST_ROW = 20;
constexpr int32_t WANDERER_LAST_ROW = 8;

const GridPos TOWNSFOLK_CELLS[TOWNSFOLK_COUNT] = {{6, 4}, {7, 17}, {14, 17}, {25, 4}, {26, 14}, {32, 4}};
constexpr GridPos WANDERER_CELL = {35, 7};
constexpr GridPos THIEF_CELL = {15, 6};

bool at(const GridPos &p, int32_t x, int32_t y) { return p.x == x && p.y == y; }

// -1, 0 or 1 from one draw each: x first, then y.
void random_step(int32_t *sx, int32_t *sy)
{
    *sx = (int32_t)(random_float() * 3) - 1;
    *sy = (int32_t)(random_float() * 3) - 1;
}

// Only the south edge is an exit, and not for figures: a map that leaves
// another edge open keeps them in as a wall would.
bool figure_blocked(int32_t x, int32_t y) { return !settlement_on_map(x, y) || town_cell_blocked(x, y); }

void thief_steals()
{
    for (int kind = 1; kind <= WEAPON_KINDS; kind++)
        if (player_weapon_count(kind) > 0 && kind != player.weapon_ready)
            player_weapon_count(kind) -= 1;
    if ((float)player.stats[5] > random_float() * 50)
        console_print(basic_strings[SLOT_PACK_LIGHTER]);
}

}

void town_place_people()
{
    for (int i = 0; i < TOWNSFOLK_COUNT; i++)
        townsfolk[i] = TOWNSFOLK_CELLS[i];
    town_wanderer = WANDERER_CELL;
    town_thief = THIEF_CELL;
}

bool town_cell_blocked(int32_t x, int32_t y)
{
    if (!settlement_on_map(x, y))
        return false;
    if (town_map[y][x] != 0)
        return true;
    for (const Guard &g : guards)
        if (g.x == x && g.y == y)
            return true;
    for (const GridPos &p : townsfolk)
        if (at(p, x, y))
            return true;
    return at(town_wanderer, x, y) || at(town_thief, x, y);
}

void town_thief_turn()
{
    if (town_thief.x < 0)
        return;
    int32_t sx, sy;
    random_step(&sx, &sy);
    if (sx == 0 && sy == 0)
        return;
    if (town_thief.y + sy > THIEF_LAST_ROW)
        return;
    int32_t x = town_thief.x + sx, y = town_thief.y + sy;
    if (figure_blocked(x, y)) {
        if (random_float() > 0.7f) {
            console_print(basic_strings[SLOT_THIEF_BUMPS]);
            console_print(basic_strings[SLOT_THIEF_BUMPS + 1]);
        }
        return;
    }
    if (x == player.local_x && y == player.local_y) {
        thief_steals();
        return;
    }
    town_thief = {x, y};
}

void town_wanderer_turn()
{
    if (town_wanderer.x < 0)
        return;
    int32_t sx, sy;
    random_step(&sx, &sy);
    if (sx == 0 && sy == 0)
        return;
    if (town_wanderer.y + sy > WANDERER_LAST_ROW)
        return;
    int32_t x = town_wanderer.x + sx, y = town_wanderer.y + sy;
    if (figure_blocked(x, y) || (x == player.local_x && y == player.local_y))
        return;
    town_wanderer = {x, y};
}

void town_world_turn()
{
    town_thief_turn();
    town_wanderer_turn();
    for (Guard &g : guards)
        guards_turn(&g);
}
