// The main menu: the game's own menu lines and one digit. 1 starts character
// creation, 2 continues the saved character; any other digit stays in the
// one-character field and blocks the menu until Backspace removes it.
#include "shell/screens.hpp"

#include "diskdata/diskdata.hpp"

#include <cstdio>
#include <cstring>

TextInput menu_input;
bool menu_no_save_note = false;

namespace {

constexpr int MENU_LINES = 9;                // the title line and eight string slots
constexpr int MENU_SLOTS[MENU_LINES] = {0, 1, 2, 3, 4, 5, 7, 8, 9}; // slot 6 is not shown
constexpr float MENU_PLACES[MENU_LINES][2] = {
    {91, 8}, {91, 24}, {91, 40}, {91, 56}, {0, 80}, {0, 88}, {0, 128}, {0, 144}, {119, 168},
};
constexpr float MENU_CURSOR_X = 168;
constexpr float MENU_CURSOR_Y = 168;
constexpr float MENU_NOTE_X = 74;
constexpr float MENU_NOTE_Y = 96;

TextObject menu_lines[MENU_LINES];
TextObject menu_note;

void menu_enter()
{
    // The title line in inverse video over its whole length.
    char title[BASIC_STRING_BYTES + 2];
    std::snprintf(title, sizeof title, "^1%s", basic_strings[MENU_SLOTS[0]]);
    text_create(&menu_lines[0], title);
    for (int i = 1; i < MENU_LINES; i++)
        text_create(&menu_lines[i], basic_strings[MENU_SLOTS[i]]);
    text_create(&menu_note, MENU_NO_SAVE_NOTE);
    cursor_create();

    menu_no_save_note = false;
    std::memset(&menu_input, 0, sizeof menu_input);
    menu_input.active = true;
    menu_input.capacity = 2;
    menu_input.digits_only = true;
    input_focus = &menu_input;
}

void menu_update(float dt)
{
    if (menu_no_save_note) {
        text_draw(&menu_note, MENU_NOTE_X, MENU_NOTE_Y);
        // A printable key or Enter brings the menu back.
        if (menu_input.changed) {
            menu_no_save_note = false;
            menu_reset_input(true);
        }
        return;
    }

    for (int i = 0; i < MENU_LINES; i++)
        text_draw(&menu_lines[i], MENU_PLACES[i][0], MENU_PLACES[i][1]);
    cursor_draw(dt, MENU_CURSOR_X, MENU_CURSOR_Y);

    if (menu_input.text[0] == '1') {
        menu_input.active = false;
        scene_switch(&creation_scene);
    } else if (menu_input.text[0] == '2') {
        if (save_read()) {
            menu_input.active = false;
            scene_switch(&overworld_scene);
        } else {
            menu_no_save_note = true;
            menu_reset_input(false);         // while the note shows, any printable key counts
        }
    }
}

void menu_exit()
{
    for (TextObject &line : menu_lines)
        text_destroy(&line);
    text_destroy(&menu_note);
    cursor_destroy();
}

}

void menu_reset_input(bool digits_only)
{
    menu_input.changed = false;
    menu_input.length = 0;
    std::memset(menu_input.text, 0, sizeof menu_input.text);
    menu_input.digits_only = digits_only;
}

const Scene menu_scene = {menu_enter, menu_update, menu_exit};
