// Dungeons: ten levels below every dungeon entrance, each an 11 by 11 grid
// generated when the player arrives on it and forgotten when he leaves. The
// walls depend only on the entrance and the level, the objects and the three
// monsters on the game time. The level is shown as a first-person wireframe
// drawn into a software framebuffer, and the dungeon scene (scenes.hpp)
// gives the keys their meaning: turn, step, climb, open, fight and cast.
//
// Everything here runs on the main thread inside the scene update. Cells are
// read through the named predicates below, because each asker (the view, the
// player's step, a monster's step, a blow, a missile, a placement) tests a
// different set of codes, some on the base code and some on the raw value.
#pragma once

#include <cstdint>

#include "engine/engine.hpp"
#include "scenes.hpp"
#include "shell/shell.hpp"

// --- The level --------------------------------------------------------------------
// A cell holds a base code plus 100 * k while monster k (1..5) stands on it.
enum DungeonCell {
    CELL_FLOOR = 0,
    CELL_WALL = 1,
    CELL_TRAP = 2,
    CELL_SECRET_DOOR = 3,
    CELL_DOOR = 4,
    CELL_CHEST = 5,
    CELL_COFFIN = 6,
    CELL_LADDER_DOWN = 7,
    CELL_LADDER_UP = 8,
    CELL_HOLE = 9,
    CELL_FORCE_FIELD = 12,
};

constexpr int DUNGEON_SIZE = 11;             // cells per side
constexpr int DUNGEON_LEVELS = 10;
constexpr int DUNGEON_MONSTER_SLOTS = 100;   // indexed by monster type
constexpr int DUNGEON_BAND = 5;              // monsters k = 1..5 of a level

struct DungeonMonster {
    int32_t absent;                          // 1: the slot is free
    int32_t x, y;                            // its cell
    int32_t hit_points;                      // below 0 it dies
};

extern int32_t dungeon_cells[DUNGEON_SIZE * DUNGEON_SIZE]; // cell (x, y) is element x * 11 + y
extern DungeonMonster dungeon_monsters[DUNGEON_MONSTER_SLOTS];
extern int32_t dungeon_band_base;            // B: monster k is of type B + k

int32_t &dungeon_cell(int x, int y);         // a scratch wall outside the grid
DungeonMonster &dungeon_monster(int k);      // slot B + k of the current band

uint32_t dungeon_layout_seed(int world_x, int world_y, int level); // the walls' seed
uint32_t dungeon_time_seed(float game_time); // the objects' and monsters' seed
void dungeon_generate_level();               // the level for world_x, world_y, dungeon_level
void dungeon_place_monsters();               // band base and the three monsters
bool dungeon_place_new_monster(int *out_k);  // a kill's respawn; false when no cell qualifies
void dungeon_monsters_turn();                // each monster attacks or steps; the first attack ends it
void dungeon_monster_attack(int k);          // monster k attacks the player
int dungeon_special_attack(int k);           // 1 when the special attack replaced the damage

// --- Who asks what of a cell --------------------------------------------------------
bool dungeon_view_solid(int32_t value);      // the view: wall, secret door or door (value % 100)
bool dungeon_is_blocked(int x, int y);       // the player's step: wall or raw value above 9
bool dungeon_monster_step_refused(int32_t value); // wall, force field, trap or occupied
bool dungeon_blow_stopped(int32_t value);    // a blow: wall, secret door, door, force field
bool dungeon_blow_target(int32_t value);     // a blow: a monster (raw value above 19)
bool dungeon_missile_stopped(int32_t value); // a missile: wall, trap, secret door, door
bool dungeon_missile_target(int32_t value);  // a missile: a monster (raw value above 20)
bool dungeon_cell_bare(int32_t value);       // placement, teleport, barrier: exactly floor

// --- The wireframe view --------------------------------------------------------------
constexpr int DUNGEON_VIEW_WIDTH = 280;
constexpr int DUNGEON_VIEW_HEIGHT = 192;
constexpr int DUNGEON_VIEW_FRINGE_ROWS = 160; // the console covers the rows below

extern uint8_t dungeon_view_pixels[DUNGEON_VIEW_HEIGHT][DUNGEON_VIEW_WIDTH][4];
extern unsigned int dungeon_view_texture;
extern bool dungeon_view_texture_made;
extern bool dungeon_view_dirty;

void dungeon_view_init();                    // the full-screen quad; the framebuffer stays
void dungeon_view_clear();                   // all bytes 0
void dungeon_view_plot(int x, int y, uint8_t r, uint8_t g, uint8_t b); // clipped to the screen
void dungeon_view_line(int x0, int y0, int x1, int y1); // white, 4-connected, from the first point
void dungeon_view_fringes();                 // the colour fringes on rows 0..159
int dungeon_cell_ahead(int i);               // base code i cells ahead
int dungeon_cell_left(int i);                // base code of its left neighbour
int dungeon_cell_right(int i);               // base code of its right neighbour
void dungeon_view_box(int i);                // the crate at depth i
int dungeon_view_project(double base, double offset, double scale); // int(base + offset * scale), clamped
void dungeon_view_render();                  // the whole picture; queues what is in sight
void dungeon_view_draw(const Mat4 *view_projection); // uploads after a render, draws the quad
void dungeon_view_destroy();                 // texture and quad

// --- Scene and commands ---------------------------------------------------------------
extern int32_t dungeon_visit_experience;     // earned by kills since the scene was entered

void dungeon_enter();                        // level, view and start cell (1, 1) facing (0, 1)
void dungeon_update(float dt);               // one frame of the play rhythm
void dungeon_exit();                         // view freed, script stopped
int dungeon_dispatch(float dt);              // 1 when a command took a turn
void dungeon_commands_enter();               // zeroes the visit's experience
void dungeon_commands_exit();                // nothing
void dungeon_echo(int word_slot);            // the prompt and the command word, uncut

int dungeon_cmd_turn();                      // LEFT, RIGHT or DOWN turns the facing
int dungeon_cmd_forward();                   // UP: one step, traps included
int dungeon_cmd_inspect();                   // I: trap ahead to hole, secret door to door
int dungeon_cmd_climb();                     // K: ladders and holes; out of level 1
int dungeon_cmd_open_coffin();               // O: gold or a monster
int dungeon_cmd_open_chest();                // U: gold or a needle
int dungeon_cmd_key_b();                     // the commands that only echo
int dungeon_cmd_key_d();
int dungeon_cmd_key_e();
int dungeon_cmd_key_f();
int dungeon_cmd_key_g();
int dungeon_cmd_key_q();                     // says saving is not possible here
int dungeon_cmd_key_x();
int dungeon_idle_pass(float dt);             // a turn after 5 s without a command

// --- Combat and spells --------------------------------------------------------------
int dungeon_weapon_reach(int weapon);        // 0 refused, 1 or 9 cells
int dungeon_cmd_attack();                    // A: the readied weapon along the facing
int dungeon_cmd_cast();                      // C: the readied spell
void dungeon_monster_hit(int k, int damage); // monster k is hurt; below 0 hit points it dies
void dungeon_monster_killed(int k);          // respawn, experience, quest, gold
