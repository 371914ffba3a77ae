// The player's commands in the arena: the dispatcher and its order, the
// move with its bumps and the idle pass, the take, the letters that only
// answer, and the player's sprite. Attack and cast are in arena_combat.cpp.
#include "endgame/arena_state.hpp"
#include "endgame/arena_commands.hpp"

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "shell/shell.hpp"

Mesh arena_player_quad;
Mat4 arena_player_model;

namespace {

constexpr int SLOT_PROMPT = 98;
constexpr int SLOT_BUMP = 1126;
constexpr int SLOT_BUMP_HURTS = 1127;
constexpr int SLOT_TAKE = 1166;
constexpr int SLOT_OUT_OF_REACH = 1167;
constexpr int SLOT_ITEM_BURNS = 1168;
constexpr int SLOT_ITEM_TAKEN = 1169;
constexpr int PLAYER_CELL = 0;

struct Reply {
    int slot_key;
    int word;                                // the echo's word slot
    int lines[3];                            // queued after it; 0 ends
    bool typed;                              // queued as "^T1%s"
    int alerts;
};

const Reply REPLIES[] = {
    {KEY_SLOT_B, 1143, {1144}, false, 0}, {KEY_SLOT_D, 1160, {1161}, false, 0},
    {KEY_SLOT_E, 1162, {1163}, false, 0}, {KEY_SLOT_F, 1164, {1165}, false, 0},
    {KEY_SLOT_I, 1171, {1172, 1173, 1174}, true, 0}, {KEY_SLOT_O, 1180, {}, false, 0},
    {KEY_SLOT_Q, 1182, {1183}, false, 1}, {KEY_SLOT_S, 1208, {1209}, false, 0},
    {KEY_SLOT_T, 1210, {1211}, false, 0}, {KEY_SLOT_U, 1212, {}, false, 0},
    {KEY_SLOT_X, 1215, {1216}, false, 0},
};

bool reply(int index)
{
    const Reply &r = REPLIES[index];
    if (!arena_letter(r.slot_key))
        return false;
    arena_echo(r.word);
    for (int slot : r.lines)
        if (slot)
            console_queuef(r.typed ? "^T1%s" : "%s", basic_strings[slot]);
    if (r.alerts)
        audio_play_alert(r.alerts);
    return true;
}

struct Arrow {
    int slot_key;
    int dx, dy;
    int word;
};
// Right before left, as the arena has always tried them.
const Arrow ARROWS[] = {{KEY_SLOT_UP, 0, -1, 117}, {KEY_SLOT_DOWN, 0, 1, 118},
                        {KEY_SLOT_RIGHT, 1, 0, 119}, {KEY_SLOT_LEFT, -1, 0, 120}};

int32_t &hit_points() { return player.stats[STAT_HIT_POINTS]; }

}

bool arena_letter(int slot_key)
{
    if (input_key_flags[slot_key] != KEY_PRESSED)
        return false;
    input_key_flags[slot_key] = KEY_HANDLED;
    return true;
}

void arena_echo(int word_slot)
{
    console_replace_lastf("%s%s", basic_strings[SLOT_PROMPT], basic_strings[word_slot]);
}

void endgame_commands_enter()
{
    arena_sprite_quad(&arena_player_quad, PLAYER_CELL);
    mat4_identity(&arena_player_model);
    cmd_mode = CMD_MODE_PROMPT;
}

void endgame_commands_exit() { mesh_destroy(&arena_player_quad); }

void endgame_player_draw(const Mat4 *view_projection)
{
    mat4_set_translation(&arena_player_model, 15.0f * player.local_x, 15.0f * player.local_y, 1);
    mesh_draw(&arena_player_quad, arena_atlas_texture(), &arena_player_model, view_projection);
}

bool endgame_cmd_key_b() { return reply(0); }
bool endgame_cmd_key_d() { return reply(1); }
bool endgame_cmd_key_e() { return reply(2); }
bool endgame_cmd_key_f() { return reply(3); }
bool endgame_cmd_key_i() { return reply(4); }
bool endgame_cmd_key_o() { return reply(5); }
bool endgame_cmd_key_q() { return reply(6); }
bool endgame_cmd_key_s() { return reply(7); }
bool endgame_cmd_key_t() { return reply(8); }
bool endgame_cmd_key_u() { return reply(9); }
bool endgame_cmd_key_x() { return reply(10); }

// The frame that declares the victory still reaches the dispatcher (the
// shared rhythm runs it): a held arrow or Space, or a sheet opened on the
// cleared console that nothing would close, must not act there.
bool endgame_dispatch(float dt)
{
    if (arena_won || cmd_cooldown_tick(dt))
        return false;
    bool took = false;
    if (cmd_mode == CMD_MODE_PROMPT)
        took = endgame_cmd_key_b() || endgame_cmd_key_d() || endgame_cmd_key_e() || endgame_cmd_key_f() ||
               endgame_cmd_key_i() || endgame_cmd_key_o() || endgame_cmd_key_q() || ready_dispatch() ||
               endgame_cmd_key_s() || endgame_cmd_key_t() || endgame_cmd_key_u() || endgame_cmd_key_x() ||
               endgame_cmd_take() || cmd_stats() || endgame_cmd_attack() || endgame_cmd_cast() ||
               cmd_pass() || endgame_cmd_move(dt);
    else if (cmd_mode == CMD_MODE_READY)
        took = ready_dispatch();
    if (took)
        cmd_idle_time = 0;
    return took;
}

bool endgame_cmd_move(float dt)
{
    const Arrow *arrow = nullptr;
    for (const Arrow &a : ARROWS)
        if (input_key_flags[a.slot_key] != KEY_RELEASED) {
            arrow = &a;
            break;
        }
    if (!arrow)
        return cmd_idle_pass(dt);
    arena_echo(arrow->word);
    int32_t x = player.local_x + arrow->dx;
    int32_t y = player.local_y + arrow->dy;
    if (!endgame_cell_is_free(x, y)) {
        // The opponent and the item hurt like a wall.
        console_queue(basic_strings[SLOT_BUMP]);
        audio_play_alert(2);
        int32_t damage = (int32_t)((float)hit_points() / 10);
        hit_points() = util_saturating_add(hit_points(), -(int64_t)damage);
        cmd_cooldown = 0.3f;
        console_queuef("%s%d", basic_strings[SLOT_BUMP_HURTS], damage);
        status_refresh();
        return true;
    }
    player.local_x = x;
    player.local_y = y;
    endgame_approach_item();
    cmd_cooldown = 0.1f;
    player_spend_step();
    return true;
}

bool endgame_cmd_take()
{
    if (!arena_letter(KEY_SLOT_G))
        return false;
    arena_echo(SLOT_TAKE);
    endgame_opponent_wake();                 // even when the take is refused
    if (!endgame_item_present() || endgame_item_distance() >= 1.5f) {
        console_queue(basic_strings[SLOT_OUT_OF_REACH]);
        return true;
    }
    endgame_remove_item();
    int32_t damage = (int32_t)((float)hit_points() * 0.75f);
    hit_points() = util_saturating_add(hit_points(), -(int64_t)damage);
    console_queuef("%s%d", basic_strings[SLOT_ITEM_BURNS], damage);
    status_refresh();
    audio_play_alert(3);
    script_start({script_step_queue(basic_strings[SLOT_ITEM_TAKEN]), script_step_wait(2.0f)});
    return true;
}
