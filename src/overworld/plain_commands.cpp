// The move command with its terrain and vehicle rules and the idle pass,
// and the commands that only answer: save, inform, get, open and drop.
#include "overworld/overworld_internal.hpp"

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"

namespace {

constexpr float STEP_COOLDOWN = 0.1f;
constexpr float REFUSAL_COOLDOWN = 0.3f;

struct Direction {
    KeySlot key;
    int dx, dy;
    int word_slot;
};
// Tried in this order: UP wins over the others when several are held.
constexpr Direction DIRECTIONS[4] = {
    {KEY_SLOT_UP, 0, -1, 117},
    {KEY_SLOT_DOWN, 0, 1, 118},
    {KEY_SLOT_LEFT, -1, 0, 120},
    {KEY_SLOT_RIGHT, 1, 0, 119},
};

// The line that refuses a step onto a tile of class c, or -1 for none; a
// vehicle name refusal is -2.
int move_refusal(int c, int v)
{
    bool boat = v == 3 || v == 4;
    if (c == TERRAIN_WATER && !boat && v != 5)
        return 122;
    if (c == TERRAIN_IMPASSABLE)
        return 123;
    if (c == TERRAIN_ROUGH && v == 5)
        return 124;
    if (c > TERRAIN_WATER && boat)
        return -2;
    return -1;
}

// A letter command's common start: the key taken, the idle timer and every
// other key flag cleared.
bool letter_command(KeySlot key)
{
    if (!overworld_key_taken(key))
        return false;
    cmd_release_keys();
    return true;
}

bool echo_command(KeySlot key, int word_slot, int answer_slot)
{
    if (!letter_command(key))
        return false;
    cmd_echo(word_slot);
    if (answer_slot)
        console_print(basic_strings[answer_slot]);
    return true;
}

const char *place_name(int index) { return name_list_item(NAME_LIST_PLACES, index); }

}

bool overworld_cmd_move(float dt)
{
    const Direction *dir = nullptr;
    for (const Direction &d : DIRECTIONS)
        if (input_key_flags[d.key] != KEY_RELEASED) {
            dir = &d;
            break;
        }
    if (!dir)
        return cmd_idle_pass(dt);

    cmd_idle_time = 0;
    int tx = player.world_x + dir->dx, ty = player.world_y + dir->dy;
    int c = world_terrain_at(tx, ty) >> 4;
    int parked = world_object_at(tx, ty);
    cmd_echo(dir->word_slot);
    if (!overworld_encounter_blocks(dir->dx, dir->dy)) {
        cmd_cooldown = REFUSAL_COOLDOWN;
        return true;
    }
    bool boarding = player.vehicle == VEHICLE_ON_FOOT && parked >= 1 && parked <= VEHICLE_ENDGAME;
    int refusal = boarding ? -1 : move_refusal(c, player.vehicle);
    if (refusal != -1) {
        if (refusal == -2)
            console_printf("%.14s%.15s", name_list_item(NAME_LIST_VEHICLES, player.vehicle),
                           basic_strings[125]);
        else
            console_print(basic_strings[refusal]);
        cmd_cooldown = REFUSAL_COOLDOWN;
        audio_play_alert(1);
        return true;
    }
    player.world_x = world_wrap(tx);
    player.world_y = world_wrap(ty);
    overworld_camera_follow();
    cmd_cooldown = STEP_COOLDOWN;
    player_spend_travel_step();
    return true;
}

bool overworld_cmd_save()
{
    if (!letter_command(KEY_SLOT_Q))
        return false;
    console_print(basic_strings[190]);
    // Slot 197 says the tale is kept: only when it was.
    if (save_write())
        console_print(basic_strings[197]);
    else
        audio_play_alert(1);
    return true;
}

bool overworld_cmd_inform()
{
    if (!letter_command(KEY_SLOT_I))
        return false;
    console_print(basic_strings[176]);
    uint8_t byte = world_terrain_here();
    int c = byte >> 4, n = byte & 15;
    int q = world_continent_here();
    switch (c) {
    case TERRAIN_WATER: console_print(basic_strings[177]); break;
    case TERRAIN_LAND: console_print(basic_strings[178]); break;
    case TERRAIN_ROUGH: console_print(basic_strings[179]); break;
    case TERRAIN_CASTLE: console_print(place_name(20 * q + n + 1)); break;
    case TERRAIN_LANDMARK: console_print(place_name(20 * q + n + 3)); break;
    case TERRAIN_TOWN: console_printf("%s%s", basic_strings[180], place_name(20 * q + n + 13)); break;
    case TERRAIN_DUNGEON: console_print(place_name(20 * q + n + 5)); break;
    default: break;
    }
    console_print(basic_strings[181]);
    return true;
}

bool overworld_cmd_get() { return echo_command(KEY_SLOT_G, 173, 174); }
bool overworld_cmd_open() { return echo_command(KEY_SLOT_O, 187, 188); }
bool overworld_cmd_drop() { return echo_command(KEY_SLOT_D, 162, 0); }
