// The scenes the frame benchmarks and the memory tour visit, and the saves
// placed for the play modes. A mode joins both with one line in
// bench_scenes once its scene has landed.
#include "bench.hpp"

#include "diskdata/diskdata.hpp"
#include "game.hpp"

#include <cstring>

namespace {

constexpr int SETTLE_FRAMES = 30;            // typing-out and the first script steps are over

// The character as creation leaves it.
void new_character(PlayerRecord *record)
{
    std::memset(record, 0, sizeof *record);
    const int32_t stats[PLAYER_STATS] = {100, 20, 20, 20, 20, 20, 20, 100};
    std::memcpy(record->stats, stats, sizeof stats);
    record->race = 1;
    record->type = 1;
    std::memcpy(record->name, "BENCH", 5);
    record->food = 100.0f;
    record->world_x = 40;
    record->world_y = 40;
    record->experience = 1;
    record->armour_worn = 1;
    record->weapon_ready = 1;
    record->armour_count[0] = 1;
    record->weapon_count[0] = 2;
}

// The first tile of the world of the given class, scanned row by row.
void stand_on(PlayerRecord *record, TerrainClass terrain)
{
    for (int y = 0; y < WORLD_TILES; y++)
        for (int x = 0; x < WORLD_TILES; x++) {
            uint8_t tile = world_terrain[2 * (y / WORLD_QUADRANT_TILES) + x / WORLD_QUADRANT_TILES]
                                        [y % WORLD_QUADRANT_TILES][x % WORLD_QUADRANT_TILES];
            if (tile >> 4 == terrain) {
                record->world_x = x;
                record->world_y = y;
                return;
            }
        }
}

}

// A play mode joins with one line once its scene has landed, e.g.
//   {"town", &town_scene, bench_place_town, bench_heavy_console},
// with a heavy hook of the mode's own where its heaviest state is not the
// full console (the dungeon's step, the cockpit in a fight, the arena's spark).
const BenchScene bench_scenes[] = {
    {"title", &title_scene, nullptr, nullptr},
    {"menu", &menu_scene, nullptr, nullptr},
    {"creation", &creation_scene, nullptr, nullptr},
};
const int bench_scene_count = sizeof bench_scenes / sizeof bench_scenes[0];

// --- Saves for the play modes ----------------------------------------------------------
void bench_place_overworld(PlayerRecord *record)
{
    stand_on(record, TERRAIN_LAND);
}

void bench_place_town(PlayerRecord *record)
{
    stand_on(record, TERRAIN_TOWN);
}

void bench_place_castle(PlayerRecord *record)
{
    stand_on(record, TERRAIN_CASTLE);
}

void bench_place_dungeon(PlayerRecord *record)
{
    stand_on(record, TERRAIN_DUNGEON);
    record->dungeon_level = 1;
    record->local_x = 1;
    record->local_y = 1;
    record->dir_x = 1;
    record->dir_y = 0;
}

void bench_place_space(PlayerRecord *record)
{
    stand_on(record, TERRAIN_LAND);
    record->vehicle = VEHICLE_SHUTTLE;
    record->vehicle_count[VEHICLE_SHUTTLE - 1] = 1;
    record->local_x = 5;
    record->local_y = 5;
    record->shields = 1000;
    record->fuel = 1000;
}

void bench_place_arena(PlayerRecord *record)
{
    stand_on(record, TERRAIN_LAND);
    record->vehicle = VEHICLE_ENDGAME;
    for (int32_t &gem : record->gems)
        gem = 1;
}

// --- Heaviest states ---------------------------------------------------------------------
void bench_heavy_console()
{
    while (console_queue_pending() < CONSOLE_QUEUE_SLOTS)
        console_queue("A WHOLE LINE OF MESSAGE WAITING IN THE QUEUE.");
}

// --- Entering and stepping -------------------------------------------------------------------
void bench_frame(float dt)
{
    window_poll_events();
    game_step(dt);
    window_swap();
}

void bench_scene_enter(const BenchScene &entry)
{
    new_character(&player);
    if (entry.place)
        entry.place(&player);
    save_write();
    save_read();
    script_stop();
    console_clear();
    scene_switch(entry.scene);
    for (int i = 0; i < SETTLE_FRAMES; i++)
        bench_frame(BENCH_DT);
}

bool bench_scene_is_current(const BenchScene &entry)
{
    return scene_current.update == entry.scene->update;
}

void bench_tour(int frames)
{
    for (int s = 0; s < bench_scene_count; s++) {
        const BenchScene &entry = bench_scenes[s];
        bench_scene_enter(entry);
        for (int i = 0; i < frames; i++)
            bench_frame(BENCH_DT);
        if (!entry.heavy)
            continue;
        for (int i = 0; i < frames; i++) {
            entry.heavy();
            bench_frame(BENCH_DT);
        }
    }
}
