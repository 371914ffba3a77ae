// Space, from the overworld and back: a shuttle bought in a town beside a
// free plain, the launch, the ship change at the home station, the hunt for
// enemies sector by sector (planned on the galaxy's sector codes), a refit
// at a quiet station when shields or fuel run short, and the way home to the
// shuttle and the planet.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "diskdata/diskdata.hpp"
#include "overworld/overworld_internal.hpp"
#include "player.hpp"
#include "settlements/town.hpp"
#include "shell/shell.hpp"
#include "space/space.hpp"

namespace {

constexpr int SUIT = 4;                      // the armour a docking asks for
constexpr int32_t DOCKING_PRICE = 500;
constexpr int ENEMY_SHOT = 321;              // shields one enemy shot takes
constexpr int JUMP_FUEL = 115;               // the jump and the thrusts that aim it
constexpr int FLIGHT_FUEL = 150;             // a docking flight and the way out
constexpr int FIGHT_FRAMES = 600;            // per enemy
constexpr int SECTOR_VISITS = 40;

Cell here() { return {player.world_x, player.world_y}; }

int shop_continent = 0;

bool free_plain(int x, int y)
{
    return (world_terrain_at(x, y) >> 4) == TERRAIN_LAND && world_object_at(x, y) == 0;
}

// A town of the continent with a free plain on one of its four sides, where
// the shop parks a land vehicle.
bool shuttle_town(Cell c)
{
    if ((world_terrain_at(c.x, c.y) >> 4) != TERRAIN_TOWN || world_continent(c.x, c.y) != shop_continent)
        return false;
    return free_plain(c.x, c.y - 1) || free_plain(c.x - 1, c.y) || free_plain(c.x + 1, c.y)
        || free_plain(c.x, c.y + 1);
}

bool suited() { return player_armour_count(SUIT) > 0 || player_armour_count(5) > 0; }

// --- The galaxy as the scan shows it ---------------------------------------------------

Cell sector() { return {player.local_x, player.local_y}; }

const Cell HOME = {GALAXY_HOME, GALAXY_HOME};

int enemies_in(Cell s) { return galaxy_digit(7, galaxy_code(s.x, s.y)); }

// The shorter way round the 9 sectors an axis wraps over.
int sector_delta(int from, int to)
{
    int d = to - from;
    return d > 4 ? d - 9 : d < -4 ? d + 9 : d;
}

int jumps(Cell a, Cell b)
{
    return std::max(std::abs(sector_delta(a.x, b.x)), std::abs(sector_delta(a.y, b.y)));
}

// The nearest sector passing the test; the most enemies among equals, then
// the first in reading order.
Cell nearest_sector(bool (*test)(Cell))
{
    Cell best = {-1, -1};
    int best_jumps = 99, best_enemies = -1;
    for (int y = 1; y <= 9; y++)
        for (int x = 1; x <= 9; x++) {
            Cell s = {x, y};
            if (!test(s))
                continue;
            int j = jumps(sector(), s), n = enemies_in(s);
            if (j < best_jumps || (j == best_jumps && n > best_enemies)) {
                best = s;
                best_jumps = j;
                best_enemies = n;
            }
        }
    return best;
}

bool has_enemies(Cell s) { return enemies_in(s) > 0; }

// A station with no enemy about; home before any other as far.
bool quiet_station(Cell s)
{
    int code = galaxy_code(s.x, s.y);
    return galaxy_digit(2, code) > 0 && galaxy_digit(7, code) == 0;
}

Cell refit_station()
{
    if (jumps(sector(), HOME) <= jumps(sector(), nearest_sector(quiet_station)))
        return HOME;
    return nearest_sector(quiet_station);
}

// Fights what waits in each sector on the way; in the cockpit at the end.
bool travel_to(Cell target)
{
    for (int visit = 0; visit < SECTOR_VISITS; visit++) {
        if (cockpit_active && cockpit_enemy_count > 0 && !pilot_fight(FIGHT_FRAMES * cockpit_enemy_count))
            return false;
        if (sector().x == target.x && sector().y == target.y)
            return true;
        int dx = util_sign(sector_delta(sector().x, target.x)), dy = util_sign(sector_delta(sector().y, target.y));
        if (!pilot_view(false) || !pilot_fly_to_room(24) || !pilot_jump(dx, dy))
            return false;
    }
    return false;
}

void sector_milestone(const char *what)
{
    play_milestone(std::string(what) + " (" + std::to_string(player.local_x) + ", " + std::to_string(player.local_y)
                   + ")");
}

// What one more sector asks on top of the way home: fuel for the jumps and
// the docking there, shields for a shot per enemy and one to spare.
bool short_for(Cell target)
{
    int n = enemies_in(target);
    int fuel = (jumps(sector(), target) + jumps(target, HOME)) * JUMP_FUEL + FLIGHT_FUEL;
    return player.fuel < fuel || player.shields <= ENEMY_SHOT * (n + 1);
}

bool refit()
{
    if (!travel_to(refit_station()) || !pilot_view(false) || !pilot_dock_and_board(SPACE_TYPE_SPACE_SHIP))
        return false;
    sector_milestone("refitted at");
    return true;
}

}

