// Below a dungeon entrance: down the ladders to the wanted level, hunting
// there until the wanted monster falls, then back up and out. The level is
// read from the game's grid; the player turns to face each step and blow.
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "dungeon/dungeon.hpp"
#include "engine/gl.hpp"
#include "player.hpp"
#include "support/harness.hpp"

namespace {

// What a run below is for.
struct Errand {
    int level;                               // the level to reach (and the one below it, for a hunt)
    int monster_k;                           // the monster sought there; 0 any
    std::function<bool()> done;              // the errand is done: out
    bool passing;                            // time is the goal: stand and let the monsters come
};

bool monster_beside()
{
    const Cell sides[5] = {{0, 0}, {0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    for (Cell c : sides)
        if (dungeon_cell(player.local_x + c.x, player.local_y + c.y) >= 100)
            return true;
    return false;
}

// The sought monster lives on a level and the one below it: the ladder to the other.
int other_level(int here, int level) { return here == level ? CELL_LADDER_DOWN : CELL_LADDER_UP; }

// Down or up by the ladder spells while they last: a cast and a climb
// instead of a walk past the level's monsters. True when a key was pressed.
bool ladder_by_spell(int ladder)
{
    const int spell = ladder == CELL_LADDER_DOWN ? SPELL_LADDER_DOWN : SPELL_LADDER_UP;
    if (player_spell_count(spell) <= 0 || (spell == SPELL_LADDER_DOWN && player.dungeon_level >= DUNGEON_LEVELS))
        return false;
    const int32_t under = dungeon_cell(player.local_x, player.local_y);
    if (under >= 100)
        return false;                        // a monster shares the cell: step off it first
    if (under == ladder) {
        play_tap(player.dir_y == 0 ? KEY_CODE_LEFT : 'K');
        return true;
    }
    if (player.spell_ready != spell)
        play_ready_spell(spell);
    else
        play_tap('C');
    return true;
}

// Down, the errand, back up and out; true when out with it done.
bool dungeon_run(const Errand &errand, int limit_turns)
{
    const int level = errand.level, monster_k = errand.monster_k;
    const std::function<bool()> &goal = errand.done;
    Cell last = {-1, -1};
    float searched_at = -10;                 // game time when the level was last found without the sought one
    int stalled = 0;                         // turns on the same cell
    for (int turn = 0; turn < limit_turns; turn++) {
        if (!play_settle(2000))
            return false;
        if (!harness_scene_is(dungeon_scene))
            return harness_scene_is(overworld_scene) && goal();
        const int here_level = player.dungeon_level;
        // Out with the kill, or to live: the climb out turns the visit's
        // experience into hit points.
        int next = here_level < level ? here_level + 1 : here_level;
        bool done = goal() || player.stats[STAT_HIT_POINTS] < dungeon_strength_needed(next) || player.food < 40;
        DungeonGoal g{};
        g.spell = KILLING_WORD;
        stalled = last.x == player.local_x && last.y == player.local_y ? stalled + 1 : 0;
        last = {player.local_x, player.local_y};
        g.haste = errand.passing ? 0 : stalled > 6 ? stalled : 1; // kept at bay too long: take a blow to get on
        g.words_kept = monster_k != 0 ? 1 : 1000;
        if (done)
            g.ladder = CELL_LADDER_UP;
        else if (here_level < level)
            g.ladder = CELL_LADDER_DOWN;
        else if (monster_k != 0 && dungeon_monster(monster_k).absent) {
            // The sought monster lives on two levels: look on the other one.
            // A level's monsters follow the game time, so some must pass first.
            if (player.game_time < searched_at + 1.0f && !monster_beside()) {
                play_tap(KEY_CODE_DOWN);
                continue;
            }
            searched_at = player.game_time;
            g.ladder = other_level(here_level, level);
        }
        else
            g.monster = monster_k;
        if (g.ladder != 0 && !monster_beside() && ladder_by_spell(g.ladder))
            continue;
        int key = dungeon_choose_key(g);
        if (key == 0 && g.ladder == 0 && monster_k != 0) {
            // The sought monster is out of reach: look on the other level.
            g.ladder = other_level(here_level, level);
            if (ladder_by_spell(g.ladder))
                continue;
            key = dungeon_choose_key(g);
        }
        if (key == 0)
            key = GLFW_KEY_SPACE;            // nothing in reach: let the level come
        if (key == 'C' && player.spell_ready != KILLING_WORD) {
            play_ready_spell(KILLING_WORD);
            continue;
        }
        if (getenv("TAVELON_PLAYTHROUGH_TRACE"))
            printf("dungeon turn %d L%d at %d,%d facing %d,%d hp %d goal %d ladder %d key %d words %d\n", turn,
                   here_level, player.local_x, player.local_y, player.dir_x, player.dir_y,
                   player.stats[STAT_HIT_POINTS], (int)goal(), g.ladder, key,
                   player.spell_ready > 0 ? player_spell_count(player.spell_ready) : 0);
        play_tap(key);
    }
    return false;
}

}

// Below the third level a blow can take 2L + 5L^2: two of them in hand.
int dungeon_strength_needed(int level) { return level <= 3 ? 7 + 13 * level : 2 * (2 * level + 5 * level * level); }

bool dungeon_hunt(int level, int monster_k, int quest_index, int limit_turns)
{
    return dungeon_run({level, monster_k, [quest_index] { return player.quests[quest_index] < 0; }, false}, limit_turns);
}

bool dungeon_farm(int level, int32_t coins, int limit_turns)
{
    return dungeon_run({level, 0, [coins] { return player.stats[STAT_COINS] >= coins; }, false}, limit_turns);
}

bool dungeon_pass_time(float until, int limit_turns)
{
    return dungeon_run({1, 0, [until] { return player.game_time > until; }, true}, limit_turns);
}
