// Boarding and leaving vehicles, entering places, the landmarks and the
// launch countdown.
#include "overworld_fixture.hpp"

#include "shell/script.hpp"

#include <cstdlib>
#include <cstring>

namespace {

using Vehicles = OverworldTest;
using Queue = std::vector<std::string>;

uint8_t &parked_here() { return world_object_at(player.world_x, player.world_y); }

// Runs the script the command started to its end.
void finish_script(float seconds)
{
    for (float t = 0; t <= seconds + OW_DT; t += OW_DT)
        script_update(OW_DT);
}

TEST_F(Vehicles, BoardingEachKindAndTheRefusals)
{
    struct Case { int riding, parked; std::vector<std::string> lines; int vehicle, left, alerts; };
    const Case cases[] = {
        {0, 0, {"#138"}, 0, 0, 1},
        {0, 9, {"#138"}, 0, 9, 1},           // a damaged byte is nothing to board
        {0, 1, {"#139"}, 1, 0, 0},
        {0, 2, {"#140"}, 2, 0, 0},
        {0, 3, {"#144V3"}, 3, 0, 0},
        {0, 5, {"#144V5"}, 5, 0, 0},
        {2, 3, {"#136", "#137"}, 2, 3, 1},   // riding already, whatever is parked
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines.back());
        console_reset();
        player.vehicle = c.riding;
        parked_here() = (uint8_t)c.parked;
        ASSERT_TRUE(ow_command(KEY_SLOT_B));
        EXPECT_EQ(ow_line(3), c.lines.back());
        if (c.lines.size() == 2) {
            EXPECT_EQ(ow_line(2), c.lines[0]);
        }
        EXPECT_EQ(player.vehicle, c.vehicle);
        EXPECT_EQ(parked_here(), c.left);
        EXPECT_EQ(ow_alerts_heard(), c.alerts);
        EXPECT_EQ(cmd_mode, CMD_MODE_PROMPT);
    }
}

// An item counts as held when it is not 0.
TEST_F(Vehicles, TheEndgameVehicleCarriesOnlyTheBearerOfAllFour)
{
    auto typed = [](int first, int last) {
        Queue q;
        for (int s = first; s <= last; s++)
            q.push_back("^T1#" + std::to_string(s));
        return q;
    };
    Queue none = typed(261, 266);
    Queue some = typed(261, 263);
    for (const std::string &line : typed(267, 269))
        some.push_back(line);
    Queue all = typed(1242, 1250);
    all.push_back("^T1    ");
    for (const std::string &line : typed(1251, 1254))
        all.push_back(line);

    struct Case { std::vector<int> gems; Queue queue; bool boards; };
    const Case cases[] = {{{0, 0, 0, 0}, none, false}, {{1, -1, 0, 5}, some, false}, {{1, -1, 2, 5}, all, true}};
    for (const Case &c : cases) {
        console_reset();
        std::copy(c.gems.begin(), c.gems.end(), player.gems);
        parked_here() = VEHICLE_ENDGAME;
        ASSERT_TRUE(ow_command(KEY_SLOT_B));
        EXPECT_EQ(ow_line(3), "#141");
        EXPECT_EQ(ow_queue(), c.queue);
        EXPECT_EQ(player.vehicle, c.boards ? VEHICLE_ENDGAME : 0);
        EXPECT_EQ(parked_here(), c.boards ? 0 : VEHICLE_ENDGAME);
        EXPECT_EQ(cmd_mode, c.boards ? CMD_MODE_ENDGAME_BOARDED : CMD_MODE_PROMPT);
    }
    // No key acts any more; a second later the endgame begins.
    cmd_cooldown = 0;
    EXPECT_FALSE(ow_command(KEY_SLOT_B));
    EXPECT_EQ(input_key_flags[KEY_SLOT_B], KEY_PRESSED);
    finish_script(1.0f);
    EXPECT_TRUE(harness_scene_is(endgame_scene));
}

