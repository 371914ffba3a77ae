// The one death check of the overworld, towns, castles and dungeons: the
// penalty, and the tile of the resurrection on the north-west continent.
#include "overworld/overworld_internal.hpp"

#include "diskdata/diskdata.hpp"

Encounter overworld_encounter = {-1, 0, 0};
bool overworld_monster_shown = false;

namespace {

constexpr int SLOT_DIED = 259;
constexpr int SLOT_RESURRECTED = 260;
constexpr int RESPAWN_TRIES = 1000;

bool respawn_tile_fits(int x, int y)
{
    int c = world_terrain_at(x, y) >> 4;
    return c == TERRAIN_LAND || c == TERRAIN_ROUGH;
}

// Random tiles of the north-west continent's land until one is land or rough.
// A world without such a tile would never end the draws: after 1,000 tries the
// first fitting tile of continent 0, then of the world, else the player's own.
void respawn_pick(int *out_x, int *out_y)
{
    for (int i = 0; i < RESPAWN_TRIES; i++) {
        int x = (int)(64 * random_float());
        int y = (int)(64 * random_float());
        if (respawn_tile_fits(x, y)) {
            *out_x = x;
            *out_y = y;
            return;
        }
    }
    const int areas[2] = {WORLD_QUADRANT_TILES, WORLD_SIZE};
    for (int size : areas)
        for (int y = 0; y < size; y++)
            for (int x = 0; x < size; x++)
                if (respawn_tile_fits(x, y)) {
                    *out_x = x;
                    *out_y = y;
                    return;
                }
    *out_x = player.world_x;
    *out_y = player.world_y;
}

}

bool overworld_check_death()
{
    if (player_is_alive())
        return false;
    console_printf("%.15s%.14s", player.name, basic_strings[SLOT_DIED]);
    console_print(basic_strings[SLOT_RESURRECTED]);

    for (int kind = 1; kind <= WEAPON_KINDS; kind++)
        player_weapon_count(kind) = 0;
    player.stats[STAT_HIT_POINTS] = 99;
    player.weapon_ready = 0;
    player.vehicle = VEHICLE_ON_FOOT;
    player.stats[STAT_COINS] = 0;
    player.food = 20.0f;

    respawn_pick(&player_respawn_x, &player_respawn_y);
    overworld_encounter.monster = -1;
    overworld_monster_shown = false;
    // A death during the launch countdown would otherwise send the resurrected
    // player to space on foot, where he cannot land.
    if (cmd_mode == CMD_MODE_COUNTDOWN) {
        cmd_mode = CMD_MODE_PROMPT;
        overworld_countdown = OVERWORLD_COUNTDOWN_IDLE;
    }
    player_turn_taken = false;
    player_respawn_pending = true;
    cmd_action_delay = 5.0f;
    return true;
}
