// The purchase in the five selling shops: vehicles by digit, spells by
// letter (L and a second letter for the ladders), armour by letter,
// weapons by two letters and food by tens.
#include "settlements/town.hpp"

#include <cstring>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"

namespace {

// Checks the ASCII digit range only.
bool digit_key(int key) { return key >= '0' && key <= '9'; }

// Every finished purchase path ends the dialogue and returns true, so the purchase takes a turn.
bool buy_end()
{
    shop_dialog_end();
    return true;
}

// Queues one refusal line, optionally sounds the alert, and then ends the dialogue.
bool buy_refuse(int slot, bool alert = false)
{
    console_queue(basic_strings[slot]);
    if (alert)
        audio_play_alert(1);
    return buy_end();
}

// The checks run in order: not yet available, then out of range, then price, then a free spot. A
// boat without water, or kind 5 or 6 before time 3000, is refused with the alert before the range
// test is reached. 0 or a digit above VEHICLE_KINDS gets the unknown-kind line.
bool buy_vehicle()
{
    if (!digit_key(input_last_key))
        return false;
    int v = input_last_key - '0';
    console_replace_lastf("%s%d", basic_strings[576], v);
    bool boat = v == 3 || v == 4;
    // Listed only after 3000, sold from 3000 on.
    if ((boat && !shop_water_spot.found) || ((v == 5 || v == 6) && player.game_time < 3000.0f))
        return buy_refuse(577, true);
    if (v == 0 || v > VEHICLE_KINDS) {
        console_queuef("%d%s", v, basic_strings[578]);
        return buy_end();
    }
    int32_t price = shop_price_vehicle(v);
    if (player.stats[STAT_COINS] < price)
        return buy_refuse(579);
    const ShopSpot &spot = boat ? shop_water_spot : shop_land_spot;
    if (!spot.found)
        return buy_refuse(580);
    player.stats[STAT_COINS] = util_saturating_add(player.stats[STAT_COINS], -(int64_t)price);
    player_vehicle_count(v) = util_saturating_add(player_vehicle_count(v), 1);
    // The vehicle's number is written into the empty neighbouring world cell that find_spots
    // chose. A later listing scans again and skips cells that are now occupied.
    world_objects[spot.y][spot.x] = (uint8_t)v;
    console_queuef("%s%s", name_list_item(NAME_LIST_VEHICLES, v), basic_strings[581]);
    status_refresh();
    return buy_end();
}

// A spell costs its price in coins and as much experience.
bool buy_spell()
{
    // The key must be a capital letter. A second letter after L picks a ladder: U is 6, D is 5,
    // and anything else is unknown.
    int key = input_last_key;
    if (!shop_letter_key(key))
        return false;
    int spell = 0;
    if (shop_spell_prefix) {
        shop_spell_prefix = false;
        spell = key == 'U' ? 6 : key == 'D' ? 5 : 0;
    } else {
        // The echo rebuilds the second form of the tenth spell line that offers_spells left, then
        // adds the key.
        console_replace_lastf("%.8s%d%.12s%c", basic_strings[490], shop_price_spell(10),
                              basic_strings[491], (char)key);
        if (key == 'L') {
            console_queue(basic_strings[493]);
            // The prefix flag and the cleared key make the next frame wait for a fresh letter, and
            // returning false keeps the dialogue open.
            shop_spell_prefix = true;
            input_last_key = 0;
            return false;
        }
        // The first spell from 1 to SPELL_KINDS - 1 whose name begins with the key wins.
        for (int s = 1; s <= SPELL_KINDS - 1 && !spell; s++)
            if ((unsigned char)name_list_item(NAME_LIST_SPELLS, s)[0] == key)
                spell = s;
    }
    if (!spell) {
        console_queuef("%s%c", basic_strings[500], (char)key);
        return buy_end();
    }
    int32_t price = shop_price_spell(spell);
    // Both coins and experience must cover the price. Only player type 3 may buy spells above 6.
    if (player.stats[STAT_COINS] < price || player.experience < price)
        return buy_refuse(495);
    if (player.type != 3 && spell > 6)
        return buy_refuse(496, true);
    player.stats[STAT_COINS] = util_saturating_add(player.stats[STAT_COINS], -(int64_t)price);
    player.experience = util_saturating_add(player.experience, -(int64_t)price);
    player_spell_count(spell) = util_saturating_add(player_spell_count(spell), 1);
    console_queuef("%s%s", name_list_item(NAME_LIST_SPELLS, spell), basic_strings[497]);
    status_refresh();
    return buy_end();
}

// Any key answers; armour kind 5 is never sold.
bool buy_armour()
{
    // Any key answers, so a non-letter reaches the lookup and is printed through shop_printable.
    int key = input_last_key;
    if (key == 0)
        return false;
    // The search stops before the last kind, which is why kind 5 never matches.
    int kind = town_armour_by_letter(key, ARMOUR_KINDS - 1);
    if (!kind) {
        console_queuef("%c%s", shop_printable(key), basic_strings[553]);
        return buy_end();
    }
    const char *name = name_list_item(NAME_LIST_ARMOUR, kind);
    // Kind 4 is refused before time 2000, which is also when it first appears in the list.
    if (kind == 4 && player.game_time < 2000.0f) {
        console_queuef("%s%s", name, basic_strings[554]);
        return buy_end();
    }
    int32_t price = shop_price_armour(kind);
    if (player.stats[STAT_COINS] < price)
        return buy_refuse(555);
    // A player who is already encumbered is refused after the price check.
    if (player_encumbrance() > 0)
        return buy_refuse(556, true);
    player.stats[STAT_COINS] = util_saturating_add(player.stats[STAT_COINS], -(int64_t)price);
    player_armour_count(kind) = util_saturating_add(player_armour_count(kind), 1);
    console_queuef("%s%s", name, basic_strings[557]);
    status_refresh();
    return buy_end();
}

// Sold up to 5, 10 or 15 by the town's level, and only of the level's parity.
bool buy_weapon()
{
    // The dialogue waits until two letters have been collected.
    if (!shop_collect_letters(462))
        return false;
    int kind = town_weapon_by_letters(shop_letters);
    if (!kind) {
        console_queuef("%s%s", shop_letters, basic_strings[463]);
        return buy_end();
    }
    const char *name = name_list_item(NAME_LIST_WEAPONS, kind);
    int32_t e = shop_tech_level();
    // The cap is 5 * ((e + 1) / 2): levels 1 and 2 sell up to kind 5, levels 3 and 4 up to 10, and
    // levels 5 and 6 up to 15.
    if (kind > 5 * ((e + 1) / 2)) {
        console_queuef("%s%s", name, basic_strings[464]);
        return buy_end();
    }
    if (e % 2 != kind % 2) {
        console_queue(basic_strings[e % 2 == 1 ? 465 : 466]);
        console_queue(name);
        return buy_end();
    }
    int32_t price = shop_price_weapon(kind);
    if (player.stats[STAT_COINS] < price)
        return buy_refuse(467);
    if (player_encumbrance() > 0)
        return buy_refuse(468);
    player.stats[STAT_COINS] = util_saturating_add(player.stats[STAT_COINS], -(int64_t)price);
    player_weapon_count(kind) = util_saturating_add(player_weapon_count(kind), 1);
    console_queuef("%s%s", name, basic_strings[469]);
    status_refresh();
    return buy_end();
}

// Ten rations per digit, for the one price whatever the digit.
bool buy_food()
{
    // Each digit buys ten rations, and 0 is refused.
    if (!digit_key(input_last_key))
        return false;
    int tens = input_last_key - '0';
    console_replace_lastf("%s%c", basic_strings[586], (char)input_last_key);
    if (tens == 0)
        return buy_refuse(587);
    int32_t price = shop_price_food();
    // Two lines are queued when the coins fall short.
    if (player.stats[STAT_COINS] < price) {
        console_queue(basic_strings[588]);
        return buy_refuse(589);
    }
    // The price is charged once, whatever the digit.
    player.food += (float)(10 * tens);
    player.stats[STAT_COINS] = util_saturating_add(player.stats[STAT_COINS], -(int64_t)price);
    status_refresh();
    return buy_end();
}

}

