// The character sheet opened with Z in each play mode that has one, and the
// mode left while it shows: the sheet goes with the mode, its objects freed
// (the sanitizer build's leak check sees them) and its flag cleared, so the
// next screen takes keys again.
#include <gtest/gtest.h>

#include <cstring>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "overworld/overworld.hpp"
#include "scenes.hpp"
#include "shell/shell.hpp"
#include "support/harness.hpp"

namespace {

constexpr float DT = 1.0f / 20;

class SheetExit : public DemoGameTest {
protected:
    void SetUp() override
    {
        DemoGameTest::SetUp();
        audio_test_no_device(2, 8000);
        harness_reset_play_state();
    }
    void TearDown() override
    {
        DemoGameTest::TearDown();
        audio_test_no_device(0, 0);
        harness_reset_play_state();
    }
};

// A fed character on the first tile of the terrain class, saved.
void save_character_on(int terrain_class, int vehicle)
{
    player = PlayerRecord{};
    const int32_t stats[PLAYER_STATS] = {300, 20, 20, 20, 20, 20, 20, 100};
    std::memcpy(player.stats, stats, sizeof stats);
    player.race = player.type = 1;
    std::memcpy(player.name, "ODO", 3);
    player.food = 300.0f;
    player.experience = 1;
    player.vehicle = vehicle;
    player.dungeon_level = 1;
    player.dir_y = -1;
    std::memset(world_objects, 0, sizeof world_objects);
    for (int i = 0; i < WORLD_SIZE * WORLD_SIZE; i++)
        if (world_terrain_at(i % WORLD_SIZE, i / WORLD_SIZE) >> 4 == terrain_class) {
            player.world_x = i % WORLD_SIZE;
            player.world_y = i / WORLD_SIZE;
            break;
        }
    ASSERT_EQ(save_write(), 1);
}

TEST_F(SheetExit, LeavingAModeClosesItsOpenSheet)
{
    struct Row {
        const char *mode;
        int terrain_class, vehicle;
        const Scene *scene;
    };
    const Row rows[] = {
        {"overworld", TERRAIN_LAND, VEHICLE_ON_FOOT, &overworld_scene},
        {"town", TERRAIN_TOWN, VEHICLE_ON_FOOT, &town_scene},
        {"castle", TERRAIN_CASTLE, VEHICLE_ON_FOOT, &castle_scene},
        {"dungeon", TERRAIN_DUNGEON, VEHICLE_ON_FOOT, &dungeon_scene},
        {"arena", TERRAIN_LAND, VEHICLE_ENDGAME, &endgame_scene},
    };
    ASSERT_TRUE(harness_game_start());
    for (int f = 0; f < 400 && !harness_scene_is(menu_scene); f++)
        harness_step(DT);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.mode);
        scene_switch(&menu_scene);
        harness_reset_play_state();
        save_character_on(row.terrain_class, row.vehicle);
        harness_step(DT);
        harness_type("2");
        harness_step(DT);
        ASSERT_TRUE(harness_scene_is(overworld_scene));
        if (row.scene != &overworld_scene)
            scene_switch(row.scene);
        harness_step(DT, 100);               // the greeting and the first prompt
        ASSERT_TRUE(harness_scene_is(*row.scene));
        // The arena's foe may still be acting: Z waits for the prompt.
        for (int f = 0; f < 200 && (console_queue_pending() > 0 || cmd_action_delay > 0); f++)
            harness_step(DT);

        harness_tap('Z', DT);
        harness_step(DT, 2);
        ASSERT_TRUE(sheet_is_open);
        scene_switch(&title_scene);
        EXPECT_FALSE(sheet_is_open);
    }
}

}
