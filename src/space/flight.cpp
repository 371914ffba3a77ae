// Flying inside a sector: the launch values, the prompt mode's key commands
// (turn, thrust, retro, B, the refusal without fuel), the motion step with
// its wrap, what nearby objects do, the knock and the loss of the ship.
#include "space/space.hpp"

#include <algorithm>
#include <cstring>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "shell/shell.hpp"

// Moves the ship inside a sector and runs the prompt-mode commands that steer it. Each command
// claims its key through space_take_key, writes its word over the last console line and pays fuel
// through space_fuel_cost, which also refreshes the status. space_move_ship moves the ship by its
// whole-number velocity, wraps it across the sector and then calls space_check_proximity, which
// sends nearby planets, stars, the station and parked ships to landing, loss, docking or a knock.
// A knock turns the velocity around as single steps and cuts the shields; shields at 0 lead to
// space_ship_lost, which switches to the ship-lost mode and prints the closing lines.
float space_flame_timer;
// Flame offset from the ship, 8 pixels behind the nose; space_flame_timer holds the seconds the
// flame stays visible.
int32_t space_flame_dx;
int32_t space_flame_dy;
Mesh space_flame_quad;
Mesh space_sight_quad;

namespace {

constexpr int SLOT_PROMPT = 98;
constexpr int SLOT_COLLISION = 1044;
constexpr int SLOT_NO_FUEL_WORD = 1046;
constexpr int SLOT_NO_FUEL = 1047;
constexpr int SLOT_B_WORD = 1052;
constexpr int SLOT_TURN_LEFT = 1056;
constexpr int SLOT_THRUST = 1058;
constexpr int SLOT_TURN_RIGHT = 1062;
constexpr int SLOT_RETRO = 1064;
constexpr int SLOT_B_REPLY = 1098;
constexpr int SLOT_LOST = 1099;
constexpr int SLOT_LOST_2 = 1100;
constexpr int SLOT_LOST_3 = 1101;
// Each velocity component stays within -5 to 5.
constexpr int VELOCITY_LIMIT = 5;

void make_cell_quad(Mesh *quad, int cell)
{
    const ImageRecord &atlas = gamedata_images[IMAGE_SPACE_SHAPES];
    // Cells sit 8 to an atlas row, SPACE_ATLAS_CELL pixels apart: cell 10 is column 2 of row 1.
    // The quad takes the 24 by 24 top-left part of the cell.
    float left = (float)(cell % 8 * SPACE_ATLAS_CELL);
    float top = (float)(cell / 8 * SPACE_ATLAS_CELL);
    mesh_create_rect_pivot(quad, 12, 12, 24, 24, hires_image_texcoord(left, atlas.width),
                           hires_image_texcoord(top, atlas.height),
                           hires_image_texcoord(left + 24, atlas.width),
                           hires_image_texcoord(top + 24, atlas.height));
}

void push_velocity(int dx, int dy)
{
    player.dir_x = std::clamp(player.dir_x + dx, -VELOCITY_LIMIT, VELOCITY_LIMIT);
    player.dir_y = std::clamp(player.dir_y + dy, -VELOCITY_LIMIT, VELOCITY_LIMIT);
}

// The unit vector the nose points along (y down the screen).
void nose(int *x, int *y)
{
    *x = *y = 0;
    // Only the headings 0, 16, 32 and 48 give a direction; any other heading leaves 0,0.
    switch (player.heading) {
    case 0: *y = -1; break;
    case 16: *x = 1; break;
    case 32: *y = 1; break;
    case 48: *x = -1; break;
    default: break;
    }
}

}

bool space_take_key(int slot)
{
    // Only a fresh press counts. Marking the key handled keeps a later check from taking the same
    // key again.
    if (input_key_flags[slot] != KEY_PRESSED)
        return false;
    input_key_flags[slot] = KEY_HANDLED;
    return true;
}

// Cut only by the line's length, unlike the other modes' echo.
void space_echo(int word_slot)
{
    console_replace_lastf("%s%s", basic_strings[SLOT_PROMPT], basic_strings[word_slot]);
}

void space_commands_enter()
{
    // Each launch starts in the home sector at 5,5, still, with heading 48 and 1000 shields and
    // fuel. The endgame vehicle gets 1500 fuel instead, and the space ship 2000 shields.
    player.local_x = player.local_y = GALAXY_HOME;
    player.ship_x = player.ship_y = 5.0f;
    player.dir_x = player.dir_y = 0;
    player.shields = 1000;
    player.fuel = 1000;
    player.heading = 48;
    player.docked = 0;
    if (player.vehicle == VEHICLE_ENDGAME)
        player.fuel = 1500;
    if (player.vehicle == VEHICLE_SPACE_SHIP)
        player.shields = 2000;
    cmd_mode = CMD_MODE_PROMPT;
    cmd_cooldown = 0;
    space_flame_timer = 0;                   // a thrust that landed would flare behind the next launch
    make_cell_quad(&space_flame_quad, SPACE_CELL_FLAME);
    make_cell_quad(&space_sight_quad, SPACE_CELL_SIGHT);
}

void space_commands_exit()
{
    mesh_destroy(&space_flame_quad);
    mesh_destroy(&space_sight_quad);
}

void space_fuel_cost(int amount)
{
    player.fuel = std::max(player.fuel - amount, 0);
    status_refresh_space();
}

bool space_check_fuel()
{
    // Acts only when a key is pending and the fuel is gone. It then uses up the key, so no command
    // runs on it.
    if (input_last_key == 0 || player.fuel > 0)
        return false;
    input_last_key = 0;
    space_echo(SLOT_NO_FUEL_WORD);
    console_queue(basic_strings[SLOT_NO_FUEL]);
    audio_play_alert(1);
    return true;
}

