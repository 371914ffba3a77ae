// Prices, the sale offer and the town's level.
#include <gtest/gtest.h>

#include "settlement_fixture.hpp"

namespace {

using namespace settlement_fixture;

using ShopPrices = SettlementTest;

// Each row sets lore and guile together, and prices fall as they rise. At 0, vehicle 6 costs 36
// times vehicle 1 (40 × 36 = 1440), the square of 6. Food reaches 0 by 81 and stays there.
TEST_F(ShopPrices, PricesAreTruncatedFromDoubleArithmetic)
{
    struct Row {
        int ability;                         // lore (6) and guile (5) alike
        int vehicle1, vehicle6, spell9, armour4, weapon15, food;
    };
    const Row rows[] = {
        {0, 40, 1440, 45, 200, 230, 5},
        {80, 24, 864, 26, 120, 140, 1},      // spell 9: 27 in exact fractions
        {81, 23, 856, 26, 119, 138, 0},
        {96, 20, 748, 23, 104, 122, 0},      // weapon 15: 121 in float
        {99, 20, 727, 22, 101, 118, 0},
        {114, 17, 619, 19, 86, 101, 0},      // food: 5 - 5.7 truncates to 0, not -1
    };
    for (const Row &row : rows) {
        player.stats[5] = player.stats[6] = row.ability;
        EXPECT_EQ(shop_price_vehicle(1), row.vehicle1) << row.ability;
        EXPECT_EQ(shop_price_vehicle(6), row.vehicle6) << row.ability;
        EXPECT_EQ(shop_price_spell(9), row.spell9) << row.ability;
        EXPECT_EQ(shop_price_armour(4), row.armour4) << row.ability;
        EXPECT_EQ(shop_price_weapon(15), row.weapon15) << row.ability;
        EXPECT_EQ(shop_price_food(), row.food) << row.ability;
    }
}

// Both cases fit offer = int(price × stat 4 / 50): 55 × 25 / 50 = 27.5 truncates to 27, and 6 × 75
// / 50 = 9.
TEST_F(ShopPrices, OfferTakesTheTruncatedPrice)
{
    player.stats[4] = 25;
    EXPECT_EQ(shop_offer(55), 27);
    player.stats[4] = 75;
    EXPECT_EQ(shop_offer(6), 9);             // above 50 the shop pays more than it asks
}

// Odd place 3 is level 1 before 1500, 2 from 1500, 3 from 3000 and 5 from 6000, with 9000 no
// higher. Even place 4 is always one above.
TEST_F(ShopPrices, TownLevelByTimeAndPlace)
{
    struct Row {
        float game_time;
        int odd, even;
    };
    const Row rows[] = {{0, 1, 2}, {1499, 1, 2}, {1500, 2, 3}, {2000, 2, 3}, {3000, 3, 4},
                        {6000, 5, 6}, {9000, 5, 6}};
    for (const Row &row : rows) {
        player.game_time = row.game_time;
        place_town(5, 18, 3);
        EXPECT_EQ(shop_tech_level(), row.odd) << row.game_time;
        place_town(5, 18, 4);
        EXPECT_EQ(shop_tech_level(), row.even) << row.game_time;
    }
}

}
