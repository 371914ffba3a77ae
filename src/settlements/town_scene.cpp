// The town scene: the picture, the figures, the guards and the player on
// the town map, run by the shared play rhythm.
#include "settlements/town.hpp"

#include "diskdata/diskdata.hpp"
#include "overworld/overworld.hpp"

namespace {

constexpr int TOWNSFOLK_SPRITE = 4;
constexpr int WANDERER_SPRITE = 5;
constexpr int THIEF_SPRITE = 2;
constexpr GridPos PLAYER_START = {20, 20};

Mesh town_picture_quad;
Mat4 town_picture_model;
Mesh town_townsfolk_quad;
Mesh town_wanderer_quad;
Mesh town_thief_quad;
Mat4 town_figure_model;

void town_on_death() { overworld_check_death(); }

void town_draw()
{
    const Mat4 *vp = camera_get_view_projection(&window_camera);
    mesh_draw(&town_picture_quad, gamedata_images[IMAGE_TOWN].texture, &town_picture_model, vp);
    for (const GridPos &p : townsfolk)
        town_draw_figure(&town_townsfolk_quad, &p, &town_figure_model, vp);
    town_draw_figure(&town_wanderer_quad, &town_wanderer, &town_figure_model, vp);
    town_draw_figure(&town_thief_quad, &town_thief, &town_figure_model, vp);
    settlement_draw_player(vp);
    guards_draw(vp);
}

const PlayMode town_mode = {.pending = play_respawn_switch,
                            .world_turn = town_world_turn,
                            .on_death = town_on_death,
                            .dispatch = town_dispatch,
                            .draw = town_draw};

// Prints nothing and keeps the turn flag: the command that led here lets
// the town act once in its first frame that takes input.
void town_enter()
{
    mesh_create_rect(&town_picture_quad, WINDOW_SCREEN_WIDTH, WINDOW_SCREEN_HEIGHT, 0, 0, 1, 1);
    mat4_identity(&town_picture_model);
    town_make_figure_quad(TOWNSFOLK_SPRITE, &town_townsfolk_quad);
    town_make_figure_quad(WANDERER_SPRITE, &town_wanderer_quad);
    town_make_figure_quad(THIEF_SPRITE, &town_thief_quad);
    mat4_identity(&town_figure_model);
    camera_set_position(&window_camera, 0, 0, 10);
    town_pub_drinks = 0;
    settlement_is_castle = false;
    player.local_x = PLAYER_START.x;
    player.local_y = PLAYER_START.y;
    settlement_commands_enter();
    guards_init_town();
    town_place_people();
}

void town_update(float dt) { play_rhythm_update(&town_mode, dt); }

void town_exit()
{
    mesh_destroy(&town_picture_quad);
    mesh_destroy(&town_townsfolk_quad);
    mesh_destroy(&town_wanderer_quad);
    mesh_destroy(&town_thief_quad);
    settlement_commands_exit();
    sheet_dismiss();
    guards_destroy();
    script_stop();
    town_end_dialogues();
}

}

const Scene town_scene = {town_enter, town_update, town_exit};
