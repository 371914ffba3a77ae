// The commands every play mode but space offers: Z opens the character
// sheet, Space passes a turn; and the idle pass of the movement commands.
#include "shell/shell.hpp"

#include "audio/audio.hpp"

namespace {

constexpr int SLOT_PASS = 99;
constexpr float PASS_COOLDOWN = 0.3f;
constexpr float IDLE_PASS_SECONDS = 5.0f;

}

bool cmd_stats()
{
    if (input_key_flags[KEY_SLOT_Z] != KEY_PRESSED)
        return false;
    input_key_flags[KEY_SLOT_Z] = KEY_HANDLED;
    sheet_open();
    sheet_is_open = true;
    cmd_idle_time = 0;
    cmd_release_keys();
    return true;
}

// Held down, Space passes again each time the cool-down has run out.
bool cmd_pass()
{
    if (input_key_flags[KEY_SLOT_SPACE] == KEY_RELEASED)
        return false;
    cmd_idle_time = 0;
    audio_play_alert(1);
    cmd_echo(SLOT_PASS);
    cmd_cooldown = PASS_COOLDOWN;
    return true;
}

bool cmd_idle_pass(float dt)
{
    cmd_idle_time += dt;
    if (cmd_idle_time < IDLE_PASS_SECONDS)
        return false;
    cmd_idle_time = 0;
    cmd_echo(SLOT_PASS);
    player_spend_pass();
    return true;
}
