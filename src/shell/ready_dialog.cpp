// The ready dialog: R, then W, A or S, then the letters of a weapon, an
// armour or a spell. Each answer is taken only once every key has been let
// go since the one before, so a held key never answers twice.
#include "shell/commands.hpp"

#include <cctype>
#include <cstring>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"

// Which question the dialog is on; ready_dispatch switches on it each frame, and READY_IDLE waits
// for R.
int ready_step = READY_IDLE;
// Set to false after opening and after each answer; ready_dispatch then does nothing until
// ready_no_key_down reports every key up.
bool ready_waited = true;
TextInput ready_input;
// The two weapon letters plus a terminator; they are cleared when W is chosen and again after the
// weapon search.
char ready_letters[3];
// The release test ready_dispatch waits on, called through this pointer; it starts as
// input_no_key_down.
int (*ready_no_key_down)() = input_no_key_down;

namespace {

// Indices into basic_strings, read through slot().
constexpr int SLOT_READY = 198;
constexpr int SLOT_ASK_KIND = 199;
constexpr int SLOT_ASK_WEAPON = 205;
constexpr int SLOT_NO_SUCH_WEAPON = 206;
constexpr int SLOT_WEAPON_NOT_OWNED = 207;
constexpr int SLOT_WEAPON_READY = 208;
constexpr int SLOT_ASK_ARMOUR = 210;
constexpr int SLOT_NO_SUCH_ARMOUR = 211;
constexpr int SLOT_ARMOUR_NOT_OWNED = 212;
constexpr int SLOT_ARMOUR_WORN = 213;
constexpr int SLOT_ASK_SPELL = 214;
constexpr int SLOT_ASK_SECOND_LETTER = 216;
constexpr int SLOT_NO_SUCH_SPELL_LINE = 220;
constexpr int SLOT_NO_SUCH_SPELL = 224;
constexpr int SLOT_SPELL_NOT_OWNED = 225;
constexpr int SLOT_SPELL_READY = 226;

constexpr int WEAPON_ENTRIES = 16;           // entry 0, bare hands, and kinds 1..15
constexpr int ARMOUR_ENTRIES = 6;            // entry 0, none, and kinds 1..5
constexpr int SPELL_ENTRIES = 11;

// Spells that share a first letter and take a second one.
constexpr int SPELL_AFTER_PR = 0;
constexpr int SPELL_AFTER_PJ = 3;
constexpr int SPELL_AFTER_LD = 5;
constexpr int SPELL_AFTER_LU = 6;

const char *slot(int n) { return basic_strings[n]; }

// Only the length and the first byte are cleared; ready_take_letter reads nothing beyond these.
void ready_empty_field()
{
    ready_input.length = 0;
    ready_input.text[0] = 0;
}

// Clears the change and submit marks so that an earlier keystroke is not read as this answer, then
// waits for every key to be released.
void ready_attach()
{
    ready_input.active = true;
    ready_empty_field();
    ready_input.changed = false;
    ready_input.submitted = false;
    input_focus = &ready_input;
    ready_waited = false;
}

// Takes the focus back only while the focus is still on this field, so any other field that has it
// keeps it.
void ready_detach()
{
    if (input_focus == &ready_input)
        input_focus = nullptr;
    ready_input.active = false;
}

// The answer typed, upper-cased, once the field reports one; 0 while none.
char ready_take_letter()
{
    // Needs a reported change and a non-empty field. Only the first character is used, and
    // clearing the mark means each keystroke is read once.
    if (!ready_input.changed || ready_input.length == 0 || ready_input.text[0] == 0)
        return 0;
    ready_input.changed = false;
    return (char)std::toupper((unsigned char)ready_input.text[0]);
}

// Opens only on a fresh R, which is marked handled so it is not acted on twice.
bool ready_open()
{
    if (input_key_flags[KEY_SLOT_R] != KEY_PRESSED)
        return false;
    input_key_flags[KEY_SLOT_R] = KEY_HANDLED;
    cmd_idle_time = 0;
    cmd_release_keys();
    cmd_echo(SLOT_READY);
    console_print(slot(SLOT_ASK_KIND));
    // The field is reset but not focused; the kind is read from key flags, and ready_attach gives
    // the focus once the kind is known.
    ready_input = TextInput{};
    ready_input.capacity = 2;
    ready_waited = false;
    cmd_mode = CMD_MODE_READY;
    ready_step = READY_ASK_KIND;
    return false;                            // opening takes no turn
}

// No way out but an answer: any other key leaves the question standing.
void ready_ask_kind()
{
    int next = READY_IDLE;
    int question = 0;
    // W is tested before A and A before S, so if more than one is pressed in the same frame, the
    // earlier one wins.
    if (input_key_flags[KEY_SLOT_W] == KEY_PRESSED) {
        input_key_flags[KEY_SLOT_W] = KEY_HANDLED;
        std::memset(ready_letters, 0, sizeof ready_letters);
        next = READY_WEAPON_LETTERS;
        question = SLOT_ASK_WEAPON;
    } else if (input_key_flags[KEY_SLOT_A] == KEY_PRESSED) {
        input_key_flags[KEY_SLOT_A] = KEY_HANDLED;
        next = READY_ARMOUR_LETTER;
        question = SLOT_ASK_ARMOUR;
    } else if (input_key_flags[KEY_SLOT_S] == KEY_PRESSED) {
        input_key_flags[KEY_SLOT_S] = KEY_HANDLED;
        next = READY_SPELL_LETTER;
        question = SLOT_ASK_SPELL;
    } else {
        return;
    }
    console_print(slot(question));
    ready_attach();
    ready_step = next;
}

// The first letter is stored, then the second. After the second, the search runs in a later frame,
// once every key is up.
void ready_weapon_letter()
{
    char c = ready_take_letter();
    if (!c)
        return;
    if (!ready_letters[0]) {
        ready_letters[0] = c;
    } else {
        ready_letters[1] = c;
        ready_step = READY_WEAPON;
    }
    // Rewrites the question line with the letters typed so far: one letter after the first answer,
    // both after the second.
    console_replace_lastf("%.14s%.2s", slot(SLOT_ASK_WEAPON), ready_letters);
    ready_empty_field();
    ready_waited = false;
}

bool ready_weapon()
{
    // Set before any outcome, so the next frame reaches the default case and closes.
    ready_step = READY_CLOSING;
    ready_waited = false;
    int found = -1;
    // The first name whose first two characters match both letters wins; with no match, found
    // stays -1.
    for (int i = 0; i < WEAPON_ENTRIES && found < 0; i++)
        if (std::strncmp(name_list_item(NAME_LIST_WEAPONS, i), ready_letters, 2) == 0)
            found = i;
    const char *name = name_list_item(NAME_LIST_WEAPONS, found);
    // Entry 0 needs nothing owned; kinds 1 to 15 need a count above 0. Every outcome below returns
    // true and takes a turn.
    if (found == 0 || (found > 0 && player_weapon_count(found) > 0)) {
        player.weapon_ready = found;
        console_printf("%.15s%.15s", slot(SLOT_WEAPON_READY), name);
    } else if (found > 0) {
        console_printf("%.16s%.14s", slot(SLOT_WEAPON_NOT_OWNED), name);
        audio_play_alert(1);
    } else {
        console_printf("%.2s%.15s", ready_letters, slot(SLOT_NO_SUCH_WEAPON));
        audio_play_alert(1);
    }
    std::memset(ready_letters, 0, sizeof ready_letters);
    return true;
}

// Unlike a weapon, an armour that is not found takes no turn.
bool ready_armour()
{
    char c = ready_take_letter();
    if (!c)
        return false;
    const char letter[2] = {c, 0};
    console_replace_lastf("%.14s%.1s", slot(SLOT_ASK_ARMOUR), letter);
    ready_step = READY_CLOSING;
    ready_waited = false;
    int found = -1;
    // The typed letter is compared with the first character of each armour name, entries 0 to 5,
    // and the first match wins.
    for (int i = 0; i < ARMOUR_ENTRIES && found < 0; i++)
        if (name_list_item(NAME_LIST_ARMOUR, i)[0] == c)
            found = i;
    const char *name = name_list_item(NAME_LIST_ARMOUR, found);
    if (found == 0 || (found > 0 && player_armour_count(found) > 0)) {
        player.armour_worn = found;
        console_printf("%.15s%.15s", slot(SLOT_ARMOUR_WORN), name);
        return true;
    }
    if (found > 0) {
        console_printf("%.15s%.15s", slot(SLOT_ARMOUR_NOT_OWNED), name);
        audio_play_alert(1);
        return true;
    }
    console_printf("%.1s%.15s", letter, slot(SLOT_NO_SUCH_ARMOUR));
    audio_play_alert(1);
    return false;
}

// Spell 0 needs no cast owned.
void ready_select_spell(int s, const char *typed)
{
    // An unknown spell rewrites the question line; the other outcomes print a new line.
    if (s < 0) {
        console_replace_lastf("%.15s%s%.10s", slot(SLOT_ASK_SPELL), typed,
                              slot(SLOT_NO_SUCH_SPELL));
    } else if (s > 0 && player_spell_count(s) <= 0) {
        console_printf("%.15s%s", slot(SLOT_SPELL_NOT_OWNED), name_list_item(NAME_LIST_SPELLS, s));
    } else {
        player.spell_ready = s;
        console_printf("%.15s%s", slot(SLOT_SPELL_READY), name_list_item(NAME_LIST_SPELLS, s));
    }
}

bool ready_spell()
{
    char c = ready_take_letter();
    if (!c)
        return false;
    ready_waited = false;
    // L and P only ask for a second letter and take no turn yet.
    if (c == 'L') {
        console_replace_lastf("%.15sL %.10s", slot(SLOT_ASK_SPELL), slot(SLOT_ASK_SECOND_LETTER));
        ready_step = READY_SPELL_AFTER_L;
        return false;
    }
    if (c == 'P') {
        console_replace_lastf("%.12sP[RAY/ROJ] (R/J)", slot(SLOT_ASK_SPELL));
        ready_step = READY_SPELL_AFTER_P;
        return false;
    }
    int found = -1;
    // Searches spells 0 to 10 by first letter, and the first match wins. With no match, s is -1,
    // which ready_select_spell reports.
    for (int s = 0; s < SPELL_ENTRIES && found < 0; s++)
        if (name_list_item(NAME_LIST_SPELLS, s)[0] == c)
            found = s;
    const char typed[2] = {c, 0};
    ready_select_spell(found, typed);
    ready_step = READY_CLOSING;
    return true;
}

// The second letter after L or P; one that names no spell is refused with a
// line, and still takes the turn.
bool ready_spell_second(char first, char a, int spell_a, char b, int spell_b)
{
    char c = ready_take_letter();
    if (!c)
        return false;
    const char typed[3] = {first, c, 0};
    console_replace_lastf("%.15s%s", slot(SLOT_ASK_SPELL), typed);
    ready_step = READY_CLOSING;
    ready_waited = false;
    // c has already been upper-cased by ready_take_letter, so the letters passed in must be upper
    // case.
    if (c == a)
        ready_select_spell(spell_a, typed);
    else if (c == b)
        ready_select_spell(spell_b, typed);
    else
        console_print(slot(SLOT_NO_SUCH_SPELL_LINE));
    return true;
}

// Gives up the focus, ends the dialog and returns to idle, so the next R opens it again.
void ready_close()
{
    ready_detach();
    cmd_end_dialog();
    ready_step = READY_IDLE;
}

}

// Returns true only when an answer takes a turn. Every step, closing included, first waits until
// ready_no_key_down reports all keys released since the last answer.
bool ready_dispatch()
{
    if (!ready_waited) {
        if (!ready_no_key_down())
            return false;
        ready_waited = true;
        // Nothing typed while the last answer's key was held counts.
        if (input_focus == &ready_input)
            ready_empty_field();
    }
    switch (ready_step) {
    case READY_IDLE:
        return ready_open();
    case READY_ASK_KIND:
        ready_ask_kind();
        return false;
    case READY_WEAPON_LETTERS:
        ready_weapon_letter();
        return false;
    case READY_WEAPON:
        return ready_weapon();
    case READY_ARMOUR_LETTER:
        return ready_armour();
    case READY_SPELL_LETTER:
        return ready_spell();
    case READY_SPELL_AFTER_L:
        return ready_spell_second('L', 'U', SPELL_AFTER_LU, 'D', SPELL_AFTER_LD);
    case READY_SPELL_AFTER_P:
        return ready_spell_second('P', 'R', SPELL_AFTER_PR, 'J', SPELL_AFTER_PJ);
    // READY_CLOSING and any unknown step close the dialog without a turn.
    default:
        ready_close();
        return false;
    }
}
