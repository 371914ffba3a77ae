// Disk images and game data: reads program.dsk and player.dsk, checks the
// expected files and imports all game content once at start-up into the
// tables below, which nothing else writes.
#pragma once

#include "engine/engine.hpp"

extern const Scene loading_scene;            // first scene: disk check and import report

void gamedata_free_textures();               // releases the imported textures (GL still up)
void monster_table_free();                   // frees the monster table
void name_lists_free();                      // frees the name lists

// Message texts by slot number, filled in import order.
constexpr int BASIC_STRING_SLOTS = 1500;
constexpr int BASIC_STRING_BYTES = 41;       // 40 characters and a terminating zero
extern char basic_strings[BASIC_STRING_SLOTS][BASIC_STRING_BYTES];
