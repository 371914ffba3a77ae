// The arena scene: entry, the frame on the shell's play rhythm, the map and
// its cell test, the item, and the drawing of the whole hall.
#include "endgame/arena_state.hpp"

#include <cmath>
#include <cstring>

#include "diskdata/diskdata.hpp"
#include "shell/shell.hpp"

// Column-major: cell (x, y) is at x * ARENA_HEIGHT + y, so the wall cell (17, 9) is entry 17 * 11
// + 9 = 196.
int32_t arena_map[ARENA_WIDTH * ARENA_HEIGHT];
ArenaItem arena_item;
// Remembers the item's current sprite cell, so the approach remakes the mesh only on the first
// step near it.
int32_t arena_item_frame;
Mat4 arena_item_model;
Mesh arena_field_quad;
bool arena_won;

namespace {

constexpr int SLOT_PROMPT = 98;
// A negative slot stands for a line of four spaces instead of a string.
constexpr int SLOT_ENTRY_LINES[] = {1255, 1256, 1257, -1, 1258}; // -1: four spaces
constexpr int ITEM_CELL = 2;
constexpr int ITEM_NEAR_CELL = 5;
constexpr int FIELD_CELL = 3;
constexpr int CELL_PIXELS = 15;              // sprites are 16 wide: neighbours overlap by one
constexpr float SPRITE_Z = 1;
constexpr float NEAR = 1.5f;

bool arena_closed() { return arena_won; }

void arena_world_turn()
{
    // The victory test comes first, so once the foe is down and the item taken, the opponent gets
    // no further turn.
    if (!endgame_check_victory())
        endgame_opponent_turn();
}

int arena_console_style() { return arena_won ? PLAY_CONSOLE_NO_STATUS : PLAY_CONSOLE_STATUS; }

// Set by endgame_update just before the rhythm runs, so arena_draw reads this frame's dt.
float arena_frame_dt;                        // the rhythm's draw step takes no dt; the spark needs it

void arena_draw()
{
    endgame_spark_update(arena_frame_dt);
    endgame_draw();
}

const PlayMode arena_mode = {.input_closed = arena_closed,
                             .world_turn = arena_world_turn,
                             .on_death = endgame_print_death,
                             .dispatch = endgame_dispatch,
                             .draw = arena_draw,
                             .console_style = arena_console_style};

bool on_map(int32_t x, int32_t y) { return x >= 0 && x < ARENA_WIDTH && y >= 0 && y < ARENA_HEIGHT; }

void draw_sprite(const Mesh *mesh, Mat4 *model, int32_t x, int32_t y, const Mat4 *vp)
{
    // Each cell is 15 pixels, so cell (14, 6) is drawn at (210, 90).
    mat4_set_translation(model, (float)(CELL_PIXELS * x), (float)(CELL_PIXELS * y), SPRITE_Z);
    mesh_draw(mesh, arena_atlas_texture(), model, vp);
}

}

void arena_sprite_quad(Mesh *mesh, int32_t cell)
{
    int width = gamedata_images[IMAGE_ARENA_SHAPES].width;
    // Atlas cell n spans pixels 16n to 16n + 16. Cell 5 spans 80 to 96, turned into texture
    // coordinates by the atlas width.
    mesh_create_rect(mesh, 16, 16, hires_image_texcoord(16.0f * cell, width), 0,
                     hires_image_texcoord(16.0f * cell + 16, width), 1);
}

unsigned int arena_atlas_texture() { return gamedata_images[IMAGE_ARENA_SHAPES].texture; }

const char *arena_name()
{
    // A static buffer: each call overwrites the text the previous call returned. The copy stops
    // one byte short so the end is always terminated.
    static char name[PLAYER_NAME_BYTES];
    std::memcpy(name, player.name, PLAYER_NAME_BYTES - 1);
    name[PLAYER_NAME_BYTES - 1] = 0;
    return name;
}