TEST_F(Vehicles, LeavingParksTheVehicleWhereThereIsRoom)
{
    ASSERT_TRUE(ow_command(KEY_SLOT_X));
    EXPECT_EQ(ow_line(3), "#233");
    EXPECT_EQ(ow_alerts_heard(), 1);

    struct Case { uint8_t tile; int riding, parked_before; std::string line; bool leaves; };
    const Case cases[] = {
        {0x61, 3, 0, "#235", false},         // a town
        {OW_MOUNTAIN, 1, 0, "#235", false},
        {OW_LAND, 1, 4, "#235", false},      // a vehicle stands there already
        {OW_LAND, 1, 0, "#239", true},
        {OW_ROUGH, 2, 0, "#239", true},
        {OW_WATER, 3, 0, "#240", true},      // a ship left on the water
        {OW_LAND, 5, 9, "#240", true},       // a damaged byte is room
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.riding);
        console_reset();
        ow_set_tile(40, 40, c.tile);
        player.vehicle = c.riding;
        parked_here() = (uint8_t)c.parked_before;
        ASSERT_TRUE(ow_command(KEY_SLOT_X));
        EXPECT_EQ(ow_line(3), c.line);
        EXPECT_EQ(ow_alerts_heard(), 0);
        EXPECT_EQ(player.vehicle, c.leaves ? 0 : c.riding);
        EXPECT_EQ(parked_here(), c.leaves ? c.riding : c.parked_before);
    }
}

TEST_F(Vehicles, EnteringEachKindOfPlace)
{
    std::strcpy(basic_strings[163], "GO INSIDE!!");
    player.game_time = 0;
    ASSERT_TRUE(ow_command(KEY_SLOT_E));
    EXPECT_EQ(ow_line(2), "CMD? GO INSIDE!");  // the word cut at 10, not 15
    EXPECT_EQ(ow_line(3), "#164");
    EXPECT_EQ(ow_alerts_heard(), 1);
    EXPECT_FLOAT_EQ(player.game_time, 0.6f);

    // A name from the disk is text, never a format.
    NameList &places = name_lists[NAME_LIST_PLACES];
    std::free(places.items[73]);
    places.items[73] = strdup("100% %s");

    struct Case { int x, y; uint8_t tile; Queue queue; const Scene *scene; };
    const Case cases[] = {
        {40, 40, 0x41, {"P2", " "}, &castle_scene},
        {130, 100, 0x60, {"#180100% %s", " "}, &town_scene},   // continent 3, town 0
        {40, 100, 0x72, {"P47", " "}, &dungeon_scene},
    };
    for (const Case &c : cases) {
        console_reset();
        scene_current = Scene{};
        player.world_x = c.x;
        player.world_y = c.y;
        player.dungeon_level = 4;
        ow_set_tile(c.x, c.y, c.tile);
        ASSERT_TRUE(ow_command(KEY_SLOT_E));
        EXPECT_EQ(ow_line(3), "CMD? GO INSIDE!!");
        EXPECT_EQ(ow_queue(), c.queue);
        finish_script(1.4f);
        EXPECT_FALSE(harness_scene_is(*c.scene));
        finish_script(0.1f);
        EXPECT_TRUE(harness_scene_is(*c.scene));
        scene_current.exit();
    }
    EXPECT_EQ(player.dungeon_level, 1);
    scene_current = Scene{};
}

// Landmarks A, A, B, A with a quest of A's castle given before the second
// visit: the repeat gives nothing but still completes the quest.
TEST_F(Vehicles, LandmarksRewardAllButARepeat)
{
    ow_set_tile(40, 40, 0x50);               // A: continent 0, place 0, attribute 6
    ow_set_tile(41, 40, 0x51);               // B: continent 0, place 1, attribute 2
    auto visit = [](int x) {
        console_reset();
        player.world_x = x;
        ow_command(KEY_SLOT_E);
        return ow_queue();
    };
    EXPECT_EQ(visit(40), (Queue{"P3", "^T2#272", "^T2#273", "^T2ST6+7"}));
    EXPECT_EQ(player.stats[6], 27);
    player.quests[0] = 1;
    EXPECT_EQ(visit(40), (Queue{"P3", "^T2#271", "^T2#272", "^T2#273", "^T2#286"}));
    EXPECT_EQ(player.quests[0], -1);
    EXPECT_EQ(ow_alerts_heard(), 2);
    EXPECT_EQ(player.stats[6], 27);
    EXPECT_EQ(visit(41), (Queue{"P4", "^T2#274", "^T2#275", "^T2ST2+7"}));
    EXPECT_EQ(visit(40), (Queue{"P3", "^T2#272", "^T2#273", "^T2ST6+7"}));
    EXPECT_EQ(player.stats[6], 34);

    // A quest of the second castle is not the landmark's to complete.
    player.quests[1] = 1;
    visit(41);
    EXPECT_EQ(player.quests[1], 1);
}

