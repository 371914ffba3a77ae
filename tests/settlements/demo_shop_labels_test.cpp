// Every shop list of the demo set buys what it shows. A player types the
// start of a label: the weaponsmith reads two letters, the armourer one, the
// tower one (and U or D after L), the stables a digit, and each shop matches
// them against the imported names. Typed so, every label must buy its own
// item, and show a word of that item's name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diskdata/demo_pair.hpp"
#include "settlement_fixture.hpp"

namespace {

using namespace settlement_fixture;

struct ShopList {
    const char *what;
    int shop;
    int first_slot;                          // the label of item 1
    int items;
    NameListId names;
    int32_t &(*count)(int);
};

const ShopList LISTS[] = {
    {"weaponsmith", SHOP_WEAPONS, 447, WEAPON_KINDS, NAME_LIST_WEAPONS, player_weapon_count},
    {"armourer", SHOP_ARMOUR, 547, ARMOUR_KINDS, NAME_LIST_ARMOUR, player_armour_count},
    {"tower", SHOP_SPELLS, 481, SPELL_KINDS - 1, NAME_LIST_SPELLS, player_spell_count},
    {"stables", SHOP_VEHICLES, 570, VEHICLE_KINDS, NAME_LIST_VEHICLES, player_vehicle_count},
};

constexpr int NEVER_SOLD_ARMOUR = 5;

class DemoShopLabels : public SettlementTest {
protected:
    void SetUp() override
    {
        SettlementTest::SetUp();
        demo_import_texts_and_dump();
    }
    void TearDown() override
    {
        monster_table_free();
        SettlementTest::TearDown();
    }
};

// The keys a player takes from the label, as the shop reads them; 0 lets
// the weaponsmith act on its two letters.
std::vector<int> keys_of(int shop, const std::string &label)
{
    switch (shop) {
    case SHOP_WEAPONS: return {label[0], label[1], 0};
    case SHOP_SPELLS: return label[0] == 'L' ? std::vector<int>{'L', label[1]} : std::vector<int>{label[0]};
    default: return {label[0]};
    }
}

// The label less its colon and any "N-" begins a word of the name; the
// tower's ladder labels put the L they are bought by before that word.
bool shows_a_word_of(const std::string &label, const std::string &name, int shop)
{
    std::string shown = label.substr(0, label.find(':'));
    if (shop == SHOP_VEHICLES && shown.size() > 2 && shown[1] == '-')
        shown = shown.substr(2);
    if (shop == SHOP_SPELLS && shown[0] == 'L' && name.compare(0, shown.size(), shown) != 0)
        shown = shown.substr(1);
    for (size_t at = name.find(shown); at != std::string::npos; at = name.find(shown, at + 1))
        if (at == 0 || name[at - 1] == ' ')
            return true;
    return false;
}

TEST_F(DemoShopLabels, TypingALabelsStartBuysItsItem)
{
    for (const ShopList &list : LISTS) {
        for (int item = 1; item <= list.items; item++) {
            std::string label = basic_strings[list.first_slot + item - 1];
            label.erase(0, label.find_first_not_of(' '));
            const std::string name = name_list_item(list.names, item);
            SCOPED_TRACE(std::string(list.what) + " \"" + label + "\" for " + name);
            ASSERT_GE(label.size(), 2u);
            EXPECT_TRUE(shows_a_word_of(label, name, list.shop));

            // Rich, late, a spell-learning type, in a town of the weapon's
            // parity, with room outside for any vehicle.
            new_character();
            player.stats[STAT_COINS] = 5000;
            player.stats[1] = 99;
            player.experience = 5000;
            player.type = 3;
            player.game_time = 9000;
            place_town(5, 18, item % 2 ? 1 : 2);
            shop_water_spot = {4, 18, true};
            shop_land_spot = {6, 18, true};
            std::vector<int32_t> before;
            for (int k = 1; k <= list.items; k++)
                before.push_back(list.count(k));

            console_reset();
            shop_kind = list.shop;
            shop_step = SHOP_STEP_BUY;
            shop_letters[0] = '\0';
            shop_spell_prefix = false;
            cmd_mode = CMD_MODE_DIALOG;
            for (int key : keys_of(list.shop, label)) {
                if (key)
                    press(key);
                shop_dispatch();
                if (key)
                    release(key);
            }
            bool sold = !(list.shop == SHOP_ARMOUR && item == NEVER_SOLD_ARMOUR);
            for (int k = 1; k <= list.items; k++)
                EXPECT_EQ(list.count(k) - before[k - 1], k == item && sold ? 1 : 0) << "count of item " << k;
        }
    }
}

}
