// What each settlement supplies to the shared core, and the few pieces of
// the core its own files share. The town defines the town side; the castle
// side is defined by the castle's files.
#pragma once

#include "settlements/settlements.hpp"
#include "shell/shell.hpp"

// --- The town's side ---------------------------------------------------------------
bool town_cell_blocked(int32_t x, int32_t y); // map byte or any figure; outside is free
void town_attack(int32_t x, int32_t y);      // the player's attack on the cell
extern bool town_drop_gift_given;            // the gold drop's gift, once per visit

// --- The castle's side ----------------------------------------------------------------
bool castle_cell_blocked(int32_t x, int32_t y); // the castle's occupancy test
void castle_attack(int32_t x, int32_t y);    // the player's attack on the cell
void castle_exit_reward();                   // a step west off the map: the reward, if earned

// --- Core helpers -----------------------------------------------------------------------
struct SettlementArrow {
    int key_slot;
    int32_t dx, dy;
    int word_slot;                           // the direction's word
};
const SettlementArrow *settlement_held_arrow(); // first held of up, down, left, right; or null
bool settlement_guards_hostile();            // the hostility word is not 0

// The blow both settlements roll alike: the echo, the target's name, the hit
// test against v = s2 + w + 3 * code - offset (a miss queues miss_slot), and
// on a hit the guards turn hostile, the damage is queued after hit_slot and
// the alert sounds three times. True on a hit, with the damage.
struct SettlementBlow {
    int offset;                              // 45 in a town, 70 in a castle
    int miss_slot;
    int hit_slot;
};
bool settlement_strike(const SettlementBlow &blow, int name_slot, int code, int32_t *damage);
