// The town's part of the settlement core: the player's sprite, and what
// every town visit starts with.
#include "settlements/settlement_sides.hpp"

#include "diskdata/diskdata.hpp"
#include "overworld/overworld.hpp"

// settlement_is_castle is defined here but set by the scenes. The gift flag is reset on every town
// visit.
bool settlement_is_castle;
bool town_drop_gift_given;

namespace {

constexpr int PLAYER_SPRITE = 6;
constexpr float PLAYER_Z = 1;

Mesh town_player_quad;
Mat4 town_player_model;

}

// Enters a town: makes the player's quad, calms the guards and clears the gift flag.
void settlement_commands_enter()
{
    town_make_figure_quad(PLAYER_SPRITE, &town_player_quad);
    overworld_encounter.monster = 0;
    town_drop_gift_given = false;
}

void settlement_commands_exit() { mesh_destroy(&town_player_quad); }

void settlement_draw_player(const Mat4 *view_projection)
{
    // The model is reset to identity on every draw before it is translated to the player's cell at
    // depth 1.
    mat4_identity(&town_player_model);
    mat4_set_translation(&town_player_model, 7.0f * (float)player.local_x,
                         7.0f * (float)player.local_y, PLAYER_Z);
    mesh_draw(&town_player_quad, gamedata_images[IMAGE_SETTLEMENT_SHAPES].texture,
              &town_player_model, view_projection);
}

// Sprite n spans atlas pixels 7n to 7n + 7, converted with the atlas width. For example, the
// player's sprite 6 covers pixels 42 to 49.
void town_make_figure_quad(int32_t cell, Mesh *quad)
{
    int width = gamedata_images[IMAGE_SETTLEMENT_SHAPES].width;
    mesh_create_rect(quad, 7, 7, hires_image_texcoord(7.0f * (float)cell, width), 0,
                     hires_image_texcoord(7.0f * (float)cell + 7, width), 1);
}

// Figures share the player's depth of 1, so only the guards at depth 2 are drawn in front of them.
void town_draw_figure(const Mesh *quad, const GridPos *cell, Mat4 *model,
                      const Mat4 *view_projection)
{
    mat4_set_translation(model, 7.0f * (float)cell->x, 7.0f * (float)cell->y, PLAYER_Z);
    mesh_draw(quad, gamedata_images[IMAGE_SETTLEMENT_SHAPES].texture, model, view_projection);
}
