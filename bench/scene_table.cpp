// The scenes the frame benchmarks and the memory tour visit, the saves placed
// for the play modes and the hooks that put a mode in its steady and its
// heaviest state. A save is placed as the way into the mode leaves the
// record (the enter command on the map, the shuttle's launch, boarding the
// endgame craft); each mode's enter sets its own local values.
#include "bench.hpp"

#include "diskdata/diskdata.hpp"
#include "dungeon/dungeon.hpp"
#include "endgame/endgame.hpp"
#include "engine/gl.hpp"
#include "game.hpp"
#include "overworld/overworld.hpp"
#include "shell/script.hpp"
#include "space/space.hpp"

#include <cstring>

namespace {

constexpr int SETTLE_FRAMES = 30;            // typing-out and the first script steps are over
constexpr int READY_FRAMES = 600;            // at most, for a ready hook to reach its state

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
        for (int x = 0; x < WORLD_TILES; x++)
            if (world_terrain_at(x, y) >> 4 == terrain) {
                record->world_x = x;
                record->world_y = y;
                return;
            }
}

// The run-time command state as a fresh run has it when a mode is entered
// from the map: the prompt owns the keys, no turn, delay or group pending.
void reset_run_state()
{
    script_stop();
    console_clear();
    sheet_close();
    sheet_is_open = false;
    cmd_mode = CMD_MODE_PROMPT;
    cmd_cooldown = cmd_idle_time = cmd_action_delay = 0;
    player_turn_taken = player_respawn_pending = false;
    cmd_release_keys();
    input_last_key = 0;
    overworld_encounter = Encounter{-1, 0, 0};
    overworld_monster_shown = false;
}

// The key the hooks hold down through the real callback; 0 when none.
int held_key = 0;

// The held key is still waiting for a command to take it.
bool key_waiting()
{
    int slot = input_key_slot(held_key);
    return slot >= 0 && input_key_flags[slot] == KEY_PRESSED;
}

void release_held()
{
    if (held_key)
        input_key_callback(window_handle, held_key, 0, GLFW_RELEASE, 0);
    held_key = 0;
}

// Lets go of the key held before and presses `key`, held until the next press.
void press(int key)
{
    release_held();
    input_key_callback(window_handle, key, 0, GLFW_PRESS, 0);
    held_key = key;
}

bool console_idle()
{
    return console_queue_pending() == 0 && script_steps.empty();
}

// --- Steady and heaviest states of the modes -----------------------------------------------
// The dungeon: the level's monsters taken away, so that no line waits in the
// queue and no monster ends the run, and the food kept up; then a turn on
// the spot every frame, left and right in turn, with no cool-down, so that
// each measured frame is the one after a step: the world's turn with the
// view drawn anew and uploaded.
void heavy_dungeon_step()
{
    for (int k = 1; k <= DUNGEON_BAND; k++) {
        DungeonMonster &m = dungeon_monster(k);
        if (m.absent)
            continue;
        dungeon_cell(m.x, m.y) %= 100;
        m.absent = 1;
    }
    console_clear_queue();                   // a chest or coffin in sight is named anew each step
    cmd_cooldown = 0;
    player.food = 100;
    static bool left = false;
    left = !left;
    press(left ? KEY_CODE_LEFT : KEY_CODE_RIGHT);
}

// The cockpit: the view turned on with V once the arrival's lines are shown.
void ready_cockpit()
{
    for (int i = 0; i < READY_FRAMES && !cockpit_active; i++) {
        if (console_idle() && cmd_mode == CMD_MODE_PROMPT && !key_waiting())
            press('V');
        bench_frame(BENCH_DT);
    }
    release_held();
    for (int i = 0; i < READY_FRAMES && !console_idle(); i++)
        bench_frame(BENCH_DT);
}

// The cockpit at its busiest: lasers fired, and once their shot is over a
// hyperjump, whose ramp, hold and slow-down stream the stars at up to
// warp 9 and end in the next sector; then the lasers again. Shields and
// fuel are kept full so the ship flies on.
void heavy_cockpit()
{
    player.fuel = 1000;
    player.shields = 1000;
    if (!cockpit_active || cmd_mode != CMD_MODE_COCKPIT || cockpit_own_shot_timer > 0 ||
        !console_idle() || key_waiting())
        return;
    static bool fire = false;
    fire = !fire;
    press(fire ? 'F' : 'H');
}

// The arena: a spark is drawn and erased again all the time.
void heavy_arena_spark()
{
    endgame_spark_start();
}

}

const BenchScene bench_scenes[] = {
    {"title", &title_scene, nullptr, nullptr, nullptr},
    {"menu", &menu_scene, nullptr, nullptr, nullptr},
    {"creation", &creation_scene, nullptr, nullptr, nullptr},
    // The menu's continue with a new character: on foot on creation's start tile.
    {"overworld", &overworld_scene, nullptr, nullptr, bench_heavy_console},
    {"town", &town_scene, bench_place_town, nullptr, bench_heavy_console},
    {"castle", &castle_scene, bench_place_castle, nullptr, bench_heavy_console},
    {"dungeon", &dungeon_scene, bench_place_dungeon, nullptr, heavy_dungeon_step},
    {"space", &space_scene, bench_place_space, nullptr, bench_heavy_console},
    {"cockpit", &space_scene, bench_place_space, ready_cockpit, heavy_cockpit},
    {"arena", &endgame_scene, bench_place_arena, nullptr, heavy_arena_spark},
};
const int bench_scene_count = sizeof bench_scenes / sizeof bench_scenes[0];

// --- Saves for the play modes ----------------------------------------------------------
// The enter command leaves the player on the place's tile; the town and the
// castle put him on their own start cells.
void bench_place_town(PlayerRecord *record)
{
    stand_on(record, TERRAIN_TOWN);
}

void bench_place_castle(PlayerRecord *record)
{
    stand_on(record, TERRAIN_CASTLE);
}

// The enter command sets the first level; the dungeon starts on (1, 1) facing south.
void bench_place_dungeon(PlayerRecord *record)
{
    stand_on(record, TERRAIN_DUNGEON);
    record->dungeon_level = 1;
}

// The launch leaves the player in the shuttle on the tile it stood on (here
// creation's start tile); space sets sector, ship, shields and fuel itself.
// The suit lets the ship dock.
void bench_place_space(PlayerRecord *record)
{
    record->vehicle = VEHICLE_SHUTTLE;
    record->armour_worn = 4;
    record->armour_count[3] = 1;
}

// Boarding the endgame craft takes the bearer of all four quest items, on
// the tile where the craft stood (here creation's start tile).
void bench_place_arena(PlayerRecord *record)
{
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
    release_held();
    new_character(&player);
    if (entry.place)
        entry.place(&player);
    save_write();
    save_read();
    reset_run_state();
    scene_switch(entry.scene);
    for (int i = 0; i < SETTLE_FRAMES; i++)
        bench_frame(BENCH_DT);
    if (entry.ready)
        entry.ready();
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
    release_held();
}
