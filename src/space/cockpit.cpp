// The cockpit picture: a 280 by 192 RGBA buffer drawn in software (frame,
// green panel, streaming stars, shots), uploaded to its texture only after a
// pixel changed, with the enemy ship drawn over it as a sprite.
#include "space/space.hpp"

#include <cstdlib>
#include <cstring>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "shell/shell.hpp"

// Keeps the cockpit view as an RGBA buffer in memory. cockpit_plot and cockpit_line write into
// cockpit_pixels and set cockpit_dirty, and cockpit_draw uploads the texture only when that flag
// is set, then draws the full-size quad. cockpit_init clears the buffer, draws the panel and
// frame, and creates the texture and both quads; cockpit_shutdown frees them, so init must run
// before any draw. Each cockpit_update either ticks a pending shot, the enemy's first, or else
// advances the hyperjump, the stars and the enemy, so everything holds still while a shot is
// shown. The enemy is not written into the buffer: it is drawn over it as a 24 by 24 sprite.
uint8_t cockpit_pixels[COCKPIT_HEIGHT][COCKPIT_WIDTH][4];
bool cockpit_dirty;
bool cockpit_active;
int cockpit_enemy_count;
// The point the stars stream away from. 128,64 is the middle of the star area, and the look keys
// move it.
int32_t cockpit_vanish_x = 128;
int32_t cockpit_vanish_y = 64;
// Star speed multiplier, kept between 1 and 9 by every setter. move_stars scales each star's step
// by it, and the star click sound follows it.
float cockpit_warp = 1.0f;
CockpitStar cockpit_stars[COCKPIT_STARS];

namespace {

unsigned int cockpit_texture;
Mesh cockpit_view_quad;
Mesh cockpit_enemy_quad;
Mat4 cockpit_view_model;
Mat4 cockpit_enemy_model;

constexpr HiresColour PANEL = HIRES_GREEN;
constexpr HiresColour FRAME = HIRES_WHITE;

void draw_panel_and_frame()
{
    // The panel lies behind the frame's bottom row too, so row 129 right of
    // the frame stays green.
    for (int y = 0; y < 160; y++)
        for (int x = y >= 129 ? 0 : 257; x < COCKPIT_WIDTH; x++)
            cockpit_plot(x, y, PANEL.red, PANEL.green, PANEL.blue);
    // Top and bottom edges at rows 0 and 129, sides at columns 0 and 256.
    cockpit_line(0, 0, 256, 0, FRAME.red, FRAME.green, FRAME.blue);
    cockpit_line(0, 129, 256, 129, FRAME.red, FRAME.green, FRAME.blue);
    cockpit_line(0, 0, 0, 128, FRAME.red, FRAME.green, FRAME.blue);
    cockpit_line(256, 0, 256, 128, FRAME.red, FRAME.green, FRAME.blue);
}

}

void cockpit_plot(int x, int y, uint8_t r, uint8_t g, uint8_t b)
{
    // Points outside the buffer are dropped, so the callers' lines and stars may run past the
    // edges without checks.
    if (x < 0 || x >= COCKPIT_WIDTH || y < 0 || y >= COCKPIT_HEIGHT)
        return;
    uint8_t *p = cockpit_pixels[y][x];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    // Alpha is always 255, so any plotted pixel is opaque, black ones included; only the memset in
    // init leaves pixels with alpha 0.
    p[3] = 255;
    cockpit_dirty = true;
}

