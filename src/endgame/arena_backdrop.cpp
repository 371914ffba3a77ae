// The backdrop behind the arena: a software image with seven blue frames and
// the spark, a burst of spokes drawn in orange and erased again in black.
// It is uploaded only after a frame that changed a pixel.
#include "endgame/arena_state.hpp"

#include <cstdlib>
#include <cstring>

#include "diskdata/diskdata.hpp"
#include "engine/engine.hpp"

uint8_t arena_backdrop_pixels[ARENA_BACKDROP_BYTES];
unsigned int arena_backdrop_texture;
Mesh arena_backdrop_quad;
Mat4 arena_backdrop_model;
bool arena_backdrop_dirty;
int32_t arena_spark_x;
int32_t arena_spark_y;
int32_t arena_spark_step;
float arena_spark_timer;

namespace {

constexpr int W = WINDOW_SCREEN_WIDTH;
constexpr int H = WINDOW_SCREEN_HEIGHT;
constexpr int FRAMES = 7;
constexpr int FRAME_RIGHT = 272;
constexpr int FRAME_BOTTOM = 150;
constexpr int SPOKES = 8;
constexpr int SPARK_END = 2 * SPOKES + 1;    // the step that ends the spark
constexpr float SPARK_PAUSE = 0.01f;
// The spark's cells: x 4..13, y 2..7.
constexpr int SPARK_X0 = 4, SPARK_XS = 10, SPARK_Y0 = 2, SPARK_YS = 6;

// Where each spoke ends, from the cell's corner. The 6th and 7th are the
// same spoke: the burst shows seven.
const int SPOKE_END[SPOKES][2] = {{0, -7}, {7, 0}, {-7, 0}, {7, 5}, {-7, 5}, {4, -4}, {4, -4}, {-4, -4}};

bool any_spark_cell_free()
{
    for (int x = SPARK_X0; x < SPARK_X0 + SPARK_XS; x++)
        for (int y = SPARK_Y0; y < SPARK_Y0 + SPARK_YS; y++)
            if (endgame_cell_is_free(x, y))
                return true;
    return false;
}

void spark_spoke(int step)
{
    bool erase = step > SPOKES;
    const int *end = SPOKE_END[(step - 1) % SPOKES];
    int x = 15 * arena_spark_x;
    int y = 15 * arena_spark_y;
    HiresColour c = erase ? HIRES_BLACK : HIRES_ORANGE;
    endgame_backdrop_line(x, y + 7, x + end[0], y + end[1], c.red, c.green, c.blue);
}

}

void endgame_backdrop_init()
{
    // Cleared too: one entry per run in play, many in the tests.
    std::memset(arena_backdrop_pixels, 0, sizeof arena_backdrop_pixels);
    endgame_backdrop_build();
    mat4_identity(&arena_backdrop_model);
    arena_spark_step = 0;
    arena_spark_timer = 0;
}

void endgame_backdrop_build()
{
    const HiresColour c = HIRES_BLUE;
    for (int i = 0; i < FRAMES; i++) {
        for (int j = i; j <= FRAME_RIGHT - i; j++) {
            endgame_backdrop_plot(j, i, c.red, c.green, c.blue);
            endgame_backdrop_plot(j, FRAME_BOTTOM - i, c.red, c.green, c.blue);
        }
        for (int j = i; j <= FRAME_BOTTOM - i; j++) {
            endgame_backdrop_plot(i, j, c.red, c.green, c.blue);
            endgame_backdrop_plot(FRAME_RIGHT - i, j, c.red, c.green, c.blue);
        }
    }
    mesh_create_rect(&arena_backdrop_quad, W, H, 0, 0, 1, 1);
    arena_backdrop_texture = texture_create(W, H, arena_backdrop_pixels);
    arena_backdrop_dirty = false;
}

void endgame_backdrop_plot(int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b)
{
    if (x < 0 || x >= W || y < 0 || y >= H)
        return;
    uint8_t *p = &arena_backdrop_pixels[((size_t)y * W + x) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = 255;
    arena_backdrop_dirty = true;
}

void endgame_backdrop_line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t r, uint8_t g,
                           uint8_t b)
{
    int32_t dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    int32_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int32_t err = dx - dy;
    for (;;) {
        endgame_backdrop_plot(x0, y0, r, g, b);
        if (x0 == x1 && y0 == y1)
            return;
        int32_t e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x0 += sx;
        } else if (e2 < dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// Draws as written once a free cell exists; with none (fields and figures
// fill the range) the draws would never end, so no spark starts.
void endgame_spark_start()
{
    if (endgame_spark_active() || !any_spark_cell_free())
        return;
    do {
        arena_spark_x = (int32_t)(random_float() * SPARK_XS + SPARK_X0);
        arena_spark_y = (int32_t)(random_float() * SPARK_YS + SPARK_Y0);
    } while (!endgame_cell_is_free(arena_spark_x, arena_spark_y));
    arena_spark_step = 1;
}

bool endgame_spark_active() { return arena_spark_step != 0; }

void endgame_spark_update(float dt)
{
    if (arena_spark_step == 0)
        return;
    if (arena_spark_timer > 0) {
        arena_spark_timer -= dt;
        return;
    }
    if (arena_spark_step < SPARK_END) {
        spark_spoke(arena_spark_step);
        arena_spark_step++;
    } else {
        arena_spark_step = 0;
    }
    arena_spark_timer = SPARK_PAUSE;
}

void endgame_backdrop_draw(const Mat4 *view_projection)
{
    if (arena_backdrop_dirty) {
        texture_update(arena_backdrop_texture, W, H, arena_backdrop_pixels);
        arena_backdrop_dirty = false;
    }
    mesh_draw(&arena_backdrop_quad, arena_backdrop_texture, &arena_backdrop_model, view_projection);
}

void endgame_backdrop_destroy()
{
    texture_destroy(arena_backdrop_texture);
    arena_backdrop_texture = 0;
    mesh_destroy(&arena_backdrop_quad);
}
