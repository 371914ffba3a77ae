// The town's own state and commands, shared by its files and read and set
// by the tests: the figures, the dispatcher and its commands, the drop
// dialogue and the shop dialogue with its prices.
#pragma once

#include <cstdint>

#include "settlements/settlement_sides.hpp"

// --- Figures ----------------------------------------------------------------------------
constexpr int TOWNSFOLK_COUNT = 6;
extern GridPos townsfolk[TOWNSFOLK_COUNT];   // stand still
extern GridPos town_wanderer;                // roams rows 0..8
extern GridPos town_thief;                   // roams above row 21 and steals on contact
extern int32_t town_pub_drinks;              // drinks taken in this visit

void town_place_people();                    // every figure on its start cell
void town_thief_turn();                      // a random step; walking into the player steals
void town_wanderer_turn();                   // a random step in the northern rows
void town_world_turn();                      // thief, wanderer, then guards 0..5

// --- Commands -----------------------------------------------------------------------------
bool town_dispatch(float dt);                // the town's commands by cmd_mode; true: a turn
bool town_cmd_c();                           // the reply-only C command
bool town_cmd_g();                           // the reply-only G command
bool town_cmd_inform();                      // I: the town's name
bool town_cmd_q();                           // the reply-only Q command
bool town_cmd_drop();                        // D and the drop dialogue
bool town_cmd_steal();                       // S at a counter
void town_end_dialogues();                   // closes any open shop, drop or attack question
const char *town_name();                     // the town of the player's world cell
bool town_key_newly_pressed(int key_slot);   // a letter command's key: pressed, now marked handled

// --- The drop dialogue ------------------------------------------------------------------
enum TownDropStep { DROP_STEP_CHOOSE = 0, DROP_STEP_GOLD = 1, DROP_STEP_WEAPON = 2, DROP_STEP_ARMOUR = 3 };
extern int32_t town_drop_step;               // a TownDropStep
extern char town_drop_input[7];              // the digits or letters typed, terminated

// --- The shop dialogue --------------------------------------------------------------------
enum ShopKind { SHOP_VEHICLES = 0, SHOP_SPELLS = 1, SHOP_PUB = 2, SHOP_ARMOUR = 3, SHOP_WEAPONS = 4, SHOP_FOOD = 5 };
enum ShopStep {
    SHOP_STEP_COUNTER = 0, SHOP_STEP_BUY_OR_SELL = 1, SHOP_STEP_OFFERS = 2, SHOP_STEP_SALE_INTRO = 3,
    SHOP_STEP_BUY = 4, SHOP_STEP_PUB_TALK = 5, SHOP_STEP_SALE_CHOICE = 6, SHOP_STEP_SALE_CONFIRM = 7,
};

// A world cell beside the town where a bought vehicle is parked. The flag
// tells a found cell from none, as (0, 0) is a real cell of the world.
struct ShopSpot {
    int32_t x, y;
    bool found;
};

extern int32_t shop_kind;                    // a ShopKind, kept between dialogues
extern int32_t shop_step;                    // a ShopStep; 0 when no dialogue is open
extern ShopSpot shop_water_spot;             // for boats (kinds 3 and 4)
extern ShopSpot shop_land_spot;              // for every other vehicle
extern char shop_letters[3];                 // a weapon's two letters, terminated
extern bool shop_spell_prefix;               // L taken; the spell shop waits for D or U
extern int32_t shop_sale_item;               // armour or weapon kind on offer; -1 none

bool shop_dispatch();                        // runs the current step; true: it ended with a turn
void shop_dialog_end();                      // step 0, prompt mode
bool shop_cmd_transact();                    // 0: T beside a counter opens the dialogue
bool shop_choose_buy_sell();                 // 1: B or S picks the shop by the player's cell
bool shop_show_offers();                     // 2: the list with prices
bool shop_sell_intro();                      // 3: only armour and weapons are bought back
bool shop_buy();                             // 4: the purchase
bool shop_pub_talk();                        // 5: the talk after a drink
bool shop_sell_choose();                     // 6: what to sell
bool shop_sell_confirm();                    // 7: Y sells

int32_t shop_price_vehicle(int32_t n);
int32_t shop_price_spell(int32_t n);
int32_t shop_price_armour(int32_t n);
int32_t shop_price_weapon(int32_t n);
int32_t shop_price_food();
int32_t shop_offer(int32_t price);           // what the shop pays back for a kind of that price
int32_t shop_tech_level();                   // 1..5 in an odd town, 2..6 in an even one
bool shop_letter_key(int key);               // A..Z
bool shop_collect_letters(int echo_slot);    // true once both letters were there before this call
char shop_printable(int key);                // the key as a character; '?' outside 32..126
int town_weapon_by_letters(const char *letters); // first kind 1..15 named so; 0 for none
int town_armour_by_letter(int key, int last_kind); // first kind 1..last_kind named so; 0 for none
