// A test of the follower stage alone, not of the playthrough: a saved
// character by a castle is continued from the menu and frees the follower,
// weak with the starting gear and strong with a ranged weapon.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "overworld/overworld_internal.hpp"
#include "player.hpp"
#include "settlements/castle.hpp"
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
    void start(int32_t hit_points, int weapon, int armour, uint32_t seed)
    {
        player = PlayerRecord{};
        const int32_t stats[PLAYER_STATS] = {hit_points, 25, 20, 20, 15, 10, 109, 100};
        std::memcpy(player.stats, stats, sizeof stats);
        player.race = player.type = 3;
        std::strcpy(player.name, "ARDEN");
        player.food = 300;
        player.world_x = 16;
        player.world_y = 13;
        player.experience = 100;
        player.weapon_ready = weapon;
        player_weapon_count(weapon) = 2;
        player.armour_worn = armour;
        player_armour_count(armour) = 1;
        std::memset(world_objects, 0, sizeof world_objects);
        save_write();
        player = PlayerRecord{};
        // What an earlier test in this program may have left.
        cmd_mode = CMD_MODE_PROMPT;
        cmd_cooldown = cmd_idle_time = cmd_action_delay = 0;
        player_turn_taken = player_respawn_pending = sheet_is_open = false;
        overworld_encounter = {-1, 0, 0};
        overworld_monster_shown = false;
        random_script(nullptr, 0);
        play_frames = 0;
        basic_string_count = 0;
        ASSERT_TRUE(harness_game_start());
        ASSERT_TRUE(play_wait_scene(menu_scene));
        random_seed(seed);
        ASSERT_TRUE(stage_continue());
    }

    void free_twice()
    {
        const auto begun = std::chrono::steady_clock::now();
        for (int visit = 0; visit < 2; visit++) {
            int32_t hp = player.stats[STAT_HIT_POINTS], coins = player.stats[STAT_COINS];
            int32_t exp = player.experience;
            ASSERT_TRUE(stage_free_follower()) << "run " << visit;
            EXPECT_TRUE(play_in(overworld_scene));
            EXPECT_GE(player.stats[STAT_COINS], 3000 + coins - 100); // less what the lord's hit points cost
            EXPECT_GE(player.experience, exp + 3000);
            EXPECT_GT(player.stats[STAT_HIT_POINTS], hp);
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        std::printf("[playthrough] follower twice: %ld frames in %.1f s\n", play_frames, seconds);
    }
};

TEST_F(FollowerStage, WeakStart)
{
    ASSERT_NO_FATAL_FAILURE(start(150, 1, 1, 11));
    free_twice();
}

TEST_F(FollowerStage, StrongWithRangedWeapon)
{
    ASSERT_NO_FATAL_FAILURE(start(3000, 7, 3, 12));
    free_twice();
}

}

namespace {
TEST_F(FollowerStage, DISABLED_Sweep)
{
    const char *cfg = std::getenv("SWEEP");
    int hp = 150, weapon = 1, armour = 1, from = 1, to = 20;
    if (cfg)
        std::sscanf(cfg, "%d,%d,%d,%d,%d", &hp, &weapon, &armour, &from, &to);
    for (int seed = from; seed <= to; seed++) {
        harness_game_stop();
        ASSERT_NO_FATAL_FAILURE(start(hp, weapon, armour, seed));
        bool ok = stage_free_follower();
        std::printf("SWEEP seed %d: %s hp %d frames %ld\n", seed, ok ? "ok" : "FAILED", player.stats[0], play_frames);
    }
}
}
