// The scripted player: drives the real game through key presses only, and
// reads the game's state to plan, as a player reads the screen. Each stage
// of the game has its own file; this header is what they share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "scenes.hpp"

// --- Driving the frames (driver.cpp) ------------------------------------------------
constexpr float PLAY_DT = 0.25f;             // fixed step; sums stay exact in float

extern long play_frames;                     // frames stepped since the run began
void play_step(int frames = 1);              // steps, slowed when TAVELON_WATCH_MS is set
void play_tap(int key);                      // press for one frame, release, one more frame
void play_type(const char *text);            // characters through the char callback, then a frame
bool play_in(const Scene &scene);            // the current scene is this one
bool play_at_rest();                         // console, script, delay, cool-down and turn all idle
bool play_settle(int limit = 400);           // steps until at rest (or the scene changed); false on timeout
bool play_wait_scene(const Scene &scene, int limit = 400); // steps until the scene is current

// --- Milestones (driver.cpp) --------------------------------------------------------
void play_milestone(const std::string &name); // one line with the frame count and the main values
void play_save_screen(const std::string &path); // the last screen as an RGB PNG

// --- Planning on maps (planner.cpp) --------------------------------------------------
struct Cell {
    int x, y;
};
// Breadth-first path on a grid; `passable` says which cells may be entered,
// `wrap` > 0 wraps both axes at that size. Returns the cells after the start,
// empty when the goal is the start or cannot be reached.
std::vector<Cell> plan_path(Cell from, bool (*goal)(Cell), bool (*passable)(Cell), int width,
                            int height, int wrap);
bool world_walkable(Cell c);                 // the overworld on foot
Cell world_nearest(Cell from, uint8_t terrain_class, int continent, int place); // -1 place: any
int direction_key(Cell from, Cell to, int wrap); // the arrow key that steps from one to the other

// --- Before play (stage_start.cpp) --------------------------------------------------
bool stage_create_character(const char *name); // menu 1, the creation screen, back at the menu
bool stage_continue();                       // menu 2 into the overworld

// --- The overworld (stage_world.cpp) ----------------------------------------------------
bool world_walk_to(Cell target, int limit_steps); // fights any group on the way; false when stuck
bool world_enter_here(const Scene &scene);   // E on the place tile, until its scene runs
bool world_board_nearby(int kind);           // walks to the nearest parked one and boards it

// --- Towns and castles (stage_settlement.cpp) -------------------------------------------
bool town_walk_to(bool (*goal)(Cell), int limit_steps); // in a town or castle
bool town_buy_food(int tens);                // at the food counter
bool town_buy_weapon(const char *letters);   // at the weapons counter
bool town_buy_best_weapon();                 // the strongest the town sells and the coins pay; readied
bool town_buy_spell(int kind);              // at the spell counter, by the name's first letter
bool town_buy_armour(char letter);           // at the armour counter
bool town_buy_vehicle(int kind);             // at the vehicle counter; parked outside
bool play_ready(char kind, const char *letters); // R, W (A, S) and the letters
bool town_leave();                           // south out of a town
bool castle_audience(int service_key);       // T at the throne, then S (or no key for a reward)
bool castle_buy_hit_points(int tens);        // T at the throne, G and the digit
bool castle_leave();                         // west out through the gate

// --- Dungeons (stage_dungeon.cpp) -------------------------------------------------------
bool dungeon_run(int level, int monster_k, bool (*goal)(), int limit_turns); // down, fight until the goal, back out
int dungeon_strength_needed(int level);    // the hit points below which the player turns back
bool dungeon_hunt(int level, int monster_k, int quest_index, int limit_turns); // until the quest is done
bool dungeon_farm(int level, int32_t coins, int limit_turns); // until the coins are in hand

// --- Quests and crossings (stage_quests.cpp, stage_sea.cpp) ------------------------------
extern int32_t keep_coins;                   // coins the lord's hit points must leave untouched
bool stage_stock_up(int continent);          // castle 1's lord: hit points while the coins allow
bool stage_heal();                           // low on hit points: what the coins buy from the nearest lord
bool stage_equip();                          // a weapon, food and killing words from the nearest town when short
bool stage_monster_quest(int continent);     // castle 1's quest of the continent, done in a dungeon
bool stage_reach_continent(int continent);   // coins, hit points and a skiff when elsewhere
bool stage_earn_coins(int32_t coins);        // first-level dungeon kills until the coins are in hand
bool stage_sail_to(int continent);           // a skiff from the nearest town; landed on foot by that continent

// --- The follower (castle_plan.cpp, stage_follower.cpp) ----------------------------------
// Once the thief has fallen a castle's figures move by fixed rules: the
// planner tries the player's moves out on this model before pressing keys.
struct CastleFigures {
    Cell player;
    Cell follower;                           // gone: (-1, -1)
    Cell guards[6];                          // gone: (-1, -1)
    int open_door;                           // -1 none, 0 or 1
};
enum CastleAction { CASTLE_UP, CASTLE_DOWN, CASTLE_LEFT, CASTLE_RIGHT, CASTLE_WAIT, CASTLE_UNLOCK, CASTLE_ACTIONS };
enum CastleGoal { CASTLE_GOAL_ESCAPE, CASTLE_GOAL_FOLLOWER }; // out west; out west with the follower by the gate
struct CastleStep {
    bool valid;                              // a bump or a useless unlock is not tried
    bool left;                               // the step west off the map
    int strikes;                             // guards next to the player in the world's turn
};
struct CastlePlan {
    bool found;
    std::vector<CastleAction> actions;       // the last one leaves the castle
    int strikes;
};
CastleFigures castle_figures_now();          // read from the running castle
bool castle_figures_equal(const CastleFigures &a, const CastleFigures &b);
CastleStep castle_apply(CastleFigures *f, CastleAction action, int key_kind); // one turn in the model
CastlePlan castle_plan(const CastleFigures &start, CastleGoal goal, int key_kind, float strike_cost,
                       int beam_width); // a cheap line in turns plus weighted strikes
// On foot on the overworld: the nearest castle of the continent, its thief
// killed for the cell key, the follower's door unlocked and the follower led
// out west, visit after visit until the exit reward is paid (true, back on
// the overworld). False when too weak to face the guards (left unharmed),
// after a death, or when the visits run out.
bool stage_free_follower();
