// The castle's drop dialogue: gold, a weapon or armour left behind; gold
// laid down at one of the three shrines is a donation that gives back.
#include "settlements/castle.hpp"

#include <cstdlib>
#include <cstring>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"

// Only read while cmd_mode is CMD_MODE_DROP.
int32_t castle_drop_step;
// Room for MAX_DIGITS digits or two weapon letters, plus the terminator.
char castle_drop_input[7];

namespace {

constexpr int SLOT_DROP = 362;
constexpr int SLOT_WHAT = 363;
constexpr int SLOT_NEVER_MIND = 367;
constexpr int SLOT_HOW_MUCH = 369;
constexpr int SLOT_TOO_MANY_DIGITS = 370;
constexpr int SLOT_WHICH_WEAPON = 375;
constexpr int SLOT_NO_WEAPON = 376;
constexpr int SLOT_NOT_CARRIED = 377;
constexpr int SLOT_WEAPON_DROPPED = 378;
constexpr int SLOT_WHICH_ARMOUR = 379;
constexpr int SLOT_NO_ARMOUR = 380;
constexpr int SLOT_ARMOUR_NOT_CARRIED = 381;
constexpr int SLOT_ARMOUR_DROPPED = 382;
constexpr int SLOT_TOO_FEW_COINS = 679;
constexpr int SLOT_OFFERED = 680;
constexpr int SLOT_ATTRIBUTE_GIFT = 681;
constexpr int SLOT_WEAPON_GIFT = 682;
constexpr int SLOT_FOOD_GIFT = 683;
// Six digits cap a gold drop at 999999, within int32_t.
constexpr int MAX_DIGITS = 6;
constexpr int32_t ATTRIBUTE_CAP = 99;

// Only the codes 'A'..'Z' count; any other key is ignored and the dialogue waits.
bool letter(int key) { return key >= 'A' && key <= 'Z'; }

// Returning true makes the dialogue's end the player's turn; resetting the step lets the next D
// start at the choice.
bool drop_end()
{
    cmd_end_dialog();
    castle_drop_step = CASTLE_DROP_CHOOSE;
    return true;
}

bool drop_open()
{
    if (!castle_key_newly_pressed(KEY_SLOT_D))
        return false;
    // Cleared so the D that opened the dialogue is not read as its first answer.
    input_last_key = 0;
    cmd_echo(SLOT_DROP);
    console_queue(basic_strings[SLOT_WHAT]);
    cmd_mode = CMD_MODE_DROP;
    castle_drop_step = CASTLE_DROP_CHOOSE;
    return false;                            // the turn comes when the dialogue ends
}

bool drop_choose(int key)
{
    struct Choice {
        int key;
        const char *word;
        int question;
        int32_t step;
    };
    static const Choice CHOICES[] = {
        {'G', "GOLD", SLOT_HOW_MUCH, CASTLE_DROP_GOLD},
        {'W', "WEAPON", SLOT_WHICH_WEAPON, CASTLE_DROP_WEAPON},
        {'A', "ARMOR", SLOT_WHICH_ARMOUR, CASTLE_DROP_ARMOUR},
    };
    for (const Choice &c : CHOICES)
        if (key == c.key) {
            // The question line gets the chosen word appended, so 'A' shows ARMOR.
            console_replace_lastf("%s %s", basic_strings[SLOT_WHAT], c.word);
            console_queue(basic_strings[c.question]);
            castle_drop_step = c.step;
            castle_drop_input[0] = '\0';
            input_last_key = 0;
            return false;
        }
    // Any key but G, W or A closes the dialogue.
    console_queue(basic_strings[SLOT_NEVER_MIND]);
    return drop_end();
}

void donate(int32_t n)
{
    // Truncated: 57 coins give 5, 9 coins give 0.
    int32_t tenth = (int32_t)((float)n / 10);
    switch (castle_place_at(player.local_x, player.local_y)) {
    case CASTLE_ATTRIBUTE_SHRINE: {
        console_queue(basic_strings[SLOT_ATTRIBUTE_GIFT]);
        // One of the first seven stats, drawn at random.
        int32_t &value = player.stats[(int)(random_float() * 7)];
        // Hit points are among the candidates, so the cap can lower them.
        value = util_saturating_add(value, tenth);
        if (value > ATTRIBUTE_CAP)
            value = ATTRIBUTE_CAP;
        break;
    }
    case CASTLE_WEAPON_SHRINE: {
        console_queue(basic_strings[SLOT_WEAPON_GIFT]);
        int kind = (int)(random_float() * 15) + 1;   // drawn even when nothing is given
        if (tenth > 0)
            player_weapon_count(kind) = util_saturating_add(player_weapon_count(kind), 1);
        break;
    }
    case CASTLE_FOOD_SHRINE:
        console_queue(basic_strings[SLOT_FOOD_GIFT]);
        // Five food per coin, with no tenth taken: 20 coins give 100.
        player.food += (float)n * 5;
        break;
    default:
        break;                               // the coins are simply gone
    }
}

bool drop_gold(int key)
{
    size_t typed = std::strlen(castle_drop_input);
    if (key >= '0' && key <= '9') {
        // A leading zero is ignored, so the typed digits never start with 0.
        if (key == '0' && typed == 0)
            return false;
        // A seventh digit ends the dialogue with an alert instead of being dropped.
        if (typed >= (size_t)MAX_DIGITS) {
            console_queue(basic_strings[SLOT_TOO_MANY_DIGITS]);
            audio_play_alert(1);
            return drop_end();
        }
        castle_drop_input[typed] = (char)key;
        castle_drop_input[typed + 1] = '\0';
        input_last_key = 0;
        console_replace_lastf("%s%s", basic_strings[SLOT_HOW_MUCH], castle_drop_input);
        return false;
    }
    // Enter with nothing typed, or any other key, leaves the dialogue open.
    if (key != KEY_CODE_ENTER || typed == 0)
        return false;
    int32_t n = (int32_t)std::atol(castle_drop_input);
    // Checked before the deduction, so coins never go below zero.
    if (player.stats[STAT_COINS] < n) {
        console_queue(basic_strings[SLOT_TOO_FEW_COINS]);
        audio_play_alert(1);
        return drop_end();
    }
    console_queue(basic_strings[SLOT_OFFERED]);
    // The coins are taken wherever the player stands; donate decides what comes back.
    player.stats[STAT_COINS] -= n;
    donate(n);
    status_refresh();
    return drop_end();
}

bool drop_weapon(int key)
{
    if (!letter(key))
        return false;
    size_t typed = std::strlen(castle_drop_input);
    castle_drop_input[typed] = (char)key;
    castle_drop_input[typed + 1] = '\0';
    console_replace_lastf("%s%s", basic_strings[SLOT_WHICH_WEAPON], castle_drop_input);
    // The first letter is only echoed; the second triggers the search.
    if (typed == 0) {
        // Without this the key still held would be read again as the second letter.
        input_last_key = 0;
        return false;
    }
    // The lowest weapon kind whose name starts with the two typed letters is the one handled.
    for (int kind = 1; kind <= WEAPON_KINDS; kind++) {
        const char *name = name_list_item(NAME_LIST_WEAPONS, kind);
        if (std::strncmp(name, castle_drop_input, 2) != 0)
            continue;
        if (player_weapon_count(kind) <= 0) {
            console_queuef("%s%s", basic_strings[SLOT_NOT_CARRIED], name);
        } else {
            player_weapon_count(kind) -= 1;
            // Dropping the last of any kind clears the ready weapon, whichever kind was ready.
            if (player_weapon_count(kind) == 0)
                player.weapon_ready = 0;
            console_queue(basic_strings[SLOT_WEAPON_DROPPED]);
        }
        return drop_end();
    }
    console_queuef("%s%s", castle_drop_input, basic_strings[SLOT_NO_WEAPON]);
    return drop_end();
}

bool drop_armour(int key)
{
    if (!letter(key))
        return false;
    // Armour needs one letter: the first kind whose name begins with it.
    console_replace_lastf("%s%c", basic_strings[SLOT_WHICH_ARMOUR], (char)key);
    input_last_key = 0;
    for (int kind = 1; kind <= ARMOUR_KINDS; kind++) {
        const char *name = name_list_item(NAME_LIST_ARMOUR, kind);
        if (name[0] != (char)key)
            continue;
        if (player_armour_count(kind) <= 0) {
            console_queue(basic_strings[SLOT_ARMOUR_NOT_CARRIED]);
            console_queue(name);
        } else {
            player_armour_count(kind) -= 1;
            if (player_armour_count(kind) == 0)
                player.armour_worn = 0;
            console_queue(basic_strings[SLOT_ARMOUR_DROPPED]);
        }
        return drop_end();
    }
    console_queuef("%c%s", (char)key, basic_strings[SLOT_NO_ARMOUR]);
    return drop_end();
}

}

bool castle_cmd_drop()
{
    // In the prompt only D opens the dialogue, and that returns false.
    if (cmd_mode == CMD_MODE_PROMPT)
        return drop_open();
    if (cmd_mode != CMD_MODE_DROP)
        return false;
    int key = input_last_key;
    // No key yet: the dialogue waits and no turn passes.
    if (key == 0)
        return false;
    switch (castle_drop_step) {
    case CASTLE_DROP_CHOOSE: return drop_choose(key);
    case CASTLE_DROP_GOLD: return drop_gold(key);
    case CASTLE_DROP_WEAPON: return drop_weapon(key);
    case CASTLE_DROP_ARMOUR: return drop_armour(key);
    // An unknown step closes the dialogue.
    default: return drop_end();
    }
}
