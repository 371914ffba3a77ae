// Game shell: the player record with its rules of time, food and load, the
// save file, the message console with its queue and the status panel, and
// timed scripts. Every play mode stands on these: it changes `player` in
// place, prints through the console, holds still while a script or the
// console's queue runs, and calls console_update last in its frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/engine.hpp"
#include "scenes.hpp"

// --- Player record ------------------------------------------------------------
constexpr int STAT_HIT_POINTS = 0;           // stats entry 0
constexpr int STAT_COINS = 7;                // stats entry 7
constexpr int PLAYER_STATS = 8;              // hit points, six abilities, coins

constexpr int VEHICLE_ON_FOOT = 0;
constexpr int VEHICLE_SHUTTLE = 6;
constexpr int VEHICLE_ENDGAME = 7;
constexpr int VEHICLE_SPACE_SHIP = 8;        // in space only

constexpr int ARMOUR_KINDS = 5;              // armour kinds 1..5
constexpr int VEHICLE_KINDS = 6;             // vehicle kinds 1..6
constexpr int WEAPON_KINDS = 15;             // weapon kinds 1..15
constexpr int SPELL_KINDS = 11;              // spells 0..10
constexpr int PLAYER_NAME_BYTES = 16;        // 15 characters and a zero
constexpr int PLAYER_RECORD_WORDS = 86;

// 86 little-endian 32-bit words, stored in the save file as they stand (the
// word of each field is checked at compile time). The counts of armour,
// vehicle and weapon kinds start at kind 1: reach them through the accessors
// below, which take the kind, never by indexing the arrays.
struct PlayerRecord {
    int32_t stats[PLAYER_STATS];             // words 0-7
    int32_t race;                            // 8: 1..4
    int32_t type;                            // 9: 1..4
    char name[PLAYER_NAME_BYTES];            // 10-13
    float food;                              // 14: dead at 0.0 or less
    int32_t world_x;                         // 15: 0..171
    int32_t world_y;                         // 16: 0..171
    int32_t experience;                      // 17
    float game_time;                         // 18
    int32_t vehicle;                         // 19: VEHICLE_*, 1..6 a vehicle kind
    int32_t armour_worn;                     // 20: 0..5
    int32_t weapon_ready;                    // 21: 0..15
    int32_t spell_ready;                     // 22: 0..10
    int32_t armour_count[ARMOUR_KINDS];      // 23-27: kind k in word 22 + k
    int32_t vehicle_count[VEHICLE_KINDS];    // 28-33: kind k in word 27 + k
    int32_t weapon_count[WEAPON_KINDS];      // 34-48: kind k in word 33 + k
    int32_t spell_count[SPELL_KINDS];        // 49-59: spell s in word 49 + s
    int32_t gems[4];                         // 60-63: quest item of continent c
    int32_t quests[8];                       // 64-71: castle i of continent c in 64 + 2c + i
    int32_t reserved[2];                     // 72-73: never used, kept through save and load
    int32_t local_x;                         // 74: local map column, or galaxy sector
    int32_t local_y;                         // 75
    int32_t ships_destroyed;                 // 76
    int32_t dungeon_level;                   // 77: 1..10
    int32_t dir_x;                           // 78: dungeon facing, or velocity in space
    int32_t dir_y;                           // 79
    float ship_x;                            // 80
    float ship_y;                            // 81
    int32_t shields;                         // 82
    int32_t fuel;                            // 83
    int32_t heading;                         // 84: 0 up, 16 right, 32 down, 48 left
    uint8_t docked;                          // 85: the flag in the low byte,
    uint8_t docked_pad[3];                   //     three zero bytes after it
};

extern PlayerRecord player;                  // the one character, changed in place by every mode

// A kind outside the range gives a scratch word that reads 0 and forgets writes.
int32_t &player_armour_count(int kind);      // owned armour of kind 1..5
int32_t &player_vehicle_count(int kind);     // owned vehicles of kind 1..6
int32_t &player_weapon_count(int kind);      // owned weapons of kind 1..15
int32_t &player_spell_count(int spell);      // casts owned of spell 0..10

void player_spend_travel_step();             // overworld step: food -(7-vehicle)/14, time +(7-vehicle)/7
void player_spend_step();                    // town, castle or arena step: food -0.01, time +0.1
void player_spend_pass();                    // idle turn: food -0.05, time +0.5
void player_spend_dungeon_step();            // dungeon move or turn: food -0.1, time +1.0
int player_is_alive();                       // 1 while hit points > 0 and food > 0.0
int player_encumbrance();                    // carried load minus capacity; above 0 the shop won't sell

