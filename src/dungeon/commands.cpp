// The dungeon's own commands but attack and cast: turning, the step forward
// with its traps, inspecting, climbing, coffins, chests, the commands that
// only answer, and the pass after five idle seconds.
#include "dungeon/rules.hpp"

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"

// Zeroed on entering the scene and grown by each kill's experience.
int32_t dungeon_visit_experience = 0;

namespace {

// Word and message slots in basic_strings used by the commands below.
constexpr int SLOT_PASS = 99;
constexpr int SLOT_FORWARD = 859;
constexpr int SLOT_BLOCKED = 860;
constexpr int SLOT_GRAPNEL = 862;
constexpr int SLOT_GRAPNEL_LOST = 863;
constexpr int SLOT_FALL = 864;
constexpr int SLOT_TURN_AROUND = 865;
constexpr int SLOT_TURN_LEFT = 866;
constexpr int SLOT_TURN_RIGHT = 867;
constexpr int SLOT_INSPECT = 923;
constexpr int SLOT_CLIMB = 925;
constexpr int SLOT_NOTHING_TO_CLIMB = 926;
constexpr int SLOT_FACE_LADDER = 927;
constexpr int SLOT_UP_TO = 928;
constexpr int SLOT_OUT = 929;
constexpr int SLOT_OUT_END = 930;
constexpr int SLOT_DOWN_TO = 934;
constexpr int SLOT_COFFIN = 940;
constexpr int SLOT_NO_COFFIN = 941;
constexpr int SLOT_CLIMBS_OUT = 942;
constexpr int SLOT_CHEST = 973;
constexpr int SLOT_NO_CHEST = 974;
constexpr int SLOT_NEEDLE = 975;
constexpr int WEAPON_GRAPNEL = 4;            // saves the player from a trap
constexpr int TYPE_NO_NEEDLES = 4;           // the one player type chests never harm
constexpr float STEP_COOLDOWN = 0.1f;
constexpr float LEVEL_CHANGE_WAIT = 1.0f;
constexpr float IDLE_PASS_SECONDS = 5.0f;

int level() { return player.dungeon_level; }

// Takes the key, echoes the word and reports a taken turn. Inspect, climb, coffin and chest also
// start with it.
int echo_only(int key, int word)
{
    if (!dungeon_take_key(key))
        return 0;
    dungeon_echo(word);
    return 1;
}

// The new level is generated at once, but the old picture stays up through
// the wait: the monsters' turn and the first render come after it.
void go_down()
{
    // The message shows the level being entered. The counter is raised before generation, since
    // the new level is made for player.dungeon_level.
    console_queuef("%s%d", basic_strings[SLOT_DOWN_TO], level() + 1);
    player.dungeon_level = level() + 1;
    dungeon_generate_level();
    script_wait(LEVEL_CHANGE_WAIT);
}

void spring_trap()
{
    // A grapnel is spent instead of falling, and the player stays on the trap cell.
    if (player_weapon_count(WEAPON_GRAPNEL) > 0) {
        player_weapon_count(WEAPON_GRAPNEL)--;
        console_queue(basic_strings[SLOT_GRAPNEL]);
        console_queue(basic_strings[SLOT_GRAPNEL_LOST]);
        audio_play_alert(2);
        script_wait(LEVEL_CHANGE_WAIT);
        return;
    }
    console_queue(basic_strings[SLOT_FALL]);
    audio_play_alert(2);
    int lv = level();
    // Fall damage is lv + r * 10 * lv; on level 3 with r 0.5 it is 18.
    player.stats[STAT_HIT_POINTS] -= (int)(random_float() * (double)lv * 10 + lv);
    go_down();
}

void climb_out()
{
    // Doubles the tally: 40 earned in the visit shows as 80, and 80 is added to hit points.
    dungeon_visit_experience = util_saturating_add(dungeon_visit_experience, dungeon_visit_experience);
    console_queuef("%s%d%s", basic_strings[SLOT_OUT], dungeon_visit_experience, basic_strings[SLOT_OUT_END]);
    console_queue("");
    player.stats[STAT_HIT_POINTS] = util_saturating_add(player.stats[STAT_HIT_POINTS], dungeon_visit_experience);
    status_refresh();
    // The scene switches to the overworld only after the wait.
    script_wait_then_switch(LEVEL_CHANGE_WAIT, &overworld_scene);
}

}

