// Endgame: the final arena. A walled hall of 19 by 11 cells where the player
// must take the item lying there and bring the final opponent down; then a
// closing sequence runs and the game takes no more input. A player who dies
// here gets the death text and likewise no more input: there is no way back.
//
// The scene (endgame_scene, declared in scenes.hpp) runs on the shell's play
// rhythm: its world's turn is the victory test, then the opponent's turn.
// Cells are (x 0..18, y 0..10); the player's cell is player.local_x/local_y.
// Everything here is reached through this header; the state the functions
// share is in endgame/arena_state.hpp.
#pragma once

#include <cstdint>

#include "engine/engine.hpp"
#include "scenes.hpp"

constexpr int ARENA_WIDTH = 19;
constexpr int ARENA_HEIGHT = 11;
enum ArenaCell { ARENA_FREE = 0, ARENA_WALL = 1, ARENA_FIELD = 2 };

enum OpponentState {
    OPPONENT_ASLEEP = 0,
    OPPONENT_FIGHTING = 1,
    OPPONENT_DOWN = 2,
    OPPONENT_FLEEING = 3,
};

// --- The arena ------------------------------------------------------------------
void endgame_enter();                        // entry lines, walls, item, backdrop, opponent
void endgame_update(float dt);               // one frame of the arena's play rhythm
void endgame_exit();                         // frees everything the scene made
bool endgame_cell_is_free(int32_t x, int32_t y); // no wall or field, no opponent, item or player
float endgame_item_distance();               // player to item, in single precision
void endgame_approach_item();                // after a step: near the item it glows and wakes the foe
bool endgame_item_present();                 // not yet taken
void endgame_remove_item();                  // taken: moved off the map
void endgame_set_cell(int32_t x, int32_t y, int32_t value); // one map cell; nothing outside the map
bool endgame_check_victory();                // foe down and item taken: the closing sequence starts
void endgame_print_death();                  // the death text, once the player has died
void endgame_draw();                         // backdrop, opponent, item, fields, player (the spark not advanced)

// --- Backdrop and spark -----------------------------------------------------------
void endgame_backdrop_init();                // clear buffer, frame, texture; no spark
void endgame_backdrop_build();               // the seven blue outlines, then quad and texture
void endgame_backdrop_plot(int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b); // clipped
void endgame_backdrop_line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t r, uint8_t g,
                           uint8_t b);        // 4-connected, both ends included
void endgame_spark_start();                  // a spark on a free cell unless one runs or none is free
bool endgame_spark_active();                 // a spark is being drawn or erased
void endgame_spark_update(float dt);         // one step every 0.01 s
void endgame_backdrop_draw(const Mat4 *view_projection); // uploads when changed, then draws
void endgame_backdrop_destroy();             // texture and quad

// --- The final opponent ------------------------------------------------------------
void endgame_opponent_init();                // (15, 6), asleep, 1000 hit points
void endgame_opponent_set_frame(int32_t n);  // its sprite cell; remade only on a change
void endgame_opponent_set_fleeing();
void endgame_opponent_set_down();
void endgame_opponent_wake();                // asleep becomes fighting; else nothing
void endgame_opponent_turn();                // sleeps, rises, or starts a spark and fights or flees
void endgame_opponent_fight();               // melee, magic or a step toward the player
void endgame_opponent_flee();                // a step away, or regains 10 when cornered
void endgame_opponent_damage(int32_t n);     // hit points down; may flee or fall
void endgame_opponent_draw(const Mat4 *view_projection);
void endgame_opponent_free();                // its quad

// --- The player's commands ------------------------------------------------------------
void endgame_commands_enter();               // the player's sprite; the prompt owns the keys
void endgame_commands_exit();
void endgame_player_draw(const Mat4 *view_projection);
bool endgame_dispatch(float dt);             // the arena's commands in order; true: a turn
bool endgame_cmd_move(float dt);             // arrows (up, down, right, left) and the idle pass
bool endgame_cmd_take();                     // G
bool endgame_cmd_attack();                   // A
bool endgame_cmd_cast();                     // C
bool endgame_cmd_key_b();                    // the letters that only answer
bool endgame_cmd_key_d();
bool endgame_cmd_key_e();
bool endgame_cmd_key_f();
bool endgame_cmd_key_i();
bool endgame_cmd_key_o();
bool endgame_cmd_key_q();
bool endgame_cmd_key_s();
bool endgame_cmd_key_t();
bool endgame_cmd_key_u();
bool endgame_cmd_key_x();
