// A test of the dungeon stage alone, not of the whole game: a strong
// character saved on a dungeon entrance goes down to the deepest quest
// monster's levels, kills it by the killing word and climbs back out.
#include <gtest/gtest.h>

#include <cstring>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "dungeon/dungeon.hpp"
#include "player.hpp"
#include "support/harness.hpp"

namespace {

class DeepDungeon : public DemoGameTest {};

// On the demo's first-continent dungeon entrance, with the last continent's
// monster quest given.
void write_save(int32_t hit_points, float game_time)
{
    player = PlayerRecord{};
    const int32_t stats[PLAYER_STATS] = {hit_points, 25, 20, 20, 15, 10, 109, 500};
    std::memcpy(player.stats, stats, sizeof stats);
    player.race = 3;
    player.type = 3;
    std::strcpy(player.name, "DELVE");
    player.food = 400;
    player.experience = 1000;
    player.world_x = 54;
    player.world_y = 24;
    player.armour_worn = 3;
    player_armour_count(3) = 1;
    player.weapon_ready = 5;
    player_weapon_count(5) = 1;
    player.spell_ready = KILLING_WORD;
    player_spell_count(KILLING_WORD) = 12;
    player_spell_count(SPELL_LADDER_DOWN) = 10;
    player_spell_count(SPELL_LADDER_UP) = 12;
    player.quests[7] = 1;
    player.game_time = game_time;             // the monsters and objects of every level follow it
    std::memset(world_objects, 0, sizeof world_objects);
    save_write();
    player = PlayerRecord{};
}

TEST_F(DeepDungeon, TheLastQuestMonsterFallsAndThePlayerClimbsOut)
{
    for (float game_time : {0.0f, 777.0f}) {
        write_save(3000, game_time);
        play_frames = 0;
        play_reset();
    ASSERT_TRUE(harness_game_start());
        random_seed(11);
        ASSERT_TRUE(play_wait_scene(menu_scene));
        ASSERT_TRUE(stage_continue());
        ASSERT_TRUE(world_enter_here(dungeon_scene));
        EXPECT_TRUE(dungeon_hunt(9, 5, 7, 3000)) << "time " << game_time << " frame " << play_frames;
        play_milestone("out of the deep dungeon");
        EXPECT_LT(player.quests[7], 0);
        EXPECT_TRUE(harness_scene_is(overworld_scene));
        harness_game_stop();
    }
}

}
