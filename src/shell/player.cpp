// The player record, the turn costs and the carried-load rule.
#include "shell/shell.hpp"

#include <cstddef>
#include <limits>

PlayerRecord player;

#define PLAYER_WORD(field, word) \
    static_assert(offsetof(PlayerRecord, field) == (word) * 4, #field " must sit at word " #word)
PLAYER_WORD(stats, 0);
PLAYER_WORD(race, 8);
PLAYER_WORD(type, 9);
PLAYER_WORD(name, 10);
PLAYER_WORD(food, 14);
PLAYER_WORD(world_x, 15);
PLAYER_WORD(world_y, 16);
PLAYER_WORD(experience, 17);
PLAYER_WORD(game_time, 18);
PLAYER_WORD(vehicle, 19);
PLAYER_WORD(armour_worn, 20);
PLAYER_WORD(weapon_ready, 21);
PLAYER_WORD(spell_ready, 22);
PLAYER_WORD(armour_count, 23);
PLAYER_WORD(vehicle_count, 28);
PLAYER_WORD(weapon_count, 34);
PLAYER_WORD(spell_count, 49);
PLAYER_WORD(gems, 60);
PLAYER_WORD(quests, 64);
PLAYER_WORD(reserved, 72);
PLAYER_WORD(local_x, 74);
PLAYER_WORD(local_y, 75);
PLAYER_WORD(ships_destroyed, 76);
PLAYER_WORD(dungeon_level, 77);
PLAYER_WORD(dir_x, 78);
PLAYER_WORD(dir_y, 79);
PLAYER_WORD(ship_x, 80);
PLAYER_WORD(ship_y, 81);
PLAYER_WORD(shields, 82);
PLAYER_WORD(fuel, 83);
PLAYER_WORD(heading, 84);
PLAYER_WORD(docked, 85);
#undef PLAYER_WORD
static_assert(sizeof(PlayerRecord) == PLAYER_RECORD_WORDS * 4, "the record is 86 words");
static_assert(std::numeric_limits<float>::is_iec559 && sizeof(float) == 4,
              "float words are IEEE-754 single precision");

namespace {

int32_t player_count_sink;                   // answers kinds outside a list

int32_t &player_count(int32_t *counts, int first_kind, int kinds, int kind)
{
    if (kind < first_kind || kind >= first_kind + kinds) {
        player_count_sink = 0;
        return player_count_sink;
    }
    return counts[kind - first_kind];
}

// Food first, then time, both stored back as 32-bit floats; nothing is clamped,
// the mode's death check notices food at or below 0.
void player_spend(float food, float time)
{
    player.food = player.food - food;
    player.game_time = player.game_time + time;
    status_refresh();
}

}

int32_t &player_armour_count(int kind) { return player_count(player.armour_count, 1, ARMOUR_KINDS, kind); }
int32_t &player_vehicle_count(int kind) { return player_count(player.vehicle_count, 1, VEHICLE_KINDS, kind); }
int32_t &player_weapon_count(int kind) { return player_count(player.weapon_count, 1, WEAPON_KINDS, kind); }
int32_t &player_spell_count(int spell) { return player_count(player.spell_count, 0, SPELL_KINDS, spell); }

void player_spend_travel_step()
{
    // The loader and the rules keep the vehicle in 0..7 on the overworld.
    float k = 7.0f - (float)player.vehicle;
    player_spend(k / 14.0f, k / 7.0f);
}

void player_spend_step() { player_spend(0.01f, 0.1f); }
void player_spend_pass() { player_spend(0.05f, 0.5f); }
void player_spend_dungeon_step() { player_spend(0.1f, 1.0f); }

int player_is_alive()
{
    return player.stats[STAT_HIT_POINTS] > 0 && player.food > 0.0f;
}

int player_encumbrance()
{
    // Summed wide: the counts come from a save file and may be anything.
    int64_t load = 0;
    for (int kind = 1; kind <= WEAPON_KINDS; kind++)
        load += player_weapon_count(kind);
    for (int kind = 1; kind <= ARMOUR_KINDS; kind++)
        load += (int64_t)(kind - 1) * player_armour_count(kind);
    load += player.stats[STAT_COINS] / 100;
    load -= 20 * (int64_t)player_vehicle_count(3);
    load -= 4 * (int64_t)player.stats[1];
    return util_saturate(load);
}