bool stage_buy_shuttle()
{
    if (!harness_scene_is(overworld_scene) || player.vehicle != VEHICLE_ON_FOOT || player.game_time <= 3000)
        return false;
    bool need_suit = !suited();
    int32_t price = shop_price_vehicle(VEHICLE_SHUTTLE) + (need_suit ? shop_price_armour(SUIT) : 0);
    if (player.stats[STAT_COINS] < price)
        return false;
    shop_continent = world_continent(player.world_x, player.world_y);
    std::vector<Cell> path = plan_path(here(), shuttle_town, world_walkable, WORLD_SIZE, WORLD_SIZE, WORLD_SIZE);
    if (path.empty() || !world_walk_to(path.back(), 800) || !world_enter_here(town_scene)
        || !town_buy_vehicle(VEHICLE_SHUTTLE))
        return false;
    if (need_suit) {
        std::string name = name_list_item(NAME_LIST_ARMOUR, SUIT);
        if (!town_buy_armour(name[0]))
            return false;
        if (player.armour_worn < SUIT && !play_ready('A', name.substr(0, 1).c_str()))
            return false;
    }
    return town_leave();
}

bool stage_space_campaign(int ships_wanted)
{
    if (!harness_scene_is(overworld_scene) || player.vehicle != VEHICLE_ON_FOOT || !suited()
        || player.stats[STAT_COINS] < 2 * DOCKING_PRICE)
        return false;
    if (!world_board_nearby(VEHICLE_SHUTTLE) || !play_wait_scene(space_scene, 300) || !pilot_wait_input())
        return false;
    play_milestone("launched");
    if (!pilot_dock_and_board(SPACE_TYPE_SPACE_SHIP))
        return false;
    play_milestone("ship changed at the station");

    bool strong = true, fresh = true;
    for (int visit = 0; visit < SECTOR_VISITS && player.ships_destroyed < ships_wanted; visit++) {
        Cell target = nearest_sector(has_enemies);
        if (target.x < 0)
            break;
        // A refit leaves the coins for the docking that brings the shuttle back;
        // short of fuel alone the ship flies on dry.
        if (short_for(target) && !fresh && player.stats[STAT_COINS] >= 2 * DOCKING_PRICE) {
            if (!refit())
                return false;
            fresh = true;
            continue;
        }
        if (player.shields <= ENEMY_SHOT * (enemies_in(target) + 1)) {
            strong = false;
            break;
        }
        if (!travel_to(target))
            return false;
        fresh = false;
        sector_milestone("enemies cleared in");
    }

    if (!travel_to(HOME) || !pilot_view(false) || !pilot_dock_and_board(SPACE_TYPE_SHUTTLE))
        return false;
    play_milestone("back in the shuttle");
    if (!pilot_land())
        return false;
    play_milestone("landed");
    return strong && player.ships_destroyed >= ships_wanted;
}

void stage_space_reset()
{
    std::memset(cockpit_pixels, 0, sizeof cockpit_pixels);
    cockpit_active = cockpit_enemy_visible = false;
    cockpit_enemy_count = cockpit_hyperjump_state = 0;
    cockpit_vanish_x = 128;
    cockpit_vanish_y = 64;
    cockpit_warp = 1;
    cockpit_enemy_x = cockpit_enemy_y = cockpit_enemy_aim_time = 0;
    cockpit_own_shot_timer = cockpit_enemy_shot_timer = cockpit_hyperjump_hold = 0;
    space_lost = space_docked_unarmoured = false;
    space_flame_timer = 0;
}
