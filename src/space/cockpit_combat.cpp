// Fighting and jumping in the cockpit view: the enemy's drift, aim and fire,
// the lasers and the kill, the shots' erasing, the hyperjump's warp ramp,
// and the view's commands (V, the look keys, the warp digits, H and F).
#include "space/space.hpp"

#include <algorithm>
#include <cmath>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "shell/shell.hpp"

// Runs the enemy and the weapons of the cockpit view, and the commands typed there, sharing state
// with the cockpit buffer through the globals below. Each frame, cockpit_update_enemy drifts the
// enemy, adds up the time it sits near the centre and fires once that time reaches 1.5 seconds.
// Shots from either side are drawn in orange into the pixel buffer, and their tick redraws them in
// black once their half second runs out. F destroys the enemy only when it lies in a small box at
// the centre, and this lowers the enemy digit of the sector code. H starts a three-state warp
// ramp; when the ramp ends, the player moves to the next sector and that sector is filled again.
float cockpit_enemy_x;
float cockpit_enemy_y;
bool cockpit_enemy_visible;
// Seconds the visible enemy has spent in the centre box. Leaving the box does not reset it; only a
// shot from the enemy or cockpit_reset_enemy does.
float cockpit_enemy_aim_time;
float cockpit_own_shot_timer;
float cockpit_enemy_shot_timer;
// 0 idle, 1 warp rising, 2 holding at warp 9, 3 warp falling.
int cockpit_hyperjump_state;
float cockpit_hyperjump_hold;

namespace {

// Indexes into basic_strings for the messages this file queues.
constexpr int SLOT_PROMPT = 98;
constexpr int SLOT_ENEMY_FIRE = 1011;
constexpr int SLOT_VIEW_CHANGES = 1022;
constexpr int SLOT_FIRE_WORD = 1024;
constexpr int SLOT_KILL = 1026;
constexpr int SLOT_KILL_PRAISE = 1027;
constexpr int SLOT_JUMP_WORD = 1029;
constexpr int SLOT_ENEMY_NEAR = 1039;
constexpr int SLOT_ENEMY_NEAR_2 = 1040;
constexpr int SLOT_VIEW_WORD = 1049;
constexpr int SLOT_DOCKED_VIEW = 1050;
constexpr int SLOT_DOCKED_VIEW_2 = 1051;
constexpr int SLOT_NO_JUMP_WORD = 1053;
constexpr int SLOT_NO_JUMP = 1054;
constexpr float SHOT_SECONDS = 0.5f;
constexpr float AIM_SECONDS = 1.5f;
constexpr int ENEMY_SHOT_DAMAGE = 321;

void draw_lasers(HiresColour c)
{
    // Two lines from the bottom corners of the star field that meet at its centre, 128,64.
    cockpit_line(1, 127, 128, 64, c.red, c.green, c.blue);
    cockpit_line(128, 64, 255, 127, c.red, c.green, c.blue);
}

void draw_enemy_shot(HiresColour c)
{
    float x = cockpit_enemy_x, y = cockpit_enemy_y;
    // A chevron from just right of the enemy down to row 127 and back up to its lower left. No
    // enemy motion runs while the shot timer is set, so the black redraw lands on the same pixels.
    cockpit_line((int)(x + 8), (int)y, (int)x, 127, c.red, c.green, c.blue);
    cockpit_line((int)x, 127, (int)(x - 8), (int)(y + 8), c.red, c.green, c.blue);
}

// The enemy's drift along one axis: swept by a sideways look, else away from the centre.
float drift(float v, float step, int vanish, int look_low, int look_high, float centre)
{
    // Looking toward the high side (right or down) moves the enemy toward lower values, and the
    // low side does the opposite. When neither look is active, the enemy moves away from the
    // centre: x 140 with step 0.5 becomes 140.5. An enemy exactly on the centre stays put.
    if (vanish == look_high)
        return v - step;
    if (vanish == look_low)
        return v + step;
    if (v > centre)
        return v + step;
    if (v < centre)
        return v - step;
    return v;
}

void enemy_fires()
{
    cockpit_enemy_aim_time = 0;
    cockpit_enemy_shot_timer = SHOT_SECONDS;
    draw_enemy_shot(HIRES_ORANGE);
    console_queue(basic_strings[SLOT_ENEMY_FIRE]);
    console_queue(basic_strings[SLOT_PROMPT]);
    audio_play_alert(2);
    // Each hit costs 321 shields, with 0 as the floor.
    player.shields = std::max(player.shields - ENEMY_SHOT_DAMAGE, 0);
    status_refresh_space();
}

}

