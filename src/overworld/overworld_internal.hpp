// The overworld's inner parts, shared by its own files and read and set by
// its tests: the map's meshes, the scene's glyphs, the command handlers in
// the dispatcher's order, the group's rules and the launch countdown.
#pragma once

#include "overworld/overworld.hpp"

// --- Map and parked vehicles ----------------------------------------------------
constexpr int WORLD_TILE_WIDTH = 14;         // pixels
constexpr int WORLD_TILE_HEIGHT = 16;
constexpr int WORLD_VEHICLE_KINDS = 8;       // 0 (never drawn) and 1..7

extern Mesh world_quadrant_meshes[4];        // one per continent, origin at its top-left corner
extern Mat4 world_map_model;
extern Mesh world_object_quads[WORLD_VEHICLE_KINDS];
extern Mat4 world_object_model;

int world_continent(int32_t x, int32_t y);  // 0 north-west .. 3 south-east, wrapped first
int world_continent_here();                  // of the player's tile
void world_quadrant_offset(int q, int x, int y, float *dx, float *dy); // where continent q is drawn from (x, y)
void world_build_meshes();                   // the four continent meshes from world_terrain
void world_draw(const Mat4 *view_projection); // the continents placed around the player
void world_destroy_meshes();
void world_objects_create_quads();           // one glyph per vehicle kind
void world_objects_destroy_quads();
void world_objects_draw(const Mat4 *view_projection); // the parked vehicles on screen, unwrapped

// --- Scene, dispatcher and plain commands ---------------------------------------
extern Mesh overworld_player_quad;           // tile 8 + vehicle of the tile set
extern Mat4 overworld_player_model;

void overworld_enter();
void overworld_update(float dt);
void overworld_exit();
void overworld_park_shuttle();               // a shuttle back from space is parked on the tile
void overworld_make_player_icon();           // remade for the current vehicle
void overworld_camera_follow();              // puts the player's tile at screen column 9, row 5
void overworld_draw_player();                // the player's glyph and the shown group's glyph
bool overworld_dispatch(float dt);           // at most one command; true: a turn (game time +0.6)
bool overworld_key_taken(KeySlot key);       // a letter freshly pressed: marked handled, idle time 0

bool overworld_cmd_move(float dt);           // arrows: a step or a refusal; none held: the idle pass
bool overworld_cmd_save(); // Q
bool overworld_cmd_inform(); // I: what lies under the player
bool overworld_cmd_get();  // G
bool overworld_cmd_open(); // O
bool overworld_cmd_drop(); // D

// --- The group, combat ------------------------------------------------------------
extern Mesh *overworld_monster_quad;         // the group's glyph (heap), or null
extern Mat4 overworld_monster_model;

bool overworld_group_present();              // monster 6..20
void overworld_roll_encounter();             // may start a group on the player's tile
void overworld_monsters_turn();              // the world's turn: a roll, or the group attacks
bool overworld_encounter_blocks(int32_t dx, int32_t dy); // true: the way is free
void overworld_free_monster_glyph();         // destroys and frees it when there is one
bool overworld_cmd_attack(); // A
bool overworld_cmd_cast();   // C
bool overworld_cmd_fire();   // F
void overworld_check_kill();                 // after any damage to the group

// --- Vehicles, places, landmarks and launch ------------------------------------------
constexpr int OVERWORLD_COUNTDOWN_IDLE = 11;
constexpr int OVERWORLD_COUNTDOWN_BYTES = 22;

extern int32_t overworld_last_landmark;      // -1 at start; the landmark that last spoke
extern int32_t overworld_countdown;          // 11 not begun, 10..1 the next number, 0 done
extern char overworld_countdown_text[OVERWORLD_COUNTDOWN_BYTES];

bool overworld_cmd_board();  // B
bool overworld_cmd_leave_vehicle(); // X
bool overworld_cmd_enter();  // E
void overworld_visit_landmark();             // texts, quest and reward of the landmark underfoot
void overworld_launch_countdown();           // one step of the countdown
