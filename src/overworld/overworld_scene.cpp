// The overworld scene: enter, the per-frame rhythm, exit, the dispatcher
// with its fixed order of commands, the camera and the player's glyph.
#include "overworld/overworld_internal.hpp"

#include "diskdata/diskdata.hpp"

// The player's glyph; overworld_make_player_icon destroys and rebuilds it on each vehicle change,
// and overworld_exit destroys it.
Mesh overworld_player_quad;
Mat4 overworld_player_model;

namespace {

constexpr int SLOT_PROMPT = 98;
// Added to game time only when the dispatcher reports that a command acted, so refusals that
// return true still cost a turn.
constexpr float TURN_TIME = 0.6f;            // game time of every command that acts
// With these, a player at x = 50 puts the camera's left edge at 14 * (50 - 9) = 574 pixels.
constexpr int CAMERA_COLUMN = 9;             // the player's tile on screen
constexpr int CAMERA_ROW = 5;

// The resurrection tile is reached once the death's delay is over; the
// frame goes on.
bool overworld_respawn_move()
{
    // The flag is cleared after the move so the jump happens once; status, icon and camera are
    // refreshed because the position changed.
    if (!player_respawn_pending)
        return false;
    player.world_x = player_respawn_x;
    player.world_y = player_respawn_y;
    player_respawn_pending = false;
    status_refresh();
    overworld_make_player_icon();
    overworld_camera_follow();
    return false;
}

void overworld_draw()
{
    // Drawn back to front by depth: map at z 0, parked vehicles at 1, player and group at 2.
    const Mat4 *view_projection = camera_get_view_projection(&window_camera);
    world_draw(view_projection);
    world_objects_draw(view_projection);
    overworld_draw_player();
}

const PlayMode overworld_mode = {
    .death_check = overworld_check_death,
    .pending = overworld_respawn_move,
    .world_turn = overworld_monsters_turn,
    .dispatch = overworld_dispatch,
    .draw = overworld_draw,
};

// The || chain stops at the first command that returns true, so at most one acts per call. Letter
// commands come before move, so a fresh letter wins over a held arrow.
bool overworld_prompt_commands(float dt)
{
    return cmd_stats() || cmd_pass() || ready_dispatch() || overworld_cmd_save()
        || overworld_cmd_inform() || overworld_cmd_get() || overworld_cmd_open()
        || overworld_cmd_drop() || overworld_cmd_attack() || overworld_cmd_cast()
        || overworld_cmd_board() || overworld_cmd_leave_vehicle() || overworld_cmd_fire()
        || overworld_cmd_enter() || overworld_cmd_move(dt);
}

}

const Scene overworld_scene = {overworld_enter, overworld_update, overworld_exit};

void overworld_enter()
{
    // The shuttle is parked before the icon is made, because parking puts the player on foot and
    // the icon must show that.
    world_build_meshes();
    overworld_park_shuttle();
    overworld_make_player_icon();
    mat4_identity(&overworld_player_model);
    mat4_identity(&overworld_monster_model);
    overworld_camera_follow();
    console_print(basic_strings[SLOT_PROMPT]);
    status_refresh();
    world_objects_create_quads();
    // No turn counts as taken on arrival.
    player_turn_taken = false;
}

void overworld_update(float dt)
{
    play_rhythm_update(&overworld_mode, dt);
}

void overworld_exit()
{
    // Releases what enter created, plus the group's glyph, any open sheet and a running script.
    world_destroy_meshes();
    mesh_destroy(&overworld_player_quad);
    overworld_free_monster_glyph();
    sheet_dismiss();
    world_objects_destroy_quads();
    script_stop();
}

void overworld_park_shuttle()
{
    if (player.vehicle != VEHICLE_SHUTTLE)
        return;
    world_object_at(player.world_x, player.world_y) = VEHICLE_SHUTTLE;
    player.vehicle = VEHICLE_ON_FOOT;
    cmd_mode = CMD_MODE_PROMPT;
    // Resetting to idle makes the next boarding's countdown start with its header again.
    overworld_countdown = OVERWORLD_COUNTDOWN_IDLE;
}

void overworld_make_player_icon()
{
    mesh_destroy(&overworld_player_quad);
    int width = gamedata_images[IMAGE_TILES].width;
    int v = player.vehicle;
    // Glyph v takes pixel columns 14 * v to 14 * (v + 1) of the tile image's lower half; vehicle 3
    // takes 42 to 56.
    mesh_create_rect(&overworld_player_quad, WORLD_TILE_WIDTH, WORLD_TILE_HEIGHT,
                     hires_image_texcoord((float)(WORLD_TILE_WIDTH * v), width), 0.5f,
                     hires_image_texcoord((float)(WORLD_TILE_WIDTH * (v + 1)), width), 1.0f);
}

void overworld_camera_follow()
{
    camera_set_position(&window_camera, (float)(WORLD_TILE_WIDTH * (player.world_x - CAMERA_COLUMN)),
                        (float)(WORLD_TILE_HEIGHT * (player.world_y - CAMERA_ROW)), 10.0f);
}

void overworld_draw_player()
{
    const Mat4 *view_projection = camera_get_view_projection(&window_camera);
    mat4_set_translation(&overworld_player_model, (float)(WORLD_TILE_WIDTH * player.world_x),
                         (float)(WORLD_TILE_HEIGHT * player.world_y), 2.0f);
    mesh_draw(&overworld_player_quad, gamedata_images[IMAGE_TILES].texture, &overworld_player_model,
              view_projection);
    // The group's glyph needs both the shown flag and an existing quad.
    if (overworld_monster_shown && overworld_monster_quad)
        mesh_draw(overworld_monster_quad, gamedata_images[IMAGE_WORLD_SHAPES].texture,
                  &overworld_monster_model, view_projection);
}

bool overworld_key_taken(KeySlot key)
{
    // Only a fresh press counts; marking it handled keeps a held key from firing again next frame.
    if (input_key_flags[key] != KEY_PRESSED)
        return false;
    input_key_flags[key] = KEY_HANDLED;
    cmd_idle_time = 0;
    return true;
}

bool overworld_dispatch(float dt)
{
    // While the cooldown runs, no command is read this frame.
    if (cmd_cooldown_tick(dt))
        return false;
    bool acted = false;
    if (cmd_mode == CMD_MODE_READY)
        acted = ready_dispatch();
    else if (cmd_mode == CMD_MODE_COUNTDOWN)
        overworld_launch_countdown();
    else if (cmd_mode == CMD_MODE_PROMPT)
        acted = overworld_prompt_commands(dt);
    if (acted)
        player.game_time += TURN_TIME;
    return acted;
}
