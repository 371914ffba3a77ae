// Drawing the sector from above: its objects, the thrust flame and the ship,
// all at depth 0 so that the first drawn wins where they overlap; in the
// cockpit view only the gun sight, in front of the picture.
#include "space/space.hpp"

#include <cmath>

#include "diskdata/diskdata.hpp"
#include "shell/shell.hpp"

namespace {

// The one model matrix used for the flame, the ship and the sight; each draw rebuilds it in full
// before use, so nothing carries over from one draw to the next.
Mat4 space_ship_model;

// Picks the ship's sprite in the order space_enter made them: the endgame vehicle gives entry 2
// (atlas cell 17), the space ship gives entry 1 (cell 16), and every other vehicle gives entry 0
// (cell 15).
int ship_sprite_index()
{
    if (player.vehicle == VEHICLE_ENDGAME)
        return 2;
    if (player.vehicle == VEHICLE_SPACE_SHIP)
        return 1;
    return 0;
}

unsigned int atlas_texture()
{
    return gamedata_images[IMAGE_SPACE_SHAPES].texture;
}

}

void space_object_transform(Mat4 *model, float x, float y, float z, float heading)
{
    mat4_identity(model);
    mat4_set_translation(model, x, y, z);
    // Heading is in 64ths of a turn, so one step is 5.625 degrees; heading 16 becomes 90 degrees,
    // here converted to radians.
    mat4_set_rotation_z(model, heading * 5.625f * (float)M_PI / 180.0f);
}

void space_draw_sector()
{
    if (space_lost)
        return;
    const Mat4 *view_projection = camera_get_view_projection(&window_camera);
    Mat4 model;
    // Draws entries 0 to 8 only: the star, the planets, the station and the bays. Entry 9, the
    // ship point, is never drawn, and a slot with no indices is an empty object and is skipped.
    for (int e = 0; e <= SPACE_LAST_BAY; e++) {
        const SpaceObject &o = space_objects[e];
        if (o.mesh.index_count == 0)
            continue;
        space_object_transform(&model, (float)o.x, (float)o.y, 0, (float)o.heading);
        mesh_draw(&o.mesh, atlas_texture(), &model, view_projection);
    }
    space_draw_ship(view_projection);
}

void space_draw_ship(const Mat4 *view_projection)
{
    if (cockpit_active) {
        if (cockpit_enemy_count > 0) {
            // The sight sits at the vanishing point (128, 64) at z 2, in front of the picture, and
            // only while enemies remain.
            space_object_transform(&space_ship_model, 128, 64, 2, 0);
            mesh_draw(&space_sight_quad, atlas_texture(), &space_ship_model, view_projection);
        }
        return;
    }
    if (space_flame_timer > 0) {
        // Positions are truncated to whole pixels, and the flame sits at its offset from the ship;
        // it is drawn before the ship.
        space_object_transform(&space_ship_model, (float)(int)(player.ship_x + space_flame_dx),
                               (float)(int)(player.ship_y + space_flame_dy), 0,
                               (float)player.heading);
        mesh_draw(&space_flame_quad, atlas_texture(), &space_ship_model, view_projection);
    }
    space_object_transform(&space_ship_model, (float)(int)player.ship_x, (float)(int)player.ship_y,
                           0, (float)player.heading);
    mesh_draw(&space_ship_sprites[ship_sprite_index()], atlas_texture(), &space_ship_model,
              view_projection);
}