// --- Parked vehicles -----------------------------------------------------------
// The overworld's layer of parked vehicles, kept here because the save file
// writes it; the overworld owns its rules. Index [y][x] with both wrapped
// into 0..171 first; a byte above 7 counts as empty.
constexpr int WORLD_SIZE = 172;              // tiles per side; the world wraps
extern uint8_t world_objects[WORLD_SIZE][WORLD_SIZE];

// --- Save file ----------------------------------------------------------------
constexpr int SAVE_FILE_SIZE = 118708;       // header, record, parked vehicles, zero tail

int save_write();                            // writes PLAYER.BIN; 1 when replaced, 0 (reported) keeps the old file
int save_read();                             // loads PLAYER.BIN after checking it whole; 1 on success

// --- Message console and status panel -------------------------------------------
constexpr int CONSOLE_LINES = 4;
constexpr int CONSOLE_LINE_CHARS = 44;       // longer texts are cut
constexpr int CONSOLE_QUEUE_SLOTS = 20;      // further messages are dropped

void console_init();                         // creates the lines and status panel (GL up, strings imported)
void console_shutdown();                     // frees them
void console_update(float dt, int show_status); // paces the queue, blinks, draws; last in every mode's frame
void console_draw_lines();                   // draws only the four lines (space, ship lost)
int console_queue_pending();                 // messages waiting in the queue, 0..20

void console_queue(const char *text);        // appends to the queue, shown one every 0.15 s
void console_queuef(const char *format, ...) __attribute__((format(printf, 1, 2)));
void console_print(const char *text);        // a new bottom line, or behind waiting messages
void console_printf(const char *format, ...) __attribute__((format(printf, 1, 2)));
void console_replace_last(const char *text); // rewrites the bottom line at once
void console_replace_lastf(const char *format, ...) __attribute__((format(printf, 1, 2)));
void console_clear_queue();                  // drops every waiting message
void console_clear();                        // blanks the four lines and drops the queue

void status_refresh();                       // hit points, food, experience, coins (ordinary captions)
void status_refresh_space();                 // hit points, food, shields, fuel
void status_set_space_labels();              // the space captions on rows 2 and 3

// --- Timed scripts ----------------------------------------------------------------
enum ScriptStepKind {
    SCRIPT_WAIT = 1,                         // count seconds down
    SCRIPT_SWITCH_SCENE = 2,                 // switch scene; ends the script
    SCRIPT_QUEUE_LINE = 3,                   // console_queue the text
    SCRIPT_SET_PROMPT = 4,                   // console_replace_last with the text
};

struct ScriptStep {
    int kind;                                // a ScriptStepKind; any other is passed over
    float seconds;                           // SCRIPT_WAIT, counted down in place
    const Scene *scene;                      // SCRIPT_SWITCH_SCENE
    char text[CONSOLE_LINE_CHARS + 1];       // SCRIPT_QUEUE_LINE, SCRIPT_SET_PROMPT
};

// Step builders for scripts of one's own; texts are cut to 44 characters.
ScriptStep script_step_wait(float seconds);  // wait seconds (0 still takes a frame)
ScriptStep script_step_switch(const Scene *scene); // switch to the scene
ScriptStep script_step_queue(const char *text); // queue a console message
ScriptStep script_step_prompt(const char *text); // rewrite the bottom console line

void script_start(std::vector<ScriptStep> steps); // runs these from step 0, replacing any running script
int script_update(float dt);                 // runs one step; 1 while a script ran this frame
void script_stop();                          // drops the running script (every mode's exit calls it)

void script_wait_then_switch(float seconds, const Scene *scene); // wait, then switch
void script_wait(float seconds);             // hold the mode still
void script_queue_wait_replace(const char *first, const char *second, float seconds); // queue, wait, rewrite
void script_wait_then_queue(const char *text, float seconds); // wait, then queue

// --- Shared commands and the play rhythm ---------------------------------------------
// The six play modes run one rhythm: play_rhythm_update, given the mode's
// PlayMode record, counts the action delay down, takes input only when the
// console's queue is empty, the delay is over and no script runs, lets the
// world act after a turn and prints the prompt again, runs the dispatcher
// while the player lives, then draws the mode and the console. A mode's
// dispatcher starts with cmd_cooldown_tick and tries its commands by
// cmd_mode; cmd_stats (Z), cmd_pass (Space) and ready_dispatch (R) are
// among them everywhere but in space. A handler returns true when its
// command took a turn.
enum CommandMode {
    CMD_MODE_PROMPT = 0,                     // every command of the mode
    CMD_MODE_READY = 1,                      // the ready dialog (ready_dispatch)
    CMD_MODE_DIALOG = 2,                     // the shop's or the lord's conversation
    CMD_MODE_DROP = 3,                       // the drop dialog of towns and castles
    CMD_MODE_ATTACK_DIRECTION = 4,           // a settlement attack waits for its direction
    CMD_MODE_GOLD_AMOUNT = 5,                // gold offered to the lord
    CMD_MODE_COUNTDOWN = 6,                  // the shuttle's launch countdown
    CMD_MODE_SHIP_LOST = 7,                  // no key acts
    CMD_MODE_CHOOSE_BAY = 8,                 // a launch bay after docking
    CMD_MODE_COCKPIT = 9,                    // the cockpit view
    CMD_MODE_HYPERJUMP = 10,                 // a hyperjump runs
    CMD_MODE_ENDGAME_BOARDED = 11,           // no key acts until the endgame starts
};