void dungeon_commands_enter() { dungeon_visit_experience = 0; }

void dungeon_commands_exit() {}

// Each of these passes its own word slot straight to echo_only.
int dungeon_cmd_key_b() { return echo_only(KEY_SLOT_B, 877); }
int dungeon_cmd_key_d() { return echo_only(KEY_SLOT_D, 918); }
int dungeon_cmd_key_e() { return echo_only(KEY_SLOT_E, 919); }
int dungeon_cmd_key_f() { return echo_only(KEY_SLOT_F, 920); }
int dungeon_cmd_key_g() { return echo_only(KEY_SLOT_G, 921); }
int dungeon_cmd_key_x() { return echo_only(KEY_SLOT_X, 978); }

int dungeon_cmd_key_q()
{
    // Q echoes its word, then adds two more lines.
    if (!echo_only(KEY_SLOT_Q, 944))
        return 0;
    console_queue(basic_strings[945]);
    console_queue(basic_strings[946]);
    return 1;
}

int dungeon_cmd_turn()
{
    // The old facing is kept because both new parts are built from it. Facing (0, 1), left gives
    // (1, 0), right gives (-1, 0) and around gives (0, -1).
    int dx = player.dir_x, dy = player.dir_y;
    if (dungeon_take_key(KEY_SLOT_LEFT)) {
        dungeon_echo(SLOT_TURN_LEFT);
        player.dir_x = dy;
        player.dir_y = -dx;
    } else if (dungeon_take_key(KEY_SLOT_RIGHT)) {
        dungeon_echo(SLOT_TURN_RIGHT);
        player.dir_x = -dy;
        player.dir_y = dx;
    } else if (dungeon_take_key(KEY_SLOT_DOWN)) {
        dungeon_echo(SLOT_TURN_AROUND);
        player.dir_x = -dx;
        player.dir_y = -dy;
    } else {
        return 0;
    }
    // A turn costs a dungeon step just like a move.
    cmd_cooldown = STEP_COOLDOWN;
    player_spend_dungeon_step();
    return 1;
}

int dungeon_cmd_forward()
{
    if (!dungeon_take_key(KEY_SLOT_UP))
        return 0;
    dungeon_echo(SLOT_FORWARD);
    int x = player.local_x + player.dir_x, y = player.local_y + player.dir_y;
    // A blocked step echoes and prints the refusal but returns 0, so no step is spent.
    if (dungeon_is_blocked(x, y)) {
        console_print(basic_strings[SLOT_BLOCKED]);
        audio_play_alert(1);
        return 0;
    }
    // The position changes before the trap test, because dungeon_cell_under reads the player's
    // current cell.
    player.local_x = x;
    player.local_y = y;
    cmd_cooldown = STEP_COOLDOWN;
    // dungeon_is_blocked refuses any raw value above 9, so the cell just entered holds no monster
    // and the raw compare is enough.
    if (dungeon_cell_under() == CELL_TRAP)
        spring_trap();
    // The step is spent after any trap, even after a fall to the next level.
    player_spend_dungeon_step();
    return 1;
}

int dungeon_cmd_inspect()
{
    if (!echo_only(KEY_SLOT_I, SLOT_INSPECT))
        return 0;
    // A reference, so the change is written into the grid. The raw compare leaves a cell with a
    // monster on it as it is.
    int32_t &ahead = dungeon_cell_in_front();
    if (ahead == CELL_TRAP)
        ahead = CELL_HOLE;
    else if (ahead == CELL_SECRET_DOOR)
        ahead = CELL_DOOR;
    return 1;
}

