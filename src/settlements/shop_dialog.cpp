// The shop dialogue up to the offers: T beside a counter, buy or sell, the
// shop picked by where the player stands, the list of offers with prices
// and the introduction to a sale. The later steps are in shop_buy.cpp,
// shop_pub.cpp and shop_sell.cpp.
#include "settlements/town.hpp"

#include <cstdio>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "overworld/overworld.hpp"

// shop_kind holds the SHOP_AREAS index, so the table's order must agree with the SHOP_ constants
// the switches compare it with. The two spots are filled by find_spots for the vehicle dialogue.
int32_t shop_kind;
int32_t shop_step;
ShopSpot shop_water_spot;
ShopSpot shop_land_spot;
char shop_letters[3];
bool shop_spell_prefix;
int32_t shop_sale_item = -1;

namespace {

// Each pair is a word echoed at the prompt followed by a line queued from the next slot.
constexpr int SLOT_NO_COUNTER_WORD = 416;    // then 417
constexpr int SLOT_REFUSED_WORD = 418;       // then 419
constexpr int SLOT_TRADE_WORD = 420;
constexpr int SLOT_BUY_OR_SELL = 421;
constexpr int SLOT_COME_BACK = 424;
constexpr int SLOT_NOBODY_HERE = 436;
// This is the ASCII code of 'T', the key that opened the dialogue.
constexpr int KEY_CODE_T = 84;

// The bounds are inclusive cells; the lines are consecutive basic_strings starting at first_line.
struct ShopArea {
    int32_t left, right, top, bottom;
    int first_line, lines;
};
const ShopArea SHOP_AREAS[6] = {
    {4, 9, 4, 7, 425, 2},                    // vehicles
    {22, 25, 1, 6, 427, 2},                  // spells
    {30, 35, 4, 7, 429, 1},                  // pub
    {4, 9, 14, 17, 430, 2},                  // armour
    {11, 16, 14, 17, 432, 2},                // weapons
    {22, 26, 12, 17, 434, 2},                // food
};

// Checks the nine cells around the player, including the player's own, for map bytes 3 to 8. Cells
// off the map are skipped, so town_map is never indexed outside its range.
bool counter_near()
{
    for (int32_t y = player.local_y - 1; y <= player.local_y + 1; y++)
        for (int32_t x = player.local_x - 1; x <= player.local_x + 1; x++)
            if (settlement_on_map(x, y) && town_map[y][x] >= 3 && town_map[y][x] <= 8)
                return true;
    return false;
}

// The first area that contains the player wins, and -1 means the player is outside every shop.
int shop_area_here()
{
    for (int kind = 0; kind < 6; kind++) {
        const ShopArea &a = SHOP_AREAS[kind];
        if (player.local_x >= a.left && player.local_x <= a.right && player.local_y >= a.top
            && player.local_y <= a.bottom)
            return kind;
    }
    return -1;
}

// North, west, the town itself, east, south: a later cell replaces an earlier one.
void find_spots()
{
    // Both spots are cleared first, so a listing never reuses a spot from an earlier visit.
    shop_water_spot = shop_land_spot = ShopSpot{0, 0, false};
    for (int32_t dy = -1; dy <= 1; dy++)
        for (int32_t dx = -1; dx <= 1; dx++) {
            if (dx != 0 && dy != 0)
                continue;
            // Coordinates wrap around the world edges, and only cells with no object on them
            // qualify.
            int32_t x = world_wrap(player.world_x + dx), y = world_wrap(player.world_y + dy);
            if (world_objects[y][x] != 0)
                continue;
            // The terrain kind is the value's upper four bits.
            int terrain = world_terrain_at(x, y) >> 4;
            if (terrain == TERRAIN_WATER)
                shop_water_spot = {x, y, true};
            else if (terrain == TERRAIN_LAND)
                shop_land_spot = {x, y, true};
        }
}

// Each name is cut to 12 characters before its price.
void offer_pair(int slot, int32_t price_a, int32_t price_b)
{
    console_queuef("%.12s%d%.12s%d", basic_strings[slot], price_a, basic_strings[slot + 1], price_b);
}

// The land pair is always listed. The boats are listed only with water beside the town, and kinds
// 5 and 6 only with a land spot after time 3000. Returning false keeps the dialogue open for the
// digit.
bool offers_vehicles()
{
    find_spots();
    offer_pair(570, shop_price_vehicle(1), shop_price_vehicle(2));
    if (shop_water_spot.found)
        offer_pair(572, shop_price_vehicle(3), shop_price_vehicle(4));
    if (shop_land_spot.found && player.game_time > 3000.0f)
        offer_pair(574, shop_price_vehicle(5), shop_price_vehicle(6));
    console_queue(basic_strings[576]);
    shop_step = SHOP_STEP_BUY;
    return false;
}

bool offers_spells()
{
    // Three lines of three spells each cover spells 1 to 9, using name slots 481 to 489.
    for (int first = 1; first <= 7; first += 3)
        console_queuef("%.8s%d%.8s%d%.8s%d", basic_strings[480 + first], shop_price_spell(first),
                       basic_strings[481 + first], shop_price_spell(first + 1),
                       basic_strings[482 + first], shop_price_spell(first + 2));
    // The tenth line is built in two forms within 30 bytes each, and the second adds the prompt
    // from basic_strings[491]. buy_spell rebuilds that second form.
    char first[30], second[30];
    std::snprintf(first, sizeof first, "%.8s%d", basic_strings[490], shop_price_spell(10));
    std::snprintf(second, sizeof second, "%.8s%d%.12s", basic_strings[490], shop_price_spell(10),
                  basic_strings[491]);
    script_queue_wait_replace(first, second, 1.0f);
    shop_step = SHOP_STEP_BUY;
    return false;
}

// The drink is paid here, before the talk.
bool offers_pub()
{
    // With no coins the dialogue ends at once and takes a turn.
    if (player.stats[STAT_COINS] <= 0) {
        console_queue(basic_strings[503]);
        shop_dialog_end();
        return true;
    }
    // The balance is known to be positive here, so taking one coin cannot go below zero.
    player.stats[STAT_COINS] -= 1;
    status_refresh();
    console_queue(basic_strings[504]);
    console_queue(basic_strings[505]);
    script_wait(1.0f);
    shop_step = SHOP_STEP_PUB_TALK;
    return false;
}

// Kinds 4 and 5 are listed only after time 2000.
bool offers_armour()
{
    console_queuef("%s%d%s%d", basic_strings[547], shop_price_armour(1), basic_strings[548],
                   shop_price_armour(2));
    console_queuef("%s%d", basic_strings[549], shop_price_armour(3));
    if (player.game_time > 2000.0f)
        console_queuef("%s%d%s%d", basic_strings[550], shop_price_armour(4), basic_strings[551],
                       shop_price_armour(5));
    console_queue(basic_strings[552]);
    shop_step = SHOP_STEP_BUY;
    return false;
}

// The names come from consecutive slots starting at slot, and the prices from consecutive kinds
// starting at kind.
void weapon_line(int slot, int kind, int count)
{
    if (count == 3)
        console_queuef("%s%d%s%d%s%d", basic_strings[slot], shop_price_weapon(kind), basic_strings[slot + 1],
                       shop_price_weapon(kind + 1), basic_strings[slot + 2], shop_price_weapon(kind + 2));
    else
        console_queuef("%s%d%s%d", basic_strings[slot], shop_price_weapon(kind), basic_strings[slot + 1],
                       shop_price_weapon(kind + 1));
}

// What is listed and what is sold follow different rules (shop_buy.cpp).
bool offers_weapons()
{
    // For example, at level 5 this lists kinds 1 to 3, 6 to 7 and 11 to 13, while buy_weapon sells
    // every odd kind up to 15.
    int32_t e = shop_tech_level();
    if (e % 2 == 1)
        weapon_line(447, 1, 3);
    else
        weapon_line(450, 4, 2);
    if (e == 3 || e == 5)
        weapon_line(452, 6, 2);
    if (e == 4 || e == 6)
        weapon_line(454, 8, 3);
    if (e == 5)
        weapon_line(457, 11, 3);
    if (e == 6)
        weapon_line(460, 14, 2);
    console_queue(basic_strings[462]);
    // Clearing the letters starts a fresh two-letter collection.
    shop_letters[0] = '\0';
    input_last_key = 0;
    shop_step = SHOP_STEP_BUY;
    return false;
}

bool offers_food()
{
    console_queue(basic_strings[584]);
    console_queuef("%s%d", basic_strings[585], shop_price_food());
    console_queue(basic_strings[586]);
    // Clearing the key stops the key that opened the offers from being read as the digit.
    input_last_key = 0;
    shop_step = SHOP_STEP_BUY;
    return false;
}

// Queues the given number of consecutive lines, ends the dialogue and takes a turn.
bool sale_refused(int slot, int lines)
{
    for (int i = 0; i < lines; i++)
        console_queue(basic_strings[slot + i]);
    shop_dialog_end();
    return true;
}

}

