// The arena's state, shared by the endgame's files and read and set by its
// tests. Static for the whole run; entering the arena sets it up.
#pragma once

#include <cstdint>

#include "endgame/endgame.hpp"

// --- Map and item -------------------------------------------------------------------
extern int32_t arena_map[ARENA_WIDTH * ARENA_HEIGHT]; // an ArenaCell at x * 11 + y

struct ArenaItem {
    Mesh mesh;
    int32_t x;                               // below 0 once taken
    int32_t y;
};
extern ArenaItem arena_item;
extern int32_t arena_item_frame;             // its sprite cell: 2, then 5 once approached
extern Mat4 arena_item_model;                // the item's and every field's model
extern Mesh arena_field_quad;
extern bool arena_won;                       // the victory has come; no more input

// --- Backdrop and spark -------------------------------------------------------------
constexpr int ARENA_BACKDROP_BYTES = WINDOW_SCREEN_WIDTH * WINDOW_SCREEN_HEIGHT * 4;
extern uint8_t arena_backdrop_pixels[ARENA_BACKDROP_BYTES]; // RGBA, top row first
extern unsigned int arena_backdrop_texture;
extern Mesh arena_backdrop_quad;
extern Mat4 arena_backdrop_model;
extern bool arena_backdrop_dirty;            // a pixel changed since the last upload
extern int32_t arena_spark_x;                // the spark's cell
extern int32_t arena_spark_y;
extern int32_t arena_spark_step;             // 0 idle, 1..17 the next step
extern float arena_spark_timer;              // seconds to the next step

// --- The final opponent ---------------------------------------------------------------
extern int32_t opponent_x;
extern int32_t opponent_y;
extern int32_t opponent_hit_points;
extern int32_t opponent_state;               // an OpponentState
extern Mesh opponent_quad;
extern int32_t opponent_frame;               // its sprite cell, 0 before the first
extern Mat4 opponent_model;

// --- The player's sprite --------------------------------------------------------------
extern Mesh arena_player_quad;
extern Mat4 arena_player_model;

// --- Shared helpers -----------------------------------------------------------------
void arena_sprite_quad(Mesh *mesh, int32_t cell); // a 16 by 16 quad of an arena atlas cell
unsigned int arena_atlas_texture();          // the arena atlas's texture
const char *arena_name();                    // the player's name, never past its record