void cockpit_reset_enemy()
{
    cockpit_enemy_shot_timer = 0;
    // Ticking a zeroed timer draws any enemy shot in black at the current position, before that
    // position is zeroed.
    cockpit_tick_enemy_shot(1.0f);
    cockpit_enemy_x = cockpit_enemy_y = 0;
    cockpit_enemy_aim_time = 0;
    cockpit_enemy_visible = false;
}

void cockpit_fire_lasers()
{
    cockpit_own_shot_timer = SHOT_SECONDS;
    draw_lasers(HIRES_ORANGE);
}

void cockpit_tick_own_shot(float dt)
{
    cockpit_own_shot_timer -= dt;
    if (cockpit_own_shot_timer <= 0) {
        cockpit_own_shot_timer = 0;
        draw_lasers(HIRES_BLACK);
    }
}

void cockpit_tick_enemy_shot(float dt)
{
    cockpit_enemy_shot_timer -= dt;
    if (cockpit_enemy_shot_timer <= 0) {
        cockpit_enemy_shot_timer = 0;
        draw_enemy_shot(HIRES_BLACK);
    }
}

void cockpit_update_enemy(float dt)
{
    if (cockpit_enemy_count <= 0)
        return;
    // The enemy slows as warp rises: 10 pixels per second at warp 1, 2 at warp 9.
    float step = (11 - cockpit_warp) * dt;
    float &x = cockpit_enemy_x, &y = cockpit_enemy_y;
    x = drift(x, step, cockpit_vanish_x, 80, 176, 128);
    y = drift(y, step, cockpit_vanish_y, 40, 88, 64);
    // The sprite shows only for x 9 to below 245 and y 9 to below 118; outside that range the
    // enemy still moves.
    cockpit_enemy_visible = x >= 9 && x < 245 && y >= 9 && y < 118;
    // Aim time builds only inside a 31 by 31 box around the centre.
    if (cockpit_enemy_visible && x >= 112 && x < 143 && y >= 48 && y < 79) {
        cockpit_enemy_aim_time += dt;
        if (cockpit_enemy_aim_time >= AIM_SECONDS)
            enemy_fires();
    }
    // Wraps x into 0 to 255 and y into 0 to 128. Adding the size first makes a small negative
    // value positive: x -2 becomes 253.
    x = std::fmod(x + 255, 255.0f);
    y = std::fmod(y + 128, 128.0f);
}

bool cockpit_enemy_in_sight()
{
    // The kill box is 13 by 9 pixels, much tighter than the box the enemy aims from.
    return cockpit_enemy_x >= 121 && cockpit_enemy_x < 134 && cockpit_enemy_y >= 57 &&
           cockpit_enemy_y < 66;
}

void cockpit_hyperjump_step(float dt)
{
    // Runs each frame from cockpit_update while no shot is shown. Warp climbs 1 per second to 9,
    // holds for 5 seconds, then falls 2 per second to 1: from warp 1 that takes 8 + 5 + 4 seconds.
    switch (cockpit_hyperjump_state) {
    case 1:
        cockpit_warp += dt;
        if (cockpit_warp >= 9) {
            cockpit_warp = 9;
            cockpit_hyperjump_hold = 5.0f;
            cockpit_hyperjump_state = 2;
        }
        break;
    case 2:
        cockpit_hyperjump_hold -= dt;
        if (cockpit_hyperjump_hold <= 0) {
            cockpit_hyperjump_hold = 0;
            cockpit_hyperjump_state = 3;
        }
        break;
    case 3:
        cockpit_warp -= 2 * dt;
        if (cockpit_warp <= 1) {
            cockpit_warp = 1;
            cockpit_hyperjump_state = 0;
            // At the end of the jump, cockpit mode returns, the player steps one sector along the
            // velocity's signs, and the new sector's objects are placed.
            cmd_mode = CMD_MODE_COCKPIT;
            space_arrive_sector();
            galaxy_populate_sector();
            console_replace_last(basic_strings[SLOT_PROMPT]);
        }
        break;
    default:
        break;
    }
}

