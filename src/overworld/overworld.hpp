// Overworld: the world map of four continents that wraps at 172 tiles, the
// vehicles parked on it (world_objects, declared in the shell because the
// save file keeps it), movement, the monster group present, landmarks,
// vehicles and the overworld scene.
//
// The other play modes use only what is declared here: the terrain lookup,
// the group present (whose first word towns and castles use as the guards'
// hostility flag), and the one death check of every mode but space and the
// arena, which arranges the resurrection that the overworld carries out.
#pragma once

#include <cstdint>

#include "engine/engine.hpp"
#include "scenes.hpp"
#include "shell/shell.hpp"

// --- World map ----------------------------------------------------------------
// Tile (x, y) lies on continent 2 * (y / 86) + x / 86. A terrain byte holds
// the TerrainClass in its high four bits and the place number in its low four.
int32_t world_wrap(int32_t v);               // into 0..171, also for negative v
uint8_t world_terrain_at(int32_t x, int32_t y); // terrain byte of tile (x, y), both wrapped first
uint8_t world_terrain_here();                // world_terrain_at the player's tile
uint8_t &world_object_at(int32_t x, int32_t y); // the parked-vehicle byte of tile (x, y), both wrapped first

// --- The monster group present ------------------------------------------------
// monster 6..20 is a group present; any other value none (-1 at start, 0 after
// an escape). In towns and castles the same word is the guards' hostility
// flag (0 calm, 1 hostile); leaving a settlement sets it to -1.
struct Encounter {
    int32_t monster;                         // type, an index into the monster table
    int32_t hit_points;                      // of the member in front
    int32_t count;                           // members left
};
extern Encounter overworld_encounter;        // {-1, 0, 0} at start; never saved
extern bool overworld_monster_shown;         // the group's glyph is drawn on the map

// --- Death and resurrection ---------------------------------------------------
// False while the player lives. Otherwise prints the death lines, applies the
// penalty, picks the resurrection tile on the north-west continent and sets
// player_respawn_pending with a 5 s action delay; the town, castle and dungeon
// updates then switch to the overworld, which moves the player there.
bool overworld_check_death();
