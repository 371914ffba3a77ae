// The inner state of the ready dialog and the character sheet, shared by the
// shell's command files and read and set by the tests.
#pragma once

#include "shell/shell.hpp"

// --- Ready dialog ---------------------------------------------------------------------
enum ReadyStep {
    READY_IDLE = 0,                          // no dialog; R opens it
    READY_ASK_KIND = 1,                      // weapon, armour or spell?
    READY_WEAPON_LETTERS = 2,                // the weapon's two letters
    READY_WEAPON = 3,                        // readies the weapon named
    READY_ARMOUR_LETTER = 4,
    READY_SPELL_LETTER = 5,
    READY_SPELL_AFTER_L = 6,
    READY_SPELL_AFTER_P = 7,
    READY_CLOSING = 8,
};

extern int ready_step;                       // a ReadyStep
extern bool ready_waited;                    // every key has been up since the last answer
extern TextInput ready_input;                // one character
extern char ready_letters[3];                // the weapon's letters, upper case
extern int (*ready_no_key_down)();           // input_no_key_down; tests stand in for the keyboard

// --- Character sheet -------------------------------------------------------------------
constexpr int SHEET_IGNORE_FRAMES = 10;      // the key that opened the sheet must not close it
constexpr int SHEET_VISIBLE_ROWS = 19;       // rows from y + 24 to y + 168

extern TextInput sheet_input;                // any key submits it
extern int sheet_ignore_frames;
extern int sheet_scroll;                     // rows scrolled, 0 .. rows - 19
int sheet_longest_column();                  // rows above 0 of the longer column