bool space_cmd_toggle_view()
{
    if (!space_take_key(KEY_SLOT_V))
        return false;
    space_echo(SLOT_VIEW_WORD);
    // When enemies are present in the open cockpit, or while docked, V only prints two lines and
    // changes nothing.
    if (cockpit_active && cockpit_enemy_count > 0) {
        console_queue(basic_strings[SLOT_ENEMY_NEAR]);
        console_queue(basic_strings[SLOT_ENEMY_NEAR_2]);
        return true;
    }
    if (player.docked) {
        console_queue(basic_strings[SLOT_DOCKED_VIEW]);
        console_queue(basic_strings[SLOT_DOCKED_VIEW_2]);
        return true;
    }
    console_queue(basic_strings[SLOT_VIEW_CHANGES]);
    if (cockpit_active) {
        cockpit_active = false;
        cmd_end_dialog();
        audio_star_click_stop();
        return true;
    }
    cockpit_active = true;
    cmd_mode = CMD_MODE_COCKPIT;
    // The opening warp is the whole-number length of the velocity, from 1 to 9: velocity 3,4 gives
    // warp 5.
    int s = (int)std::sqrt((float)(player.dir_x * player.dir_x + player.dir_y * player.dir_y));
    cockpit_warp = s <= 1 ? 1.0f : (float)std::min(s, 9);
    // Digit 7 of the sector code is the enemy count.
    cockpit_enemy_count = galaxy_digit(7, galaxy_code_here());
    audio_star_click_set_speed(cockpit_warp);
    audio_star_click_start();
    return true;
}

bool cockpit_look()
{
    // Each look key sets one axis of the vanishing point to a value that drift checks for, and the
    // other axis keeps its value: up then left looks to the upper left. Space centres both axes.
    if (space_take_key(KEY_SLOT_UP))
        cockpit_vanish_y = 40;
    else if (space_take_key(KEY_SLOT_DOWN))
        cockpit_vanish_y = 88;
    else if (space_take_key(KEY_SLOT_LEFT))
        cockpit_vanish_x = 80;
    else if (space_take_key(KEY_SLOT_RIGHT))
        cockpit_vanish_x = 176;
    else if (space_take_key(KEY_SLOT_SPACE)) {
        cockpit_vanish_x = 128;
        cockpit_vanish_y = 64;
    }
    return false;
}

bool cockpit_set_warp()
{
    // Reads the last typed character, not a key flag, and leaves it in place.
    if (input_last_key < '1' || input_last_key > '9')
        return false;
    cockpit_warp = (float)(input_last_key - '0');
    return true;
}

bool space_cmd_hyperjump()
{
    if (!space_take_key(KEY_SLOT_H))
        return false;
    if (!cockpit_active) {
        space_echo(SLOT_NO_JUMP_WORD);
        console_queue(basic_strings[SLOT_NO_JUMP]);
        return true;
    }
    space_echo(SLOT_JUMP_WORD);
    console_queue(" ");
    // The jump centres the view, sets hyperjump mode and costs 100 fuel.
    cockpit_vanish_x = 128;
    cockpit_vanish_y = 64;
    cockpit_hyperjump_state = 1;
    cmd_mode = CMD_MODE_HYPERJUMP;
    space_fuel_cost(100);
    return false;
}

bool cockpit_cmd_fire()
{
    if (!space_take_key(KEY_SLOT_F))
        return false;
    space_echo(SLOT_FIRE_WORD);
    cockpit_fire_lasers();
    audio_play_fire();
    space_fuel_cost(10);
    // Firing always draws the lasers and costs 10 fuel; only an enemy inside the kill box is
    // destroyed.
    if (cockpit_enemy_count <= 0 || !cockpit_enemy_in_sight())
        return true;
    // Takes one enemy unit from the sector code and reads digit 7 again, so the count matches the
    // galaxy.
    galaxy_change_here(-GALAXY_ENEMY_UNIT);
    cockpit_enemy_count = galaxy_digit(7, galaxy_code_here());
    cockpit_reset_enemy();
    // Saturating adds keep these counters from wrapping.
    player.experience = util_saturating_add(player.experience, 2000);
    player.ships_destroyed = util_saturating_add(player.ships_destroyed, 1);
    console_queuef("%s%s", basic_strings[SLOT_PROMPT], basic_strings[SLOT_KILL]);
    // The praise is queued only for kills 20, 21 and 22.
    if (player.ships_destroyed >= 20 && player.ships_destroyed <= 22)
        console_queue(basic_strings[SLOT_KILL_PRAISE]);
    audio_play_alert(3);
    return true;
}
