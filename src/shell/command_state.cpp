// The dialog mode, the command timers and the turn flags the play rhythm
// runs on, and the small helpers every command uses.
#include "shell/shell.hpp"

#include "diskdata/diskdata.hpp"

int cmd_mode = CMD_MODE_PROMPT;
float cmd_cooldown;
float cmd_idle_time;
float cmd_action_delay;
bool player_turn_taken;
bool player_respawn_pending;
int player_respawn_x;
int player_respawn_y;
bool sheet_is_open;

namespace {

constexpr int SLOT_PROMPT = 98;

}

void cmd_release_keys()
{
    for (int &flag : input_key_flags)
        flag = KEY_RELEASED;
}

// The dialogues answer from input_last_key and leave the flags alone: the
// key that gave the last answer, still held, would start its own command too.
void cmd_end_dialog()
{
    cmd_mode = CMD_MODE_PROMPT;
    cmd_release_keys();
}

void cmd_echo(int word_slot)
{
    console_replace_lastf("%.14s%.15s", basic_strings[SLOT_PROMPT], basic_strings[word_slot]);
}

bool cmd_cooldown_tick(float dt)
{
    if (cmd_cooldown <= 0)
        return false;
    cmd_cooldown -= dt;
    if (cmd_cooldown < 0)
        cmd_cooldown = 0;
    return true;
}
