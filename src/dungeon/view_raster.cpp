// The view's software framebuffer: plotting, lines, the hi-res colour
// fringes, and the one full-screen quad that shows it.
#include "dungeon/dungeon.hpp"

#include "diskdata/diskdata.hpp"

#include <cmath>
#include <cstring>

uint8_t dungeon_view_pixels[DUNGEON_VIEW_HEIGHT][DUNGEON_VIEW_WIDTH][4];
unsigned int dungeon_view_texture = 0;
bool dungeon_view_texture_made = false;
bool dungeon_view_dirty = false;

namespace {

Mesh dungeon_view_mesh;
Mat4 dungeon_view_model;
constexpr double PROJECT_LIMIT = 32767.0;    // far off screen, and lines stay short enough

bool lit(const uint8_t *row_pixel) { return row_pixel[0] != 0; }

void colour(uint8_t *p, HiresColour c)
{
    p[0] = c.red;
    p[1] = c.green;
    p[2] = c.blue;
    p[3] = 255;
}

}

void dungeon_view_init()
{
    mesh_create_rect(&dungeon_view_mesh, DUNGEON_VIEW_WIDTH, DUNGEON_VIEW_HEIGHT, 0, 0, 1, 1);
    mat4_identity(&dungeon_view_model);
}

void dungeon_view_clear()
{
    std::memset(dungeon_view_pixels, 0, sizeof dungeon_view_pixels);
    dungeon_view_dirty = true;
}

void dungeon_view_plot(int x, int y, uint8_t r, uint8_t g, uint8_t b)
{
    if (x < 0 || x >= DUNGEON_VIEW_WIDTH || y < 0 || y >= DUNGEON_VIEW_HEIGHT)
        return;
    uint8_t *p = dungeon_view_pixels[y][x];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = 255;
    dungeon_view_dirty = true;
}

// Only one coordinate moves per step, so which pixels a slanted line covers
// depends on its direction: callers give the points in drawing order.
void dungeon_view_line(int x0, int y0, int x1, int y1)
{
    int ax = std::abs(x1 - x0), ay = std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = ax - ay;
    for (;;) {
        dungeon_view_plot(x0, y0, 255, 255, 255);
        if (x0 == x1 && y0 == y1)
            return;
        int e = 2 * err;
        if (e > -ay) {
            err -= ay;
            x0 += sx;
        } else if (e < ax) {
            err += ax;
            y0 += sy;
        }
    }
}

void dungeon_view_fringes()
{
    for (int y = 0; y < DUNGEON_VIEW_FRINGE_ROWS; y++) {
        uint8_t (*row)[4] = dungeon_view_pixels[y];
        auto on = [&](int x) { return x >= 0 && x < DUNGEON_VIEW_WIDTH && lit(row[x]); };
        for (int x = 0; x < DUNGEON_VIEW_WIDTH; x++)
            if (on(x) && !on(x - 1) && !on(x + 1))
                colour(row[x], x % 2 == 0 ? HIRES_VIOLET : HIRES_GREEN);
        for (int x = 0; x < DUNGEON_VIEW_WIDTH; x++)
            if (!on(x) && on(x - 1) && on(x + 1))
                colour(row[x], x % 2 == 0 ? HIRES_GREEN : HIRES_VIOLET);
    }
}

// Drawing coordinates from the disk may be huge or not numbers at all; the
// conversion to int is only defined inside its range, so clamp first.
int dungeon_view_project(double base, double offset, double scale)
{
    double v = base + offset * scale;
    if (std::isnan(v) || v < -PROJECT_LIMIT)
        return (int)-PROJECT_LIMIT;
    if (v > PROJECT_LIMIT)
        return (int)PROJECT_LIMIT;
    return (int)v;
}

void dungeon_view_draw(const Mat4 *view_projection)
{
    if (dungeon_view_dirty || !dungeon_view_texture_made) {
        texture_destroy(dungeon_view_texture);
        dungeon_view_texture = texture_create(DUNGEON_VIEW_WIDTH, DUNGEON_VIEW_HEIGHT,
                                              &dungeon_view_pixels[0][0][0]);
        dungeon_view_texture_made = true;
        dungeon_view_dirty = false;
    }
    mesh_draw(&dungeon_view_mesh, dungeon_view_texture, &dungeon_view_model, view_projection);
}

void dungeon_view_destroy()
{
    if (dungeon_view_texture_made)
        texture_destroy(dungeon_view_texture);
    dungeon_view_texture = 0;
    dungeon_view_texture_made = false;
    mesh_destroy(&dungeon_view_mesh);
}
