// The scripted player: drives the real game through key presses only, and
// reads the game's state to plan, as a player reads the screen. Each stage
// of the game has its own file; this header is what they share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "scenes.hpp"
#include "support/harness.hpp"

// --- Driving the frames (driver.cpp) ------------------------------------------------
constexpr float PLAY_DT = 0.25f;             // fixed step; sums stay exact in float

extern long play_frames;                     // frames stepped since the run began
void play_reset();                           // the run-time state a fresh program starts with
void play_step(int frames = 1);              // steps, slowed when TAVELON_WATCH_MS is set
void play_tap(int key);                      // press for one frame, release, one more frame
void play_type(const char *text);            // characters through the char callback, then a frame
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
bool world_enter_nearest_dungeon();          // the nearest dungeon of this continent, entered

// --- Towns and castles (stage_settlement.cpp) -------------------------------------------
bool town_walk_to(bool (*goal)(Cell), int limit_steps); // in a town or castle
bool town_walk_to_shop(int shop);            // beside a counter of that shop (ShopKind; not the pub)
bool castle_walk_to_throne();                // by the lord, where T starts an audience
bool town_buy_food(int tens);                // at the food counter
bool town_buy_weapon(const char *letters);   // at the weapons counter
bool town_buy_best_weapon();                 // the strongest the town sells and the coins pay; readied
bool town_buy_spell(int kind);              // at the spell counter, by the name's first letter
bool town_buy_armour(char letter);           // at the armour counter
bool town_buy_vehicle(int kind);             // at the vehicle counter; parked outside
bool play_ready(char kind, const char *letters); // R, W (A, S) and the letters
bool play_ready_spell(int kind);            // R, S and the spell's letters
bool town_leave();                           // south out of a town
bool castle_audience(int service_key);       // T at the throne, then S (or no key for a reward)
bool castle_buy_hit_points(int tens);        // T at the throne, G and the digit
bool castle_leave();                         // west out through the gate

// --- Dungeons (stage_dungeon.cpp, dungeon_tactics.cpp) --------------------------------------
constexpr int SPELL_LADDER_DOWN = 5;        // a ladder down under the player
constexpr int SPELL_LADDER_UP = 6;          // a ladder up under the player
constexpr int KILLING_WORD = 10;             // the spell a monster ahead falls to whatever its hit points
struct DungeonGoal {
    int ladder;                              // the ladder code to reach and climb; 0 for a fight
    int monster;                             // the monster number k sought; 0 any
    int spell;                               // the killing spell, cast when readied
    int words_kept;                          // casts kept back for the sought monster
    double haste;                            // weight of the way left against the blows on it; 1 normally
};
int dungeon_choose_key(const DungeonGoal &goal); // the next key by a short look ahead; 0: no way there on foot
int dungeon_strength_needed(int level);    // the hit points below which the player turns back
bool dungeon_hunt(int level, int monster_k, int quest_index, int limit_turns); // until the quest is done
bool dungeon_farm(int level, int32_t coins, int limit_turns); // until the coins are in hand
bool dungeon_pass_time(float until, int limit_turns); // first-level fights until game time is past `until`

// --- Quests and crossings (stage_quests.cpp, stage_sea.cpp) ------------------------------
extern int32_t keep_coins;                   // coins the lord's hit points must leave untouched
bool stage_stock_up(int continent);          // castle 1's lord: hit points while the coins allow
bool stage_heal();                           // low on hit points: what the coins buy from the nearest lord
bool stage_equip();                          // a weapon, food and killing words from the nearest town when short
bool stage_monster_quest(int continent);     // castle 1's quest, for a player who cannot pay for the deep levels yet
bool stage_reach_continent(int continent);   // coins, hit points and a skiff when elsewhere
bool stage_earn_coins(int32_t coins);        // first-level dungeon kills until the coins are in hand
bool stage_sail_to(int continent);           // a skiff from the nearest town; landed on foot by that continent
bool stage_pass_time(float until);           // the first level of the nearest dungeon until game time is past `until`
// --- A continent's quests for a player who can pay (stage_continent.cpp) --------------------
bool stage_provision(int level);             // nearest town: food, armour, killing words, ladder spells to `level`
bool stage_take_quests(int continent);       // both lords' services
bool stage_landmark(int continent);          // castle 0's landmark visited and reported
bool stage_hunt_once(int continent, int attempt); // one descent for the quest monster; out without it, reported
bool stage_deep_hunt(int continent);         // castle 1's monster killed in a dungeon, its quest item fetched

// --- The endgame (stage_endgame.cpp) ------------------------------------------------
// stage_endgame: on the first continent's overworld, on foot or riding a
// land vehicle, with the endgame craft parked on (3, 3) and the four quest
// items held. Buys flames at the nearest town while short of
// endgame_flames_wanted and the coins and experience pay, walks to the craft
// (leaving a ridden vehicle beside it), boards it, and in the arena takes
// the item and brings the foe down. True once the closing lines are shown;
// false when the player dies or a step limit runs out, and false before
// boarding when he has no blow that can hurt the foe (no flame held, and no
// weapon ready whose roll can reach a hit).
int endgame_flames_wanted();                 // flames the arena fight wants, from attributes 5 and 6
bool arena_play(int limit_turns);            // in the arena: until the victory; false on death or no blow
bool arena_closing_lines_shown();            // won, script and queue done, the last four lines on screen
bool stage_endgame();                        // to the craft, aboard, and the arena won to its closing lines

// --- Space (stage_space.cpp, stage_space_flight.cpp, stage_space_cockpit.cpp) -----------
// On foot on the overworld, game time past 3000, the coins for it: walks to
// the nearest town of the continent whose shop has a free land cell beside
// it, buys the shuttle there (and a suit for docking when none is carried)
// and leaves the town.
bool stage_buy_shuttle();
// On foot with a shuttle parked on the continent and the coins for two
// dockings: boards it, counts down, trades it for a fighting ship at the home
// station, hunts enemies sector by sector in the cockpit until
// `ships_destroyed` reaches the wanted number (refitted at a station when
// shields or fuel run short), flies home, boards the shuttle again and lands.
// Back on the overworld on foot, the shuttle parked on the launch tile.
bool stage_space_campaign(int ships_wanted);
void stage_space_reset();                    // the space state a fresh program starts with

// The pilot's own steps, shared by the space stage's files.
bool pilot_wait_input(int limit = 200);      // frames until space takes keys; false once play there has ended
bool pilot_press(int key, int also = 0);     // down (with a second key) for one frame in which space takes keys
bool pilot_push(int axis, int sign);        // onto the axis (0 x, 1 y) with a quarter turn if needed; a unit towards sign
bool pilot_fly_to_room(float room);          // to the nearest cell this far from every object; still
bool pilot_dock_and_board(int type);         // at the sector's station: docked, a ship of that type boarded, backed out
bool pilot_land();                           // the shuttle down onto the planet: the overworld again
bool pilot_view(bool on);                    // the cockpit view on or off
bool pilot_jump(int dx, int dy);             // from the sector view: one hyperjump along (dx, dy), in the cockpit after
bool pilot_fight(int limit_frames);          // in the cockpit until the sector's enemies are gone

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