void endgame_enter()
{
    for (int slot : SLOT_ENTRY_LINES)
        console_queuef("^T1%s", slot < 0 ? "    " : basic_strings[slot]);
    console_queue(basic_strings[SLOT_PROMPT]);
    player.local_x = 5;
    player.local_y = 5;
    arena_item.x = 14;
    arena_item.y = 6;
    arena_won = false;
    // The map is cleared too: the arena is entered once per run, but tests enter it often.
    std::memset(arena_map, 0, sizeof arena_map);
    endgame_backdrop_init();
    // The walls ring the cells x 1..16 and y 1..8, the range the shift spell draws from.
    for (int x = 0; x < ARENA_WIDTH; x++) {
        endgame_set_cell(x, 0, ARENA_WALL);
        endgame_set_cell(x, 9, ARENA_WALL);
    }
    for (int y = 0; y < ARENA_HEIGHT; y++) {
        endgame_set_cell(0, y, ARENA_WALL);
        endgame_set_cell(17, y, ARENA_WALL);
    }
    mat4_identity(&arena_item_model);
    camera_set_position(&window_camera, 0, 0, 10);
    arena_sprite_quad(&arena_item.mesh, ITEM_CELL);
    arena_item_frame = ITEM_CELL;
    arena_sprite_quad(&arena_field_quad, FIELD_CELL);
    endgame_opponent_init();
    endgame_commands_enter();
    player_turn_taken = false;
}

void endgame_update(float dt)
{
    arena_frame_dt = dt;
    play_rhythm_update(&arena_mode, dt);
}

void endgame_exit()
{
    // Frees what endgame_enter made, then closes any sheet or script still running.
    mesh_destroy(&arena_item.mesh);
    mesh_destroy(&arena_field_quad);
    endgame_opponent_free();
    endgame_backdrop_destroy();
    endgame_commands_exit();
    sheet_dismiss();
    script_stop();
}

const Scene endgame_scene = {endgame_enter, endgame_update, endgame_exit};

bool endgame_cell_is_free(int32_t x, int32_t y)
{
    // A cell outside the map counts as blocked, which is how moves into the border are refused.
    if (!on_map(x, y) || arena_map[x * ARENA_HEIGHT + y] != ARENA_FREE)
        return false;
    if (x == opponent_x && y == opponent_y)
        return false;
    // A taken item sits at x -15, so it never blocks a cell.
    if (x == arena_item.x && y == arena_item.y)
        return false;
    return !(x == player.local_x && y == player.local_y);
}

void endgame_set_cell(int32_t x, int32_t y, int32_t value)
{
    if (on_map(x, y))
        arena_map[x * ARENA_HEIGHT + y] = value;
}

float endgame_item_distance()
{
    int32_t dx = player.local_x - arena_item.x;
    int32_t dy = player.local_y - arena_item.y;
    // Diagonal neighbours count as near: from (13, 5) to the item at (14, 6) the distance is
    // sqrt(2) ≈ 1.41, below 1.5.
    return std::sqrt((float)(dx * dx + dy * dy));
}

bool endgame_item_present() { return arena_item.x >= 0; }

// Any negative x marks the item as taken. Drawing still places it, at -225 pixels.
void endgame_remove_item() { arena_item.x = -15; }

void endgame_approach_item()
{
    // Only an item still present and within 1.5 cells triggers the glow and wakes the opponent.
    if (!endgame_item_present() || endgame_item_distance() >= NEAR)
        return;
    if (arena_item_frame != ITEM_NEAR_CELL) {
        mesh_destroy(&arena_item.mesh);
        arena_sprite_quad(&arena_item.mesh, ITEM_NEAR_CELL);
        arena_item_frame = ITEM_NEAR_CELL;
    }
    endgame_opponent_wake();
}

void endgame_draw()
{
    const Mat4 *vp = camera_get_view_projection(&window_camera);
    endgame_backdrop_draw(vp);
    endgame_opponent_draw(vp);
    draw_sprite(&arena_item.mesh, &arena_item_model, arena_item.x, arena_item.y, vp);
    for (int x = 0; x < ARENA_WIDTH; x++)
        for (int y = 0; y < ARENA_HEIGHT; y++)
            if (arena_map[x * ARENA_HEIGHT + y] == ARENA_FIELD)
                draw_sprite(&arena_field_quad, &arena_item_model, x, y, vp);
    // The player is drawn last, after the backdrop, opponent, item and fields.
    endgame_player_draw(vp);
}
