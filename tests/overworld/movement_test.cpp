// The move command's terrain and vehicle rules, its costs, the idle pass and
// the commands that only answer, through the dispatcher.
#include "overworld_fixture.hpp"

#include <cstring>
#include <filesystem>

namespace {

using Movement = OverworldTest;

// What a step from (0, 40) westwards onto (171, 40) does, by vehicle, the
// target's class and whether a vehicle is parked there.
TEST_F(Movement, EveryVehicleOnEveryClassAcrossTheSeam)
{
    for (int v = 0; v <= 7; v++)
        for (int c = 0; c <= 8; c++)
            for (bool parked : {false, true}) {
                SCOPED_TRACE("vehicle " + std::to_string(v) + " class " + std::to_string(c)
                             + (parked ? " parked" : ""));
                player.vehicle = v;
                player.world_x = 0;
                player.world_y = 40;
                player.food = 100;
                player.game_time = 0;
                cmd_cooldown = 0;
                ow_set_tile(171, 40, (uint8_t)(c << 4));
                world_objects[40][171] = parked ? 3 : 0;
                console_reset();

                // The expected refusal line, or "" for a step.
                std::string refusal;
                bool boat = v == 3 || v == 4;
                if (!(parked && v == 0)) {
                    if (c == 0 && !boat && v != 5)
                        refusal = "#122";
                    else if (c == 3)
                        refusal = "#123";
                    else if (c == 2 && v == 5)
                        refusal = "#124";
                    else if (c > 0 && boat)
                        refusal = "V" + std::to_string(v) + "#125";
                }

                ASSERT_TRUE(ow_command(KEY_SLOT_LEFT));
                if (refusal.empty()) {
                    EXPECT_EQ(player.world_x, 171);
                    EXPECT_EQ(ow_line(3), "CMD? #120");
                    EXPECT_FLOAT_EQ(cmd_cooldown, 0.1f);
                    EXPECT_FLOAT_EQ(player.food, 100.0f - (7.0f - v) / 14.0f);
                    EXPECT_FLOAT_EQ(player.game_time, (7.0f - v) / 7.0f + 0.6f);
                    EXPECT_EQ(ow_alerts_heard(), 0);
                } else {
                    EXPECT_EQ(player.world_x, 0);
                    EXPECT_EQ(ow_line(2), "CMD? #120");
                    EXPECT_EQ(ow_line(3), refusal);
                    EXPECT_FLOAT_EQ(cmd_cooldown, 0.3f);
                    EXPECT_FLOAT_EQ(player.food, 100.0f);
                    EXPECT_FLOAT_EQ(player.game_time, 0.6f);
                    EXPECT_EQ(ow_alerts_heard(), 1);
                }
                EXPECT_EQ(player.world_y, 40);
                EXPECT_EQ(world_objects[40][171], parked ? 3 : 0);  // stepping on does not board
            }
}

TEST_F(Movement, UpWinsAndTheCameraFollowsEachStep)
{
    ow_press(KEY_SLOT_RIGHT);
    ASSERT_TRUE(ow_command(KEY_SLOT_UP));
    EXPECT_EQ(player.world_x, 40);
    EXPECT_EQ(player.world_y, 39);
    EXPECT_EQ(camera_get_x(&window_camera), 14.0f * 31);
    EXPECT_EQ(camera_get_y(&window_camera), 16.0f * 34);
    // A held arrow waits out the cool-down, one frame of it with no command.
    int steps = 0;
    for (int i = 0; i < 10; i++)
        steps += overworld_dispatch(OW_DT);
    EXPECT_EQ(steps, 2);                     // frames 5 and 10
    EXPECT_EQ(player.world_y, 37);
}

TEST_F(Movement, NothingPressedForFiveSecondsPassesATurn)
{
    player.game_time = 0;
    int turns = 0;
    for (int i = 0; i < 159; i++)
        turns += overworld_dispatch(OW_DT);
    EXPECT_EQ(turns, 0);
    EXPECT_TRUE(overworld_dispatch(OW_DT));
    EXPECT_EQ(ow_line(3), "CMD? #99");
    EXPECT_FLOAT_EQ(player.food, 99.95f);
    EXPECT_FLOAT_EQ(player.game_time, 1.1f);
    EXPECT_EQ(cmd_idle_time, 0.0f);
}

// The group bars the way: the echo stays, the blocking line waits, no food
// is spent. With the group present, a forbidden target still rolls the
// escape first, and an escape ends the group though the refusal follows.
TEST_F(Movement, AGroupBlocksOrIsEscapedBeforeTheTerrainRefuses)
{
    overworld_encounter = {16, 5, 2};
    player.stats[1] = player.stats[2] = 20;  // escape chance 0.1
    player.game_time = 0;
    ow_draws({ow_draw_for(0.5f), ow_draw_for(0.5f)});   // 0.1 > 0.5 no; 2 > 7 no
    ASSERT_TRUE(ow_command(KEY_SLOT_DOWN));
    EXPECT_EQ(random_script_left(), 0);
    EXPECT_EQ(player.world_y, 40);
    EXPECT_EQ(ow_line(3), "CMD? #118");
    EXPECT_EQ(ow_queue(), (std::vector<std::string>{"^1#121 M16^0"}));
    EXPECT_FLOAT_EQ(player.food, 100.0f);
    EXPECT_FLOAT_EQ(player.game_time, 0.6f);
    EXPECT_FLOAT_EQ(cmd_cooldown, 0.3f);
    EXPECT_TRUE(overworld_monster_shown);
    EXPECT_EQ(ow_alerts_heard(), 0);

    // Agile enough, the first draw is the only one.
    console_reset();
    cmd_cooldown = 0;
    player.stats[1] = 200;
    ow_draws({ow_draw_for(0.5f), 0});
    ASSERT_TRUE(ow_command(KEY_SLOT_UP));
    EXPECT_EQ(random_script_left(), 1);
    EXPECT_EQ(player.world_y, 39);
    EXPECT_EQ(overworld_encounter.monster, 0);
    EXPECT_FALSE(overworld_monster_shown);
    input_key_flags[KEY_SLOT_UP] = KEY_RELEASED;

    console_reset();
    cmd_cooldown = 0;
    player.stats[1] = 20;
    player.world_y = 40;
    overworld_encounter = {16, 5, 2};
    ow_set_tile(40, 41, OW_MOUNTAIN);
    ow_draws({ow_draw_for(0.5f), ow_draw_for(0.1f)});   // 2 > 1.4: away
    ASSERT_TRUE(ow_command(KEY_SLOT_DOWN));
    EXPECT_EQ(random_script_left(), 0);
    EXPECT_EQ(overworld_encounter.monster, 0);
    EXPECT_FALSE(overworld_monster_shown);
    EXPECT_EQ(player.world_y, 40);
    EXPECT_EQ(ow_line(3), "#123");
    EXPECT_EQ(ow_alerts_heard(), 1);
}

TEST_F(Movement, LettersPressedTogetherLeaveOnlyTheFirstCommand)
{
    for (KeySlot k : {KEY_SLOT_I, KEY_SLOT_G, KEY_SLOT_O, KEY_SLOT_D})
        ow_press(k);
    player.game_time = 0;
    ASSERT_TRUE(ow_command(KEY_SLOT_Q));
    for (int flag : input_key_flags)
        EXPECT_EQ(flag, KEY_RELEASED);
    EXPECT_FLOAT_EQ(player.game_time, 0.6f);
    EXPECT_EQ(ow_line(2), "#190");
    EXPECT_EQ(ow_line(3), "#197");
    EXPECT_EQ(harness_read_file("PLAYER.BIN").size(), (size_t)SAVE_FILE_SIZE);
}

// A save that cannot replace the file says nothing of keeping it.
TEST_F(Movement, AFailedSaveAlertsInsteadOfSayingKept)
{
    std::filesystem::create_directory("PLAYER.BIN.tmp");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(ow_command(KEY_SLOT_Q));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ow_line(3), "#190");
    EXPECT_EQ(ow_alerts_heard(), 1);
    std::filesystem::remove("PLAYER.BIN.tmp");
}

