// Visits to a demo town through the real start-up, the real key callbacks
// and the screen read back: continue a saved character standing on a town's
// tile, enter it, walk to the weaponsmith, buy a club, sell it, refuse a
// second offer, and leave south onto the same tile of the world; buy by the
// shop's own rule, not its list; and walk the town to the squares where S
// steals and T trades.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "engine/gl.hpp"
#include "overworld/overworld.hpp"
#include "scenes.hpp"
#include "settlements/town.hpp"
#include "shell/script.hpp"
#include "support/harness.hpp"

namespace {

constexpr float DT = 0.25f;                  // exact in float

class TownVisit : public DemoGameTest {};

std::string trimmed(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// Console line i (0 top) as far as the status panel.
std::string line(int i) { return trimmed(screen_text(harness_read_screen(), 0, 160 + 8 * i, 29)); }

bool at_rest()
{
    return console_queue_pending() == 0 && script_steps.empty() && cmd_action_delay <= 0
        && cmd_cooldown <= 0 && !player_turn_taken;
}

// Frames until the town waits for a key: at rest (the queue shown, no
// script, no delay, no cool-down, the world's turn done) before and after
// a frame in which it took input.
void settle()
{
    for (int i = 0; i < 80; i++) {
        bool was_at_rest = at_rest();
        harness_step(DT);
        if (was_at_rest && at_rest())
            return;
    }
    FAIL() << "the town never settled";
}

// The thief and the wanderer draw twice each per world's turn; a half
// keeps both still. Eight are queued, so four left means one turn.
const int STILL[8] = {16384, 16384, 16384, 16384, 16384, 16384, 16384, 16384};

void command(int key)
{
    random_script(STILL, 8);
    harness_tap(key, DT);
    settle();
    EXPECT_EQ(random_script_left(), 4) << "one world's turn for key " << key;
}

void dialogue_key(int key)
{
    harness_tap(key, DT);
    settle();
}

// The world above the console.
std::vector<uint8_t> map_rows()
{
    Screen s = harness_read_screen();
    return std::vector<uint8_t>(s.rgba.begin(), s.rgba.begin() + 4 * 280 * 160);
}

void walk(int key, int steps)
{
    for (int i = 0; i < steps; i++)
        command(key);
}

// A saved character beside the second town of the first continent (an odd
// one), continued from the menu.
void continue_beside_the_town()
{
    player = PlayerRecord{};
    const int32_t stats[PLAYER_STATS] = {150, 20, 20, 20, 25, 20, 0, 100};
    std::memcpy(player.stats, stats, sizeof stats);
    player.race = player.type = 1;
    std::strcpy(player.name, "WREN");
    player.food = 100;
    player.world_x = 5;
    player.world_y = 18;
    std::memset(world_objects, 0, sizeof world_objects);
    save_write();
    player = PlayerRecord{};

    ASSERT_TRUE(harness_game_start());
    harness_step(DT, 21);
    ASSERT_TRUE(harness_scene_is(menu_scene));
    harness_type("2");
    harness_step(DT);
    ASSERT_TRUE(harness_scene_is(overworld_scene));
    ASSERT_EQ(world_terrain_here() >> 4, TERRAIN_TOWN);
    ASSERT_EQ(world_terrain_here() & 0x0F, 1);
    harness_step(DT);
}

void enter_the_town()
{
    continue_beside_the_town();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    random_script(STILL, 8);
    harness_tap(GLFW_KEY_E, DT);
    for (int i = 0; i < 40 && !harness_scene_is(town_scene); i++)
        harness_step(DT);
    ASSERT_TRUE(harness_scene_is(town_scene));
    settle();
}

TEST_F(TownVisit, TradeAtTheWeaponsmithAndLeaveSouth)
{
    continue_beside_the_town();
    ASSERT_FALSE(HasFatalFailure());
    std::vector<uint8_t> world_outside = map_rows();

    // E names the town; the switch comes with the town's own first turn.
    random_script(STILL, 8);
    harness_tap(GLFW_KEY_E, DT);
    EXPECT_EQ(line(2), "HOW NOW? ENTER");
    for (int i = 0; i < 40 && !harness_scene_is(town_scene); i++)
        harness_step(DT);
    ASSERT_TRUE(harness_scene_is(town_scene));
    settle();
    EXPECT_EQ(random_script_left(), 4) << "the town acts once for the command that led in";
    EXPECT_EQ(line(1), std::string(basic_strings[180]) + name_list_item(NAME_LIST_PLACES, 14));
    EXPECT_EQ(line(3), "HOW NOW?");
    EXPECT_EQ(player.local_x, 20);
    EXPECT_EQ(player.local_y, 20);

    walk(GLFW_KEY_UP, 3);
    EXPECT_EQ(line(2), "HOW NOW? NORTH");
    walk(GLFW_KEY_LEFT, 5);
    EXPECT_EQ(line(2), "HOW NOW? WEST");
    EXPECT_EQ(line(3), "HOW NOW?");
    ASSERT_EQ(player.local_x, 15);
    ASSERT_EQ(player.local_y, 17);

    // Buy: the list of an odd town at time 0, then C and L name the club.
    random_script(STILL, 8);
    dialogue_key(GLFW_KEY_T);
    EXPECT_EQ(line(2), "HOW NOW? TRADE");
    EXPECT_EQ(line(3), "BUY OR SELL?");
    dialogue_key(GLFW_KEY_B);
    EXPECT_EQ(line(2), "CLUB:6 SPEAR:9 WAR PICK:14");
    EXPECT_EQ(line(3), "WHICH WEAPON?");
    dialogue_key(GLFW_KEY_C);
    EXPECT_EQ(line(3), "WHICH WEAPON? C");
    EXPECT_EQ(random_script_left(), 8) << "no turn while the dialogue is open";
    dialogue_key(GLFW_KEY_L);
    EXPECT_EQ(line(1), "WHICH WEAPON? CL");
    EXPECT_EQ(line(2), "CLUB IS YOURS.");
    EXPECT_EQ(line(3), "HOW NOW?");
    EXPECT_EQ(random_script_left(), 4);
    EXPECT_EQ(player.stats[STAT_COINS], 94);
    EXPECT_EQ(player_weapon_count(1), 1);

    // Sell it back at half the price (shrewdness 25), then refuse a second offer.
    const struct {
        int answer;
        const char *answer_line;
        int32_t coins;
        int32_t clubs;
    } sales[] = {{GLFW_KEY_Y, "I OFFER 3 CROWNS. (Y/N) Y", 97, 0},
                 {GLFW_KEY_N, "I OFFER 3 CROWNS. (Y/N) N", 97, 0}};
    for (const auto &sale : sales) {
        random_script(STILL, 8);
        dialogue_key(GLFW_KEY_T);
        dialogue_key(GLFW_KEY_S);
        EXPECT_EQ(line(3), "SELL WHICH WEAPON?");
        dialogue_key(GLFW_KEY_C);
        dialogue_key(GLFW_KEY_L);
        EXPECT_EQ(line(1), "SELL WHICH WEAPON? CL");
        EXPECT_EQ(line(2), "CLUB: A FINE PIECE.");
        EXPECT_EQ(line(3), "I OFFER 3 CROWNS. (Y/N)");
        dialogue_key(sale.answer);
        EXPECT_EQ(random_script_left(), 4);
        int answer_row = sale.answer == GLFW_KEY_Y ? 2 : 1;
        EXPECT_EQ(line(answer_row), sale.answer_line);
        EXPECT_EQ(player.stats[STAT_COINS], sale.coins);
        EXPECT_EQ(player_weapon_count(1), sale.clubs);
    }
    EXPECT_EQ(line(2), "AS YOU WISH.");

    // Back to the gate and out: the town's own tile, no monster group.
    walk(GLFW_KEY_RIGHT, 5);
    walk(GLFW_KEY_DOWN, 4);
    ASSERT_EQ(player.local_y, 21);
    random_script(STILL, 8);
    harness_tap(GLFW_KEY_DOWN, DT);
    EXPECT_TRUE(harness_scene_is(town_scene));
    harness_step(DT, 3);
    EXPECT_TRUE(harness_scene_is(overworld_scene));
    EXPECT_EQ(random_script_left(), 8) << "leaving lets the town act no more";
    EXPECT_EQ(player.world_x, 5);
    EXPECT_EQ(player.world_y, 18);
    EXPECT_EQ(overworld_encounter.monster, -1);
    EXPECT_EQ(cmd_mode, CMD_MODE_PROMPT);
    harness_step(DT);
    EXPECT_EQ(map_rows(), world_outside) << "the world as it was left, no group beside the player";
    EXPECT_EQ(line(3), "HOW NOW?");
}

// S steals only on row 17, in columns 4-8, 12-15 and 22-26; T trades
// wherever a counter is beside the player inside a shop. Walked from the
// gate with a character the shopkeepers never catch (the draws are halves).
TEST_F(TownVisit, WhereStealAndTradeWork)
{
    enter_the_town();
    ASSERT_FALSE(HasFatalFailure());

    struct Leg { int key, steps; };
    struct Stop {
        std::vector<Leg> walk;
        int x, y;
        const char *taken;                   // what S's last line reads
        bool trades;
    };
    const char *nothing = "THERE IS NOTHING TO TAKE.";
    const Stop stops[] = {
        {{{GLFW_KEY_UP, 3}}, 20, 17, nothing, false},
        {{{GLFW_KEY_LEFT, 4}}, 16, 17, nothing, true},
        {{{GLFW_KEY_LEFT, 1}}, 15, 17, "YOU PALM SPEAR", true},
        {{{GLFW_KEY_LEFT, 1}}, 15, 17, "YOU PALM SPEAR", true},   // the weaponsmith stands on 14
        {{{GLFW_KEY_RIGHT, 3}, {GLFW_KEY_UP, 2}, {GLFW_KEY_LEFT, 6}}, 12, 15, nothing, true},
        {{{GLFW_KEY_LEFT, 10}, {GLFW_KEY_DOWN, 2}, {GLFW_KEY_RIGHT, 2}}, 4, 17, "YOU PALM BOILED HIDE", true},
        {{{GLFW_KEY_RIGHT, 2}}, 6, 17, "YOU PALM BOILED HIDE", true},
        {{{GLFW_KEY_RIGHT, 1}}, 6, 17, "YOU PALM BOILED HIDE", true}, // the armourer stands on 7
        {{{GLFW_KEY_LEFT, 4}, {GLFW_KEY_UP, 2}, {GLFW_KEY_RIGHT, 16}, {GLFW_KEY_DOWN, 2}, {GLFW_KEY_RIGHT, 4}},
         22, 17, "YOU POCKET 16 RATIONS.", false},
        {{{GLFW_KEY_RIGHT, 2}}, 24, 17, "YOU POCKET 16 RATIONS.", true},
        {{{GLFW_KEY_DOWN, 1}, {GLFW_KEY_RIGHT, 2}, {GLFW_KEY_UP, 1}}, 26, 17, "YOU POCKET 16 RATIONS.", true},
        {{{GLFW_KEY_UP, 1}}, 26, 16, nothing, true},
    };
    for (const Stop &stop : stops) {
        for (const Leg &leg : stop.walk)
            walk(leg.key, leg.steps);
        SCOPED_TRACE(testing::Message() << "at (" << stop.x << ", " << stop.y << ")");
        ASSERT_EQ(player.local_x, stop.x);
        ASSERT_EQ(player.local_y, stop.y);
        random_script(STILL, 8);
        dialogue_key(GLFW_KEY_S);
        EXPECT_EQ(line(2), stop.taken);
        random_script(STILL, 8);
        dialogue_key(GLFW_KEY_T);
        EXPECT_EQ(line(3) == "BUY OR SELL?", stop.trades);
        if (stop.trades)
            dialogue_key(GLFW_KEY_N);
    }
}

// At level 1 the list shows weapons 1 to 3, but the shop sells the odd ones
// up to 5: the second listed is refused in two lines, the fifth is sold,
// the sixth is beyond the level.
TEST_F(TownVisit, TheWeaponsmithSellsByItsRuleNotItsList)
{
    enter_the_town();
    ASSERT_FALSE(HasFatalFailure());
    walk(GLFW_KEY_UP, 3);
    walk(GLFW_KEY_LEFT, 5);
    const struct {
        int first, second;
        const char *lines[2];
        int32_t coins;
    } buys[] = {
        {GLFW_KEY_S, GLFW_KEY_P, {"WE DO NOT STOCK", "SPEAR"}, 100},
        {GLFW_KEY_B, GLFW_KEY_I, {"WHICH WEAPON? BI", "BILLHOOK IS YOURS."}, 70},
        {GLFW_KEY_H, GLFW_KEY_A, {"WHICH WEAPON? HA", "HALBERD NOT SOLD HERE."}, 70},
    };
    for (const auto &buy : buys) {
        random_script(STILL, 8);
        dialogue_key(GLFW_KEY_T);
        dialogue_key(GLFW_KEY_B);
        EXPECT_EQ(line(2), "CLUB:6 SPEAR:9 WAR PICK:14");
        dialogue_key(buy.first);
        dialogue_key(buy.second);
        EXPECT_EQ(line(1), buy.lines[0]);
        EXPECT_EQ(line(2), buy.lines[1]);
        EXPECT_EQ(player.stats[STAT_COINS], buy.coins);
    }
    EXPECT_EQ(player_weapon_count(2), 0);
    EXPECT_EQ(player_weapon_count(5), 1);
}

}
