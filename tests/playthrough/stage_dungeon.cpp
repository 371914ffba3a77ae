// Below a dungeon entrance: down the ladders to the wanted level, hunting
// there until the wanted monster falls, then back up and out. The level is
// read from the game's grid; the player turns to face each step and blow.
#include <cstdio>
#include <cstdlib>

#include "dungeon/dungeon.hpp"
#include "engine/gl.hpp"
#include "player.hpp"
#include "support/harness.hpp"

namespace {

Cell here() { return {player.local_x, player.local_y}; }

int raw(Cell c) { return dungeon_cell(c.x, c.y); }

// Floor, doors, objects, ladders and holes; never a trap, wall, field or monster.
bool walkable(Cell c)
{
    int v = raw(c);
    return v == CELL_FLOOR || (v >= CELL_SECRET_DOOR && v <= CELL_HOLE);
}

Cell goal_cell;
bool at_goal(Cell c) { return c.x == goal_cell.x && c.y == goal_cell.y; }

int hunted = 0;                              // the monster number k sought, 0 any
bool beside_hunted(Cell c)
{
    if (!walkable(c) && !(c.x == player.local_x && c.y == player.local_y))
        return false;
    const Cell sides[4] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    for (Cell s : sides) {
        int v = dungeon_cell(c.x + s.x, c.y + s.y);
        if (v >= 100 && (hunted == 0 || v / 100 == hunted))
            return true;
    }
    return false;
}

// Turns toward (dx, dy); true when already facing it.
bool face(int dx, int dy)
{
    if (player.dir_x == dx && player.dir_y == dy)
        return true;
    if (player.dir_x == -dx && player.dir_y == -dy)
        play_tap(KEY_CODE_DOWN);
    else if (dx == player.dir_y && dy == -player.dir_x)
        play_tap(KEY_CODE_LEFT);
    else
        play_tap(KEY_CODE_RIGHT);
    return false;
}

bool step_towards(bool (*goal)(Cell))
{
    std::vector<Cell> path = plan_path(here(), goal, walkable, DUNGEON_SIZE, DUNGEON_SIZE, 0);
    if (path.empty())
        return false;
    if (face(path.front().x - player.local_x, path.front().y - player.local_y))
        play_tap(KEY_CODE_UP);
    return true;
}

// A monster beside the player, fought face to face; true when a key was
// pressed. The wanted one gets the readied spell while casts are left; on
// the deep levels any other does too, while one more is left for it.
bool fight_beside()
{
    const Cell sides[4] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    for (Cell s : sides) {
        int v = dungeon_cell(player.local_x + s.x, player.local_y + s.y);
        if (v >= 100) {
            int casts = player.spell_ready > 0 ? player_spell_count(player.spell_ready) : 0;
            bool wanted = hunted != 0 && v / 100 == hunted;
            bool cast = casts > 0 && (wanted || (player.dungeon_level >= 4 && casts > 1));
            if (face(s.x, s.y))
                play_tap(cast ? 'C' : 'A');
            return true;
        }
    }
    return false;
}

// K on a ladder wants the facing along y.
bool climb()
{
    if (player.dir_y == 0) {
        play_tap(KEY_CODE_LEFT);
        return true;
    }
    play_tap('K');
    return true;
}

Cell ladder(int code)
{
    for (int x = 0; x < DUNGEON_SIZE; x++)
        for (int y = 0; y < DUNGEON_SIZE; y++)
            if (dungeon_cell(x, y) % 100 == code)
                return {x, y};
    return {-1, -1};
}

bool travel(int code)
{
    goal_cell = ladder(code);
    if (goal_cell.x < 0)
        return false;
    if (at_goal(here()))
        return climb();
    if (!step_towards(at_goal)) {
        play_tap(GLFW_KEY_SPACE);            // a monster in the way: let it come
        return true;
    }
    return true;
}

int hunt_quest = 0;
int32_t coins_wanted = 0;
bool quest_done() { return player.quests[hunt_quest] < 0; }
bool coins_earned() { return player.stats[STAT_COINS] >= coins_wanted; }

}

// Below the third level a blow can take 2L + 5L^2: two of them in hand.
int dungeon_strength_needed(int level) { return level <= 3 ? 7 + 13 * level : 2 * (2 * level + 5 * level * level); }

bool dungeon_hunt(int level, int monster_k, int quest_index, int limit_turns)
{
    hunt_quest = quest_index;
    return dungeon_run(level, monster_k, quest_done, limit_turns);
}

bool dungeon_farm(int level, int32_t coins, int limit_turns)
{
    coins_wanted = coins;
    return dungeon_run(level, 0, coins_earned, limit_turns);
}

bool dungeon_run(int level, int monster_k, bool (*goal)(), int limit_turns)
{
    hunted = monster_k;
    for (int turn = 0; turn < limit_turns; turn++) {
        if (!play_settle(2000))
            return false;
        if (!play_in(dungeon_scene))
            return play_in(overworld_scene) && goal();
        if (getenv("TAVELON_PLAYTHROUGH_TRACE"))
            printf("dungeon turn %d L%d at %d,%d facing %d,%d hp %d goal %d spell %d x%d\n", turn, player.dungeon_level,
                   player.local_x, player.local_y, player.dir_x, player.dir_y, player.stats[0],
                   (int)goal(), player.spell_ready, player.spell_ready > 0 ? player_spell_count(player.spell_ready) : 0);
        // Out with the kill, or to live: the climb out turns the visit's
        // experience into hit points.
        int next = player.dungeon_level < level ? player.dungeon_level + 1 : player.dungeon_level;
        bool done = goal() || player.stats[STAT_HIT_POINTS] < dungeon_strength_needed(next);
        if (done && dungeon_cell(player.local_x, player.local_y) % 100 == CELL_LADDER_UP) {
            climb();                         // up before the next blow lands
            continue;
        }
        if (fight_beside())
            continue;
        if (done || player.dungeon_level < level) {
            travel(done ? CELL_LADDER_UP : CELL_LADDER_DOWN);
            continue;
        }
        if (!step_towards(beside_hunted)) {
            hunted = 0;                      // the wanted one is not here: thin the others out
            if (!step_towards(beside_hunted))
                play_tap(GLFW_KEY_SPACE);
            hunted = monster_k;
        }
    }
    return false;
}
