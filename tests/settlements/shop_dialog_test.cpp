// The shop dialogue up to the offers: opening at a counter, buy or sell,
// the shop by the player's cell, the offers and the sale's introduction.
#include <gtest/gtest.h>

#include "settlement_fixture.hpp"

namespace {

using namespace settlement_fixture;

using ShopDialog = SettlementTest;

// Holds the key down for exactly one shop_dispatch call and lets it go afterwards, so no key state
// leaks into the next row. A key of 0 makes the call with nothing pressed. It returns what
// shop_dispatch returned, which the rows below call turn.
bool dispatch_with(int key)
{
    if (key)
        press(key);
    bool result = shop_dispatch();
    if (key)
        release(key);
    return result;
}

// Only the first row lacks the counter, and only the second has hostile guards. In both, T returns
// true and stays at the prompt, while the third row switches to dialogue mode at the buy-or-sell
// step and returns false.
TEST_F(ShopDialog, TOpensBesideACounterOnly)
{
    struct Row {
        const char *what;
        bool counter;
        int hostility;
        bool turn;
        int word;
        int line;
    };
    const Row rows[] = {
        {"no counter", false, 0, true, 416, 417},
        {"hostile guards", true, 1, true, 418, 419},
        {"open", true, 0, false, 420, 421},
    };
    for (const Row &row : rows) {
        // The map is cleared each row, so a counter placed for an earlier row cannot stand next to
        // the player in a later one.
        std::memset(town_map, 0, sizeof town_map);
        // town_map is indexed [y][x], so this is x 21, y 9: one step east and one north of (20,
        // 10), which the "open" row shows counts as beside.
        if (row.counter)
            town_map[9][21] = 5;             // diagonal to the player at (20, 10)
        town_map[10][22] = 6;                // two cells off: too far
        // A non-zero overworld encounter monster is what the second row uses to make the guards
        // hostile.
        overworld_encounter.monster = row.hostility;
        console_reset();
        cmd_mode = CMD_MODE_PROMPT;
        shop_step = SHOP_STEP_COUNTER;
        EXPECT_EQ(dispatch_with('T'), row.turn) << row.what;
        // The prompt echoes the row's word slot after "CMD? " whether or not the dialogue opens.
        EXPECT_EQ(bottom_line(), "CMD? " + slot(row.word)) << row.what;
        EXPECT_EQ(queued(), std::vector<std::string>{slot(row.line)}) << row.what;
        // A true result means the dialogue closed at once, so both mode and step must be back at
        // their starting values.
        EXPECT_EQ(cmd_mode, row.turn ? CMD_MODE_PROMPT : CMD_MODE_DIALOG) << row.what;
        EXPECT_EQ(shop_step, row.turn ? SHOP_STEP_COUNTER : SHOP_STEP_BUY_OR_SELL) << row.what;
    }
}

// Starts at the buy-or-sell step and shows that B and S choose the shop from the player's cell
// alone: (12, 16) weapons, (23, 2) spells, (35, 7) pub, (9, 4) vehicles, (4, 17) armour, (26, 12)
// food, (20, 10) none. B goes on to the offers and S to the sale introduction. Any other key ends
// the dialogue with a turn, while no key or a still-held T waits.
TEST_F(ShopDialog, BuyOrSellPicksTheShopByTheCell)
{
    struct Row {
        const char *what;
        GridPos at;
        std::vector<int> keys;               // held together for one call
        bool turn;
        int step_after;
        std::vector<std::string> lines;
        int kind;
    };
    // A kind of -1 marks a row where no shop is chosen. In "B wins over S" both keys are held, and
    // the spells shop answers with its offers, not a sale.
    const Row rows[] = {
        {"T still held is ignored", {12, 16}, {'T'}, false, SHOP_STEP_BUY_OR_SELL, {}, -1},
        {"no key yet", {12, 16}, {}, false, SHOP_STEP_BUY_OR_SELL, {}, -1},
        {"another key ends it", {12, 16}, {'X'}, true, SHOP_STEP_COUNTER, {slot(424)}, -1},
        {"no shop here", {20, 10}, {'B'}, false, SHOP_STEP_COUNTER, {slot(436)}, -1},
        {"the weaponsmith", {12, 16}, {'B'}, false, SHOP_STEP_OFFERS, {slot(432), slot(433), ""}, SHOP_WEAPONS},
        {"B wins over S", {23, 2}, {'S', 'B'}, false, SHOP_STEP_OFFERS, {slot(427), slot(428), ""}, SHOP_SPELLS},
        {"selling at the pub", {35, 7}, {'S'}, false, SHOP_STEP_SALE_INTRO, {slot(429), ""}, SHOP_PUB},
        {"the stables", {9, 4}, {'B'}, false, SHOP_STEP_OFFERS, {slot(425), slot(426), ""}, SHOP_VEHICLES},
        {"the armourer", {4, 17}, {'S'}, false, SHOP_STEP_SALE_INTRO, {slot(430), slot(431), ""}, SHOP_ARMOUR},
        {"the grocer", {26, 12}, {'B'}, false, SHOP_STEP_OFFERS, {slot(434), slot(435), ""}, SHOP_FOOD},
    };
    for (const Row &row : rows) {
        console_reset();
        // Stops any script so the last check of the loop sees only the steps queued by this row's
        // choice.
        script_stop();
        player.local_x = row.at.x;
        player.local_y = row.at.y;
        cmd_mode = CMD_MODE_DIALOG;
        shop_step = SHOP_STEP_BUY_OR_SELL;
        // Reset to -1 first, so a row that expects -1 proves the dispatch left shop_kind
        // untouched.
        shop_kind = -1;
        for (int key : row.keys)
            press(key);
        EXPECT_EQ(shop_dispatch(), row.turn) << row.what;
        EXPECT_EQ(shop_step, row.step_after) << row.what;
        EXPECT_EQ(queued(), row.lines) << row.what;
        EXPECT_EQ(shop_kind, row.kind) << row.what;
        // Every step but the counter step keeps the dialogue open in dialogue mode; back at the
        // counter, the command prompt returns.
        bool open = row.step_after != SHOP_STEP_COUNTER;
        EXPECT_EQ(cmd_mode, open ? CMD_MODE_DIALOG : CMD_MODE_PROMPT) << row.what;
        // The flags are read, not consumed, until the dialogue ends.
        for (int key : row.keys) {
            // When the dialogue has ended, the flag already reads KEY_RELEASED here, before
            // release() below is called, so ending the dialogue clears the keys that ended it.
            EXPECT_EQ(input_key_flags[input_key_slot(key)], open ? KEY_PRESSED : KEY_RELEASED)
                << row.what;
            release(key);
        }
        // Script steps are queued exactly when a shop was chosen, and in no other row.
        EXPECT_EQ(script_steps.empty(), row.kind < 0) << row.what;
    }
}

// From the vehicle shop's offers step, this seeks a water cell and a land cell beside the town and
// lists vehicles 1 and 2, then either boats 3 and 4 or land vehicles 5 and 6. Rows 1 and 2 show
// that the south neighbour is tried before the east one, and that a non-zero world object makes a
// cell unusable. In row 3 only the west cell (0, 0) is water, and the land spot is the south cell
// with terrain 1, not the north cell with terrain 2.
TEST_F(ShopDialog, VehicleSpotsAndOffers)
{
    const std::string first = slot(570) + std::to_string(shop_price_vehicle(1)) + slot(571)
                            + std::to_string(shop_price_vehicle(2));
    const std::string boats = slot(572) + std::to_string(shop_price_vehicle(3)) + slot(573)
                            + std::to_string(shop_price_vehicle(4));
    const std::string land = slot(574) + std::to_string(shop_price_vehicle(5)) + slot(575)
                           + std::to_string(shop_price_vehicle(6));
    struct Row {
        const char *what;
        std::vector<std::pair<GridPos, int>> terrain; // the rest is water
        std::vector<GridPos> parked;
        // At 3000, with water at hand, the boats are listed; at 3001, with no water cell, the land
        // pair takes their place.
        float game_time;
        ShopSpot water, land;
        std::vector<std::string> lines;
    };
    // The town stands on (1, 0): north wraps to (1, 171), west is (0, 0).
    const Row rows[] = {
        {"south beats the others", {}, {}, 0, {1, 1, true}, {0, 0, false}, {first, boats, slot(576)}},
        {"east when the south is taken", {}, {{1, 1}}, 0, {2, 0, true}, {0, 0, false},
         {first, boats, slot(576)}},
        {"(0, 0) is a real spot", {{{1, 171}, 2}, {{2, 0}, 2}, {{1, 1}, 1}}, {}, 0, {0, 0, true},
         {1, 1, true}, {first, boats, slot(576)}},
        {"no water: no boats", {{{1, 171}, 1}, {{0, 0}, 2}, {{2, 0}, 2}, {{1, 1}, 2}}, {}, 3001,
         {0, 0, false}, {1, 171, true}, {first, land, slot(576)}},
        {"the land pair only after 3000", {{{1, 171}, 1}}, {}, 3000, {1, 1, true}, {1, 171, true},
         {first, boats, slot(576)}},
    };
    for (const Row &row : rows) {
        // Both grids are cleared per row, so every cell starts as terrain 0, water, with nothing
        // parked.
        std::memset(world_terrain, 0, sizeof world_terrain);
        std::memset(world_objects, 0, sizeof world_objects);
        place_town(1, 0, 1);
        for (const auto &[cell, terrain] : row.terrain)
            set_terrain(cell.x, cell.y, terrain);
        for (GridPos p : row.parked)
            world_objects[p.y][p.x] = 2;
        player.game_time = row.game_time;
        console_reset();
        shop_kind = SHOP_VEHICLES;
        shop_step = SHOP_STEP_OFFERS;
        // Listing the offers takes no turn and moves on to the buy step.
        EXPECT_FALSE(shop_dispatch()) << row.what;
        EXPECT_EQ(shop_step, SHOP_STEP_BUY) << row.what;
        EXPECT_EQ(queued(), row.lines) << row.what;
        // Coordinates are compared only for found spots; the test relies on no position for a spot
        // that is not found.
        for (auto [got, want] : {std::pair{shop_water_spot, row.water}, std::pair{shop_land_spot, row.land}}) {
            EXPECT_EQ(got.found, want.found) << row.what;
            if (want.found) {
                EXPECT_EQ(got.x, want.x) << row.what;
                EXPECT_EQ(got.y, want.y) << row.what;
            }
        }
    }
}

// The weapon list gains a line at 3000 and another at 6000. Its first names depend on the place,
// with odd place 1 and even place 2 starting from different slots, and a closing line ends every
// list.
TEST_F(ShopDialog, WeaponListByLevel)
{
    struct Row {
        int place;
        float game_time;
        std::vector<int> first_slots;
    };
    const Row rows[] = {{1, 0, {447}}, {2, 0, {450}}, {1, 3000, {447, 452}}, {2, 3000, {450, 454}},
                        {1, 6000, {447, 452, 457}}, {2, 6000, {450, 454, 460}}};
    // The loop ends on place 2 at 6000. Its queue is read again after the loop, where the third
    // line names weapons 14 and 15 with their prices.
    for (const Row &row : rows) {
        place_town(5, 18, row.place);
        player.game_time = row.game_time;
        console_reset();
        shop_kind = SHOP_WEAPONS;
        shop_step = SHOP_STEP_OFFERS;
        EXPECT_FALSE(shop_dispatch());
        std::vector<std::string> lines = queued();
        // One line per listed tier, plus the closing line.
        ASSERT_EQ(lines.size(), row.first_slots.size() + 1) << row.game_time;
        for (size_t i = 0; i < row.first_slots.size(); i++)
            EXPECT_EQ(lines[i].rfind(slot(row.first_slots[i]), 0), 0u) << row.game_time << " " << lines[i];
        EXPECT_EQ(lines.back(), slot(462));
    }
    // Prices stand after each name.
    EXPECT_EQ(queued()[2], slot(460) + std::to_string(shop_price_weapon(14)) + slot(461)
                               + std::to_string(shop_price_weapon(15)));
}

// Armour offers a fourth line only after 2000. The pub charges for a drink before the talk, and
// ends with a turn when the purse is empty. Only armour and weapons go on to a sale choice; the
// vehicle, spell, pub and food shops refuse to buy and end the dialogue with a turn.
TEST_F(ShopDialog, OtherOffersAndSaleIntroductions)
{
    struct Row {
        const char *what;
        int kind;
        int step;
        float game_time;
        int32_t coins;
        bool turn;
        std::vector<std::string> lines;
        int step_after;
    };
    const std::string armour12 = slot(547) + std::to_string(shop_price_armour(1)) + slot(548)
                               + std::to_string(shop_price_armour(2));
    const std::string armour3 = slot(549) + std::to_string(shop_price_armour(3));
    const std::string armour45 = slot(550) + std::to_string(shop_price_armour(4)) + slot(551)
                               + std::to_string(shop_price_armour(5));
    const std::string food = slot(585) + std::to_string(shop_price_food());
    const Row rows[] = {
        {"armour at 2000", SHOP_ARMOUR, SHOP_STEP_OFFERS, 2000, 100, false, {armour12, armour3, slot(552)}, SHOP_STEP_BUY},
        {"armour after 2000", SHOP_ARMOUR, SHOP_STEP_OFFERS, 2001, 100, false,
         {armour12, armour3, armour45, slot(552)}, SHOP_STEP_BUY},
        {"food", SHOP_FOOD, SHOP_STEP_OFFERS, 0, 100, false, {slot(584), food, slot(586)}, SHOP_STEP_BUY},
        {"a drink", SHOP_PUB, SHOP_STEP_OFFERS, 0, 100, false, {slot(504), slot(505)}, SHOP_STEP_PUB_TALK},
        {"no coin, no drink", SHOP_PUB, SHOP_STEP_OFFERS, 0, 0, true, {slot(503)}, SHOP_STEP_COUNTER},
        {"selling armour", SHOP_ARMOUR, SHOP_STEP_SALE_INTRO, 0, 100, false, {slot(558)}, SHOP_STEP_SALE_CHOICE},
        {"selling weapons", SHOP_WEAPONS, SHOP_STEP_SALE_INTRO, 0, 100, false, {slot(470)}, SHOP_STEP_SALE_CHOICE},
        {"no vehicles bought", SHOP_VEHICLES, SHOP_STEP_SALE_INTRO, 0, 100, true, {slot(568), slot(569)}, SHOP_STEP_COUNTER},
        {"no spells bought", SHOP_SPELLS, SHOP_STEP_SALE_INTRO, 0, 100, true, {slot(480)}, SHOP_STEP_COUNTER},
        {"nothing bought at the pub", SHOP_PUB, SHOP_STEP_SALE_INTRO, 0, 100, true, {slot(502)}, SHOP_STEP_COUNTER},
        {"no food bought", SHOP_FOOD, SHOP_STEP_SALE_INTRO, 0, 100, true, {slot(583)}, SHOP_STEP_COUNTER},
    };
    for (const Row &row : rows) {
        console_reset();
        player.game_time = row.game_time;
        player.stats[STAT_COINS] = row.coins;
        shop_kind = row.kind;
        shop_step = row.step;
        cmd_mode = CMD_MODE_DIALOG;
        EXPECT_EQ(shop_dispatch(), row.turn) << row.what;
        EXPECT_EQ(queued(), row.lines) << row.what;
        EXPECT_EQ(shop_step, row.step_after) << row.what;
    }

    // The drink is paid before the talk.
    player.stats[STAT_COINS] = 5;
    // With 5 coins, the pub's offer step takes one coin for the drink, leaving 4.
    shop_kind = SHOP_PUB;
    shop_step = SHOP_STEP_OFFERS;
    shop_dispatch();
    EXPECT_EQ(player.stats[STAT_COINS], 4);
}

}
