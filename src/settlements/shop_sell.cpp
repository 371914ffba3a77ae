// Selling armour or a weapon back to its shop: the choice, the offer and
// the answer.
#include "settlements/town.hpp"

#include "diskdata/diskdata.hpp"

namespace {

constexpr int SLOT_QUESTION = 562;

// Holds the text slots of one shop's sale; none_held_slot is printed alone, then followed on the
// next line by the item's name and none_held_slot + 1.
struct SaleRules {
    NameListId names;
    int offer_slot;
    int no_sale_slot;                        // the player answered no
    int none_held_slot;                      // then the name and none_held_slot + 1
};
const SaleRules ARMOUR_SALE = {NAME_LIST_ARMOUR, 561, 564, 565};
const SaleRules WEAPON_SALE = {NAME_LIST_WEAPONS, 473, 476, 477};

// Any shop kind other than armour gets the weapon rules, so only the armour shop differs.
const SaleRules &sale_rules() { return shop_kind == SHOP_ARMOUR ? ARMOUR_SALE : WEAPON_SALE; }

// The offer scales the shop's own price by shrewdness over 50: with stats[4] at 25, an armour kind
// priced 40 is offered 20.
int32_t sale_offer()
{
    int32_t price = shop_kind == SHOP_ARMOUR ? shop_price_armour(shop_sale_item)
                                             : shop_price_weapon(shop_sale_item);
    return shop_offer(price);
}

// Returns a reference, so shop_sell_confirm can take one off the player's held count in place.
int32_t &sale_count()
{
    return shop_kind == SHOP_ARMOUR ? player_armour_count(shop_sale_item)
                                    : player_weapon_count(shop_sale_item);
}

bool sale_end()
{
    shop_dialog_end();
    return true;
}

// Clearing input_last_key keeps the key that picked the item from being read as the Y/N answer;
// returning false keeps the dialogue open without a turn.
bool sale_offered(int praise_slot)
{
    const SaleRules &rules = sale_rules();
    console_queuef("%s%s", name_list_item(rules.names, shop_sale_item), basic_strings[praise_slot]);
    console_queuef("%s%d%s", basic_strings[rules.offer_slot], sale_offer(), basic_strings[SLOT_QUESTION]);
    input_last_key = 0;
    shop_step = SHOP_STEP_SALE_CONFIRM;
    return false;
}

// Any key answers; armour kind 5 is never bought back.
bool choose_armour()
{
    int key = input_last_key;
    if (key == 0)
        return false;
    // A lookup miss (0) becomes -1, so shop_sale_item reads as none.
    int kind = town_armour_by_letter(key, ARMOUR_KINDS - 1);
    shop_sale_item = kind ? kind : -1;
    console_replace_lastf("%s%c", basic_strings[558], shop_printable(key));
    if (shop_sale_item < 0) {
        console_queuef("%c%s", shop_printable(key), basic_strings[559]);
        return sale_end();
    }
    return sale_offered(560);
}

bool choose_weapon()
{
    // Until both letters are in, this returns false and the step waits for the next key.
    if (!shop_collect_letters(470))
        return false;
    int kind = town_weapon_by_letters(shop_letters);
    if (!kind) {
        console_queuef("%s%s", shop_letters, basic_strings[471]);
        return sale_end();
    }
    shop_sale_item = kind;
    return sale_offered(472);
}

}

bool shop_sell_choose() { return shop_kind == SHOP_ARMOUR ? choose_armour() : choose_weapon(); }

// No key yet leaves the step waiting; any key code other than 'Y' declines the sale.
bool shop_sell_confirm()
{
    if (input_last_key == 0)
        return false;
    const SaleRules &rules = sale_rules();
    int32_t offer = sale_offer();
    const char *offer_line = basic_strings[rules.offer_slot];
    if (input_last_key != 'Y') {
        console_replace_lastf("%s%d%s N", offer_line, offer, basic_strings[SLOT_QUESTION]);
        console_queue(basic_strings[rules.no_sale_slot]);
        return sale_end();
    }
    console_replace_lastf("%s%d%s Y", offer_line, offer, basic_strings[SLOT_QUESTION]);
    // The held count is checked only after the Y, so an offer can be made and accepted for a kind
    // the player holds none of.
    int32_t &count = sale_count();
    if (count <= 0) {
        console_queue(basic_strings[rules.none_held_slot]);
        console_queuef("%s%s", name_list_item(rules.names, shop_sale_item),
                       basic_strings[rules.none_held_slot + 1]);
        return sale_end();
    }
    player.stats[STAT_COINS] = util_saturating_add(player.stats[STAT_COINS], offer);
    count -= 1;
    // Selling the last one clears the worn armour or ready weapon only if it was that same kind.
    if (count == 0) {
        if (shop_kind == SHOP_ARMOUR && player.armour_worn == shop_sale_item)
            player.armour_worn = 0;
        if (shop_kind == SHOP_WEAPONS && player.weapon_ready == shop_sale_item)
            player.weapon_ready = 0;
    }
    status_refresh();
    return sale_end();
}
