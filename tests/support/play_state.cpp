// The per-run play state a fresh program starts with: the command rhythm's
// modes and timers and the overworld's own, none of which the save holds.
#include <cstring>

#include "overworld/overworld_internal.hpp"
#include "support/harness.hpp"

void harness_reset_play_state()
{
    cmd_mode = CMD_MODE_PROMPT;
    cmd_cooldown = cmd_idle_time = cmd_action_delay = 0;
    player_turn_taken = player_respawn_pending = sheet_is_open = false;
    cmd_release_keys();
    overworld_encounter = {-1, 0, 0};
    overworld_monster_shown = false;
    overworld_last_landmark = -1;
    overworld_countdown = OVERWORLD_COUNTDOWN_IDLE;
    std::memset(overworld_countdown_text, 0, sizeof overworld_countdown_text);
    random_script(nullptr, 0);
}
