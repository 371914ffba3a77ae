// The title picture from disk 1, shown for three seconds of frame time before
// the main menu. No key shortens it.
#include "shell/screens.hpp"

#include "diskdata/diskdata.hpp"

float title_timer = 0.0f;

namespace {

Mesh title_quad;
Mat4 title_model;

void title_enter()
{
    mesh_create_rect(&title_quad, WINDOW_SCREEN_WIDTH, WINDOW_SCREEN_HEIGHT, 0, 0, 1, 1);
    mat4_identity(&title_model);
    title_timer = TITLE_SECONDS;
}

void title_update(float dt)
{
    mesh_draw(&title_quad, gamedata_images[IMAGE_TITLE].texture, &title_model,
              camera_get_view_projection(&window_camera));
    title_timer -= dt;
    if (title_timer <= 0.0f)
        scene_switch(&menu_scene);
}

void title_exit()
{
    mesh_destroy(&title_quad);
}

}

const Scene title_scene = {title_enter, title_update, title_exit};
