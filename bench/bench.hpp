// Shared by the benchmark program's files. Every run works in a fresh
// temporary directory that holds the generated font, sound bank and demo
// disks, starts the real game once (window, import, console) and keeps it up
// for all benchmarks; the frame benchmarks and the memory tour enter each
// scene of bench_scenes directly, with a save placed for it.
#pragma once

#include "engine/engine.hpp"
#include "shell/shell.hpp"

// --- Working directory and the game ------------------------------------------------
bool bench_enter_data_dir();                 // temp dir with the data files; chdir there
void bench_leave_data_dir();                 // chdir back and remove it
bool bench_game_up();                        // starts the game on first use, no sound device; true while up
void bench_game_stop();                      // game_shutdown when it was started
void bench_quiet_begin();                    // standard output to /dev/null (the import's trace)
void bench_quiet_end();                      // standard output back
void bench_import_reset();                   // imported tables and textures as a fresh process has them
double bench_thread_seconds();               // CPU time of the calling thread
double bench_wall_seconds();                 // a monotonic clock

constexpr float BENCH_DT = 1.0f / 60.0f;     // the fixed frame time of every stepped frame

// --- Scenes ------------------------------------------------------------------------------
// One line per scene. `place` edits the character the save is written from
// (null: the new character as creation leaves it); `ready` runs frames after
// the entry until the steady state is reached (the cockpit's view turned
// on); `heavy` runs before every measured frame of the heaviest state and
// may be null when the scene has no heavier state than its steady one.
struct BenchScene {
    const char *name;                        // benchmark name: frame/<name>/steady, frame/<name>/heavy
    const Scene *scene;
    void (*place)(PlayerRecord *record);     // the save for the scene; null: the new character
    void (*ready)();                         // from the entry to the steady state; null: as entered
    void (*heavy)();                         // puts the scene in its heaviest state; null: none
};
extern const BenchScene bench_scenes[];
extern const int bench_scene_count;

// Saves for the play modes' lines, and the heaviest state they share.
void bench_place_town(PlayerRecord *record);      // on the first town tile
void bench_place_castle(PlayerRecord *record);    // on the first castle tile
void bench_place_dungeon(PlayerRecord *record);   // on the first dungeon tile, level 1
void bench_place_space(PlayerRecord *record);     // in the shuttle on the start tile, wearing the suit
void bench_place_arena(PlayerRecord *record);     // in the endgame craft with all four quest items
void bench_heavy_console();                  // the console's queue full of whole lines

void bench_scene_enter(const BenchScene &entry); // save written and read back, run state reset, scene_switch, settle, ready
bool bench_scene_is_current(const BenchScene &entry); // the scene has not left on its own
void bench_frame(float dt);                  // one frame as the game runs it, swap included
void bench_tour(int frames);                 // every scene, steady then heavy, for `frames` frames each

// --- Modes run in a process of their own ----------------------------------------------------
int bench_import_once();                     // one import on a fresh window, for callgrind
int bench_startup_probe(int report_fd);      // start-up to the title's first frame; its times to report_fd
