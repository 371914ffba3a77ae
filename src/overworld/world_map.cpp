// The world map around the player: four continent meshes placed so that
// the wrapped world shows beside the player, and the parked vehicles on
// the screen's tiles.
#include "overworld/overworld_internal.hpp"

#include "diskdata/diskdata.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

Mesh world_quadrant_meshes[4];
Mat4 world_map_model;
Mesh world_object_quads[WORLD_VEHICLE_KINDS];
Mat4 world_object_model;

namespace {

constexpr int TILES = WORLD_QUADRANT_TILES;
constexpr int WORLD_PIXEL_WIDTH = WORLD_SIZE * WORLD_TILE_WIDTH;     // 2408
constexpr int WORLD_PIXEL_HEIGHT = WORLD_SIZE * WORLD_TILE_HEIGHT;   // 2752
constexpr int SCREEN_COLUMNS = 21;
constexpr int SCREEN_ROWS = 13;
constexpr int NEAR_SEAM_LOW = 42;            // the west or north half of the first continents
constexpr int NEAR_SEAM_HIGH = 129;          // the east or south half of the second ones

// One axis of a continent's placement: the first continent moves past the
// far seam in the far half of the second; the second moves before 0 in the
// near half of the first.
float axis_offset(bool second, int v, int world_pixels)
{
    if (!second)
        return v < NEAR_SEAM_HIGH ? 0.0f : (float)world_pixels;
    return v > NEAR_SEAM_LOW ? world_pixels / 2.0f : -world_pixels / 2.0f;
}

// The tile set's top row holds the eight terrain glyphs; a class beyond them
// (only a damaged terrain file holds one) is drawn as land, as the rules
// treat it.
int terrain_glyph(uint8_t byte)
{
    int k = byte >> 4;
    return k < 8 ? k : TERRAIN_LAND;
}

}

void world_quadrant_offset(int q, int x, int y, float *dx, float *dy)
{
    *dx = axis_offset(q % 2 == 1, x, WORLD_PIXEL_WIDTH);
    *dy = axis_offset(q / 2 == 1, y, WORLD_PIXEL_HEIGHT);
}

void world_build_meshes()
{
    mat4_identity(&world_map_model);
    const ImageRecord &tiles = gamedata_images[IMAGE_TILES];
    std::vector<float> vertices((std::size_t)TILES * TILES * 4 * MESH_VERTEX_FLOATS);
    std::vector<uint32_t> indices((std::size_t)TILES * TILES * 6);
    float v_bottom = hires_image_texcoord(WORLD_TILE_HEIGHT, tiles.height);
    for (int q = 0; q < WORLD_QUADRANTS; q++) {
        for (int r = 0; r < TILES; r++)
            for (int c = 0; c < TILES; c++) {
                int k = terrain_glyph(world_terrain[q][r][c]);
                int i = TILES * r + c;
                mesh_add_quad(vertices.data(), 4 * i, indices.data(), 6 * i,
                              (float)(WORLD_TILE_WIDTH * c), (float)(WORLD_TILE_HEIGHT * r),
                              WORLD_TILE_WIDTH, WORLD_TILE_HEIGHT,
                              hires_image_texcoord((float)(WORLD_TILE_WIDTH * k), tiles.width), 0.0f,
                              hires_image_texcoord((float)(WORLD_TILE_WIDTH * (k + 1)), tiles.width),
                              v_bottom);
            }
        mesh_create(&world_quadrant_meshes[q], vertices.data(), TILES * TILES * 4, indices.data(),
                    TILES * TILES * 6);
    }
}

// Only the rows of a continent that reach the screen are drawn (a mesh's
// rows are consecutive runs of indices): under a software renderer each of
// a continent's 14,792 triangles costs time on the main thread even when
// none of them reaches a pixel.
void world_draw(const Mat4 *view_projection)
{
    unsigned int texture = gamedata_images[IMAGE_TILES].texture;
    float left = camera_get_x(&window_camera), top = camera_get_y(&window_camera);
    for (int q = 0; q < WORLD_QUADRANTS; q++) {
        float dx, dy;
        world_quadrant_offset(q, player.world_x, player.world_y, &dx, &dy);
        if (dx >= left + WINDOW_SCREEN_WIDTH || dx + WORLD_PIXEL_WIDTH / 2 <= left
            || dy >= top + WINDOW_SCREEN_HEIGHT || dy + WORLD_PIXEL_HEIGHT / 2 <= top)
            continue;
        int first_row = std::max(0, (int)std::floor((top - dy) / WORLD_TILE_HEIGHT));
        int last_row = std::min(TILES - 1, (int)std::floor((top + WINDOW_SCREEN_HEIGHT - 1 - dy)
                                                         / WORLD_TILE_HEIGHT));
        if (last_row < first_row)
            continue;
        mat4_set_translation(&world_map_model, dx, dy, 0.0f);
        mesh_draw_range(&world_quadrant_meshes[q], texture, &world_map_model, view_projection,
                        6 * TILES * first_row, 6 * TILES * (last_row - first_row + 1));
    }
}

void world_destroy_meshes()
{
    for (Mesh &mesh : world_quadrant_meshes)
        mesh_destroy(&mesh);
}

void world_objects_create_quads()
{
    const ImageRecord &tiles = gamedata_images[IMAGE_TILES];
    for (int k = 0; k < WORLD_VEHICLE_KINDS; k++)
        mesh_create_rect(&world_object_quads[k], WORLD_TILE_WIDTH, WORLD_TILE_HEIGHT,
                         hires_image_texcoord((float)(WORLD_TILE_WIDTH * k), tiles.width), 0.5f,
                         hires_image_texcoord((float)(WORLD_TILE_WIDTH * (k + 1)), tiles.width), 1.0f);
    mat4_identity(&world_object_model);
}

void world_objects_destroy_quads()
{
    for (Mesh &mesh : world_object_quads)
        mesh_destroy(&mesh);
}

// Only the tiles on screen are visited; near the seam their columns and rows
// run below 0 or past 171 and are wrapped for the lookup only, so a vehicle
// shows where the wrapped map shows its tile.
void world_objects_draw(const Mat4 *view_projection)
{
    int left = (int)camera_get_x(&window_camera) / WORLD_TILE_WIDTH;
    int top = (int)camera_get_y(&window_camera) / WORLD_TILE_HEIGHT;
    unsigned int texture = gamedata_images[IMAGE_TILES].texture;
    for (int v = top; v < top + SCREEN_ROWS; v++)
        for (int u = left; u < left + SCREEN_COLUMNS; u++) {
            int k = world_object_at(u, v);
            if (k < 1 || k >= WORLD_VEHICLE_KINDS)
                continue;
            mat4_identity(&world_object_model);
            mat4_set_translation(&world_object_model, (float)(WORLD_TILE_WIDTH * u),
                                 (float)(WORLD_TILE_HEIGHT * v), 1.0f);
            mesh_draw(&world_object_quads[k], texture, &world_object_model, view_projection);
        }
}
