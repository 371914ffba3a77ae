// The town's dispatcher and its reply-only commands: C, G, inform and Q.
#include "settlements/town.hpp"

#include "diskdata/diskdata.hpp"
#include "overworld/overworld.hpp"

namespace {

constexpr int SLOT_PROMPT = 98;
constexpr int SLOT_C_WORD = 359;             // then 360, 361
constexpr int SLOT_G_WORD = 383;
constexpr int SLOT_INFORM_WORD = 384;        // then 385, 386 with the name, 387
constexpr int SLOT_Q_WORD = 389;             // then 390

bool town_prompt_commands(float dt)
{
    return cmd_stats() || cmd_pass() || ready_dispatch() || town_cmd_c() || town_cmd_g()
        || town_cmd_inform() || town_cmd_q() || shop_dispatch() || town_cmd_drop()
        || settlement_cmd_attack() || town_cmd_steal() || settlement_cmd_move(dt);
}

}

bool town_key_newly_pressed(int key_slot)
{
    if (input_key_flags[key_slot] != KEY_PRESSED)
        return false;
    input_key_flags[key_slot] = KEY_HANDLED;
    return true;
}

bool town_dispatch(float dt)
{
    if (cmd_cooldown_tick(dt))
        return false;
    switch (cmd_mode) {
    case CMD_MODE_PROMPT: return town_prompt_commands(dt);
    case CMD_MODE_READY: return ready_dispatch();
    case CMD_MODE_DIALOG: return shop_dispatch();
    case CMD_MODE_DROP: return town_cmd_drop();
    case CMD_MODE_ATTACK_DIRECTION: return settlement_cmd_attack();
    default: return false;
    }
}

// A dialogue opened in the frame of a step that left the town, or before a
// world's turn that killed the player, would otherwise own the keys on the
// overworld, which never answers them.
void town_end_dialogues()
{
    if (cmd_mode == CMD_MODE_DIALOG || cmd_mode == CMD_MODE_DROP
        || cmd_mode == CMD_MODE_ATTACK_DIRECTION)
        cmd_end_dialog();
    shop_step = SHOP_STEP_COUNTER;
    shop_spell_prefix = false;
    town_drop_step = DROP_STEP_CHOOSE;
}

const char *town_name()
{
    int continent = 2 * (player.world_y / WORLD_QUADRANT_TILES) + player.world_x / WORLD_QUADRANT_TILES;
    int place = world_terrain_here() & 0x0F;
    return name_list_item(NAME_LIST_PLACES, 20 * continent + place + 13);
}

bool town_cmd_c()
{
    if (!town_key_newly_pressed(KEY_SLOT_C))
        return false;
    cmd_idle_time = 0;
    console_replace_lastf("%.15s%.15s", basic_strings[SLOT_PROMPT], basic_strings[SLOT_C_WORD]);
    console_queue(basic_strings[SLOT_C_WORD + 1]);
    console_queue(basic_strings[SLOT_C_WORD + 2]);
    return true;
}

bool town_cmd_g()
{
    if (!town_key_newly_pressed(KEY_SLOT_G))
        return false;
    cmd_idle_time = 0;
    cmd_echo(SLOT_G_WORD);
    return true;
}

bool town_cmd_inform()
{
    if (!town_key_newly_pressed(KEY_SLOT_I))
        return false;
    cmd_idle_time = 0;
    cmd_echo(SLOT_INFORM_WORD);
    console_queue(basic_strings[SLOT_INFORM_WORD + 1]);
    console_queuef("%.15s%.15s", basic_strings[SLOT_INFORM_WORD + 2], town_name());
    console_queue(basic_strings[SLOT_INFORM_WORD + 3]);
    return true;
}

// Leaves the idle timer running.
bool town_cmd_q()
{
    if (!town_key_newly_pressed(KEY_SLOT_Q))
        return false;
    cmd_echo(SLOT_Q_WORD);
    console_queue(basic_strings[SLOT_Q_WORD + 1]);
    return true;
}
