// Long random play: the real game on the demo disks, driven by random keys
// from a seed, checked for what a player would notice over hours: a crash
// (the sanitizer build), a mode that stops taking input, a heap that keeps
// growing, a save that does not load again.
//
// A run is one segment: a fresh directory and start-up, the start's setup,
// then `frames` frames of random keys. Everything random comes from the seed,
// so a segment replays exactly; its start name and seed are printed before it
// runs, so even a hang that the test timeout stops names them.
#pragma once

#include "engine/engine.hpp"

#include <cstdint>
#include <string>
#include <vector>

// Where a segment begins: the menu, with keys typed there first, or a save
// placed for a mode, continued from the menu, then (for a mode the
// overworld's keys do not reach yet) a direct switch to the mode's scene.
struct PlayStart {
    const char *name;
    const char *typed;                       // typed at the menu, a frame per key, '\n' for Enter; null: none
    bool (*place)();                         // sets up `player` for the mode; null: no save, play from the menu
    const Scene *scene;                      // switched to after the continue; null: stay where it lands
};

struct PlayReport {
    int frames = 0;                          // frames played
    int saves = 0;                           // saves made and loaded again
    size_t heap_first = 0, heap_second = 0;  // the heap's high-water mark in each half (scenes in both)
    std::vector<std::string> scenes_without_input; // scenes that never took a key
};

// Plays one segment; failures go through gtest with the seed in the message.
PlayReport random_play(const PlayStart &start, uint32_t seed, int frames);

// The check each save of a segment gets: PLAYER.BIN loads again, or a gtest
// failure names the loader's complaint; the game's own state is kept.
bool random_play_save_loads_again();
