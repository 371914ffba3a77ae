// The castle's dispatcher and its simple commands: the reply-only keys,
// inform and unlock; the player's sprite; which castle the player is in.
#include "settlements/castle.hpp"

#include <initializer_list>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "overworld/overworld.hpp"

namespace {

// basic_strings slot printed before each command's word when it is echoed.
constexpr int SLOT_PROMPT = 98;
constexpr int PLAYER_SPRITE = 6;
constexpr float PLAYER_Z = 1;
// castle_continent cuts the world into 86-tile squares, two per row: world (100, 90) gives 2 * 1 +
// 1 = 3; castle_name then reads place 20 * 3 + place number + 1, so place 5 there is item 66.
constexpr int PLACES_PER_CONTINENT = 20;
constexpr int CONTINENT_TILES = 86;

// Built by castle_commands_enter and freed by castle_commands_exit; castle_draw_player needs the
// quad to exist.
Mesh castle_player_quad;
Mat4 castle_player_model;

// Echo "%s%s" (prompt and word), then the replies; a turn.
bool reply(int slot, int word_slot, std::initializer_list<int> replies)
{
    // An unpressed key returns false with no echo so the dispatcher tries the next command; an
    // empty reply list only echoes.
    if (!castle_key_newly_pressed(slot))
        return false;
    console_replace_lastf("%s%s", basic_strings[SLOT_PROMPT], basic_strings[word_slot]);
    for (int r : replies)
        console_queue(basic_strings[r]);
    return true;
}

}

// Moving the flag from pressed to handled makes later calls return false, so one press fires a
// single command.
bool castle_key_newly_pressed(int slot)
{
    if (input_key_flags[slot] != KEY_PRESSED)
        return false;
    input_key_flags[slot] = KEY_HANDLED;
    return true;
}

// Keeps non-printing keys out of console lines: key 200 shows as '?'.
char castle_printable(int key) { return key >= 32 && key <= 126 ? (char)key : '?'; }

int32_t castle_continent()
{
    return 2 * (player.world_y / CONTINENT_TILES) + player.world_x / CONTINENT_TILES;
}

// Gives 0..15.
int32_t castle_place_number() { return world_terrain_here() & 0x0F; }

const char *castle_name()
{
    return name_list_item(NAME_LIST_PLACES, PLACES_PER_CONTINENT * castle_continent() + castle_place_number() + 1);
}

void castle_commands_enter()
{
    town_make_figure_quad(PLAYER_SPRITE, &castle_player_quad);
}

void castle_commands_exit() { mesh_destroy(&castle_player_quad); }

void castle_draw_player(const Mat4 *view_projection)
{
    mat4_identity(&castle_player_model);
    // Each local cell is seven units wide, so cell (3, 2) draws at (21, 14, 1).
    mat4_set_translation(&castle_player_model, 7.0f * (float)player.local_x,
                         7.0f * (float)player.local_y, PLAYER_Z);
    mesh_draw(&castle_player_quad, gamedata_images[IMAGE_SETTLEMENT_SHAPES].texture,
              &castle_player_model, view_projection);
}

bool castle_cmd_b() { return reply(KEY_SLOT_B, 665, {666}); }
bool castle_cmd_c() { return reply(KEY_SLOT_C, 667, {668, 669}); }
bool castle_cmd_e() { return reply(KEY_SLOT_E, 693, {694}); }
bool castle_cmd_f() { return reply(KEY_SLOT_F, 695, {696}); }
bool castle_cmd_x() { return reply(KEY_SLOT_X, 801, {802}); }

bool castle_cmd_o()
{
    if (!reply(KEY_SLOT_O, 715, {}))
        return false;
    // Only this command and inform reset the idle time.
    cmd_idle_time = 0;
    return true;
}

bool castle_cmd_q()
{
    if (!castle_key_newly_pressed(KEY_SLOT_Q))
        return false;
    cmd_echo(717);
    console_queue(basic_strings[718]);
    return true;
}

bool castle_cmd_inform()
{
    if (!castle_key_newly_pressed(KEY_SLOT_I))
        return false;
    cmd_idle_time = 0;
    cmd_echo(707);
    console_queue(basic_strings[708]);
    console_queue(castle_name());
    console_queue(basic_strings[709]);
    return true;
}

bool castle_cmd_unlock()
{
    if (!reply(KEY_SLOT_U, 791, {}))
        return false;
    // The player unlocks from the cell below a door: (33, 17) for door 0 with key 1, (37, 17) for
    // door 1 with key 2.
    if (player.local_x == 33 && player.local_y == 17) {
        if (castle_key_kind == 1) {
            castle_open_door = 0;
            console_queue(basic_strings[795]);
        } else {
            console_queue(basic_strings[793]);
            console_queue(basic_strings[794]);
            audio_play_alert(1);
        }
    } else if (player.local_x == 37 && player.local_y == 17) {
        if (castle_key_kind == 2) {
            castle_open_door = 1;
            console_queue(basic_strings[798]);
        } else {
            console_queue(basic_strings[796]);    // this door's lock raises no alarm
            console_queue(basic_strings[797]);
        }
    } else {
        // Anywhere else only this line is printed, still costing a turn.
        console_queue(basic_strings[792]);
    }
    return true;
}

bool castle_dispatch(float dt)
{
    // While the cooldown runs no key is read and no turn passes.
    if (cmd_cooldown_tick(dt))
        return false;
    switch (cmd_mode) {
    case CMD_MODE_PROMPT:
        // The chain stops at the first command that returns true; drop and the lord's audience
        // return false when they open a dialogue, so the commands after them are still tried in
        // the same call.
        return cmd_stats() || ready_dispatch() || cmd_pass() || castle_cmd_b() || castle_cmd_c()
            || castle_cmd_drop() || castle_cmd_e() || castle_cmd_f() || castle_cmd_take()
            || castle_cmd_inform() || castle_cmd_o() || castle_cmd_q() || castle_cmd_steal()
            || castle_cmd_x() || castle_cmd_lord() || castle_cmd_unlock() || settlement_cmd_attack()
            || settlement_cmd_move(dt);
    case CMD_MODE_READY:
        return ready_dispatch();
    case CMD_MODE_DIALOG:
    // The lord's question and his gold amount are both steps of one handler that switches on
    // cmd_mode.
    case CMD_MODE_GOLD_AMOUNT:
        return castle_cmd_lord();
    case CMD_MODE_DROP:
        return castle_cmd_drop();
    case CMD_MODE_ATTACK_DIRECTION:
        return settlement_cmd_attack();
    default:
        return false;
    }
}