bool space_cmd_key_b()
{
    if (!space_take_key(KEY_SLOT_B))
        return false;
    // Vehicles 7 and 8 may lie past the list: the lookup gives "" there.
    console_replace_lastf("%s%s%s", basic_strings[SLOT_PROMPT], basic_strings[SLOT_B_WORD],
                          name_list_item(NAME_LIST_VEHICLES, player.vehicle));
    console_queue(basic_strings[SLOT_B_REPLY]);
    return true;
}

bool space_cmd_turn()
{
    int step;
    if (space_take_key(KEY_SLOT_LEFT)) {
        space_echo(SLOT_TURN_LEFT);
        // Turns step by 16 through 0, 16, 32 and 48 and wrap around: left from 0 gives 48, right
        // from 48 gives 0.
        step = -16;
    } else if (space_take_key(KEY_SLOT_RIGHT)) {
        space_echo(SLOT_TURN_RIGHT);
        step = 16;
    } else {
        return false;
    }
    // While docked, turning or thrusting counts as a knock, not a move.
    if (player.docked) {
        space_collision();
        return true;
    }
    // Clears the flame timer, since the flame's offset belongs to the old heading.
    space_flame_timer = 0;
    player.heading += step;
    if (player.heading < 0)
        player.heading = 48;
    if (player.heading > 48)
        player.heading = 0;
    space_fuel_cost(2);
    return true;
}

bool space_cmd_thrust()
{
    if (!space_take_key(KEY_SLOT_UP))
        return false;
    space_echo(SLOT_THRUST);
    if (player.docked) {
        space_collision();
        return true;
    }
    int nx, ny;
    nose(&nx, &ny);
    // The flame goes 8 pixels behind the nose, and the velocity gets one unit toward the nose:
    // heading 16 gives flame -8,0 and adds 1 to x.
    space_flame_dx = -8 * nx;
    space_flame_dy = -8 * ny;
    space_flame_timer = 0.075f;
    push_velocity(-util_sign(space_flame_dx), -util_sign(space_flame_dy));
    space_fuel_cost(5);
    return true;
}

bool space_cmd_retro()
{
    if (!space_take_key(KEY_SLOT_DOWN))
        return false;
    // Unlike thrust and turn, retro works while docked: it undocks and pushes one unit against the
    // nose.
    player.docked = 0;
    int nx, ny;
    nose(&nx, &ny);
    push_velocity(-nx, -ny);
    space_fuel_cost(5);
    space_echo(SLOT_RETRO);
    return true;
}

void space_move_ship(float dt)
{
    if (player.dir_x == 0 && player.dir_y == 0)
        return;
    // Velocity counts in steps of 3 pixels per second, so velocity 5 covers 15 pixels a second.
    float s = dt * 3;
    player.ship_x += player.dir_x * s;
    player.ship_y += player.dir_y * s;
    // Leaving x 15 to 265 or y 10 to 150 moves the ship to the opposite edge.
    if (player.ship_x < 15)
        player.ship_x = 265;
    else if (player.ship_x > 265)
        player.ship_x = 15;
    if (player.ship_y < 10)
        player.ship_y = 150;
    else if (player.ship_y > 150)
        player.ship_y = 10;
    space_check_proximity();
}

void space_check_proximity()
{
    // space_distance reads x and y as two int32 values in a row, hence the cut position stored
    // here.
    space_ship_point.x = (int32_t)player.ship_x;
    space_ship_point.y = (int32_t)player.ship_y;
    // Entries are checked in order, and the first planet or station within 15 pixels ends the
    // scan.
    for (int e = 0; e <= SPACE_LAST_BAY; e++) {
        const SpaceObject &o = space_objects[e];
        if (space_distance(&o.x, &space_ship_point.x) > 15)
            continue;
        if (o.type == SPACE_TYPE_PLANET) {
            // A shuttle lands on the overworld after one second; any other vehicle is lost.
            if (player.vehicle == VEHICLE_SHUTTLE)
                script_wait_then_switch(1.0f, &overworld_scene);
            else
                space_ship_lost();
            return;
        }
        if (o.type == SPACE_TYPE_STATION) {
            space_try_dock();
            return;
        }
        if (o.type == SPACE_TYPE_STAR)
            space_ship_lost();
        else
            space_collision();
        // A later parked ship must not knock a lost ship over its closing lines.
        if (space_lost)
            return;
    }
}

void space_collision()
{
    console_print(basic_strings[SLOT_COLLISION]);
    audio_play_alert(2);
    // The knock turns the velocity around as single steps: 4,-2 becomes -1,1.
    player.dir_x = -util_sign(player.dir_x);
    player.dir_y = -util_sign(player.dir_y);
    // Each knock takes a quarter of the shields plus 5, cut to a whole number: 1000 drops to 745.
    player.shields -= (int)(player.shields / 4.0f + 5);
    status_refresh_space();
    if (player.shields <= 0)
        space_ship_lost();
}

void space_ship_lost()
{
    space_lost = true;
    cmd_mode = CMD_MODE_SHIP_LOST;
    // A turn from this frame would print the prompt under the closing lines.
    player_turn_taken = false;
    // Pending messages are dropped so none can follow the closing lines.
    console_clear_queue();
    int n = (int)strnlen(player.name, PLAYER_NAME_BYTES);
    // The padding field is 19 - (n + 16) / 2 characters wide, so 8 for a 6-letter name. %.*s
    // prints at most n bytes of the name.
    console_printf("%*s%.*s%s", 19 - (n + 16) / 2, " ", n, player.name, basic_strings[SLOT_LOST]);
    console_print(basic_strings[SLOT_LOST_2]);
    console_printf("%*s%s", 9, " ", basic_strings[SLOT_LOST_3]);
    console_print(" ");
}