int dungeon_cmd_climb()
{
    if (!echo_only(KEY_SLOT_K, SLOT_CLIMB))
        return 0;
    // A monster made with the level can share the player's cell; its marker
    // stays, but a ladder a spell made under both must still be climbable.
    int32_t c = dungeon_cell_under() % 100;
    bool ladder = c == CELL_LADDER_DOWN || c == CELL_LADDER_UP;
    if (!ladder && c != CELL_HOLE) {
        console_queue(basic_strings[SLOT_NOTHING_TO_CLIMB]);
        audio_play_alert(1);
    } else if (ladder && player.dir_y == 0) {
        console_queue(basic_strings[SLOT_FACE_LADDER]);
        audio_play_alert(1);
    } else if (c == CELL_LADDER_UP) {
        console_queuef("%s%d", basic_strings[SLOT_UP_TO], level() - 1);
        player.dungeon_level = level() - 1;
        // Climbing up from level 1 reaches 0, which leaves the dungeon instead of generating a
        // level.
        if (level() == 0) {
            climb_out();
        } else {
            dungeon_generate_level();
            script_wait(LEVEL_CHANGE_WAIT);
        }
    } else {
        // Both a ladder down and a hole lead one level deeper.
        go_down();
    }
    return 1;
}

int dungeon_cmd_open_coffin()
{
    if (!echo_only(KEY_SLOT_O, SLOT_COFFIN))
        return 0;
    if (dungeon_cell_under() != CELL_COFFIN) {
        console_queue(basic_strings[SLOT_NO_COFFIN]);
        return 1;
    }
    int32_t &ahead = dungeon_cell_in_front();
    // Any cell ahead that is not bare floor forces gold, because a monster from the coffin needs
    // that cell. Otherwise gold comes from either of two draws.
    bool gold = random_float() < 0.4f || !dungeon_cell_bare(ahead) || random_float() > 0.8f;
    if (gold) {
        dungeon_cell_under() = CELL_FLOOR;
        dungeon_find_gold();
        return 1;
    }
    for (int pick = 0; pick < 6; pick++) {
        // For draws below 1 this gives k from 1 to 5. Only a free slot is reused; six picks of
        // present monsters give nothing, and the turn is still taken.
        int k = (int)(random_float() * 5 + 1);
        DungeonMonster &m = dungeon_monster(k);
        if (!m.absent)
            continue;
        console_queue(basic_strings[SLOT_CLIMBS_OUT]);
        script_wait(0.6f);
        int lv = level();
        m.absent = 0;
        m.x = player.local_x + player.dir_x;
        m.y = player.local_y + player.dir_y;
        // With k 2 and level 3, hit points are 36 * r + 15, from 15 up to 50.
        m.hit_points = (int)((double)(2 * k * lv * lv) * random_float() + 15);
        // The cell ahead is known to be bare floor here, so writing 100 * k leaves floor as the
        // base code under the new marker.
        ahead = 100 * k;
        break;                               // the coffin stays and can be opened again
    }
    return 1;
}

int dungeon_cmd_open_chest()
{
    if (!echo_only(KEY_SLOT_U, SLOT_CHEST))
        return 0;
    if (dungeon_cell_under() != CELL_CHEST) {
        console_queue(basic_strings[SLOT_NO_CHEST]);
        return 1;
    }
    // The needle chance is 0.5 - stats[2] / 100: 0.2 at stats[2] 30 and never from 50 up. Type 4
    // is spared.
    if (player.type != TYPE_NO_NEEDLES && random_float() < 0.5 - player.stats[2] / 100.0) {
        console_queue(basic_strings[SLOT_NEEDLE]);
        // A needle costs as many hit points as the level number and leaves the chest shut.
        player.stats[STAT_HIT_POINTS] -= level();
        status_refresh();
        audio_play_alert(2);
        return 1;
    }
    // The chest turns to floor only when its gold is taken.
    dungeon_cell_under() = CELL_FLOOR;
    dungeon_find_gold();
    return 1;
}

int dungeon_idle_pass(float dt)
{
    cmd_idle_time += dt;
    if (cmd_idle_time < IDLE_PASS_SECONDS)
        return 0;
    // The timer restarts from 0, dropping any excess over the 5 seconds.
    cmd_idle_time = 0;
    dungeon_echo(SLOT_PASS);
    player_spend_pass();
    return 1;
}
