// Tests of the follower stage alone, not of the playthrough: a saved
// character by a castle is continued from the menu and frees the follower,
// weak with the starting gear (twice, the first time after a visit that ends
// with the wrong key) and strong late in the game, when the same exit parks
// the endgame craft; one too weak to face the guards leaves unharmed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "overworld/overworld_internal.hpp"
#include "player.hpp"
#include "support/harness.hpp"

namespace {

class FollowerStage : public DemoGameTest {
protected:
    void SetUp() override
    {
        DemoGameTest::SetUp();
        audio_test_no_device(2, 48000);
    }
    void TearDown() override
    {
        DemoGameTest::TearDown();
        audio_test_no_device(0, 0);
    }

    // The scripted character of the playthrough, on foot by the first castle.
    void start(int32_t hit_points, int weapon, int armour, uint32_t seed, int32_t coins = 100, float time = 0,
               int ships = 0)
    {
        player = PlayerRecord{};
        const int32_t stats[PLAYER_STATS] = {hit_points, 25, 20, 20, 15, 10, 109, coins};
        std::memcpy(player.stats, stats, sizeof stats);
        player.race = player.type = 3;
        std::strcpy(player.name, "ARDEN");
        player.food = 300;
        player.world_x = 16;
        player.world_y = 13;
        player.experience = 100;
        player.game_time = time;
        player.ships_destroyed = ships;
        player.weapon_ready = weapon;
        player_weapon_count(weapon) = 2;
        player.armour_worn = armour;
        player_armour_count(armour) = 1;
        std::memset(world_objects, 0, sizeof world_objects);
        save_write();
        player = PlayerRecord{};
        harness_reset_play_state();          // what an earlier test in this program may have left
        play_frames = 0;
        ASSERT_TRUE(harness_game_start());
        ASSERT_TRUE(play_wait_scene(menu_scene));
        random_seed(seed);
        ASSERT_TRUE(stage_continue());
    }

    // One run of the stage: true when the reward was paid.
    bool free_follower()
    {
        const auto begun = std::chrono::steady_clock::now();
        const long frames = play_frames;
        int32_t exp = player.experience;
        bool paid = stage_free_follower();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        std::printf("[playthrough] follower stage: %ld frames in %.1f s\n", play_frames - frames, seconds);
        EXPECT_TRUE(harness_scene_is(overworld_scene));
        EXPECT_TRUE(player_is_alive());
        return paid && player.experience >= exp + 3000;
    }
};

TEST_F(FollowerStage, WeakStartTwice)
{
    ASSERT_NO_FATAL_FAILURE(start(150, 1, 1, 11));
    ASSERT_TRUE(free_follower());
    EXPECT_GE(player.stats[STAT_HIT_POINTS], 3000);
    EXPECT_GE(player.stats[STAT_COINS], 3000);
    int32_t coins = player.stats[STAT_COINS];
    ASSERT_TRUE(free_follower());
    EXPECT_GE(player.stats[STAT_COINS], coins + 3000);
    EXPECT_EQ(world_object_at(3, 3), 0);
}

TEST_F(FollowerStage, LateAndStrongTheExitParksTheCraft)
{
    ASSERT_NO_FATAL_FAILURE(start(3000, 7, 3, 12, 100, 7100, 20));
    ASSERT_TRUE(free_follower());
    EXPECT_GE(player.stats[STAT_COINS], 3100);
    EXPECT_EQ(world_object_at(3, 3), VEHICLE_ENDGAME);
}

TEST_F(FollowerStage, TooWeakLeavesBeforeTheGuardsTurn)
{
    ASSERT_NO_FATAL_FAILURE(start(40, 1, 1, 13, 0));
    EXPECT_FALSE(free_follower());
    EXPECT_EQ(player.stats[STAT_HIT_POINTS], 40);
    EXPECT_EQ(player.experience, 100);       // the thief was left alone
}

}
