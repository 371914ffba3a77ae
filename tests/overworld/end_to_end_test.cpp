// A continued character on the demo disks, through the real start-up, key
// callbacks and screen: walk, meet a group, attack, die, be resurrected,
// board the shuttle, watch the countdown and leave for space.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "engine/gl.hpp"
#include "overworld/overworld_internal.hpp"
#include "overworld_fixture.hpp"

namespace {

constexpr float DT = 0.25f;                  // sums are exact in float

std::vector<uint8_t> data_file(const char *name)
{
    return harness_read_file(std::string(TAVELON_DATA_DIR) + "/" + name);
}

// PLAYER.BIN word by word as its layout gives it.
std::vector<uint8_t> save_file()
{
    std::vector<uint8_t> bytes(118708, 0);
    std::memcpy(bytes.data(), "--TAVELONMARCH--", 16);
    std::memcpy(bytes.data() + 17, "v0.1.0", 6);
    auto word = [&](int w, int32_t v) { std::memcpy(bytes.data() + 28 + 4 * w, &v, 4); };
    const int32_t stats[8] = {3, 10, 10, 10, 10, 10, 10, 50};
    for (int w = 0; w < 8; w++)
        word(w, stats[w]);
    word(8, 1);                              // race
    word(9, 1);                              // type
    std::memcpy(bytes.data() + 28 + 40, "TAMSIN", 6);
    float food = 100.0f;
    std::memcpy(bytes.data() + 28 + 4 * 14, &food, 4);
    word(15, 40);                            // on foot at (40, 40)
    word(16, 40);
    word(17, 1);
    word(21, 1);                             // weapon kind 1 ready, one owned
    word(34, 1);
    bytes[372 + 40 * 172 + 41] = VEHICLE_SHUTTLE;
    return bytes;
}

std::string line_on_screen(int i, int cells)
{
    return screen_text(harness_read_screen(), 0, 160 + 8 * i, cells);
}

void draws(std::initializer_list<float> values)
{
    std::vector<int> v;
    for (float r : values)
        v.push_back((int)std::lround(r * 32768.0f));
    random_script(v.data(), (int)v.size());
}

// Steps frames until the condition holds; false after 400 frames.
bool step_until(const std::function<bool()> &done)
{
    for (int i = 0; i < 400; i++) {
        if (done())
            return true;
        harness_step(DT);
    }
    return done();
}

class OverworldEndToEnd : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        for (const char *name : {"program.dsk", "player.dsk", "audio.bin"})
            harness_write_file(name, data_file(name));
        harness_write_file("PLAYER.BIN", save_file());
        audio_test_no_device(2, 48000);
        ow_reset_state();
    }
    void TearDown() override
    {
        GameTest::TearDown();
        ow_reset_state();
    }

    // The placed save continued from the menu, as a player starts the game.
    void continue_saved_game()
    {
        ASSERT_TRUE(harness_game_start());
        ASSERT_TRUE(step_until([] { return harness_scene_is(menu_scene); }));
        harness_step(DT);
        harness_type("2");
        harness_step(DT);
        ASSERT_TRUE(harness_scene_is(overworld_scene));
    }
};

