// The station: the box around it, the four docking lines, the docking with
// its price and its suit, the ship left in a bay and the ship boarded from
// one, refitted.
#include "space/space.hpp"

#include <cmath>

#include "diskdata/diskdata.hpp"
#include "shell/shell.hpp"

namespace {

constexpr int SLOT_DOCKED = 1043;
constexpr int SLOT_WELCOME = 1078;
constexpr int SLOT_NO_MONEY_FIRST = 1079;    // 1079..1082 typed, 1083 plain
constexpr int SLOT_NO_MONEY_LAST = 1083;
constexpr int SLOT_NO_SUIT_FIRST = 1084;     // 1084..1088 typed
constexpr int SLOT_NO_SUIT_LAST = 1088;
constexpr int SLOT_WHICH_BAY = 1089;
constexpr int SLOT_EMPTY_BAY_WORD = 1096;
constexpr int SLOT_EMPTY_BAY = 1097;
constexpr int DOCKING_PRICE = 500;

// An approach line: the ship's offset from the station, velocity and heading.
struct DockLine {
    int dx, dy, vx, vy, heading;
};
constexpr DockLine DOCK_LINES[4] = {
    {1, -13, 0, 1, 32},                      // from above, moving down
    {0, 14, 0, -1, 0},                       // from below, moving up
    {14, 1, -1, 0, 48},                      // from the right, moving left
    {-13, 0, 1, 0, 16},                      // from the left, moving right
};

// A bay's arrow, its announcement, the entry and the heading the boarded ship takes.
struct BayKey {
    int slot, word, bay, heading;
};
constexpr BayKey BAY_KEYS[4] = {
    {KEY_SLOT_UP, 1092, 7, 32},
    {KEY_SLOT_LEFT, 1091, 6, 16},
    {KEY_SLOT_DOWN, 1090, 5, 0},
    {KEY_SLOT_RIGHT, 1093, 8, 48},
};

int power_of_4(int k)
{
    return 1 << (2 * k);
}

int type_for_vehicle(int vehicle)
{
    if (vehicle == VEHICLE_ENDGAME)
        return SPACE_TYPE_ENDGAME;
    if (vehicle == VEHICLE_SPACE_SHIP)
        return SPACE_TYPE_SPACE_SHIP;
    return SPACE_TYPE_SHUTTLE;
}

void refit(int type)
{
    if (type == SPACE_TYPE_ENDGAME) {
        player.vehicle = VEHICLE_ENDGAME;
        player.shields = 100;
        player.fuel = 5000;
    } else if (type == SPACE_TYPE_SPACE_SHIP) {
        player.vehicle = VEHICLE_SPACE_SHIP;
        player.shields = 5000;
        player.fuel = 1000;
    } else {
        player.vehicle = VEHICLE_SHUTTLE;
        player.shields = 1000;
        player.fuel = 1000;
    }
}

void queue_typed(int first, int last)
{
    for (int slot = first; slot <= last; slot++)
        console_queuef("^T1%s", basic_strings[slot]);
}

}

void space_try_dock()
{
    const SpaceObject &station = space_objects[SPACE_OBJECT_STATION];
    int sx = station.x, sy = station.y;
    int px = (int)std::floor(player.ship_x), py = (int)std::floor(player.ship_y);
    if (px < sx - 13 || px > sx + 14 || py < sy - 13 || py > sy + 14)
        return;
    // On the box's edge and moving away: the ship is let go.
    if ((py == sy + 14 && player.dir_y == 1) || (px == sx + 14 && player.dir_x == 1) ||
        (py == sy - 13 && player.dir_y == -1) || (px == sx - 13 && player.dir_x == -1))
        return;
    for (const DockLine &line : DOCK_LINES)
        if (px == sx + line.dx && py == sy + line.dy && player.dir_x == line.vx &&
            player.dir_y == line.vy && player.heading == line.heading) {
            space_dock();
            return;
        }
    // Deeper in the box at speed 2 or more the knock leaves the ship inside,
    // and the next motion step knocks it again, as a parked ship does.
    space_collision();
}

void space_dock()
{
    console_print(basic_strings[SLOT_DOCKED]);
    player.dir_x = player.dir_y = 0;
    player.docked = 1;
    console_print(basic_strings[SLOT_WELCOME]);
    if (player.stats[STAT_COINS] < DOCKING_PRICE) {
        queue_typed(SLOT_NO_MONEY_FIRST, SLOT_NO_MONEY_LAST - 1);
        console_queue(basic_strings[SLOT_NO_MONEY_LAST]);
        return;
    }
    if (player_armour_count(4) <= 0 && player_armour_count(5) <= 0) {
        queue_typed(SLOT_NO_SUIT_FIRST, SLOT_NO_SUIT_LAST);
        space_docked_unarmoured = true;
        return;
    }
    int bay = SPACE_FIRST_BAY + player.heading / 16;
    if (bay < SPACE_FIRST_BAY || bay > SPACE_LAST_BAY)
        bay = SPACE_FIRST_BAY;               // only the four docking headings reach here
    SpaceObject &o = space_objects[bay];
    int type = type_for_vehicle(player.vehicle);
    mesh_destroy(&o.mesh);
    o.type = type;
    o.x = (int32_t)player.ship_x;
    o.y = (int32_t)player.ship_y;
    o.heading = player.heading;
    space_make_sprite(type, &o.mesh);
    galaxy_change_here(power_of_4(type - 12));
    player.stats[STAT_COINS] -= DOCKING_PRICE;
    cmd_mode = CMD_MODE_CHOOSE_BAY;
    console_queue(basic_strings[SLOT_WHICH_BAY]);
}

bool space_cmd_choose_bay()
{
    for (const BayKey &key : BAY_KEYS) {
        if (!space_take_key(key.slot))
            continue;
        console_queue(basic_strings[key.word]);
        return space_board_ship(key.bay, key.heading);
    }
    return false;
}

bool space_board_ship(int bay, int heading)
{
    SpaceObject &o = space_objects[bay];
    if (o.type == SPACE_TYPE_NONE) {
        // Bays are numbered 2 to 5 in this message.
        console_replace_lastf("%s%s%d", basic_strings[SLOT_WHICH_BAY],
                              basic_strings[SLOT_EMPTY_BAY_WORD], bay - 3);
        console_queue(basic_strings[SLOT_EMPTY_BAY]);
        console_queue(basic_strings[SLOT_WHICH_BAY]);
        return false;
    }
    player.ship_x = (float)o.x;
    player.ship_y = (float)o.y;
    player.heading = heading;
    int type = o.type;
    galaxy_change_here(-power_of_4(type == SPACE_TYPE_SHUTTLE_2 ? 6 : type - 12));
    space_clear_object(bay);
    refit(type);
    cmd_end_dialog();
    status_refresh_space();
    return true;
}
