// The state of the screens before play (title, menu, character creation) and
// of the blinking cursor, shared by their files and read by the tests.
#pragma once

#include "shell/shell.hpp"

// --- Cursor ----------------------------------------------------------------------
constexpr float CURSOR_BLINK_SECONDS = 0.33f; // shown this long, then hidden as long
constexpr float CURSOR_Z = 9;

extern TextObject cursor_text;               // the one glyph 127, the font's solid block
extern bool cursor_visible;
extern float cursor_timer;

// --- Title ------------------------------------------------------------------------
constexpr float TITLE_SECONDS = 3.0f;
extern float title_timer;                    // seconds left before the menu

// --- Main menu ----------------------------------------------------------------------
constexpr const char *MENU_NO_SAVE_NOTE = "NO SAVED GAME FOUND";
extern TextInput menu_input;                 // one character; never drawn, the cursor marks it
extern bool menu_no_save_note;               // the note shows instead of the menu
void menu_reset_input(bool digits_only);     // empties the field and clears its change mark

// --- Character creation ---------------------------------------------------------------
enum CreationStep {
    CREATION_STEP_ABILITY_1 = 0,             // 0..5: abilities 1 to 6
    CREATION_STEP_ABILITY_5 = 4,
    CREATION_STEP_ABILITY_6 = 5,
    CREATION_STEP_RACE = 6,
    CREATION_STEP_TYPE = 7,
    CREATION_STEP_NAME = 8,
    CREATION_STEP_CONFIRM = 9,
};
constexpr int CREATION_ABILITIES = 6;
constexpr int CREATION_CHOICES = 4;          // races, and types
constexpr int CREATION_POINTS = 90;
constexpr int CREATION_ABILITY_MIN = 10;     // abilities 1 to 5: 10..20 and below the points left
constexpr int CREATION_ABILITY_MAX = 20;
constexpr int CREATION_NUMBER_CAPACITY = 3;  // two digits
constexpr int CREATION_NAME_CAPACITY = 16;   // 15 characters
constexpr float CREATION_VALUE_X = 182;      // where ability values are typed
constexpr float CREATION_CHOICE_X = 133;     // where race, type and name are typed

extern const int creation_race_bonus[CREATION_CHOICES][CREATION_ABILITIES]; // row r: race r + 1
extern const int creation_type_bonus[CREATION_CHOICES][CREATION_ABILITIES]; // row r: type r + 1

extern int creation_step;                    // a CreationStep
extern int creation_points;                  // may end below 0 through ability 6
extern int creation_cursor_x;
extern int creation_cursor_y;
extern TextInput creation_input;
extern bool creation_enter_held;             // a submission was taken and Enter not let go since

struct CreationTexts {
    TextObject heading, points_caption, points_left;
    TextObject ability_names[CREATION_ABILITIES];
    TextObject ability_values[CREATION_ABILITIES];
    TextObject race_caption, type_caption, race_chosen, type_chosen;
    TextObject name_caption, name;
    TextObject confirm, choices_heading;
    TextObject race_choices[CREATION_CHOICES];
    TextObject type_choices[CREATION_CHOICES];
    TextObject echo;                         // what is being typed, drawn by the step handler
};
extern CreationTexts creation_texts;

void creation_restart();                     // exit and enter again: blank record, 90 points
void create_handle_input(float dt);          // echo and cursor, then one step when the field changed
