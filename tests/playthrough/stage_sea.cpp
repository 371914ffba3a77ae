// Coins and game time from a dungeon's first level, a boat from a coastal
// town, and the crossing to another continent, landed on foot beside its coast.
#include <functional>

#include "diskdata/diskdata.hpp"
#include "overworld/overworld_internal.hpp"
#include "player.hpp"
#include "settlements/town.hpp"
#include "shell/shell.hpp"
#include "support/harness.hpp"

namespace {

constexpr int SKIFF = 3;
int landing_continent = 0;

Cell here() { return {player.world_x, player.world_y}; }

bool water(Cell c) { return (world_terrain_at(c.x, c.y) >> 4) == TERRAIN_WATER; }

// Water beside the land of the continent sought.
bool beside_landing(Cell c)
{
    if (!water(c))
        return false;
    const Cell sides[4] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    for (Cell s : sides) {
        int x = world_wrap(c.x + s.x), y = world_wrap(c.y + s.y);
        int cls = world_terrain_at(x, y) >> 4;
        if ((cls == 1 || cls == 2) && world_continent(x, y) == landing_continent)
            return true;
    }
    return false;
}

// The nearest plain of this continent with nothing parked on it.
Cell free_plain()
{
    Cell best = {-1, -1};
    int best_d = 1 << 30, continent = world_continent(player.world_x, player.world_y);
    for (int y = 0; y < WORLD_SIZE; y++)
        for (int x = 0; x < WORLD_SIZE; x++) {
            int d = (x - player.world_x) * (x - player.world_x) + (y - player.world_y) * (y - player.world_y);
            if ((world_terrain_at(x, y) >> 4) == 1 && world_continent(x, y) == continent
                && world_object_at(x, y) == 0 && d < best_d) {
                best_d = d;
                best = {x, y};
            }
        }
    return best;
}

// Visits to the first level of the continent's nearest dungeon, whose
// monsters hit softly, each after food, words and hit points, until `done`.
bool first_level_visits(const std::function<bool()> &done, const std::function<void()> &visit)
{
    for (int attempt = 0; attempt < 8 && !done(); attempt++) {
        if (!stage_equip() || !stage_heal() || !world_enter_nearest_dungeon())
            return false;
        visit();
        if (!play_settle(2000) || !harness_scene_is(overworld_scene))
            return false;
    }
    return done();
}

}

bool stage_earn_coins(int32_t coins)
{
    return first_level_visits([coins] { return player.stats[STAT_COINS] >= coins; },
                              [coins] { dungeon_farm(1, coins, 3000); });
}

bool stage_pass_time(float until)
{
    // Every step or turn below costs a unit of game time.
    return first_level_visits([until] { return player.game_time > until; },
                              [until] { dungeon_pass_time(until, 12000); });
}

bool stage_sail_to(int continent)
{
    Cell town = world_nearest(here(), TERRAIN_TOWN, world_continent(player.world_x, player.world_y), -1);
    if (!world_walk_to(town, 800) || !world_enter_here(town_scene) || !town_buy_vehicle(SKIFF) || !town_leave())
        return false;
    if (player.vehicle != VEHICLE_ON_FOOT) {   // the mare stays on the plain by the town
        if (!world_walk_to(free_plain(), 40))
            return false;
        play_tap('X');
        play_settle();
    }
    if (!world_board_nearby(SKIFF))
        return false;
    landing_continent = continent;
    for (int turn = 0; turn < 1500; turn++) {
        if (!play_settle(2000) || !harness_scene_is(overworld_scene) || player.vehicle != SKIFF)
            return false;
        if (beside_landing(here())) {
            play_tap('X');                   // the skiff stays on the water
            return play_settle() && player.vehicle == VEHICLE_ON_FOOT;
        }
        std::vector<Cell> path = plan_path(here(), beside_landing, water, WORLD_SIZE, WORLD_SIZE, WORLD_SIZE);
        if (path.empty())
            return false;
        play_tap(direction_key(here(), path.front(), WORLD_SIZE));
    }
    return false;
}