// Bresenham with an integer error term, plotting both endpoints. Because of the else, each pass
// moves only one axis, so a diagonal takes two passes: (0,0) to (3,1) plots (0,0), (1,0), (2,0),
// (3,0) and (3,1).
void cockpit_line(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b)
{
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx - dy;
    for (;;) {
        cockpit_plot(x0, y0, r, g, b);
        if (x0 == x1 && y0 == y1)
            return;
        int e = 2 * err;
        if (e > -dy) {
            err -= dy;
            x0 += sx;
        } else if (e < dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void cockpit_reset_stars()
{
    cockpit_vanish_x = 128;
    cockpit_vanish_y = 64;
    for (CockpitStar &star : cockpit_stars) {
        // Random float positions with x 0 to 255 and y 0 to 127.
        star.x = random_float() * 255;
        star.y = random_float() * 127;
    }
}

void cockpit_init()
{
    cockpit_reset_stars();
    const ImageRecord &atlas = gamedata_images[IMAGE_SPACE_SHAPES];
    // A 24 by 24 quad pivoted at its centre, sampling atlas pixels x 0 to 24 and y 24 to 48.
    mesh_create_rect_pivot(&cockpit_enemy_quad, 12, 12, 24, 24, 0,
                           hires_image_texcoord(24, atlas.height),
                           hires_image_texcoord(24, atlas.width),
                           hires_image_texcoord(48, atlas.height));
    // A fresh window each launch: the last visit's stars would stay as specks.
    std::memset(cockpit_pixels, 0, sizeof cockpit_pixels);
    draw_panel_and_frame();
    // Created after the panel and frame are drawn, so the first upload already holds them and the
    // dirty flag can start false.
    cockpit_texture = texture_create(COCKPIT_WIDTH, COCKPIT_HEIGHT, &cockpit_pixels[0][0][0]);
    cockpit_dirty = false;
    mesh_create_rect(&cockpit_view_quad, COCKPIT_WIDTH, COCKPIT_HEIGHT, 0, 0, 1, 1);
    mat4_identity(&cockpit_view_model);
}

void cockpit_shutdown()
{
    // Stops the star click that the V toggle started.
    audio_star_click_stop();
    texture_destroy(cockpit_texture);
    cockpit_texture = 0;
    mesh_destroy(&cockpit_view_quad);
    mesh_destroy(&cockpit_enemy_quad);
}

void cockpit_move_stars(float dt)
{
    float vx = (float)cockpit_vanish_x, vy = (float)cockpit_vanish_y;
    for (CockpitStar &star : cockpit_stars) {
        // Each star moves away from the vanishing point by its own offset times dt times warp, so
        // it speeds up as it gets farther out: at warp 1 and dt 0.1, a star 20 columns right of
        // the point moves 2 columns.
        float nx = star.x + (star.x - vx) * dt * cockpit_warp;
        float ny = star.y + (star.y - vy) * dt * cockpit_warp;
        // A star that leaves the field comes back within 16 columns and 8 rows of the vanishing
        // point.
        if (nx < 1 || ny < 1 || nx > 255 || ny > 127) {
            nx = vx + random_float() * 32 - 16;
            ny = vy + random_float() * 16 - 8;
        }
        // A star set up below 1 erases a frame pixel here on its first move: kept.
        cockpit_plot((int)star.x, (int)star.y, 0, 0, 0);
        star.x = nx;
        star.y = ny;
        int px = (int)nx;
        // The colour depends on the column: odd columns are violet, even columns green.
        HiresColour c = px % 2 != 0 ? HIRES_VIOLET : HIRES_GREEN;
        cockpit_plot(px, (int)ny, c.red, c.green, c.blue);
    }
}

void cockpit_update(float dt)
{
    audio_star_click_set_speed(cockpit_warp);
    audio_star_click_update(dt);
    // Only one branch runs per frame. A shown enemy shot delays the own-shot timer and all motion
    // until it has been erased.
    if (cockpit_enemy_shot_timer > 0) {
        cockpit_tick_enemy_shot(dt);
    } else if (cockpit_own_shot_timer > 0) {
        cockpit_tick_own_shot(dt);
    } else {
        cockpit_hyperjump_step(dt);
        cockpit_move_stars(dt);
        cockpit_update_enemy(dt);
    }
}

void cockpit_draw(const Mat4 *view_projection)
{
    // However many pixels changed, the texture is uploaded at most once per frame.
    if (cockpit_dirty) {
        texture_update(cockpit_texture, COCKPIT_WIDTH, COCKPIT_HEIGHT, &cockpit_pixels[0][0][0]);
        cockpit_dirty = false;
    }
    mesh_draw(&cockpit_view_quad, cockpit_texture, &cockpit_view_model, view_projection);
    if (cockpit_enemy_count > 0 && cockpit_enemy_visible) {
        mat4_identity(&cockpit_enemy_model);
        // The position is cut to whole pixels before it is placed.
        mat4_set_translation(&cockpit_enemy_model, (float)(int)cockpit_enemy_x,
                             (float)(int)cockpit_enemy_y, 2);
        mesh_draw(&cockpit_enemy_quad, gamedata_images[IMAGE_SPACE_SHAPES].texture,
                  &cockpit_enemy_model, view_projection);
    }
}