// Each frame of the dialogue goes to the handler for the current step, and an unknown step does
// nothing.
bool shop_dispatch()
{
    switch (shop_step) {
    case SHOP_STEP_COUNTER: return shop_cmd_transact();
    case SHOP_STEP_BUY_OR_SELL: return shop_choose_buy_sell();
    case SHOP_STEP_OFFERS: return shop_show_offers();
    case SHOP_STEP_SALE_INTRO: return shop_sell_intro();
    case SHOP_STEP_BUY: return shop_buy();
    case SHOP_STEP_PUB_TALK: return shop_pub_talk();
    case SHOP_STEP_SALE_CHOICE: return shop_sell_choose();
    case SHOP_STEP_SALE_CONFIRM: return shop_sell_confirm();
    default: return false;
    }
}

// Every way out of the shop passes through here, so the next T starts again at the counter.
void shop_dialog_end()
{
    shop_step = SHOP_STEP_COUNTER;
    cmd_end_dialog();
}

// Leaves the idle timer running.
bool shop_cmd_transact()
{
    if (!town_key_newly_pressed(KEY_SLOT_T))
        return false;
    // Pressing T away from a counter takes a turn without opening the dialogue.
    if (!counter_near()) {
        cmd_echo(SLOT_NO_COUNTER_WORD);
        console_queue(basic_strings[SLOT_NO_COUNTER_WORD + 1]);
        audio_play_alert(1);
        return true;
    }
    // Only a positive hostility word refuses trade; the -1 set on leaving does not.
    if (overworld_encounter.monster > 0) {
        cmd_echo(SLOT_REFUSED_WORD);
        console_queue(basic_strings[SLOT_REFUSED_WORD + 1]);
        return true;
    }
    cmd_echo(SLOT_TRADE_WORD);
    console_queue(basic_strings[SLOT_BUY_OR_SELL]);
    shop_step = SHOP_STEP_BUY_OR_SELL;
    // Returning false here opens the dialogue and lets later handlers run in this frame.
    cmd_mode = CMD_MODE_DIALOG;
    return false;
}