TEST_F(Movement, InformNamesWhatLiesUnderfoot)
{
    struct Case { int x, y; uint8_t byte; std::string line; };
    const Case cases[] = {
        {40, 40, OW_WATER, "#177"}, {40, 40, OW_LAND, "#178"}, {40, 40, OW_ROUGH, "#179"},
        {40, 40, 0x41, "P2"},                                 // castle 1 of continent 0
        {100, 10, 0x51, "P24"},                               // landmark 1 of continent 1
        {10, 100, 0x62, "#180P55"},                           // town 2 of continent 2
        {100, 100, 0x73, "P68"},                              // dungeon 3 of continent 3
    };
    for (const Case &c : cases) {
        player.world_x = c.x;
        player.world_y = c.y;
        ow_set_tile(c.x, c.y, c.byte);
        console_reset();
        ASSERT_TRUE(ow_command(KEY_SLOT_I));
        EXPECT_EQ(ow_line(1), "#176");
        EXPECT_EQ(ow_line(2), c.line) << (int)c.byte;
        EXPECT_EQ(ow_line(3), "#181");
    }
    ow_set_tile(100, 100, OW_MOUNTAIN);
    ASSERT_TRUE(ow_command(KEY_SLOT_I));
    EXPECT_EQ(ow_line(2), "#176");           // nothing for impassable land
}

TEST_F(Movement, GetOpenAndDropOnlyAnswer)
{
    struct Case { KeySlot key; std::string echo, answer; };
    for (const Case &c : {Case{KEY_SLOT_G, "CMD? #173", "#174"}, Case{KEY_SLOT_O, "CMD? #187", "#188"},
                          Case{KEY_SLOT_D, "", "CMD? #162"}}) {
        console_reset();
        PlayerRecord before = player;
        ASSERT_TRUE(ow_command(c.key));
        EXPECT_EQ(ow_line(2), c.echo);
        EXPECT_EQ(ow_line(3), c.answer);
        before.game_time += 0.6f;
        EXPECT_EQ(std::memcmp(&player, &before, sizeof player), 0);
    }
}

}