TEST_F(OverworldEndToEnd, WalkFightDieRiseAndLaunch)
{
    ASSERT_NO_FATAL_FAILURE(continue_saved_game());
    harness_step(DT);
    EXPECT_EQ(line_on_screen(3, 9), "HOW NOW? ");

    // A step west; the world's turn after it meets a group of one (type 16,
    // 20 hit points).
    draws({0.05f, 0.5f, 0.2f, 0.5f, 0.0f, 0.0f});
    harness_tap(KEY_CODE_LEFT, DT);
    EXPECT_EQ(player.world_x, 39);
    EXPECT_EQ(line_on_screen(3, 13), "HOW NOW? WEST");
    harness_step(DT);
    EXPECT_EQ(random_script_left(), 0);
    EXPECT_EQ(overworld_encounter.monster, 16);
    EXPECT_EQ(overworld_encounter.hit_points, 20);

    // The attack hits for 6; the group answers and kills; the death check
    // finds him once its lines are shown, and he is to rise on (40, 40).
    draws({0.99f, 0.5f, 0.99f, 0.99f, 0.625f, 0.625f});
    ASSERT_TRUE(step_until(ow_ready_for_a_command));
    harness_tap('A', DT);
    EXPECT_EQ(overworld_encounter.hit_points, 14);
    ASSERT_TRUE(step_until([] { return console_queue_pending() == 0; }));
    harness_step(DT);
    EXPECT_EQ(line_on_screen(1, 7), "BOGGART");
    EXPECT_EQ(line_on_screen(3, 14), "HIT! DAMAGE: 6");
    ASSERT_TRUE(step_until([] { return player.stats[STAT_HIT_POINTS] == 0; }));
    EXPECT_EQ(random_script_left(), 2);
    ASSERT_TRUE(step_until([] { return player_respawn_pending; }));
    harness_step(DT);
    EXPECT_EQ(random_script_left(), 0);
    EXPECT_EQ(line_on_screen(0, 16), "AHEAD: 1 BOGGART");
    EXPECT_EQ(line_on_screen(1, 17), "HITS: 1 MISSES: 0");
    EXPECT_EQ(line_on_screen(2, 18), "TAMSIN HAS FALLEN!");
    EXPECT_EQ(line_on_screen(3, 9), "THE OLD G");
    EXPECT_EQ(player.world_x, 39);

    // Five seconds later, there with the penalty.
    harness_step(DT, 18);
    EXPECT_TRUE(player_respawn_pending);
    harness_step(DT);
    EXPECT_FALSE(player_respawn_pending);
    EXPECT_EQ(player.world_x, 40);
    EXPECT_EQ(player.world_y, 40);
    EXPECT_EQ(player.stats[STAT_HIT_POINTS], 99);
    EXPECT_EQ(player.food, 20.0f);
    EXPECT_EQ(player.stats[STAT_COINS], 0);
    EXPECT_EQ(player_weapon_count(1), 0);

    // East onto the shuttle, board it: the countdown, then space.
    draws({0.9f, 0.9f});
    ASSERT_TRUE(step_until(ow_ready_for_a_command));
    harness_tap(KEY_CODE_RIGHT, DT);
    EXPECT_EQ(player.world_x, 41);
    ASSERT_TRUE(step_until(ow_ready_for_a_command));
    harness_tap('B', DT);
    EXPECT_EQ(cmd_mode, CMD_MODE_COUNTDOWN);
    EXPECT_EQ(line_on_screen(3, 26), "YOU STEP INTO THE SHUTTLE.");
    ASSERT_TRUE(step_until([] { return overworld_countdown == 0; }));
    harness_step(DT);
    EXPECT_EQ(line_on_screen(3, 21), "10-9-8-7-6-5-4-3-2-1-");
    EXPECT_EQ(line_on_screen(2, 16), "LAUNCH IN TEN...");
    EXPECT_EQ(random_script_left(), 0);
    ASSERT_TRUE(step_until([] { return harness_scene_is(space_scene); }));
    harness_step(DT);
}

// Press and release in the same event poll, as on a slow frame.
void tap_within_one_poll(int key)
{
    harness_key(key, GLFW_PRESS);
    harness_key(key, GLFW_RELEASE);
    harness_step(DT);
}

TEST_F(OverworldEndToEnd, AKeyTappedWithinOnePollActsOnceAndAHeldOneAsBefore)
{
    ASSERT_NO_FATAL_FAILURE(continue_saved_game());
    std::vector<int> calm(200, 32000);       // no group ever comes near
    random_script(calm.data(), (int)calm.size());

    ASSERT_TRUE(step_until(ow_ready_for_a_command));
    tap_within_one_poll('Z');
    EXPECT_TRUE(sheet_is_open);
    EXPECT_EQ(input_key_flags[KEY_SLOT_Z], KEY_RELEASED);
    harness_step(DT, 10);                    // the sheet ignores keys for a moment
    tap_within_one_poll('O');                // any key closes it
    EXPECT_FALSE(sheet_is_open);

    ASSERT_TRUE(step_until(ow_ready_for_a_command));
    tap_within_one_poll(KEY_CODE_LEFT);
    EXPECT_EQ(player.world_x, 39);
    harness_step(DT, 8);
    EXPECT_EQ(player.world_x, 39) << "one tap, one step";

    // Space held passes a turn each time the cool-down has run out.
    ASSERT_TRUE(step_until(ow_ready_for_a_command));
    float before = player.game_time;
    harness_key(' ', GLFW_PRESS);
    ASSERT_TRUE(step_until([&] { return player.game_time >= before + 3 * 0.6f - 0.01f; }));
    harness_key(' ', GLFW_RELEASE);
    harness_step(DT, 8);
    float after = player.game_time;
    harness_step(DT, 8);
    EXPECT_EQ(player.game_time, after) << "let go, it passes no more";
}

}
