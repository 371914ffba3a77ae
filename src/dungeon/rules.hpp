// Small rules shared by the dungeon's command files.
#pragma once

#include "dungeon/dungeon.hpp"

constexpr int DUNGEON_SLOT_GOLD = 916;       // "%s%d%s" with 917 around the amount
constexpr int DUNGEON_SLOT_GOLD_END = 917;

bool dungeon_take_key(int slot);             // a pressed key, marked handled; held keys act once
void dungeon_find_gold();                    // one draw: int(r * L^2 * 9 + 9) coins, reported
int32_t &dungeon_cell_in_front();            // the raw cell ahead of the player
int32_t &dungeon_cell_under();               // the raw cell the player stands on
