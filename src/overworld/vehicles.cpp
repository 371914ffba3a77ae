// Boarding and leaving vehicles, entering the places of the map, and the
// shuttle's launch countdown.
#include "overworld/overworld_internal.hpp"

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"

#include <cstdio>
#include <cstring>

// Starts idle: the first countdown step prints the header instead of a number.
int32_t overworld_countdown = OVERWORLD_COUNTDOWN_IDLE;
// Holds "10-9-8-7-6-5-4-3-2-1-": 3 + 9 * 2 = 21 characters plus the terminator, exactly 22 bytes.
char overworld_countdown_text[OVERWORLD_COUNTDOWN_BYTES];

namespace {

constexpr float ENTER_SECONDS = 1.5f;
constexpr float BOARD_SECONDS = 1.0f;
constexpr float FIRST_NUMBER_WAIT = 0.5f;
constexpr float NUMBER_WAIT = 1.0f;

void refuse(int slot)
{
    console_print(basic_strings[slot]);
    audio_play_alert(1);
}

void queue_typed(int first, int last)
{
    // Both slots are inclusive; each line is queued with the ^T1 prefix.
    for (int slot = first; slot <= last; slot++)
        console_queuef("^T1%s", basic_strings[slot]);
}

// The endgame vehicle carries only the bearer of all four quest items; an
// item counts as held when it is not 0.
bool board_endgame()
{
    console_print(basic_strings[141]);
    int held = 0;
    for (int gem : player.gems)
        held += gem != 0;
    if (held < 4) {
        queue_typed(261, 263);
        // With no items, slots 264..266 follow; with one to three, 267..269. Returning false
        // leaves the vehicle parked and the icon unchanged.
        queue_typed(held == 0 ? 264 : 267, held == 0 ? 266 : 269);
        return false;
    }
    queue_typed(1242, 1250);
    console_queue("^T1    ");
    queue_typed(1251, 1254);
    player.vehicle = VEHICLE_ENDGAME;
    cmd_mode = CMD_MODE_ENDGAME_BOARDED;
    script_wait_then_switch(BOARD_SECONDS, &endgame_scene);
    return true;
}

void board_shuttle()
{
    player.vehicle = VEHICLE_SHUTTLE;
    console_print(basic_strings[142]);
    script_wait(BOARD_SECONDS);
    cmd_mode = CMD_MODE_COUNTDOWN;
    // The text is emptied so the countdown's numbers append from the start.
    std::memset(overworld_countdown_text, 0, sizeof overworld_countdown_text);
    overworld_countdown = OVERWORLD_COUNTDOWN_IDLE;
}

// The place underfoot as the name list numbers it.
int place_index(int offset)
{
    // For example, continent 2, place 3 and offset 5 give 20 * 2 + 3 + 5 = 48.
    return 20 * world_continent_here() + (world_terrain_here() & 15) + offset;
}

// Names from the disk go out as text, never as a format.
void enter_place(const char *name, const Scene *scene)
{
    console_queue(name);
    console_queue(" ");
    script_wait_then_switch(ENTER_SECONDS, scene);
}

}

bool overworld_cmd_board()
{
    if (!overworld_key_taken(KEY_SLOT_B))
        return false;
    if (player.vehicle != VEHICLE_ON_FOOT) {
        console_print(basic_strings[136]);
        refuse(137);
        return true;
    }
    // A reference into the parked layer, so the later write of 0 removes the vehicle from the
    // tile.
    uint8_t &parked = world_object_at(player.world_x, player.world_y);
    int k = parked;
    // An empty tile or a byte above the endgame kind holds nothing boardable.
    if (k == 0 || k > VEHICLE_ENDGAME) {
        refuse(138);
        return true;
    }
    if (k == 1 || k == 2) {
        player.vehicle = k;
        console_print(basic_strings[k == 1 ? 139 : 140]);
    } else if (k <= 5) {
        player.vehicle = k;
        console_printf("%.15s%.15s", basic_strings[144], name_list_item(NAME_LIST_VEHICLES, k));
    } else if (k == VEHICLE_ENDGAME) {
        if (!board_endgame())
            return true;
    } else {
        board_shuttle();
    }
    parked = 0;
    overworld_make_player_icon();
    return true;
}

bool overworld_cmd_leave_vehicle()
{
    if (!overworld_key_taken(KEY_SLOT_X))
        return false;
    int v = player.vehicle;
    if (v == VEHICLE_ON_FOOT) {
        refuse(233);
        return true;
    }
    uint8_t &parked = world_object_at(player.world_x, player.world_y);
    bool taken = parked >= 1 && parked <= VEHICLE_ENDGAME;
    // Classes above rough, and a tile that already holds a vehicle, have no room to park.
    if ((world_terrain_here() >> 4) > TERRAIN_ROUGH || taken) {
        console_print(basic_strings[234]);
        console_print(basic_strings[235]);
        return true;
    }
    parked = (uint8_t)v;
    console_print(basic_strings[v == 1 || v == 2 ? 239 : 240]);
    player.vehicle = VEHICLE_ON_FOOT;
    overworld_make_player_icon();
    return true;
}

bool overworld_cmd_enter()
{
    if (!overworld_key_taken(KEY_SLOT_E))
        return false;
    int c = world_terrain_here() >> 4;
    if (c < TERRAIN_CASTLE || c > TERRAIN_DUNGEON) {
        // Both branches rewrite the prompt line; a refusal cuts each string to 10 characters, an
        // entry to 15.
        console_replace_lastf("%.10s%.10s", basic_strings[98], basic_strings[163]);
        refuse(164);
        return true;
    }
    console_replace_lastf("%.15s%.15s", basic_strings[98], basic_strings[163]);
    switch (c) {
    case TERRAIN_CASTLE:
        enter_place(name_list_item(NAME_LIST_PLACES, place_index(1)), &castle_scene);
        break;
    case TERRAIN_LANDMARK:
        // A landmark speaks and rewards in place; no scene switch follows.
        overworld_visit_landmark();
        break;
    case TERRAIN_TOWN:
        console_queuef("%s%s", basic_strings[180], name_list_item(NAME_LIST_PLACES, place_index(13)));
        console_queue(" ");
        script_wait_then_switch(ENTER_SECONDS, &town_scene);
        break;
    default:
        // A dungeon is always entered at level 1.
        player.dungeon_level = 1;
        enter_place(name_list_item(NAME_LIST_PLACES, place_index(5)), &dungeon_scene);
        break;
    }
    return true;
}

void overworld_launch_countdown()
{
    if (overworld_countdown == OVERWORLD_COUNTDOWN_IDLE) {
        console_queue(" ");
        console_queue(basic_strings[846]);
        console_queue(" ");
        cmd_cooldown = FIRST_NUMBER_WAIT;
        overworld_countdown = 10;
        return;
    }
    // Reached again after 1 only while the one-second switch to space is pending.
    if (overworld_countdown <= 0)
        return;                              // the switch to space is under way
    int n = overworld_countdown--;
    std::size_t used = std::strlen(overworld_countdown_text);
    // Bounded by the space left, so the text can never run past 22 bytes; after three steps it
    // reads "10-9-8-".
    std::snprintf(overworld_countdown_text + used, sizeof overworld_countdown_text - used, "%d-", n);
    console_replace_last(overworld_countdown_text);
    cmd_cooldown = NUMBER_WAIT;
    // The switch is scheduled only once, on the step that reaches 0.
    if (overworld_countdown == 0)
        script_wait_then_switch(BOARD_SECONDS, &space_scene);
}