TEST_F(Vehicles, LandmarkGainsAndTheWeaponGift)
{
    struct Case { int value; std::string line; int after; };
    for (const Case &c : {Case{95, "^T2ST6+0", 95}, Case{0, "^T2ST6+9", 9}, Case{110, "^T2ST6+-1", 109}}) {
        overworld_last_landmark = -1;
        player.stats[6] = c.value;
        ow_set_tile(40, 40, 0x50);
        console_reset();
        overworld_visit_landmark();
        EXPECT_EQ(ow_queue().back(), c.line);
        EXPECT_EQ(player.stats[6], c.after);
    }

    // Continent 1, place 1: the weapon of the first kind the player lacks.
    player.world_x = 100;
    player.world_y = 10;
    ow_set_tile(100, 10, 0x51);
    for (int k = 2; k <= WEAPON_KINDS; k++)
        player_weapon_count(k) = 1;
    console_reset();
    overworld_visit_landmark();
    EXPECT_EQ(ow_queue(), (Queue{"P24", "^T2#284", "^T2#285", "^T2#288", "^T2W1", "^T2#289"}));
    EXPECT_EQ(player_weapon_count(1), 1);
    overworld_last_landmark = -1;
    console_reset();
    overworld_visit_landmark();
    EXPECT_EQ(ow_queue().back(), "^T2#286");

    // Beyond the eight landmarks only the name is known.
    player.world_x = player.world_y = 100;
    ow_set_tile(100, 100, 0x52);
    player.quests[0] = 1;
    console_reset();
    overworld_visit_landmark();
    EXPECT_EQ(ow_queue(), (Queue{"P65"}));
    EXPECT_EQ(overworld_last_landmark, 3);
}

TEST_F(Vehicles, TheShuttleCountsDownToSpace)
{
    parked_here() = VEHICLE_SHUTTLE;
    player.game_time = 0;
    ASSERT_TRUE(ow_command(KEY_SLOT_B));
    EXPECT_EQ(ow_line(3), "#142");
    EXPECT_EQ(player.vehicle, VEHICLE_SHUTTLE);
    EXPECT_EQ(parked_here(), 0);
    EXPECT_EQ(cmd_mode, CMD_MODE_COUNTDOWN);
    EXPECT_FALSE(script_steps.empty());      // the one-second wait
    script_stop();

    EXPECT_FALSE(overworld_dispatch(OW_DT));
    EXPECT_EQ(ow_queue(), (Queue{" ", "#846", " "}));
    EXPECT_EQ(cmd_cooldown, 0.5f);
    std::string want;
    for (int n = 10; n >= 1; n--) {
        cmd_cooldown = 0;
        EXPECT_FALSE(overworld_dispatch(OW_DT));
        want += std::to_string(n) + "-";
        EXPECT_EQ(ow_line(3), want);
        EXPECT_EQ(cmd_cooldown, 1.0f);
    }
    EXPECT_EQ(want.size(), 21u);
    EXPECT_EQ(overworld_countdown, 0);
    EXPECT_FLOAT_EQ(player.game_time, 0.6f);  // only the boarding was a turn
    cmd_cooldown = 0;
    overworld_dispatch(OW_DT);
    EXPECT_EQ(ow_line(3), want);
    finish_script(1.0f);
    EXPECT_TRUE(harness_scene_is(space_scene));
}

// Back from space aboard the shuttle: it is parked, the player on foot, the
// mode and the countdown reset.
TEST_F(Vehicles, ALandingShuttleIsParked)
{
    player.vehicle = VEHICLE_SHUTTLE;
    cmd_mode = CMD_MODE_COUNTDOWN;
    overworld_countdown = 0;
    scene_switch(&overworld_scene);
    EXPECT_EQ(parked_here(), VEHICLE_SHUTTLE);
    EXPECT_EQ(player.vehicle, 0);
    EXPECT_EQ(cmd_mode, CMD_MODE_PROMPT);
    EXPECT_EQ(overworld_countdown, OVERWORLD_COUNTDOWN_IDLE);
    EXPECT_EQ(ow_line(3), "CMD?");
}

}