// Accepts only capital ASCII letters.
bool shop_letter_key(int key) { return key >= 'A' && key <= 'Z'; }

// Arrows, Escape, the keypad and the modifiers have codes far above a
// character; "%c" of them would print a wrong letter or end the line.
char shop_printable(int key) { return key >= 32 && key <= 126 ? (char)key : '?'; }

// Returns the first weapon kind whose name begins with the two letters, or 0 when none does.
int town_weapon_by_letters(const char *letters)
{
    for (int k = 1; k <= WEAPON_KINDS; k++)
        if (std::strncmp(name_list_item(NAME_LIST_WEAPONS, k), letters, 2) == 0)
            return k;
    return 0;
}

// Returns the first kind up to last_kind whose name begins with the key, or 0 when none does.
int town_armour_by_letter(int key, int last_kind)
{
    for (int k = 1; k <= last_kind; k++)
        if ((unsigned char)name_list_item(NAME_LIST_ARMOUR, k)[0] == key)
            return k;
    return 0;
}

// The letters are kept in shop_letters, so the caller must clear its first byte before collecting
// starts. Each accepted letter clears the last key, so a held key is not read twice, and the echo
// is updated. It returns true only once both letters are present.
bool shop_collect_letters(int echo_slot)
{
    if (shop_letters[0] && shop_letters[1])
        return true;
    if (!shop_letter_key(input_last_key))
        return false;
    char letter = (char)input_last_key;
    input_last_key = 0;
    if (!shop_letters[0]) {
        shop_letters[0] = letter;
        shop_letters[1] = '\0';
        console_replace_lastf("%s%c", basic_strings[echo_slot], letter);
    } else {
        shop_letters[1] = letter;
        shop_letters[2] = '\0';
        console_replace_lastf("%s%s", basic_strings[echo_slot], shop_letters);
    }
    return false;
}

// Every kind other than those listed is treated as food.
bool shop_buy()
{
    switch (shop_kind) {
    case SHOP_VEHICLES: return buy_vehicle();
    case SHOP_SPELLS: return buy_spell();
    case SHOP_ARMOUR: return buy_armour();
    case SHOP_WEAPONS: return buy_weapon();
    default: return buy_food();
    }
}
