// A test of the space stages, not of the whole playthrough: the run's
// character placed by a save past game time 3000, coins in hand, west of the
// first continent's east town, continued from the menu. The shuttle and a
// suit are bought, the shuttle launched, traded for a fighting ship, twenty
// enemies destroyed in the cockpit and the shuttle landed on its launch tile.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "diskdata/diskdata.hpp"
#include "overworld/overworld.hpp"
#include "player.hpp"
#include "shell/shell.hpp"
#include "support/harness.hpp"

namespace {

class SpaceStage : public DemoGameTest {
protected:
    void SetUp() override
    {
        DemoGameTest::SetUp();
        play_reset();
    }
    void TearDown() override
    {
        DemoGameTest::TearDown();
        play_reset();
    }
};

void write_save()
{
    player = PlayerRecord{};
    const int32_t stats[PLAYER_STATS] = {400, 25, 20, 20, 15, 10, 109, 3000};
    std::memcpy(player.stats, stats, sizeof stats);
    player.race = player.type = 3;
    std::strcpy(player.name, "ARDEN");
    player.food = 300;
    player.experience = 800;
    player.game_time = 3500;
    player.world_x = 52;
    player.world_y = 36;
    player.weapon_ready = 5;
    player_weapon_count(5) = 1;
    player.armour_worn = 3;
    player_armour_count(3) = 1;
    save_write();
    player = PlayerRecord{};
}

TEST_F(SpaceStage, BuysTheShuttleDestroysTwentyShipsAndLands)
{
    const auto start = std::chrono::steady_clock::now();
    write_save();
    play_frames = 0;
    ASSERT_TRUE(harness_game_start());
    random_seed(11);
    ASSERT_TRUE(play_wait_scene(menu_scene));
    ASSERT_TRUE(stage_continue());

    ASSERT_TRUE(stage_buy_shuttle());
    play_milestone("shuttle bought");
    EXPECT_EQ(player_vehicle_count(VEHICLE_SHUTTLE), 1);
    EXPECT_EQ(player_armour_count(4), 1);
    EXPECT_EQ(player.armour_worn, 4);

    ASSERT_TRUE(stage_space_campaign(20));
    EXPECT_TRUE(harness_scene_is(overworld_scene));
    EXPECT_GE(player.ships_destroyed, 20);
    EXPECT_EQ(player.vehicle, VEHICLE_ON_FOOT);
    EXPECT_EQ(world_object_at(player.world_x, player.world_y), VEHICLE_SHUTTLE);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("[playthrough] space stage: %ld frames in %.1f s\n", play_frames, seconds);
}

}
