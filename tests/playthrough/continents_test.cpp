// A test of the continent stages alone, not of the whole game: a strong
// character with the first quest item, saved by the first continent's
// castle, takes and finishes the lords' quests of the other three.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "player.hpp"
#include "shell/shell.hpp"
#include "support/harness.hpp"

namespace {

class Continents : public DemoGameTest {};

void write_save()
{
    player = PlayerRecord{};
    const int32_t stats[PLAYER_STATS] = {3000, 25, 20, 20, 15, 10, 109, 3000};
    std::memcpy(player.stats, stats, sizeof stats);
    player.race = 3;
    player.type = 3;
    std::strcpy(player.name, "ROAMER");
    player.food = 300;
    player.experience = 3000;
    player.world_x = 40;
    player.world_y = 40;
    player.armour_worn = 3;
    player_armour_count(3) = 1;
    player.weapon_ready = 5;
    player_weapon_count(5) = 1;
    player.gems[0] = 1;
    player.game_time = 800;
    std::memset(world_objects, 0, sizeof world_objects);
    save_write();
    player = PlayerRecord{};
}

TEST_F(Continents, TheOtherThreeContinentsQuests)
{
    write_save();
    play_frames = 0;
    play_reset();
    ASSERT_TRUE(harness_game_start());
    random_seed(5);
    ASSERT_TRUE(play_wait_scene(menu_scene));
    ASSERT_TRUE(stage_continue());
    for (int c = 1; c < 4; c++) {
        std::string on = " on continent " + std::to_string(c);
        ASSERT_TRUE(stage_reach_continent(c)) << c;
        play_milestone("landed" + on);
        ASSERT_TRUE(stage_take_quests(c)) << c;
        play_milestone("quests given" + on);
        ASSERT_TRUE(stage_landmark(c)) << c;
        play_milestone("landmark quest done" + on);
        ASSERT_TRUE(stage_deep_hunt(c)) << c;
        play_milestone("quest item" + on);
    }
}

}
