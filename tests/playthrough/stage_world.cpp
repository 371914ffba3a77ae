// Walking the overworld: a planned path, re-planned after every step, with
// every group on the way fought off and a resurrection followed.
#include <cstdio>
#include <cstdlib>

#include "diskdata/diskdata.hpp"
#include "overworld/overworld_internal.hpp"
#include "player.hpp"
#include "settlements/town.hpp"
#include "support/harness.hpp"

namespace {

Cell walk_target;

bool at_target(Cell c) { return c.x == walk_target.x && c.y == walk_target.y; }

Cell here() { return {player.world_x, player.world_y}; }

// Rough land breeds the stronger groups: kept off where the way allows.
bool world_smooth(Cell c) { return world_walkable(c) && (world_terrain_at(c.x, c.y) >> 4) != 2; }

// Sea monsters and one land kind stand out of reach of the short weapons.
bool within_reach(int monster)
{
    int w = player.weapon_ready;
    if (w >= 8 && w <= 11)
        return false;                        // a gun answers F, not A: walk on instead
    bool short_weapon = w <= 6 || w == 11 || w == 13;
    return !((monster <= 9 || monster == 12) && short_weapon);
}

// A detour to the continent's nearest town for food when it runs low and
// the coins pay for it.
bool keep_fed(Cell target)
{
    static bool detouring = false;
    if (detouring || player.food >= 40 || player.stats[STAT_COINS] < shop_price_food())
        return true;
    Cell town = world_nearest(here(), TERRAIN_TOWN, world_continent(player.world_x, player.world_y), -1);
    if (town.x < 0 || (town.x == target.x && town.y == target.y))
        return true;
    detouring = true;
    bool fed = world_walk_to(town, 400) && world_enter_here(town_scene) && town_buy_food(9) && town_leave();
    detouring = false;
    return fed;
}

}

bool world_walk_to(Cell target, int limit_steps)
{
    for (int turn = 0; turn < limit_steps; turn++) {
        if (!harness_scene_is(overworld_scene) || !play_settle(2000) || !keep_fed(target))
            return false;
        walk_target = target;                // the detour walks to its own
        if (at_target(here()))
            return true;
        if (getenv("TAVELON_PLAYTHROUGH_TRACE"))
            printf("turn %d at %d,%d hp %d food %.1f coins %d group %d/%d/%d\n", turn, player.world_x, player.world_y,
                   player.stats[0], player.food, player.stats[7], overworld_encounter.monster,
                   overworld_encounter.count, overworld_encounter.hit_points);
        // Fight what the weapon can reach while strong enough; otherwise a
        // step along the way tries to escape.
        if (overworld_group_present() && within_reach(overworld_encounter.monster)
            && player.stats[STAT_HIT_POINTS] > 25) {
            play_tap('A');
            continue;
        }
        std::vector<Cell> path = plan_path(here(), at_target, world_smooth, WORLD_SIZE, WORLD_SIZE, WORLD_SIZE);
        if (path.empty())
            path = plan_path(here(), at_target, world_walkable, WORLD_SIZE, WORLD_SIZE, WORLD_SIZE);
        if (path.empty())
            return false;
        play_tap(direction_key(here(), path.front(), WORLD_SIZE));
    }
    return false;
}

bool world_enter_here(const Scene &scene)
{
    if (!play_settle())
        return false;
    play_tap('E');
    return play_wait_scene(scene, 40) && play_settle();
}

bool world_enter_nearest_dungeon()
{
    Cell dungeon = world_nearest(here(), TERRAIN_DUNGEON, world_continent(player.world_x, player.world_y), -1);
    return world_walk_to(dungeon, 800) && world_enter_here(dungeon_scene);
}

bool world_board_nearby(int kind)
{
    // The nearest one a walk reaches: an older one may lie out of reach.
    static int wanted;
    wanted = kind;
    auto parked = [](Cell c) { return world_object_at(c.x, c.y) == wanted; };
    std::vector<Cell> path = plan_path(here(), parked, world_walkable, WORLD_SIZE, WORLD_SIZE, WORLD_SIZE);
    if (path.empty() || !world_walk_to(path.back(), 200))
        return false;
    play_tap('B');
    return play_settle() && player.vehicle == kind;
}
