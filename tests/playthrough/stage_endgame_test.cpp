// Tests of the endgame stage alone, not of the playthrough: a saved hero
// with the four quest items, placed on the first continent with the endgame
// craft parked on (3, 3), is continued from the menu and played by keys to
// the closing lines. A strong hero rides in with no flames and the coins to
// buy them; a modest one walks in carrying what the fight wants.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "endgame/arena_state.hpp"
#include "overworld/overworld_internal.hpp"
#include "player.hpp"
#include "shell/shell.hpp"
#include "support/harness.hpp"

namespace {

struct Hero {
    const char *name;
    int32_t hit_points;
    int32_t coins;                           // and as much experience
    int32_t flames;                          // casts of spell 3
    int32_t vehicle;                         // 0 on foot, 1 riding the mare
    Cell at;
};
void PrintTo(const Hero &hero, std::ostream *out) { *out << hero.name; } // names the case in test lists

// Attributes as the scripted character is made (20, 20, 20, 15, 10, 99 typed,
// race 3, type 3), a longbow ready, ring armour worn, killing words ready.
void write_save(const Hero &h)
{
    player = PlayerRecord{};
    const int32_t stats[PLAYER_STATS] = {h.hit_points, 25, 20, 20, 15, 10, 109, h.coins};
    std::memcpy(player.stats, stats, sizeof stats);
    player.race = 3;
    player.type = 3;
    std::strcpy(player.name, "ARDEN");
    player.food = 300;
    player.experience = h.coins;
    player.game_time = 9000;
    player.world_x = h.at.x;
    player.world_y = h.at.y;
    player.vehicle = h.vehicle;
    if (h.vehicle)
        player_vehicle_count(h.vehicle) = 1;
    player_weapon_count(7) = 1;
    player.weapon_ready = 7;
    player_armour_count(3) = 1;
    player.armour_worn = 3;
    player_spell_count(3) = h.flames;
    player_spell_count(10) = 3;
    player.spell_ready = 10;
    for (int32_t &gem : player.gems)
        gem = 1;
    player.ships_destroyed = 20;
    std::memset(world_objects, 0, sizeof world_objects);
    world_objects[3][3] = VEHICLE_ENDGAME;
    ASSERT_EQ(save_write(), 1);
    player = PlayerRecord{};
}

class StageEndgame : public DemoGameTest {
protected:
    void SetUp() override
    {
        DemoGameTest::SetUp();
        audio_test_no_device(2, 48000);
        harness_reset_play_state();
    }
    void TearDown() override
    {
        DemoGameTest::TearDown();
        audio_test_no_device(0, 0);
        harness_reset_play_state();
    }

    // The saved hero continued from the menu into the overworld.
    void start(const Hero &hero)
    {
        ASSERT_NO_FATAL_FAILURE(write_save(hero));
        play_frames = 0;
        ASSERT_TRUE(harness_game_start());
        random_seed(2026);
        ASSERT_TRUE(play_wait_scene(menu_scene));
        ASSERT_TRUE(stage_continue());
        ASSERT_EQ(player.vehicle, hero.vehicle);
    }
};

class StageEndgameHeroes : public StageEndgame, public ::testing::WithParamInterface<Hero> {};

TEST_P(StageEndgameHeroes, ReachesTheClosingLines)
{
    const auto began = std::chrono::steady_clock::now();
    ASSERT_NO_FATAL_FAILURE(start(GetParam()));
    EXPECT_TRUE(stage_endgame());
    EXPECT_TRUE(arena_closing_lines_shown());
    EXPECT_TRUE(player_is_alive());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("[playthrough] %s hero: %ld frames in %.1f s\n", GetParam().name, play_frames, seconds);
}

INSTANTIATE_TEST_SUITE_P(Heroes, StageEndgameHeroes,
                         ::testing::Values(Hero{"strong", 4000, 3000, 0, 1, {40, 40}},
                                           Hero{"modest", 300, 20, 26, 0, {16, 13}}),
                         [](const ::testing::TestParamInfo<Hero> &info) { return std::string(info.param.name); });

// The foe sleeps behind the item on entry, so the stage's own run never
// meets it head on. The arena cannot be saved: this test wakes it in the
// player's corner instead, so the retreat from its blows is played too.
TEST_F(StageEndgame, OutlastsAFoeThatComesForThePlayer)
{
    ASSERT_NO_FATAL_FAILURE(start(Hero{"cornered", 300, 0, 40, 0, {3, 3}}));
    play_tap('B');
    ASSERT_TRUE(play_wait_scene(endgame_scene, 3000));
    ASSERT_TRUE(play_settle(3000));
    opponent_state = OPPONENT_FIGHTING;
    opponent_x = 7;
    opponent_y = 3;
    EXPECT_TRUE(arena_play(600));
    EXPECT_TRUE(arena_won);
    EXPECT_GT(player.stats[STAT_HIT_POINTS], 0);
}

// Without a flame, the coins to buy one, or a weapon whose roll can hit,
// the player does not board: the craft stays parked and he on the overworld.
TEST_F(StageEndgame, DoesNotBoardWithoutABlow)
{
    ASSERT_NO_FATAL_FAILURE(start(Hero{"unarmed", 300, 0, 0, 0, {6, 6}}));
    EXPECT_FALSE(stage_endgame());
    EXPECT_TRUE(harness_scene_is(overworld_scene));
    EXPECT_EQ(world_object_at(3, 3), VEHICLE_ENDGAME);
}

}
