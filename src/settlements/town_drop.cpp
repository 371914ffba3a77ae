// The drop dialogue: gold by amount, a weapon by its first two letters or
// a piece of armour by its first letter. Gold dropped at the priests'
// place heals, and the first time in a visit brings a gift.
#include "settlements/town.hpp"

#include <cstdlib>
#include <cstring>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"

// Set back to DROP_STEP_CHOOSE whenever the dialogue ends.
int32_t town_drop_step;
// Seven bytes hold up to six gold digits and the terminator; a weapon needs only two letters and
// the terminator.
char town_drop_input[7];

namespace {

constexpr int SLOT_DROP_WORD = 362;
constexpr int SLOT_QUESTION = 363;
constexpr int SLOT_NEVER_MIND = 367;
constexpr int SLOT_HOW_MUCH = 369;
constexpr int SLOT_TOO_MANY_DIGITS = 370;
constexpr int SLOT_NOT_ENOUGH = 371;
constexpr int SLOT_BLESSED = 372;
constexpr int SLOT_COINS_GONE = 373;
constexpr int SLOT_WHICH_WEAPON = 375;
constexpr int SLOT_NO_WEAPON = 376;
constexpr int SLOT_WEAPON_NOT_HELD = 377;
constexpr int SLOT_WEAPON_DROPPED = 378;
constexpr int SLOT_WHICH_ARMOUR = 379;
constexpr int SLOT_NO_ARMOUR = 380;
constexpr int SLOT_ARMOUR_NOT_HELD = 381;
constexpr int SLOT_ARMOUR_DROPPED = 382;
// Six digits top out at 999999, which fits int32_t and leaves room for the terminator in
// town_drop_input.
constexpr int MAX_DIGITS = 6;
constexpr int GIFT_WEAPONS = 4;

// Every ending of the dialogue goes through here, and its true counts the drop as a turn.
bool drop_end()
{
    cmd_end_dialog();
    town_drop_step = DROP_STEP_CHOOSE;
    return true;
}

// After the refusal's line: the alert, and the dialogue ends with a turn.
bool drop_refused()
{
    audio_play_alert(1);
    return drop_end();
}

// The priests' place in the south-east of the town.
bool on_gold_place() { return player.local_x > 28 && player.local_y > 12; }

// Echoes the choice after the question, asks the next one and empties both the buffer and the last
// key, so the choosing key is not read as the first input; false keeps the dialogue open without a
// turn.
bool drop_next(int step, const char *echo_format, int question_slot)
{
    console_replace_lastf(echo_format, basic_strings[SLOT_QUESTION]);
    console_queue(basic_strings[question_slot]);
    town_drop_step = step;
    town_drop_input[0] = '\0';
    input_last_key = 0;
    return false;
}

bool drop_choose()
{
    // Zero means no key has come yet, so the step keeps waiting.
    switch (input_last_key) {
    case 0: return false;
    case 'G': return drop_next(DROP_STEP_GOLD, "%s GOLD", SLOT_HOW_MUCH);
    case 'W': return drop_next(DROP_STEP_WEAPON, "%s WEAPON", SLOT_WHICH_WEAPON);
    case 'A': return drop_next(DROP_STEP_ARMOUR, "%s ARMOR", SLOT_WHICH_ARMOUR);
    // Any other key ends the dialogue as refused, still with a turn.
    default:
        console_queue(basic_strings[SLOT_NEVER_MIND]);
        return drop_refused();
    }
}

bool drop_gold()
{
    int key = input_last_key;
    size_t typed = std::strlen(town_drop_input);
    if (key >= '0' && key <= '9') {
        if (key == '0' && typed == 0)
            return false;                    // a leading zero counts for nothing
        // A seventh digit ends the whole drop as refused instead of being cut off.
        if (typed == MAX_DIGITS) {
            console_queue(basic_strings[SLOT_TOO_MANY_DIGITS]);
            return drop_refused();
        }
        town_drop_input[typed] = (char)key;
        town_drop_input[typed + 1] = '\0';
        input_last_key = 0;
        console_replace_lastf("%s%s", basic_strings[SLOT_HOW_MUCH], town_drop_input);
        return false;
    }
    // Any other key, or Enter before a digit, is ignored and the step waits.
    if (key != KEY_CODE_ENTER || typed == 0)
        return false;
    int32_t n = (int32_t)std::atol(town_drop_input);
    if (player.stats[STAT_COINS] < n) {
        console_queuef("%s%d", basic_strings[SLOT_NOT_ENOUGH], n);
        return drop_refused();
    }
    if (on_gold_place()) {
        console_queue(basic_strings[SLOT_BLESSED]);
        // Heals one and a half times the gold, truncated: dropping 5 coins heals 7.
        player.stats[STAT_HIT_POINTS] = util_saturating_add(player.stats[STAT_HIT_POINTS], (int64_t)(n * 1.5));
        // The flag keeps the gift of four weapons of kind 1 to the first blessed drop until it is
        // cleared.
        if (!town_drop_gift_given) {
            player_weapon_count(1) = util_saturating_add(player_weapon_count(1), GIFT_WEAPONS);
            town_drop_gift_given = true;
        }
    }
    // The amount was checked against the coins above, so this cannot go negative.
    player.stats[STAT_COINS] -= n;
    console_queue(basic_strings[SLOT_COINS_GONE]);
    status_refresh();
    return drop_end();
}

bool drop_weapon()
{
    // Keys that are not A..Z are ignored and the step keeps waiting.
    if (!shop_letter_key(input_last_key))
        return false;
    size_t typed = std::strlen(town_drop_input);
    town_drop_input[typed] = (char)input_last_key;
    town_drop_input[typed + 1] = '\0';
    input_last_key = 0;
    console_replace_lastf("%s%s", basic_strings[SLOT_WHICH_WEAPON], town_drop_input);
    // The first letter is only echoed; the second one starts the lookup.
    if (typed == 0)
        return false;
    int kind = town_weapon_by_letters(town_drop_input);
    if (!kind) {
        console_queuef("%s%s", town_drop_input, basic_strings[SLOT_NO_WEAPON]);
        return drop_refused();
    }
    // A kind held zero times is refused with the alert.
    if (player_weapon_count(kind) == 0) {
        console_queuef("%s%s", basic_strings[SLOT_WEAPON_NOT_HELD], name_list_item(NAME_LIST_WEAPONS, kind));
        return drop_refused();
    }
    // The last of any kind unreadies whatever weapon was ready.
    if (--player_weapon_count(kind) == 0)
        player.weapon_ready = 0;
    console_queue(basic_strings[SLOT_WEAPON_DROPPED]);
    return drop_end();
}

bool drop_armour()
{
    int letter = input_last_key;
    if (!shop_letter_key(letter))
        return false;
    // Searches every armour kind, including the last one that the shop will not buy back.
    int kind = town_armour_by_letter(letter, ARMOUR_KINDS);
    console_replace_lastf("%s%c", basic_strings[SLOT_WHICH_ARMOUR], (char)letter);
    input_last_key = 0;
    if (!kind) {
        console_queuef("%c%s", (char)letter, basic_strings[SLOT_NO_ARMOUR]);
        return drop_refused();
    }
    // Unlike the weapon step, armour not held ends the dialogue without the alert.
    if (player_armour_count(kind) == 0) {
        console_queue(basic_strings[SLOT_ARMOUR_NOT_HELD]);
        console_queue(name_list_item(NAME_LIST_ARMOUR, kind));
        return drop_end();
    }
    // The last of any kind takes off whatever armour was worn.
    if (--player_armour_count(kind) == 0)
        player.armour_worn = 0;
    console_queue(basic_strings[SLOT_ARMOUR_DROPPED]);
    return drop_end();
}

}

bool town_cmd_drop()
{
    // D at the prompt only opens the dialogue and returns false, so opening costs no turn.
    if (cmd_mode == CMD_MODE_PROMPT) {
        if (!town_key_newly_pressed(KEY_SLOT_D))
            return false;
        input_last_key = 0;
        cmd_echo(SLOT_DROP_WORD);
        console_queue(basic_strings[SLOT_QUESTION]);
        cmd_mode = CMD_MODE_DROP;
        town_drop_step = DROP_STEP_CHOOSE;
        return false;
    }
    if (cmd_mode != CMD_MODE_DROP)
        return false;
    // Any step value other than the three named ones is handled as the choice step.
    switch (town_drop_step) {
    case DROP_STEP_GOLD: return drop_gold();
    case DROP_STEP_WEAPON: return drop_weapon();
    case DROP_STEP_ARMOUR: return drop_armour();
    default: return drop_choose();
    }
}
