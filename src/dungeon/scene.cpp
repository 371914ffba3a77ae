// The dungeon scene: the play rhythm with the monsters and a fresh picture as
// the world's turn, and the dispatcher that gives the keys their dungeon
// meaning.
#include "dungeon/rules.hpp"

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "overworld/overworld.hpp"

namespace {

// basic_strings index of the prompt that dungeon_echo puts before each command word.
constexpr int SLOT_PROMPT = 98;

void world_turn()
{
    // Monsters act first so the picture rendered next shows where they ended.
    dungeon_monsters_turn();
    dungeon_view_render();
}

void on_death() { overworld_check_death(); }

// Only a result of 1, a command that took a turn, counts as one.
bool dispatch(float dt) { return dungeon_dispatch(dt) == 1; }

void draw() { dungeon_view_draw(camera_get_view_projection(&window_camera)); }

PlayMode dungeon_mode()
{
    // Hooks handed to play_rhythm_update, which decides when each one runs.
    PlayMode mode;
    mode.pending = play_respawn_switch;
    mode.world_turn = world_turn;
    mode.on_death = on_death;
    mode.dispatch = dispatch;
    mode.draw = draw;
    return mode;
}

const PlayMode DUNGEON_MODE = dungeon_mode();

// The commands in the order they are tried; the first that takes a turn ends the search.
int (*const PROMPT_COMMANDS[])() = {
    dungeon_cmd_key_b, dungeon_cmd_key_d, dungeon_cmd_key_e, dungeon_cmd_key_f, dungeon_cmd_key_g,
    dungeon_cmd_inspect, dungeon_cmd_climb, dungeon_cmd_open_coffin, dungeon_cmd_key_q,
    [] { return (int)ready_dispatch(); }, [] { return (int)cmd_pass(); }, [] { return (int)cmd_stats(); },
    dungeon_cmd_open_chest, dungeon_cmd_key_x, dungeon_cmd_attack, dungeon_cmd_cast, dungeon_cmd_turn,
    dungeon_cmd_forward,
};

}

void dungeon_echo(int word_slot)
{
    // Rewrites the last console line rather than adding one, turning the bare prompt into prompt
    // plus the command's word.
    console_replace_lastf("%s%s", basic_strings[SLOT_PROMPT], basic_strings[word_slot]);
}

bool dungeon_take_key(int slot)
{
    // Checks and marks in one step, so the first command in PROMPT_COMMANDS to claim a key
    // consumes it and later ones see it handled.
    if (input_key_flags[slot] != KEY_PRESSED)
        return false;
    input_key_flags[slot] = KEY_HANDLED;
    return true;
}

void dungeon_find_gold()
{
    int lv = player.dungeon_level;
    // Level 3 with r = 0.5 gives int(0.5 * 9 * 9 + 9) = 49 coins.
    int gold = (int)(random_float() * (double)(lv * lv) * 9 + 9);
    player.stats[STAT_COINS] = util_saturating_add(player.stats[STAT_COINS], gold);
    console_queuef("%s%d%s", basic_strings[DUNGEON_SLOT_GOLD], gold, basic_strings[DUNGEON_SLOT_GOLD_END]);
    status_refresh();
}

int32_t &dungeon_cell_in_front()
{
    // Raw value, marker included; past the grid edge it is the scratch wall from dungeon_cell.
    return dungeon_cell(player.local_x + player.dir_x, player.local_y + player.dir_y);
}

int32_t &dungeon_cell_under() { return dungeon_cell(player.local_x, player.local_y); }

void dungeon_enter()
{
    // Order matters: the level is clamped before generation reads it for seeds and the monster
    // band, and the first render comes only after the player's cell and facing are set.
    camera_set_position(&window_camera, 0, 0, 10);
    // The level indexes the monster slots; a value from elsewhere stays in range.
    if (player.dungeon_level < 1)
        player.dungeon_level = 1;
    if (player.dungeon_level > DUNGEON_LEVELS)
        player.dungeon_level = DUNGEON_LEVELS;
    dungeon_generate_level();
    dungeon_view_init();
    // The start cell, where level 1 puts its up ladder and keeps (1,2) open beside it.
    player.local_x = player.local_y = 1;
    player.dir_x = 0;
    player.dir_y = 1;
    dungeon_commands_enter();
    dungeon_view_render();
}

void dungeon_update(float dt)
{
    play_rhythm_update(&DUNGEON_MODE, dt);
}

void dungeon_exit()
{
    // Releases the view's texture and mesh, then the command state, any open sheet and any running
    // script.
    dungeon_view_destroy();
    dungeon_commands_exit();
    sheet_dismiss();
    script_stop();
}

int dungeon_dispatch(float dt)
{
    // A frame still in cooldown reads no keys and returns 0.
    if (cmd_cooldown_tick(dt))
        return 0;
    int result = 0;
    if (cmd_mode == CMD_MODE_READY) {
        result = ready_dispatch() ? 1 : 0;
    } else if (cmd_mode == CMD_MODE_PROMPT) {
        // Tried in table order; the first 1 stops the search, so earlier commands win a shared
        // key.
        for (int (*command)() : PROMPT_COMMANDS)
            if ((result = command()) == 1)
                break;
        // With no turn taken, the idle pass gets the frame and its result is returned.
        if (result != 1)
            result = dungeon_idle_pass(dt);
    }
    // Any taken turn restarts the idle timer.
    if (result == 1)
        cmd_idle_time = 0;
    return result;
}

const Scene dungeon_scene = {dungeon_enter, dungeon_update, dungeon_exit};
