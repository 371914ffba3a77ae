// The town's own commands: the drop dialogue, stealing, inform; the thief's
// and the wanderer's turns; and a dialogue left open when the town is left.
#include <gtest/gtest.h>

#include "settlement_fixture.hpp"

namespace {

using namespace settlement_fixture;

using TownCommands = SettlementTest;

// A newline in a key string stands for Enter; every other character is its own code.
int key_code(char c) { return c == '\n' ? KEY_CODE_ENTER : (int)c; }

// Each key pressed for one call of the drop command, then let go; the
// result of the last call.
bool drop_keys(const std::string &keys)
{
    // Each character is pressed for one town_cmd_drop call and released after it; only the last
    // call's result is returned.
    bool result = false;
    for (char c : keys) {
        press(key_code(c));
        result = town_cmd_drop();
        release(key_code(c));
    }
    return result;
}

// Opens the drop dialogue directly at its first step, where the D key leaves it.
void open_drop()
{
    cmd_mode = CMD_MODE_DROP;
    town_drop_step = DROP_STEP_CHOOSE;
}

// D opens the drop dialogue without a turn, echoes its word after the prompt, queues its question
// and clears input_last_key.
TEST_F(TownCommands, DropOpensWithoutATurn)
{
    press('D');
    EXPECT_FALSE(town_cmd_drop());
    release('D');
    EXPECT_EQ(cmd_mode, CMD_MODE_DROP);
    EXPECT_EQ(bottom_line(), std::string("CMD? ") + slot(362));
    EXPECT_EQ(queued(), std::vector<std::string>{slot(363)});
    EXPECT_EQ(input_last_key, 0);
}

// After G, digits build the amount and Enter drops it. "007" is 7, so 100 − 7 = 93, and 700 of
// 1000 leaves 300. 101 of 100 is refused with the amount. A seventh digit is refused at once,
// while six digits, or Enter with no digits, wait for more. X ends the drop with no line beyond
// the first.
TEST_F(TownCommands, DropGold)
{
    struct Row {
        const char *what;
        const char *keys;
        int32_t coins;
        bool ends;
        std::vector<std::string> lines;      // after the question for the amount
        int32_t coins_after;
    };
    const Row rows[] = {
        {"a leading zero counts for nothing", "G007\n", 100, true, {slot(373)}, 93},
        {"zeros after a digit count", "G700\n", 1000, true, {slot(373)}, 300},
        {"all coins", "G100\n", 100, true, {slot(373)}, 0},
        {"one more than held", "G101\n", 100, true, {slot(371) + "101"}, 100},
        {"a seventh digit", "G1234567", 100, true, {slot(370)}, 100},
        {"six digits are fine", "G123456", 100, false, {}, 100},
        {"Enter alone waits", "G\n", 100, false, {}, 100},
        {"neither gold, weapon nor armour", "X", 100, true, {}, 100},
    };
    for (const Row &row : rows) {
        console_reset();
        open_drop();
        player.stats[STAT_COINS] = row.coins;
        EXPECT_EQ(drop_keys(row.keys), row.ends) << row.what;
        std::vector<std::string> want = row.lines;
        // The G rows open with the amount question; the X row opens with its own line.
        want.insert(want.begin(), slot(row.keys[0] == 'G' ? 369 : 367));
        EXPECT_EQ(queued(), want) << row.what;
        EXPECT_EQ(player.stats[STAT_COINS], row.coins_after) << row.what;
        EXPECT_EQ(cmd_mode, row.ends ? CMD_MODE_PROMPT : CMD_MODE_DROP) << row.what;
    }

    // The digits are echoed after the question; keypad Enter (335) does nothing.
    console_reset();
    open_drop();
    drop_keys("G42");
    EXPECT_EQ(bottom_line(), slot(369) + "42");
    // Keypad Enter, code 335, makes the drop return false; only KEY_CODE_ENTER finished the
    // amounts above.
    press(335);
    EXPECT_FALSE(town_cmd_drop());
    release(335);
}

// At (29, 13), each drop of 10 gold queues an extra line. After two drops, hit points are 130, the
// baton count is 2 + 4 and 100 − 20 = 80 coins are left.
TEST_F(TownCommands, GoldAtThePriestsHealsAndGivesOnce)
{
    player.local_x = 29;
    player.local_y = 13;
    for (int visit_drop = 0; visit_drop < 2; visit_drop++) {
        console_reset();
        open_drop();
        EXPECT_TRUE(drop_keys("G10\n"));
        EXPECT_EQ(queued(), (std::vector<std::string>{slot(369), slot(372), slot(373)}));
    }
    EXPECT_EQ(player.stats[STAT_HIT_POINTS], 130);
    EXPECT_EQ(player_weapon_count(1), 2 + 4);
    EXPECT_EQ(player.stats[STAT_COINS], 80);

    // Elsewhere the coins are just gone.
    player.local_x = 28;
    // One cell west, the 10 coins are taken with no change to hit points.
    open_drop();
    EXPECT_TRUE(drop_keys("G10\n"));
    EXPECT_EQ(player.stats[STAT_HIT_POINTS], 130);
}

// W takes two letters for a weapon, and A takes one for armour.
TEST_F(TownCommands, DropWeaponsAndArmour)
{
    // The sickle, the last of its kind, unreadies the baton that was ready.
    player_weapon_count(2) = 1;
    // The baton is ready, yet dropping the only sickle still sets weapon_ready to 0.
    player.weapon_ready = 1;
    open_drop();
    EXPECT_TRUE(drop_keys("WSI"));
    EXPECT_EQ(player_weapon_count(2), 0);
    EXPECT_EQ(player.weapon_ready, 0);
    EXPECT_EQ(queued().back(), slot(378));

    // One baton of two: still ready.
    player.weapon_ready = 1;
    // Dropping one of two batons leaves one, so the ready baton stays ready.
    open_drop();
    EXPECT_TRUE(drop_keys("WBA"));
    EXPECT_EQ(player_weapon_count(1), 1);
    EXPECT_EQ(player.weapon_ready, 1);

    const struct {
        const char *keys;
        std::string line;
    } refusals[] = {{"WZZ", "ZZ" + slot(376)}, {"WHA", slot(377) + "HARPOON"}, {"AZ", "Z" + slot(380)}};
    // Each refusal ends with a turn and a last line naming what was typed, or, for HA, the full
    // name.
    for (const auto &r : refusals) {
        console_reset();
        open_drop();
        EXPECT_TRUE(drop_keys(r.keys)) << r.keys;
        EXPECT_EQ(queued().back(), r.line) << r.keys;
    }

    // Armour not held: two lines, the name on its own.
    console_reset();
    open_drop();
    // The brigandine is not held: its name is queued as a line of its own after the refusal.
    EXPECT_TRUE(drop_keys("AB"));
    EXPECT_EQ(queued(), (std::vector<std::string>{slot(379), slot(381), "BRIGANDINE"}));

    // The last corselet takes off whatever was worn.
    player.armour_worn = 1;
    open_drop();
    // The bottom line echoes the question with the typed letter.
    EXPECT_TRUE(drop_keys("AC"));
    EXPECT_EQ(bottom_line(), slot(379) + "C");
    EXPECT_EQ(player_armour_count(1), 0);
    EXPECT_EQ(player.armour_worn, 0);
}

// Every row uses up all its draws, and with no counter none are drawn. A catch sets hostility to
// 1: a first draw of 0.9 catches a type 4, and a second of 0.8 catches a type 1 but not a type 4.
// The third draw picks the loot. The weapon rows fit weapon = int(15 × d³) + 1, where 0.405 gives
// 0.996 and 0.406 gives 1.004. Only the last row steals food, 16 of it, so food ends at 116.
TEST_F(TownCommands, Steal)
{
    struct Row {
        const char *what;
        GridPos at;
        int type;
        int hostility;
        std::initializer_list<float> draws;
        std::string line;                    // after slot 408
        int hostility_after;
    };
    const Row rows[] = {
        {"no counter", {20, 10}, 1, 0, {}, slot(409), 0},
        {"caught by the first roll", {12, 17}, 4, 0, {0.9f}, slot(410), 1},
        {"hostile guards always catch", {12, 17}, 4, 1, {0.5f}, slot(410), 1},
        {"caught by the second roll", {12, 17}, 1, 0, {0.5f, 0.8f}, slot(410), 1},
        {"a type 4 is not", {4, 17}, 4, 0, {0.5f, 0.8f, 0.5f}, slot(411) + "BRIGANDINE", 0},
        {"weapon 1 just below the cube root", {15, 17}, 1, 0, {0.5f, 0.5f, 0.405f}, slot(412) + "BATON", 0},
        {"weapon 2 just above it", {15, 17}, 1, 0, {0.5f, 0.5f, 0.406f}, slot(412) + "SICKLE", 0},
        {"weapon 15", {12, 17}, 1, 0, {0.5f, 0.5f, 0.99f}, slot(412) + "QUARTERSTAFF", 0},
        {"beside the food counter's row", {26, 16}, 1, 0, {}, slot(409), 0},
        {"food", {26, 17}, 1, 0, {0.5f, 0.5f, 0.5f}, slot(413) + "16" + slot(414), 0},
    };
    for (const Row &row : rows) {
        new_character();
        console_reset();
        player.local_x = row.at.x;
        player.local_y = row.at.y;
        player.type = row.type;
        overworld_encounter.monster = row.hostility;
        script_draws(row.draws);
        press('S');
        EXPECT_TRUE(town_cmd_steal()) << row.what;
        release('S');
        EXPECT_EQ(queued(), (std::vector<std::string>{slot(408), row.line})) << row.what;
        EXPECT_EQ(overworld_encounter.monster, row.hostility_after) << row.what;
        EXPECT_EQ(random_script_left(), 0) << row.what;
    }
    EXPECT_FLOAT_EQ(player.food, 116);
}

// Each move uses two draws, x then y: 0.0 gives −1, 0.5 gives 0 and 0.99 gives +1, and y − 1 is
// north. A thief stopped by a wall or the open edge uses a third draw: 0.8 curses on two bottom
// lines, 0.5 stays quiet. The step into row 21 uses no third draw. The wanderer stays on row 8 and
// stops short of the player's cell (20, 10).
TEST_F(TownCommands, ThiefAndWanderer)
{
    player_weapon_count(2) = 1;
    player_weapon_count(4) = 2;              // and two of the ready kind 1
    struct Row {
        const char *what;
        bool thief;
        GridPos from;
        GridPos wall;
        std::initializer_list<float> draws;
        GridPos to;
        std::vector<std::string> printed;    // the two bottom lines' ends
    };
    const GridPos none = {-1, -1};
    const Row rows[] = {
        {"draws (0, 0): stays", true, {10, 10}, none, {0.5f, 0.5f}, {10, 10}, {}},
        {"a step north-east", true, {10, 10}, none, {0.99f, 0.0f}, {11, 9}, {}},
        {"never into row 21", true, {10, 20}, none, {0.5f, 0.99f}, {10, 20}, {}},
        {"a wall, quietly", true, {10, 10}, {11, 10}, {0.99f, 0.5f, 0.5f}, {10, 10}, {}},
        {"a wall, cursing", true, {10, 10}, {11, 10}, {0.99f, 0.5f, 0.8f}, {10, 10}, {slot(596), slot(597)}},
        {"an open edge is a wall", true, {0, 10}, none, {0.0f, 0.5f, 0.8f}, {0, 10}, {slot(596), slot(597)}},
        {"the wanderer keeps to row 8", false, {10, 8}, none, {0.5f, 0.99f}, {10, 8}, {}},
        {"the wanderer steps", false, {10, 7}, none, {0.0f, 0.99f}, {9, 8}, {}},
        {"the wanderer stops at the player", false, {19, 9}, none, {0.99f, 0.99f}, {19, 9}, {}},
    };
    for (const Row &row : rows) {
        std::memset(town_map, 0, sizeof town_map);
        if (row.wall.x >= 0)
            town_map[row.wall.y][row.wall.x] = 1;
        console_reset();
        // Figure refers to whichever global the row moves, so one set of checks serves both.
        GridPos &figure = row.thief ? town_thief : town_wanderer;
        figure = row.from;
        script_draws(row.draws);
        row.thief ? town_thief_turn() : town_wanderer_turn();
        EXPECT_EQ(figure.x, row.to.x) << row.what;
        EXPECT_EQ(figure.y, row.to.y) << row.what;
        EXPECT_EQ(random_script_left(), 0) << row.what;
        if (!row.printed.empty()) {
            EXPECT_EQ(shown(2), row.printed[0]) << row.what;
            EXPECT_EQ(shown(3), row.printed[1]) << row.what;
        } else {
            EXPECT_EQ(bottom_line(), "") << row.what;
        }
        // Set to (-1, -1) so this figure plays no part in the next row.
        figure = none;
    }

    // Walking into the player: one of each kind but the ready one, noticed or not.
    const struct {
        float notice;
        std::string line;
    } thefts[] = {{0.5f, ""}, {0.1f, slot(598)}};
    // Each theft draws a step of +1, 0 into the player's cell, then a notice draw: 0.1 prints a
    // line and 0.5 does not. The thief keeps x 19.
    for (const auto &theft : thefts) {
        console_reset();
        town_thief = {19, 10};
        script_draws({0.99f, 0.5f, theft.notice});
        town_thief_turn();
        EXPECT_EQ(town_thief.x, 19);
        EXPECT_EQ(bottom_line(), theft.line);
    }
    // The baton, the ready kind, stays at 2; the one sickle and the two of kind 4 are gone, one of
    // each per theft.
    EXPECT_EQ(player_weapon_count(1), 2);
    EXPECT_EQ(player_weapon_count(2), 0);
    EXPECT_EQ(player_weapon_count(4), 0);
}

// Replaces the place list with 80 names; the town placed at (90, 3) as place 2 is named PLACE35.
TEST_F(TownCommands, InformNamesTheTown)
{
    std::vector<std::string> places;
    for (int i = 0; i < 80; i++)
        places.push_back("PLACE" + std::to_string(i));
    NameList &list = name_lists[NAME_LIST_PLACES];
    // set_list releases the earlier list, and the items pointer it leaves is freed before the new
    // array is built.
    set_list(NAME_LIST_PLACES, {});         // frees an earlier list
    std::free(list.items);
    list.count = (int)places.size();
    list.items = (char **)std::calloc(places.size(), sizeof(char *));
    for (size_t i = 0; i < places.size(); i++)
        list.items[i] = strdup(places[i].c_str());
    place_town(90, 3, 2);                    // continent 1, place 2
    press('I');
    EXPECT_TRUE(town_cmd_inform());
    release('I');
    EXPECT_EQ(bottom_line(), std::string("CMD? ") + slot(384));
    EXPECT_EQ(queued(), (std::vector<std::string>{slot(385), slot(386) + "PLACE35", slot(387)}));
}

// Real frames of the town, each key pressed and let go within one event poll
// (a slow frame): every tap is still seen, by exactly one update.
TEST_F(TownCommands, KeysTappedWithinOnePollAnswerTheDrop)
{
    // Runs the real town scene, with the thief and the wanderer both off the map so their moves
    // and draws cannot interfere.
    scene_switch(&town_scene);
    town_thief = town_wanderer = {-1, -1};
    // Steps 0.25 s frames until the console queue, both cooldowns and the pending turn are all
    // clear, for at most 200 frames.
    auto settle = [] {
        for (int i = 0; i < 200 && (console_queue_pending() > 0 || cmd_cooldown > 0
                                    || cmd_action_delay > 0 || player_turn_taken);
             i++)
            harness_step(0.25f);
    };
    // D, G, 4, 2, then Enter: dropping 42 of 100 coins leaves 58.
    for (int key : {(int)'D', (int)'G', (int)'4', (int)'2', KEY_CODE_ENTER}) {
        settle();
        harness_key(key, GLFW_PRESS);
        // The press and the release both land before the single step.
        harness_key(key, GLFW_RELEASE);
        harness_step(0.25f);
    }
    settle();
    EXPECT_EQ(player.stats[STAT_COINS], 58);
    EXPECT_EQ(cmd_mode, CMD_MODE_PROMPT);
    // The scene is exited and reset so later tests start without it.
    scene_current.exit();
    scene_current = Scene{};
}

// A dialogue opened in the frame in which a held arrow leaves the town
// must not follow the player to the overworld, where no key would answer it.
TEST_F(TownCommands, LeavingClosesAnOpenDialogue)
{
    // The player stands on the last row with the down arrow held and presses D, A or T in the same
    // frame. The dialogue opens, yet after the release and the further frames, the scene is the
    // overworld, and the mode, the drop step and the shop step are all back at their starts.
    struct Row {
        int key;
        int mode;
    };
    const Row rows[] = {{'D', CMD_MODE_DROP}, {'A', CMD_MODE_ATTACK_DIRECTION}, {'T', CMD_MODE_DIALOG}};
    // town_map is [y][x], so this is x 21 on row 20.
    town_map[20][21] = 5;                    // a counter beside the gate, for T
    for (const Row &row : rows) {
        scene_switch(&town_scene);
        town_thief = town_wanderer = {-1, -1};
        player.local_y = SETTLEMENT_LAST_Y;
        press(KEY_CODE_DOWN);
        harness_key(row.key, GLFW_PRESS);
        harness_step(0.25f);
        EXPECT_EQ(cmd_mode, row.mode) << (char)row.key;
        release(KEY_CODE_DOWN);
        harness_key(row.key, GLFW_RELEASE);
        harness_step(0.25f, 4);
        EXPECT_EQ(scene_current.update, overworld_scene.update) << (char)row.key;
        EXPECT_EQ(cmd_mode, CMD_MODE_PROMPT) << (char)row.key;
        EXPECT_EQ(town_drop_step, DROP_STEP_CHOOSE);
        EXPECT_EQ(shop_step, SHOP_STEP_COUNTER);
        scene_current.exit();
        scene_current = Scene{};
    }
}

}
