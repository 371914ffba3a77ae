// The castle scene: the castle picture with the player, the castle's three
// figures, an open cell door and the six guards on it, run by the shared
// play rhythm.
#include "settlements/castle.hpp"

#include "diskdata/diskdata.hpp"
#include "overworld/overworld.hpp"

namespace {

// The index of the prompt line in basic_strings; it is printed when the castle is entered.
constexpr int SLOT_PROMPT = 98;
constexpr int THIEF_SPRITE = 2;
constexpr int FOLLOWER_SPRITE = 5;
constexpr int LORD_SPRITE = 0;
constexpr GridPos ENTRANCE = {1, 11};
// DOOR_X is indexed by castle_open_door, so only 0 and 1 are drawn and -1 draws no door. At depth
// 0.1 the door sits above the picture at depth 0 and below the figures at depth 1.
constexpr float DOOR_X[2] = {231, 259};
constexpr float DOOR_Y = 112;
constexpr float DOOR_Z = 0.1f;

Mesh castle_picture_quad;
Mesh castle_door_quad;
Mesh castle_thief_quad;
Mesh castle_follower_quad;
Mesh castle_lord_figure_quad;
Mat4 castle_picture_model;
Mat4 castle_figure_model;

// Death in the castle is handled by the overworld's own check.
void castle_on_death() { overworld_check_death(); }

void castle_draw()
{
    // The view-projection is read once per frame and used for every draw. The order is picture,
    // door, player, the three figures and then the guards.
    const Mat4 *vp = camera_get_view_projection(&window_camera);
    mesh_draw(&castle_picture_quad, gamedata_images[IMAGE_CASTLE].texture, &castle_picture_model, vp);
    if (castle_open_door >= 0) {
        // The door and the three figures share castle_figure_model, and each draw sets its
        // translation again before use.
        mat4_set_translation(&castle_figure_model, DOOR_X[castle_open_door], DOOR_Y, DOOR_Z);
        mesh_draw(&castle_door_quad, gamedata_images[IMAGE_BLACK].texture, &castle_figure_model, vp);
    }
    castle_draw_player(vp);
    town_draw_figure(&castle_thief_quad, &castle_thief, &castle_figure_model, vp);
    town_draw_figure(&castle_follower_quad, &castle_follower, &castle_figure_model, vp);
    town_draw_figure(&castle_lord_figure_quad, &castle_lord_figure, &castle_figure_model, vp);
    guards_draw(vp);
}

// The castle's callbacks are handed to the shared play rhythm. Respawning is handled by the common
// play_respawn_switch.
PlayMode castle_play_mode()
{
    PlayMode mode;
    mode.pending = play_respawn_switch;
    mode.world_turn = castle_world_turn;
    mode.on_death = castle_on_death;
    mode.dispatch = castle_dispatch;
    mode.draw = castle_draw;
    return mode;
}

// Built during static initialisation; it holds only function pointers, so nothing it needs is
// created later.
const PlayMode CASTLE_PLAY = castle_play_mode();

// The meshes and the camera are made first. Then the state is reset: the castle flag selects the
// castle's occupancy and attack tests, no cell door is open, the guards are calm, and the player
// stands at the entrance before the commands, guards and figures are set up.
void castle_enter()
{
    mesh_create_rect(&castle_picture_quad, 280, 192, 0, 0, 1, 1);
    mat4_identity(&castle_picture_model);
    // The door is one 7 by 7 cell, drawn with the black image over the picture.
    mesh_create_rect(&castle_door_quad, 7, 7, 0, 0, 1, 1);
    camera_set_position(&window_camera, 0, 0, 10);
    town_make_figure_quad(THIEF_SPRITE, &castle_thief_quad);
    town_make_figure_quad(FOLLOWER_SPRITE, &castle_follower_quad);
    town_make_figure_quad(LORD_SPRITE, &castle_lord_figure_quad);
    mat4_identity(&castle_figure_model);
    settlement_is_castle = true;
    castle_key_kind = 0;
    castle_open_door = -1;
    overworld_encounter.monster = 0;
    player.local_x = ENTRANCE.x;
    player.local_y = ENTRANCE.y;
    castle_commands_enter();
    guards_init_castle();
    castle_place_figures();
    console_print(basic_strings[SLOT_PROMPT]);
}

// Each frame is handed to the shared rhythm with the castle's play mode.
void castle_update(float dt) { play_rhythm_update(&CASTLE_PLAY, dt); }

// The five meshes made in castle_enter are freed here. The guards' quad is freed by
// guards_destroy.
void castle_exit()
{
    mesh_destroy(&castle_picture_quad);
    mesh_destroy(&castle_thief_quad);
    mesh_destroy(&castle_follower_quad);
    mesh_destroy(&castle_lord_figure_quad);
    mesh_destroy(&castle_door_quad);
    castle_commands_exit();
    sheet_dismiss();
    guards_destroy();
    script_stop();
    // A step west taken while a dialogue was opening (an arrow held with A,
    // D or T) would leave the overworld in a mode it never answers.
    if (cmd_mode == CMD_MODE_DIALOG || cmd_mode == CMD_MODE_GOLD_AMOUNT || cmd_mode == CMD_MODE_DROP
        || cmd_mode == CMD_MODE_ATTACK_DIRECTION)
        cmd_end_dialog();
    // The next visit starts the drop dialogue at its first step.
    castle_drop_step = CASTLE_DROP_CHOOSE;
}

}

// The enter, update and exit that the scene system calls.
const Scene castle_scene = {castle_enter, castle_update, castle_exit};
