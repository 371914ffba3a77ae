// Buying in the five selling shops, selling armour and weapons back, and
// the pub's talk. The test character has lore 15, guile 10 and shrewdness 18:
// vehicle v costs 37 v², armour k int(46.25 k), weapon n int(0.925 n² + 5),
// spell s int(4.75 s), food 4; a sale pays int(0.36 price).
#include <gtest/gtest.h>

#include <limits>

#include "settlement_fixture.hpp"

namespace {

using namespace settlement_fixture;

using ShopTrade = SettlementTest;

// Each key pressed for one call of the dialogue, 0 a call with no key.
bool shop_keys(std::initializer_list<int> keys)
{
    // Each entry is its own dispatch call. Only the last call's result is returned, so the results
    // of earlier calls that wait are never seen.
    bool result = false;
    for (int key : keys) {
        if (key)
            press(key);
        result = shop_dispatch();
        if (key)
            release(key);
    }
    return result;
}

using Count = int32_t &(*)(int);

// Each row starts at the buy step with a fresh character, so each case is one purchase. With lore
// 15 and guile 10: vehicle 5 costs 37 × 25 = 925 of 1000, leaving 75; vehicle 1 costs 37, one more
// than 36; spell 6 costs int(28.5) = 28; armour 1 costs 46 and armour 2 int(92.5) = 92, above 91;
// weapon 5 costs int(23.125 + 5) = 28, above 27.
TEST_F(ShopTrade, Purchases)
{
    struct Row {
        const char *what;
        int kind;
        std::initializer_list<int> keys;
        int32_t coins;
        int type;
        float game_time;
        int place;
        std::vector<std::string> lines;
        int32_t coins_after;
        Count count;
        int item;
        int32_t count_after;
        bool ends = true;
    };
    // Neither key has a printable character, and the rows that use them show each echoed as "?".
    const int ESCAPE = 256, KEYPAD_1 = 321;
    // A row ends the dialogue with a turn unless its ends field is false. After L, the spell shop
    // waits for a second letter, and the weapon rows send two letters and then a call with no key.
    const Row rows[] = {
        {"a digit nobody sells", SHOP_VEHICLES, {'0'}, 1000, 1, 0, 1, {"0" + slot(578)}, 1000, player_vehicle_count, 1, 0},
        {"seven", SHOP_VEHICLES, {'7'}, 1000, 1, 0, 1, {"7" + slot(578)}, 1000, player_vehicle_count, 1, 0},
        {"letters are ignored", SHOP_VEHICLES, {'X'}, 1000, 1, 0, 1, {}, 1000, player_vehicle_count, 1, 0, false},
        {"a boat with no water", SHOP_VEHICLES, {'3'}, 1000, 1, 0, 1, {slot(577)}, 1000, player_vehicle_count, 3, 0},
        {"vehicle 5 before 3000", SHOP_VEHICLES, {'5'}, 1000, 1, 2999, 1, {slot(577)}, 1000, player_vehicle_count, 5, 0},
        {"vehicle 5 at 3000", SHOP_VEHICLES, {'5'}, 1000, 1, 3000, 1, {"V5" + slot(581)}, 75, player_vehicle_count, 5, 1},
        {"vehicle 1 too dear", SHOP_VEHICLES, {'1'}, 36, 1, 0, 1, {slot(579)}, 36, player_vehicle_count, 1, 0},
        {"L, then U", SHOP_SPELLS, {'L', 'U'}, 100, 1, 0, 1, {slot(493), "LANTERN" + slot(497)}, 72, player_spell_count, 6, 1},
        {"L, then X", SHOP_SPELLS, {'L', 'X'}, 100, 1, 0, 1, {slot(493), slot(500) + "X"}, 100, player_spell_count, 6, 0},
        {"L waits for its second letter", SHOP_SPELLS, {'L', '5'}, 100, 1, 0, 1, {slot(493)}, 100, player_spell_count, 5, 0, false},
        {"spell 7 for type 3 only", SHOP_SPELLS, {'H'}, 100, 1, 0, 1, {slot(496)}, 100, player_spell_count, 7, 0},
        {"spell 7 for type 3", SHOP_SPELLS, {'H'}, 100, 3, 0, 1, {"HUSH" + slot(497)}, 67, player_spell_count, 7, 1},
        {"no such spell", SHOP_SPELLS, {'Z'}, 100, 1, 0, 1, {slot(500) + "Z"}, 100, player_spell_count, 1, 0},
        {"a corselet", SHOP_ARMOUR, {'C'}, 100, 1, 0, 1, {"CORSELET" + slot(557)}, 54, player_armour_count, 1, 2},
        {"kind 4 before 2000", SHOP_ARMOUR, {'D'}, 500, 1, 1999, 1, {"DRAKE HIDE" + slot(554)}, 500, player_armour_count, 4, 0},
        {"kind 4 at 2000", SHOP_ARMOUR, {'D'}, 500, 1, 2000, 1, {"DRAKE HIDE" + slot(557)}, 315, player_armour_count, 4, 1},
        {"kind 5 is never sold", SHOP_ARMOUR, {'V'}, 500, 1, 9000, 1, {"V" + slot(553)}, 500, player_armour_count, 5, 0},
        {"Escape prints as ?", SHOP_ARMOUR, {ESCAPE}, 500, 1, 0, 1, {"?" + slot(553)}, 500, player_armour_count, 1, 1},
        {"a keypad digit too", SHOP_ARMOUR, {KEYPAD_1}, 500, 1, 0, 1, {"?" + slot(553)}, 500, player_armour_count, 1, 1},
        {"kind 2 too dear", SHOP_ARMOUR, {'B'}, 91, 1, 0, 1, {slot(555)}, 91, player_armour_count, 2, 0},
        {"a baton", SHOP_WEAPONS, {'B', 'A', 0}, 100, 1, 0, 1, {"BATON" + slot(469)}, 95, player_weapon_count, 1, 3},
        {"digits do not count as letters", SHOP_WEAPONS, {'B', '1', 'A', 0}, 100, 1, 0, 1, {"BATON" + slot(469)}, 95, player_weapon_count, 1, 3},
        {"an even kind in an odd town", SHOP_WEAPONS, {'S', 'I', 0}, 100, 1, 0, 1, {slot(465), "SICKLE"}, 100, player_weapon_count, 2, 0},
        {"kind 5 sold though not listed", SHOP_WEAPONS, {'S', 'C', 0}, 100, 1, 0, 1, {"SCIMITAR" + slot(469)}, 72, player_weapon_count, 5, 1},
        {"kind 6 above level 1", SHOP_WEAPONS, {'T', 'R', 0}, 100, 1, 0, 1, {"TRIDENT" + slot(464)}, 100, player_weapon_count, 6, 0},
        {"no such weapon", SHOP_WEAPONS, {'Q', 'Q', 0}, 100, 1, 0, 1, {"QQ" + slot(463)}, 100, player_weapon_count, 1, 2},
        {"an odd kind in an even town", SHOP_WEAPONS, {'B', 'A', 0}, 100, 1, 0, 2, {slot(466), "BATON"}, 100, player_weapon_count, 1, 2},
        {"an even kind in an even town", SHOP_WEAPONS, {'S', 'I', 0}, 100, 1, 0, 2, {"SICKLE" + slot(469)}, 92, player_weapon_count, 2, 1},
        {"a weapon too dear", SHOP_WEAPONS, {'S', 'C', 0}, 27, 1, 0, 1, {slot(467)}, 27, player_weapon_count, 5, 0},
    };
    for (const Row &row : rows) {
        new_character();
        console_reset();
        // Place 1 is odd and place 2 even, which decides whether odd or even weapon kinds are
        // sold.
        place_town(5, 18, row.place);
        // The spots are set as the offers step would leave them: no water, and land at (6, 18). So
        // boats are refused and vehicle 5 can be placed.
        shop_water_spot = {0, 0, false};
        shop_land_spot = {6, 18, true};
        // The letter buffer and the L prefix carry over between calls, so both are cleared before
        // each row.
        shop_letters[0] = '\0';
        shop_spell_prefix = false;
        player.stats[STAT_COINS] = row.coins;
        // Spells cost experience as well as coins, and 100 leaves room for any spell here.
        player.experience = 100;
        player.type = row.type;
        player.game_time = row.game_time;
        shop_kind = row.kind;
        shop_step = SHOP_STEP_BUY;
        cmd_mode = CMD_MODE_DIALOG;
        EXPECT_EQ(shop_keys(row.keys), row.ends) << row.what;
        EXPECT_EQ(queued(), row.lines) << row.what;
        EXPECT_EQ(player.stats[STAT_COINS], row.coins_after) << row.what;
        // Count points at one of the player's count accessors, which return a reference; the row's
        // item indexes it.
        EXPECT_EQ(row.count(row.item), row.count_after) << row.what;
        EXPECT_EQ(shop_step, row.ends ? SHOP_STEP_COUNTER : SHOP_STEP_BUY) << row.what;
    }
    // The rows never clear world_objects, so the vehicle 5 bought at 3000 is still on the land
    // spot (6, 18), indexed [y][x], with its number as the object.
    EXPECT_EQ(world_objects[18][6], 5) << "vehicle 5 waits on the land spot";
}

// Spell 1 is refused with experience 3 and bought with 10, and the purchase takes 4 of each: 10 −
// 4 = 6 experience and 100 − 4 = 96 coins.
TEST_F(ShopTrade, SpellsCostExperienceToo)
{
    player.experience = 3;
    shop_kind = SHOP_SPELLS;
    shop_step = SHOP_STEP_BUY;
    EXPECT_TRUE(shop_keys({'G'}));           // spell 1 costs 4
    EXPECT_EQ(queued().back(), slot(495));
    player.experience = 10;
    // The refusal ended the dialogue at the counter, so the buy step is set again.
    shop_step = SHOP_STEP_BUY;
    EXPECT_TRUE(shop_keys({'G'}));
    EXPECT_EQ(player.experience, 6);
    EXPECT_EQ(player.stats[STAT_COINS], 96);
}

// Both the corselet and the baton are refused with their shop's own line, and no coin is taken.
TEST_F(ShopTrade, TooHeavyToBuy)
{
    player.stats[1] = 0;                     // two batons and 100 coins weigh 3
    for (int kind : {SHOP_ARMOUR, SHOP_WEAPONS}) {
        console_reset();
        shop_kind = kind;
        shop_step = SHOP_STEP_BUY;
        shop_letters[0] = '\0';
        EXPECT_TRUE(kind == SHOP_ARMOUR ? shop_keys({'C'}) : shop_keys({'B', 'A', 0}));
        EXPECT_EQ(queued(), std::vector<std::string>{slot(kind == SHOP_ARMOUR ? 556 : 468)});
    }
    EXPECT_EQ(player.stats[STAT_COINS], 100);
}

// Vehicle 3 costs 37 × 9 = 333, so 400 coins leave 67, and the boat is placed on the water spot as
// object 3.
TEST_F(ShopTrade, BoatParksOnTheWaterSpot)
{
    shop_water_spot = {0, 0, true};          // beside a town on (1, 0)
    player.stats[STAT_COINS] = 400;
    shop_kind = SHOP_VEHICLES;
    shop_step = SHOP_STEP_BUY;
    EXPECT_TRUE(shop_keys({'3'}));
    EXPECT_EQ(world_objects[0][0], 3);
    EXPECT_EQ(player_vehicle_count(3), 1);
    EXPECT_EQ(player.stats[STAT_COINS], 67);

    // No land spot: vehicle 1 has nowhere to wait.
    shop_land_spot = {0, 0, false};
    shop_step = SHOP_STEP_BUY;
    // Vehicle 1 is placed on land; with no land spot, the purchase is refused with its own line.
    EXPECT_TRUE(shop_keys({'1'}));
    EXPECT_EQ(queued().back(), slot(580));
}

// Whatever digit from 1 to 9 is pressed, the price is 4 coins, and each unit of the digit buys ten
// food: 9 adds 90 and 1 adds 10. A 0 is refused, and 3 coins is too few; both leave food and coins
// unchanged.
TEST_F(ShopTrade, Food)
{
    const struct {
        int digit;
        int32_t coins;
        std::vector<std::string> lines;
        float food;
        int32_t coins_after;
    } rows[] = {{'9', 100, {}, 190, 96}, {'1', 100, {}, 110, 96}, {'0', 100, {slot(587)}, 100, 100},
                {'9', 3, {slot(588), slot(589)}, 100, 3}};
    for (const auto &row : rows) {
        new_character();
        console_reset();
        player.stats[STAT_COINS] = row.coins;
        shop_kind = SHOP_FOOD;
        shop_step = SHOP_STEP_BUY;
        EXPECT_TRUE(shop_keys({row.digit}));
        // The pressed digit is echoed after the question line.
        EXPECT_EQ(bottom_line(), slot(586) + (char)row.digit);
        EXPECT_EQ(queued(), row.lines);
        EXPECT_FLOAT_EQ(player.food, row.food);
        EXPECT_EQ(player.stats[STAT_COINS], row.coins_after);
    }
}

// Each row picks the item from the sale choice, then answers the offer. A corselet priced 46 sells
// for int(46 × 0.36) = 16, and a sickle priced 8 for int(2.88) = 2. Selling the last corselet or
// the last ready sickle takes it off, while a spare corselet stays worn. N, and Escape echoed as
// N, keep everything, and a sickle not held is refused after the Y.
TEST_F(ShopTrade, Sales)
{
    struct Row {
        const char *what;
        int kind;
        std::initializer_list<int> choice;
        int answer;
        int held;                            // of the item, before
        bool worn;                           // the item is worn or ready
        std::vector<std::string> offer_lines;
        std::vector<std::string> after;      // queued by the answer
        std::string answer_line;
        int32_t coins_after;
        int worn_after;
    };
    const std::string armour_offer = slot(561) + "16" + slot(562);
    const std::string weapon_offer = slot(473) + "2" + slot(562);
    const Row rows[] = {
        {"the last worn corselet", SHOP_ARMOUR, {'C'}, 'Y', 1, true, {"CORSELET" + slot(560), armour_offer}, {},
         armour_offer + " Y", 116, 0},
        {"a spare corselet", SHOP_ARMOUR, {'C'}, 'Y', 2, true, {"CORSELET" + slot(560), armour_offer}, {},
         armour_offer + " Y", 116, 1},
        {"no deal", SHOP_ARMOUR, {'C'}, 'N', 1, true, {"CORSELET" + slot(560), armour_offer}, {slot(564)},
         armour_offer + " N", 100, 1},
        {"none held", SHOP_WEAPONS, {'S', 'I', 0}, 'Y', 0, false, {"SICKLE" + slot(472), weapon_offer},
         {slot(477), "SICKLE" + slot(478)}, weapon_offer + " Y", 100, 1},
        {"the last ready sickle", SHOP_WEAPONS, {'S', 'I', 0}, 'Y', 1, true, {"SICKLE" + slot(472), weapon_offer},
         {}, weapon_offer + " Y", 102, 0},
        {"Escape answers no", SHOP_WEAPONS, {'S', 'I', 0}, 256, 1, true, {"SICKLE" + slot(472), weapon_offer},
         {slot(476)}, weapon_offer + " N", 100, 2},
    };
    for (const Row &row : rows) {
        new_character();
        console_reset();
        shop_kind = row.kind;
        shop_step = SHOP_STEP_SALE_CHOICE;
        shop_letters[0] = '\0';
        bool armour = row.kind == SHOP_ARMOUR;
        // Item 1 is the corselet and item 2 the sickle in these rows.
        int item = armour ? 1 : 2;
        (armour ? player_armour_count(item) : player_weapon_count(item)) = row.held;
        // weapon_ready 2 readies the sickle itself, and 1 the baton.
        if (!armour)
            player.weapon_ready = row.worn ? 2 : 1;
        EXPECT_FALSE(shop_keys(row.choice)) << row.what;
        EXPECT_EQ(shop_step, SHOP_STEP_SALE_CONFIRM) << row.what;
        EXPECT_EQ(queued(), row.offer_lines) << row.what;
        // Cleared so the answer's lines are checked apart from the offer's.
        console_reset();
        EXPECT_TRUE(shop_keys({row.answer})) << row.what;
        EXPECT_EQ(bottom_line(), row.answer_line) << row.what;
        EXPECT_EQ(queued(), row.after) << row.what;
        EXPECT_EQ(player.stats[STAT_COINS], row.coins_after) << row.what;
        EXPECT_EQ(armour ? player.armour_worn : player.weapon_ready, row.worn_after) << row.what;
    }

    // Choices that match nothing: any key for armour, two letters for weapons.
    const struct {
        int kind;
        std::initializer_list<int> keys;
        std::string echo, line;
    } refusals[] = {{SHOP_ARMOUR, {256}, slot(558) + "?", "?" + slot(559)},
                    {SHOP_ARMOUR, {'V'}, slot(558) + "V", "V" + slot(559)},
                    {SHOP_WEAPONS, {'Q', 'Q', 0}, slot(470) + "QQ", "QQ" + slot(471)}};
    // Each refusal ends the dialogue with a turn, echoes the choice after the question and queues
    // one line naming it.
    for (const auto &r : refusals) {
        console_reset();
        shop_kind = r.kind;
        shop_step = SHOP_STEP_SALE_CHOICE;
        shop_letters[0] = '\0';
        EXPECT_TRUE(shop_keys(r.keys)) << r.echo;
        EXPECT_EQ(bottom_line(), r.echo);
        EXPECT_EQ(queued(), std::vector<std::string>{r.line});
    }
}

// Each talk raises the drink count. From the third drink on, a wanderer one cell away, diagonals
// included, takes every coin and lowers guile by one, but not below 5. A wanderer two cells off,
// an absent one at (-1, -1), or only the second drink leaves the purse alone.
TEST_F(ShopTrade, PubRobbery)
{
    // Hardiness 12 and guile 10: robbed from the third drink on.
    struct Row {
        const char *what;
        int drinks_before;
        GridPos wanderer;
        int guile;
        bool robbed;
        int guile_after;
    };
    const Row rows[] = {
        {"a diagonal neighbour", 2, {21, 11}, 10, true, 9},
        {"two cells off", 2, {22, 10}, 10, false, 10},
        {"sober enough", 1, {21, 11}, 10, false, 10},
        {"gone", 2, {-1, -1}, 10, false, 10},
        {"guile never falls below 5", 2, {20, 11}, 5, true, 5},
    };
    for (const Row &row : rows) {
        new_character();
        console_reset();
        script_stop();
        player.local_x = 20;
        player.local_y = 10;
        player.stats[5] = row.guile;
        town_pub_drinks = row.drinks_before;
        town_wanderer = row.wanderer;
        script_draws({0.9f});                // ends a talk without robbery at once
        shop_kind = SHOP_PUB;
        shop_step = SHOP_STEP_PUB_TALK;
        EXPECT_TRUE(shop_dispatch()) << row.what;
        EXPECT_EQ(town_pub_drinks, row.drinks_before + 1) << row.what;
        std::vector<std::string> want;
        if (row.robbed)
            want = {"^T1ARIN", "^T1" + slot(543), "^T1" + slot(544), "^T1" + slot(545)};
        EXPECT_EQ(queued(), want) << row.what;
        // The single prepared draw stays unused when a robbery happens, and is used up otherwise.
        EXPECT_EQ(random_script_left(), row.robbed ? 1 : 0) << row.what << ": a robbery draws nothing";
        EXPECT_EQ(player.stats[STAT_COINS], row.robbed ? 0 : 100) << row.what;
        EXPECT_EQ(player.stats[5], row.guile_after) << row.what;
    }
}

// A first draw of 0.69 leads to a tip. The second draw, (t − 1) / 10 + 0.05, lies in the middle of
// the t-th tenth, so each tip from 1 to 10 is reached once. Each tip queues one opening line, then
// tip_lines[t − 1] lines starting at slot tip_first[t − 1].
TEST_F(ShopTrade, PubTips)
{
    const int tip_first[10] = {507, 512, 513, 518, 518, 519, 521, 524, 524, 525};
    const int tip_lines[10] = {5, 1, 5, 1, 1, 2, 3, 1, 1, 17};
    for (int t = 1; t <= 10; t++) {
        console_reset();
        script_stop();
        script_draws({0.69f, (t - 1) / 10.0f + 0.05f});
        shop_kind = SHOP_PUB;
        shop_step = SHOP_STEP_PUB_TALK;
        EXPECT_TRUE(shop_dispatch());
        std::vector<std::string> want = {slot(506)};
        for (int i = 0; i < tip_lines[t - 1]; i++)
            want.push_back("^T1" + slot(tip_first[t - 1] + i));
        EXPECT_EQ(queued(), want) << "tip " << t;
        EXPECT_FALSE(script_steps.empty()) << "tip " << t;
        EXPECT_EQ(random_script_left(), 0);
    }
    // After the loop, the queue holds the opening line and tip 10's 17 lines: 18 in all.
    EXPECT_EQ(console_queue_count, 18) << "the long tip fits the queue whole";
}

// Records at the edges of what a save may hold: every purchase, sale and
// drink keeps coins, experience and counts at their type's limit, and the
// prices stay at or above 0 with the abilities at either end.
TEST_F(ShopTrade, ExtremeValuesStopAtTheLimits)
{
    // Every limit below is this value or the int32_t minimum.
    constexpr int32_t TOP = std::numeric_limits<int32_t>::max();
    struct Row {
        const char *what;
        int kind;
        int step;
        std::initializer_list<int> keys;
        int ability;                         // all six abilities
        Count count;
        int item;
        int32_t (*price)();                  // paid, from the abilities set
        size_t lines;                        // queued
        int32_t count_after;
        float food_after = 100;
    };
    const Row rows[] = {
        {"vehicle 1 with its count full", SHOP_VEHICLES, SHOP_STEP_BUY, {'1'}, 119, player_vehicle_count, 1,
         [] { return shop_price_vehicle(1); }, 1, TOP},
        {"a spell with its count full", SHOP_SPELLS, SHOP_STEP_BUY, {'G'}, 119, player_spell_count, 1,
         [] { return shop_price_spell(1); }, 1, TOP},
        {"a corselet with its count full", SHOP_ARMOUR, SHOP_STEP_BUY, {'C'}, 0, player_armour_count, 1,
         [] { return shop_price_armour(1); }, 1, TOP},
        {"a baton with its count full", SHOP_WEAPONS, SHOP_STEP_BUY, {'B', 'A', 0}, 0, player_weapon_count, 1,
         [] { return shop_price_weapon(1); }, 1, TOP},
        {"food at a price of 0", SHOP_FOOD, SHOP_STEP_BUY, {'9'}, 119, player_weapon_count, 1,
         [] { return 0; }, 0, TOP, 190},
        {"a sale into a full purse", SHOP_WEAPONS, SHOP_STEP_SALE_CHOICE, {'B', 'A', 0, 'Y'}, 119,
         player_weapon_count, 1, [] { return 0; }, 2, TOP - 1},
    };
    for (const Row &row : rows) {
        new_character();
        console_reset();
        place_town(5, 18, 1);
        shop_land_spot = {6, 18, true};
        shop_letters[0] = '\0';
        // Stats 1 to 6 are the abilities in this test; the coins are set after them.
        for (int i = 1; i <= 6; i++)
            player.stats[i] = row.ability;
        player.stats[STAT_COINS] = TOP;
        player.experience = TOP;
        for (int32_t &casts : player.spell_count)
            casts = TOP;
        for (int32_t &quest_item : player.gems)
            quest_item = TOP;
        // Spell slot 0 starts at the minimum and is checked untouched after every row.
        player.spell_count[0] = std::numeric_limits<int32_t>::min();
        // The row's own count starts full, so the purchase cannot raise it.
        row.count(row.item) = TOP;
        // Carts to carry it all, so the shop still sells armour and weapons.
        player_vehicle_count(3) = TOP;
        player.weapon_ready = 0;
        // With every ability at 119 or at 0, these prices must not go below 0.
        EXPECT_GE(shop_price_food(), 0) << row.what;
        EXPECT_GE(shop_price_vehicle(6), 0) << row.what;
        EXPECT_GE(shop_price_spell(10), 0) << row.what;
        shop_kind = row.kind;
        shop_step = row.step;
        cmd_mode = CMD_MODE_DIALOG;
        EXPECT_TRUE(shop_keys(row.keys)) << row.what;
        // Each purchase still costs its full price while the count stays at TOP. The food row
        // costs 0 at ability 119 yet adds 90 food. The sale row gives up a baton, leaving TOP − 1,
        // without raising the full purse.
        EXPECT_EQ(player.stats[STAT_COINS], TOP - row.price()) << row.what;
        EXPECT_EQ(queued().size(), row.lines) << row.what;
        EXPECT_EQ(row.count(row.item), row.count_after) << row.what;
        EXPECT_FLOAT_EQ(player.food, row.food_after) << row.what;
        // Experience stays non-negative after a spell is bought with experience at TOP.
        EXPECT_GE(player.experience, 0) << row.what;
        EXPECT_EQ(player_spell_count(0), std::numeric_limits<int32_t>::min()) << row.what;
    }

    // The pub on a full purse and with guile at its floor: one coin a drink,
    // and a robbery empties it.
    new_character();
    console_reset();
    player.stats[STAT_COINS] = TOP;
    shop_kind = SHOP_PUB;
    shop_step = SHOP_STEP_OFFERS;
    cmd_mode = CMD_MODE_DIALOG;
    // On a full purse, the offer takes exactly one coin and moves to the talk without a turn.
    EXPECT_FALSE(shop_dispatch());
    EXPECT_EQ(shop_step, SHOP_STEP_PUB_TALK);
    EXPECT_EQ(player.stats[STAT_COINS], TOP - 1);
    script_stop();
    player.local_x = 20;
    player.local_y = 10;
    player.stats[3] = player.stats[5] = 0;   // the visit's first drink is one too many
    town_wanderer = {21, 10};
    town_pub_drinks = 0;
    shop_step = SHOP_STEP_PUB_TALK;
    EXPECT_TRUE(shop_dispatch());
    EXPECT_EQ(player.stats[STAT_COINS], 0);
    // The robbery raises guile from 0 to 5 and takes all TOP − 1 coins.
    EXPECT_EQ(player.stats[5], 5);
}

}