// Per run, never saved; all 0 at start.
extern int cmd_mode;                         // a CommandMode: which dialog owns the keys
extern float cmd_cooldown;                   // seconds in which no command is taken
extern float cmd_idle_time;                  // seconds without a command; a turn passes at 5
extern float cmd_action_delay;               // seconds after an action with no input at all
extern bool player_turn_taken;               // the last command took a turn; the world acts next
extern bool player_respawn_pending;          // a resurrection to (player_respawn_x, _y) runs
extern int player_respawn_x;
extern int player_respawn_y;
extern bool sheet_is_open;                   // the character sheet owns the frame

// A play mode's part in the rhythm. A null function or a false flag is the
// common form of the overworld, towns, castles and dungeons; space and the
// arena set what differs for them.
enum PlayConsole {
    PLAY_CONSOLE_STATUS = 0,                 // console_update with the status panel
    PLAY_CONSOLE_NO_STATUS = 1,              // console_update without it (arena, won)
    PLAY_CONSOLE_LINES_ONLY = 2,             // console_draw_lines (space, ship lost)
};
struct PlayMode {
    bool (*death_check)() = nullptr;         // overworld, after the delay test; true: no input
    bool (*input_closed)() = nullptr;        // arena, once won: no input, no prompt
    bool (*pending)() = nullptr;             // resurrection, lost ship; true: frame ends undrawn
    void (*world_turn)() = nullptr;          // after a turn; null: only the prompt comes back
    void (*on_death)() = nullptr;            // the world's turn killed the player
    bool (*dispatch)(float dt) = nullptr;    // the mode's commands; true: a turn
    void (*draw)() = nullptr;                // the map or view, before the console
    int (*console_style)() = nullptr;        // a PlayConsole; null: PLAY_CONSOLE_STATUS
    bool delay_test_only = false;            // space: the delay is tested, never counted down
    bool no_sheet = false;                   // space: no character sheet
    bool dispatch_when_dead = false;         // space: commands whether or not the player lives
};

void play_rhythm_update(const PlayMode *mode, float dt); // one frame of a play mode
bool play_respawn_switch();                  // a pending resurrection leaves for the overworld

void cmd_release_keys();                     // all 25 command-key flags to KEY_RELEASED
void cmd_end_dialog();                       // back to the prompt; keys held now act only when pressed again
void cmd_echo(int word_slot);                // the prompt and a word over the bottom line
bool cmd_cooldown_tick(float dt);            // a dispatcher's first step; true: no command now
bool cmd_idle_pass(float dt);                // movement with no arrow held: a turn after 5 s
bool cmd_stats();                            // Z: opens the character sheet; a turn
bool cmd_pass();                             // Space, pressed or held: a turn, 0.3 s cool-down
bool ready_dispatch();                       // R and the ready dialog; true: an answer took a turn

// The character sheet: name, level, values and everything owned, over the
// whole screen; cmd_stats opens it, the rhythm hands it the frame while
// sheet_is_open, and any key but the up and down arrows closes it.
void sheet_open();                           // builds the sheet from the record as it stands
void sheet_update(float dt);                 // draws it and reads its keys
void sheet_close();                          // frees it; nothing when nothing of it exists
void sheet_dismiss();                        // a play mode's exit: closes the sheet and clears sheet_is_open

// --- Screens before play ------------------------------------------------------------
// The title picture (3 s), the main menu (1 creates a character, 2 continues
// the saved one) and character creation, which saves the new character and
// returns to the title. The blinking block cursor is shared with the
// character sheet; its phase carries over from one screen to the next.
// The scenes themselves are declared in scenes.hpp.
void cursor_create();                        // makes the block glyph
void cursor_draw(float dt, float x, float y); // draws it when visible, then advances the blink
void cursor_destroy();                       // frees the glyph; the blink phase is kept