// B and S are read from their flags and left as they are; B wins.
bool shop_choose_buy_sell()
{
    // When both B and S are pressed, B wins.
    bool buy = input_key_flags[KEY_SLOT_B] == KEY_PRESSED;
    bool sell = input_key_flags[KEY_SLOT_S] == KEY_PRESSED;
    if (!buy && !sell) {
        if (input_last_key == 0 || input_last_key == KEY_CODE_T)
            return false;                    // T is still held from opening
        // Any other key closes the dialogue with the come-back line.
        console_queue(basic_strings[SLOT_COME_BACK]);
        shop_dialog_end();
        return true;
    }
    console_replace_lastf(buy ? "%s BUY" : "%s SELL", basic_strings[SLOT_BUY_OR_SELL]);
    // The next step is set before the area check; with no area, shop_dialog_end resets it to the
    // counter step.
    shop_step = buy ? SHOP_STEP_OFFERS : SHOP_STEP_SALE_INTRO;
    int kind = shop_area_here();
    if (kind < 0) {
        console_queue(basic_strings[SLOT_NOBODY_HERE]);
        audio_play_alert(1);
        shop_dialog_end();
        // This path ends the dialogue but returns false, so it takes no turn.
        return false;
    }
    const ShopArea &area = SHOP_AREAS[kind];
    for (int i = 0; i < area.lines; i++)
        console_queue(basic_strings[area.first_line + i]);
    shop_kind = kind;
    shop_letters[0] = '\0';
    input_last_key = 0;
    // A blank line and a one-second wait separate the shop's introduction from the offers.
    console_queue("");
    script_wait(1.0f);
    return false;
}

// Every offers handler except the one for the pub moves to the buy step; the pub handler moves to
// the talk step.
bool shop_show_offers()
{
    switch (shop_kind) {
    case SHOP_VEHICLES: return offers_vehicles();
    case SHOP_SPELLS: return offers_spells();
    case SHOP_PUB: return offers_pub();
    case SHOP_ARMOUR: return offers_armour();
    case SHOP_WEAPONS: return offers_weapons();
    default: return offers_food();
    }
}

// Only the armour and weapon shops go on to a sale. Every other shop queues its refusal lines and
// ends.
bool shop_sell_intro()
{
    switch (shop_kind) {
    case SHOP_ARMOUR:
    case SHOP_WEAPONS:
        console_queue(basic_strings[shop_kind == SHOP_ARMOUR ? 558 : 470]);
        input_last_key = 0;
        shop_step = SHOP_STEP_SALE_CHOICE;
        return false;
    case SHOP_VEHICLES: return sale_refused(568, 2);
    case SHOP_SPELLS: return sale_refused(480, 1);
    case SHOP_PUB: return sale_refused(502, 1);
    default: return sale_refused(583, 1);
    }
}
