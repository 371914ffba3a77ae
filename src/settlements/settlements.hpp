// Towns and castles: two scenes on 40 by 22 maps of cells that share one
// core. The core holds the six guards, the flag that says which of the two
// the player is in, the arrow-key move (with the idle pass and leaving the
// map at its exit edge) and the attack command with its direction question.
// Each settlement supplies its own occupancy test and its own resolution of
// an attack on a cell; the core calls the one settlement_is_castle selects.
//
// Cell (x, y), x 0..39 west to east and y 0..21 north to south, is the 7 by
// 7 square at screen position (7x, 7y). A figure that is gone holds
// (-1, -1): no obstacle, no target, drawn outside the screen. The guards'
// hostility is the first word of overworld_encounter: 0 calm, anything
// else hostile; leaving sets it to -1 (no monster group on the overworld).
//
// Every command handler returns true when its command is complete and
// takes a turn; one that only opens a dialogue returns false, so the
// handlers behind it in the dispatcher still run in that frame.
#pragma once

#include <cstdint>

#include "engine/engine.hpp"
#include "scenes.hpp"

constexpr int SETTLEMENT_LAST_X = 39;
constexpr int SETTLEMENT_LAST_Y = 21;

struct GridPos {
    int32_t x;
    int32_t y;
};

struct Guard {
    int32_t x;
    int32_t y;
    int32_t hit_points;                      // a gone guard keeps 0 or less
};

constexpr int GUARD_COUNT = 6;
extern Guard guards[GUARD_COUNT];            // always handled in index order
extern bool settlement_is_castle;            // set by the castle's enter, cleared by the town's

// --- Guards ---------------------------------------------------------------------
void guards_init_town();                     // town cells, 20 hit points each; makes the quad
void guards_init_castle();                   // castle cells, 500 hit points each; makes the quad
void guards_turn(Guard *guard);              // steps toward a hostile player or strikes a neighbour
bool guards_cell_blocked(int32_t x, int32_t y); // the settlement's occupancy test
void guards_draw(const Mat4 *view_projection); // at depth 2, in front of figures and player
void guards_destroy();                       // frees the quad (the scene's exit)

// --- Shared commands ---------------------------------------------------------------
bool settlement_on_map(int32_t x, int32_t y); // the cell lies inside the 40 by 22 map
bool settlement_cell_blocked(int32_t x, int32_t y); // castle or town test; outside the map is free
void settlement_commands_enter();            // town: player quad, guards calm, gift not given
void settlement_commands_exit();             // town: frees the player quad
void settlement_draw_player(const Mat4 *view_projection); // the town's player at depth 1
bool settlement_cmd_move(float dt);          // arrows: bump, leave or step; else the idle pass
bool settlement_check_leave(int32_t dx, int32_t dy); // true when the step leaves (and leaving began)
bool settlement_cmd_attack();                // A, then the direction question
void settlement_resolve_attack(int32_t x, int32_t y); // castle_attack or town_attack on the cell

// --- Sprites of the settlement atlas (cell n: pixels 7n..7n + 7) ----------------------
// 0 the lord, 1 a guard, 2 a thief, 4 townsfolk, 5 the wanderer or follower, 6 the player.
void town_make_figure_quad(int32_t cell, Mesh *quad); // a 7 by 7 quad of that sprite
void town_draw_figure(const Mesh *quad, const GridPos *cell, Mat4 *model,
                      const Mat4 *view_projection); // at (7x, 7y, 1)
