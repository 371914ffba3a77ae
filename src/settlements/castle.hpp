// The castle's own state and commands, shared by its files and read and set
// by the tests: the thief, the locked-up follower and the lord's figure, the
// two cell doors with the thief's key, the store rooms and shrines of the
// map, the dispatcher with its commands and the lord's dialogue.
#pragma once

#include <cstdint>

#include "settlements/settlement_sides.hpp"

// --- Figures ----------------------------------------------------------------------------
extern GridPos castle_thief;                 // steals weapons, carries a cell key
extern GridPos castle_follower;              // locked behind a cell door until freed
extern GridPos castle_lord_figure;           // stands by the throne
extern int32_t castle_key_kind;              // the thief's key: 0 none, 1 door 0, 2 door 1
extern int32_t castle_open_door;             // -1 none, 0 the door at (33, 16), 1 at (37, 16)
extern int32_t castle_take_counter;          // takes left in the store rooms; for the whole run

void castle_place_figures();                 // thief, follower and lord on their start cells
void castle_thief_turn();                    // a random step; walking into the player steals
void castle_follower_turn();                 // wanders while calm, walks at the player once hostile
void castle_world_turn();                    // thief, follower, then guards 0..5

// --- The castle of the player's world tile ------------------------------------------------
int32_t castle_continent();                  // 0..3 from the world position
int32_t castle_place_number();               // low four bits of the tile's terrain byte
const char *castle_name();                   // the place list's name of this castle

// --- Places of the map (both bounds included) ---------------------------------------------
enum CastlePlace {
    CASTLE_NOWHERE, CASTLE_ARMOUR_ROOM, CASTLE_WEAPON_ROOM, CASTLE_FOOD_ROOM,
    CASTLE_ATTRIBUTE_SHRINE, CASTLE_WEAPON_SHRINE, CASTLE_FOOD_SHRINE,
};
CastlePlace castle_place_at(int32_t x, int32_t y); // the room or shrine that holds the cell

// --- Commands -----------------------------------------------------------------------------
void castle_commands_enter();                // the player's quad
void castle_commands_exit();                 // frees it
void castle_draw_player(const Mat4 *view_projection); // the player at depth 1
bool castle_dispatch(float dt);              // the castle's commands by cmd_mode; true: a turn
bool castle_key_newly_pressed(int slot);     // a letter command's key: marks it handled
char castle_printable(int key);              // a key as a character; '?' outside 32..126
bool castle_cmd_b();                         // reply-only commands
bool castle_cmd_c();
bool castle_cmd_e();
bool castle_cmd_f();
bool castle_cmd_o();
bool castle_cmd_q();
bool castle_cmd_x();
bool castle_cmd_inform();                    // I: the castle's name
bool castle_cmd_take();                      // G: from a store room while takes are left
bool castle_cmd_steal();                     // S: from a store room unless caught
bool castle_cmd_unlock();                    // U: a cell door with the thief's key
bool castle_cmd_drop();                      // D and the drop dialogue with its donations
bool castle_cmd_lord();                      // T and the lord's dialogue
bool castle_lord_reward();                   // pays a finished quest of this castle; true if paid

// --- The drop dialogue ------------------------------------------------------------------
enum CastleDropStep { CASTLE_DROP_CHOOSE = 0, CASTLE_DROP_GOLD = 1, CASTLE_DROP_WEAPON = 2, CASTLE_DROP_ARMOUR = 3 };
extern int32_t castle_drop_step;             // a CastleDropStep
extern char castle_drop_input[7];            // the digits or letters typed, terminated
