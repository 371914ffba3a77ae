// The whole game on the demo disks, played by a scripted player that acts
// only through keys: creation at the menu, then the stages in order. Each
// reached stage prints one milestone line; a stage that cannot be reached
// names itself and leaves its last screen as a PNG in the build directory.
//
// To watch a run, start the program on a desktop (not under xvfb-run) with
// TAVELON_WATCH_MS set to the pause after each frame, e.g.
//   TAVELON_WATCH_MS=20 build/tests/test_playthrough --gtest_filter=*FirstSeed
// TAVELON_PLAYTHROUGH_TRACE=1 also prints the player's state every turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "overworld/overworld_internal.hpp"
#include "player.hpp"
#include "settlements/town.hpp"
#include "support/harness.hpp"

namespace {

struct Milestone {
    std::string name;
    std::function<bool()> reach;
};

std::string armour_name(int kind) { return name_list_item(NAME_LIST_ARMOUR, kind); }

constexpr int START_CONTINENT = 0;
constexpr float SHUTTLE_SOLD_AFTER = 3000;   // the vehicle shop offers it only later
constexpr float ENDGAME_AFTER = 7000;        // the follower's exit parks the craft only later

std::vector<Milestone> the_game()
{
    auto place = [](int cls, int number) {
        return world_nearest({player.world_x, player.world_y}, (uint8_t)cls, START_CONTINENT, number);
    };
    std::vector<Milestone> game = {
        {"character created", [] { return stage_create_character("ARDEN"); }},
        {"in the world", [] { return stage_continue(); }},
        {"hit points as the coins allow", [place] {
             if (!world_walk_to(place(TERRAIN_CASTLE, 0), 600) || !world_enter_here(castle_scene))
                 return false;
             // Some coins stay for the weapon, the mare and the armour.
             int tens = std::min<int32_t>(9, (player.stats[STAT_COINS] - 40) / 10);
             return tens < 1 || castle_buy_hit_points(tens);
         }},
        {"landmark quest given", [] {
             return castle_audience('S') && player.quests[2 * START_CONTINENT] == 1 && castle_leave();
         }},
        {"in a town", [place] {
             return world_walk_to(place(TERRAIN_TOWN, 0), 600) && world_enter_here(town_scene);
         }},
        {"food bought", [] { return town_buy_food(9); }},
        {"weapon bought and readied", [] { return town_buy_best_weapon() && player.weapon_ready > 1; }},
        {"mare bought", [] { return town_buy_vehicle(1); }},
        {"armour as the coins allow", [] {
             for (int kind = 3; kind >= 2; kind--)
                 if (player.stats[STAT_COINS] >= shop_price_armour(kind) + 10)
                     return town_buy_armour(armour_name(kind)[0])
                         && play_ready('A', armour_name(kind).substr(0, 1).c_str()) && player.armour_worn == kind;
             return true;
         }},
        {"out of the town and riding", [] { return town_leave() && world_board_nearby(1); }},
        {"landmark quest done", [place] {
             return world_walk_to(place(TERRAIN_LANDMARK, 0), 600) && world_enter_here(overworld_scene)
                 && player.quests[2 * START_CONTINENT] < 0;
         }},
        {"landmark quest rewarded", [place] {
             return world_walk_to(place(TERRAIN_CASTLE, 0), 600) && world_enter_here(castle_scene)
                 && castle_audience(0) && player.quests[2 * START_CONTINENT] == 0 && castle_leave();
         }},
        {"monster quest given", [place] {
             return world_walk_to(place(TERRAIN_CASTLE, 1), 600) && world_enter_here(castle_scene)
                 && castle_audience('S') && player.quests[2 * START_CONTINENT + 1] == 1 && castle_leave();
         }},
        {"monster quest done in a dungeon", [place] {
             return stage_monster_quest(START_CONTINENT);
         }},
        {"first quest item", [place] {
             return world_walk_to(place(TERRAIN_CASTLE, 1), 600) && world_enter_here(castle_scene)
                 && castle_audience(0) && player.gems[START_CONTINENT] == 1 && castle_leave();
         }},
    };
    // The follower's freedom pays the coins and hit points the deep levels want.
    game.push_back({"follower freed", [] { return stage_free_follower(); }});
    for (int c = 1; c < 4; c++) {
        const std::string on = " on continent " + std::to_string(c);
        game.push_back({"landed" + on, [c] { return stage_reach_continent(c); }});
        game.push_back({"quests given" + on, [c] { return stage_take_quests(c); }});
        game.push_back({"landmark quest done" + on, [c] { return stage_landmark(c); }});
        game.push_back({"quest item" + on, [c] { return stage_deep_hunt(c); }});
    }
    game.push_back({"home on the first continent", [] { return stage_reach_continent(START_CONTINENT); }});
    game.push_back({"shuttle bought", [] {
                         return stage_pass_time(SHUTTLE_SOLD_AFTER) && stage_buy_shuttle();
                     }});
    game.push_back({"twenty ships destroyed, landed", [] { return stage_space_campaign(20); }});
    game.push_back({"game time past 7000", [] { return stage_pass_time(ENDGAME_AFTER); }});
    game.push_back({"follower freed, endgame craft parked", [] {
                         return stage_free_follower() && world_object_at(3, 3) == VEHICLE_ENDGAME;
                     }});
    game.push_back({"victory", [] { return stage_endgame(); }});
    return game;
}

class Playthrough : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        for (const char *name : {"program.dsk", "player.dsk", "audio.bin"}) {
            std::vector<uint8_t> bytes = harness_read_file(std::string(TAVELON_DATA_DIR) + "/" + name);
            ASSERT_FALSE(bytes.empty()) << name << " was not generated";
            harness_write_file(name, bytes);
        }
        audio_test_no_device(2, 48000);
        play_reset();
    }
    void TearDown() override
    {
        GameTest::TearDown();
        audio_test_no_device(0, 0);
        play_reset();
    }

    // The frame and the whole player record at each milestone, to compare runs.
    std::vector<std::pair<long, std::vector<uint8_t>>> trail;

    void play(uint32_t seed)
    {
        const auto start = std::chrono::steady_clock::now();
        trail.clear();
        play_frames = 0;
        ASSERT_TRUE(harness_game_start());
        random_seed(seed);
        for (const Milestone &m : the_game()) {
            if (!m.reach()) {
                std::string png = std::string(TAVELON_DATA_DIR) + "/../playthrough_" + std::to_string(seed) + ".png";
                play_save_screen(png);
                FAIL() << "seed " << seed << ": could not reach \"" << m.name << "\" at frame " << play_frames
                       << "; last screen in " << png;
            }
            play_milestone(m.name);
            const uint8_t *record = reinterpret_cast<const uint8_t *>(&player);
            trail.push_back({play_frames, std::vector<uint8_t>(record, record + sizeof player)});
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("[playthrough] seed %u: %ld frames in %.1f s\n", seed, play_frames, seconds);
    }
};

// The same seed twice in one program: the same frames and the same record
// at every milestone.
TEST_F(Playthrough, FirstSeedTwiceAlike)
{
    ASSERT_NO_FATAL_FAILURE(play(2026));
    auto first = trail;
    harness_game_stop();
    play_reset();
    ASSERT_NO_FATAL_FAILURE(play(2026));
    ASSERT_EQ(trail.size(), first.size());
    for (size_t i = 0; i < trail.size(); i++) {
        EXPECT_EQ(trail[i].first, first[i].first) << "milestone " << i;
        EXPECT_EQ(trail[i].second, first[i].second) << "milestone " << i;
    }
}

TEST_F(Playthrough, SecondSeed) { play(7); }

}
