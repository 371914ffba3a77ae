// The player's attack on a town cell: who stands there, the hit roll, the
// damage and what removing the figure is worth.
#include "settlements/town.hpp"

#include "diskdata/diskdata.hpp"

namespace {

constexpr int SLOT_NOBODY = 344;
constexpr int SLOT_GUARD = 347;
constexpr int SLOT_THIEF = 348;
constexpr int SLOT_TOWNSPERSON = 350;
constexpr int SLOT_WANDERER = 351;
constexpr int SLOT_MISS = 352;
constexpr int SLOT_HIT = 353;
constexpr int SLOT_SLAIN = 354;

struct Target {
    int code;                                // enters the hit roll
    int name_slot;
    int experience;
    GridPos *figure;                         // the figure removed by any hit; null for a guard
    Guard *guard;
};

// Later matches override earlier ones: guard, townsperson, wanderer, thief.
Target find_target(int32_t x, int32_t y)
{
    Target t{};
    if (!settlement_on_map(x, y))
        return t;
    for (int i = 0; i < GUARD_COUNT; i++)
        if (guards[i].x == x && guards[i].y == y) {
            t = {32 + i, SLOT_GUARD, 40, nullptr, &guards[i]};
            break;
        }
    for (GridPos &p : townsfolk)
        if (p.x == x && p.y == y) {
            t = {40, SLOT_TOWNSPERSON, 25, &p, nullptr};
            break;
        }
    if (town_wanderer.x == x && town_wanderer.y == y)
        t = {41, SLOT_WANDERER, 10, &town_wanderer, nullptr};
    if (town_thief.x == x && town_thief.y == y)
        t = {38, SLOT_THIEF, 20, &town_thief, nullptr};
    return t;
}

}

void town_attack(int32_t x, int32_t y)
{
    Target t = find_target(x, y);
    if (t.code == 0) {
        console_queue(basic_strings[SLOT_NOBODY]);
        return;
    }
    int32_t damage = 0;
    if (!settlement_strike({45, SLOT_MISS, SLOT_HIT}, t.name_slot, t.code, &damage))
        return;
    if (t.guard) {
        t.guard->hit_points -= damage;
        if (t.guard->hit_points > 0)
            return;                          // a guard left standing: no refresh, no last line
        t.guard->x = t.guard->y = -1;
    } else {
        *t.figure = {-1, -1};
    }
    player.experience = util_saturating_add(player.experience, t.experience);
    status_refresh();
    console_queue(basic_strings[SLOT_SLAIN]);
}
