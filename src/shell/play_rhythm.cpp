// The one update rhythm of the play modes. Each mode hands in a PlayMode
// record of its own functions; the order of the steps, and which of them a
// frame reaches, is decided here once for all six.
#include "shell/shell.hpp"

#include "diskdata/diskdata.hpp"

namespace {

constexpr int SLOT_PROMPT = 98;

// Counted once per frame, in this order; a later test runs only when the
// earlier ones passed, so a script advances only once the queue and the
// delay are done.
bool play_takes_input(const PlayMode *mode, float dt)
{
    if (console_queue_pending() > 0 || cmd_action_delay > 0)
        return false;
    if (mode->death_check && mode->death_check())
        return false;
    if (script_update(dt))
        return false;
    return !(mode->input_closed && mode->input_closed());
}

void play_world_turn(const PlayMode *mode)
{
    player_turn_taken = false;
    if (!mode->world_turn) {
        console_print(basic_strings[SLOT_PROMPT]);
        return;
    }
    mode->world_turn();
    if (mode->input_closed && mode->input_closed())
        return;                              // after the victory: no prompt, no last words
    if (player_is_alive())
        console_print(basic_strings[SLOT_PROMPT]);
    else if (mode->on_death)
        mode->on_death();
}

// A mode whose update switched the scene (a script's last step) has lost its
// objects to its exit: only the console is drawn in that frame.
void play_draw(const PlayMode *mode, float dt, bool scene_left)
{
    if (mode->draw && !scene_left)
        mode->draw();
    int style = mode->console_style ? mode->console_style() : PLAY_CONSOLE_STATUS;
    if (style == PLAY_CONSOLE_LINES_ONLY)
        console_draw_lines();
    else
        console_update(dt, style == PLAY_CONSOLE_STATUS);
}

}

void play_rhythm_update(const PlayMode *mode, float dt)
{
    void (*own_update)(float) = scene_current.update;
    if (!mode->delay_test_only && cmd_action_delay > 0) {
        cmd_action_delay -= dt;
        if (cmd_action_delay < 0)
            cmd_action_delay = 0;
    }
    if (play_takes_input(mode, dt)) {
        if (mode->pending && mode->pending())
            return;
        if (!mode->no_sheet && sheet_is_open) {
            sheet_update(dt);
            return;
        }
        if (player_turn_taken)
            play_world_turn(mode);
        // A death check that has just started a resurrection leaves the player
        // alive again; a command taken now would open what no later mode answers.
        bool may_act = (player_is_alive() || mode->dispatch_when_dead) && !player_respawn_pending;
        if (may_act && mode->dispatch && mode->dispatch(dt))
            player_turn_taken = true;
    }
    play_draw(mode, dt, scene_current.update != own_update);
}

bool play_respawn_switch()
{
    if (!player_respawn_pending)
        return false;
    scene_switch(&overworld_scene);
    return true;
}
