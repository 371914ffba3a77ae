// Frames, keys and the milestone lines of the scripted player.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/gl.hpp"
#include "overworld/overworld_internal.hpp"
#include "player.hpp"
#include "shell/console.hpp"
#include "shell/script.hpp"
#include "shell/shell.hpp"
#include "support/harness.hpp"

// Frames stepped through play_step; play_reset leaves it alone, so tests zero it themselves before
// each run.
long play_frames = 0;

namespace {

// Set TAVELON_WATCH_MS to a number of milliseconds to sleep after every frame.
int watch_delay_ms()
{
    // Read once per process: a later change to the variable has no effect, and a missing or
    // non-numeric value gives 0, meaning no sleep.
    static const int ms = [] {
        const char *value = std::getenv("TAVELON_WATCH_MS");
        return value ? std::atoi(value) : 0;
    }();
    return ms;
}

}

void play_reset()
{
    harness_reset_play_state();
    std::memset(world_objects, 0, sizeof world_objects);
    player = PlayerRecord{};
    keep_coins = 0;
    stage_space_reset();
}

void play_step(int frames)
{
    for (int i = 0; i < frames; i++) {
        harness_step(PLAY_DT);
        play_frames++;
        // Also read once; with it set, each frame prints its number, the hit points and the
        // console's last line.
        static const bool frame_trace = std::getenv("TAVELON_FRAME_TRACE") != nullptr;
        if (frame_trace)
            std::printf("frame %ld hp %d | %s\n", play_frames, player.stats[STAT_HIT_POINTS],
                        console_lines[CONSOLE_LINES - 1].chars);
        if (watch_delay_ms() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(watch_delay_ms()));
    }
}

void play_tap(int key)
{
    // Press and release each get their own frame, so the game sees the key held for exactly one
    // update.
    harness_key(key, GLFW_PRESS);
    play_step();
    harness_key(key, GLFW_RELEASE);
    play_step();
}

void play_type(const char *text)
{
    harness_type(text);
    play_step();
}

bool play_at_rest()
{
    return console_queue_pending() == 0 && script_steps.empty() && cmd_action_delay <= 0 && cmd_cooldown <= 0
        && !player_turn_taken && !player_respawn_pending;
}

bool play_settle(int limit)
{
    // A change of scene counts as settled at once, since the old scene's queues no longer matter.
    const auto start = scene_current.update;
    for (int i = 0; i < limit; i++) {
        if (scene_current.update != start)
            return true;
        // Rest must hold both before and after one step, so a one-frame lull between queued
        // actions is not taken for the end; after limit frames without that, false.
        bool was = play_at_rest();
        play_step();
        if (was && play_at_rest())
            return true;
    }
    return false;
}

bool play_wait_scene(const Scene &scene, int limit)
{
    for (int i = 0; i < limit && !harness_scene_is(scene); i++)
        play_step();
    // Checked again after the loop so a scene reached on the last allowed step still counts.
    return harness_scene_is(scene);
}

void play_milestone(const std::string &name)
{
    std::printf("[playthrough] frame %7ld  %-26s hp %d food %.1f exp %d coins %d time %.1f at (%d, %d) "
                "quests %d %d %d %d %d %d %d %d items %d %d %d %d ships %d\n",
                play_frames, name.c_str(), player.stats[STAT_HIT_POINTS], player.food, player.experience,
                player.stats[STAT_COINS], player.game_time, player.world_x, player.world_y, player.quests[0],
                player.quests[1], player.quests[2], player.quests[3], player.quests[4], player.quests[5],
                player.quests[6], player.quests[7], player.gems[0], player.gems[1], player.gems[2],
                player.gems[3], player.ships_destroyed);
    // Flushed so each milestone is out before any later crash or output.
    std::fflush(stdout);
}
