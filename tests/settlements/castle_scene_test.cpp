// The castle scene in real frames: what entering sets up, the world's turn
// owed by the command that led in, leaving with a dialogue half open, and
// dying in the castle.
#include <gtest/gtest.h>

#include "castle_fixture.hpp"

namespace {

using namespace castle_fixture;

constexpr float DT = 0.25f;

class CastleScene : public CastleTest {
protected:
    void TearDown() override
    {
        if (scene_current.exit)
            scene_current.exit();
        scene_current = Scene{};
        CastleTest::TearDown();
    }
};

// Frames until the scene is left, at most `frames`.
void step_until_left(const Scene &scene, int frames)
{
    for (int i = 0; i < frames && harness_scene_is(scene); i++)
        harness_step(DT);
}

TEST_F(CastleScene, EntryAndTheFirstInputFrame)
{
    overworld_encounter.monster = 1;
    castle_key_kind = 2;
    castle_open_door = 1;
    cmd_idle_time = 0;
    player_turn_taken = true;                // the enter command's turn
    scene_switch(&castle_scene);
    EXPECT_TRUE(settlement_is_castle);
    EXPECT_EQ(overworld_encounter.monster, 0);
    EXPECT_EQ(castle_key_kind, 0);
    EXPECT_EQ(castle_open_door, -1);
    EXPECT_EQ(player.local_x, 1);
    EXPECT_EQ(player.local_y, 11);
    EXPECT_EQ(castle_thief.x, 37);
    EXPECT_EQ(castle_follower.y, 14);
    EXPECT_EQ(castle_lord_figure.x, 35);
    EXPECT_EQ(guards[5].x, 38);
    EXPECT_EQ(guards[5].hit_points, 500);
    EXPECT_EQ(bottom_line(), "CMD?");  // the prompt, its trailing blank trimmed

    // The thief and the follower each draw a step that goes nowhere.
    script_draws({0.5f, 0.5f, 0.5f, 0.5f});
    harness_step(DT);
    EXPECT_EQ(random_script_left(), 0);
    EXPECT_FALSE(player_turn_taken);
}

TEST_F(CastleScene, StepWestWithADialogueOpening)
{
    // An arrow held with A or D: the dialogue opens and the step still leaves.
    for (int key : {(int)'A', (int)'D'}) {
        scene_switch(&castle_scene);
        player.local_x = 0;
        player.local_y = 9;
        press(key);
        press(KEY_CODE_LEFT);
        harness_step(DT);
        release(key);
        release(KEY_CODE_LEFT);
        EXPECT_NE(cmd_mode, CMD_MODE_PROMPT) << (char)key;
        step_until_left(castle_scene, 8);
        ASSERT_TRUE(harness_scene_is(overworld_scene)) << (char)key;
        EXPECT_EQ(cmd_mode, CMD_MODE_PROMPT) << (char)key << ": the overworld must answer";
        EXPECT_EQ(overworld_encounter.monster, -1);
        scene_current.exit();
        scene_current = Scene{};
    }
}

TEST_F(CastleScene, DyingStartsTheResurrection)
{
    scene_switch(&castle_scene);
    player.food = 0;
    player_turn_taken = true;
    script_draws({0.5f, 0.5f, 0.5f, 0.5f});
    harness_step(DT);
    EXPECT_TRUE(player_respawn_pending);
    EXPECT_TRUE(harness_scene_is(castle_scene));
    step_until_left(castle_scene, 40);
    EXPECT_TRUE(harness_scene_is(overworld_scene));
}

}
