// Random play from the menu and from a save placed in each play mode. The
// table names every start; a mode that is still a placeholder plays as one,
// and the same entry covers it once it lands.
//
// TAVELON_LONGPLAY_FRAMES sets the frames of the whole run (20,000 by
// default), shared evenly among the starts in segments of at most 5,000;
// TAVELON_LONGPLAY_SEED sets the first seed (segment k plays seed + k).
// TAVELON_LONGPLAY_REPLAY=<start>:<seed>:<frames> replays one segment.
#include "random_play.hpp"

#include "diskdata/diskdata.hpp"
#include "overworld/overworld.hpp"
#include "scenes.hpp"
#include "shell/shell.hpp"
#include "support/harness.hpp"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int SEGMENT_FRAMES = 5000;

// A fresh character of our own, alive and fed for a long while.
void new_character()
{
    player = PlayerRecord{};
    const int32_t stats[PLAYER_STATS] = {400, 20, 20, 20, 20, 20, 20, 500};
    std::memcpy(player.stats, stats, sizeof stats);
    player.race = 1;
    player.type = 2;
    std::memcpy(player.name, "Wendal Crisp", 13);
    player.food = 900.0f;
    player.experience = 1;
    player.armour_worn = 1;
    player.weapon_ready = 1;
    player.armour_count[0] = 1;
    player.weapon_count[0] = 1;
    player.dungeon_level = 1;
    player.dir_y = -1;
    player.shields = 500;
    player.fuel = 500;
    std::memset(world_objects, 0, sizeof world_objects);
}

// The character on the first tile of this terrain class; false when the
// demo world has none.
bool place_on(int terrain_class)
{
    new_character();
    for (int y = 0; y < WORLD_SIZE; y++)
        for (int x = 0; x < WORLD_SIZE; x++)
            if (world_terrain_at(x, y) >> 4 == terrain_class) {
                player.world_x = x;
                player.world_y = y;
                return true;
            }
    return false;
}

bool place_land() { return place_on(TERRAIN_LAND); }
bool place_town() { return place_on(TERRAIN_TOWN); }
bool place_castle() { return place_on(TERRAIN_CASTLE); }
bool place_dungeon() { return place_on(TERRAIN_DUNGEON); }
bool place_space()
{
    if (!place_on(TERRAIN_LAND))
        return false;
    player.vehicle = VEHICLE_SHUTTLE;        // space is entered aboard the shuttle
    player.vehicle_count[VEHICLE_SHUTTLE - 1] = 1;
    return true;
}
bool place_endgame()
{
    if (!place_on(TERRAIN_LAND))
        return false;
    player.vehicle = VEHICLE_ENDGAME;
    return true;
}

// Creation's answers: six abilities, race, type, name, and yes; the
// character is saved and the title follows.
const char NEW_CHARACTER[] = "1" "18\n17\n16\n15\n12\n14\n" "23" "Brannoc\n" "y";

const PlayStart PLAY_STARTS[] = {
    {"menu", nullptr, nullptr, nullptr},
    {"new character", NEW_CHARACTER, nullptr, nullptr},
    {"overworld", nullptr, place_land, nullptr},
    {"town", nullptr, place_town, &town_scene},
    {"castle", nullptr, place_castle, &castle_scene},
    {"dungeon", nullptr, place_dungeon, &dungeon_scene},
    {"space", nullptr, place_space, &space_scene},
    {"endgame", nullptr, place_endgame, &endgame_scene},
};

long env_number(const char *name, long fallback)
{
    const char *text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

void print_report(const PlayStart &start, const PlayReport &r)
{
    std::string quiet;
    for (const std::string &s : r.scenes_without_input)
        quiet += " " + s;
    std::printf("longplay: %s: %d frames, %d saves loaded again, heap %zu then %zu bytes%s%s\n",
                start.name, r.frames, r.saves, r.heap_first, r.heap_second,
                quiet.empty() ? "" : "; took no key:", quiet.c_str());
}

TEST(RandomPlay, EveryStartPlaysWithoutFault)
{
    if (const char *replay = std::getenv("TAVELON_LONGPLAY_REPLAY")) {
        std::string request = replay;
        size_t a = request.find(':'), b = request.find(':', a + 1);
        ASSERT_NE(b, std::string::npos) << "TAVELON_LONGPLAY_REPLAY=<start>:<seed>:<frames>";
        std::string name = request.substr(0, a);
        for (const PlayStart &start : PLAY_STARTS)
            if (name == start.name) {
                uint32_t seed = (uint32_t)std::stoul(request.substr(a + 1, b - a - 1));
                print_report(start, random_play(start, seed, std::stoi(request.substr(b + 1))));
                return;
            }
        FAIL() << "no start named " << name;
    }

    long total = env_number("TAVELON_LONGPLAY_FRAMES", 20000);
    uint32_t seed = (uint32_t)env_number("TAVELON_LONGPLAY_SEED", 1);
    long per_start = total / (long)std::size(PLAY_STARTS);
    for (const PlayStart &start : PLAY_STARTS) {
        PlayReport sum;
        for (long done = 0; done < per_start && !HasFailure(); done += SEGMENT_FRAMES) {
            int frames = (int)std::min<long>(SEGMENT_FRAMES, per_start - done);
            PlayReport r = random_play(start, seed++, frames);
            sum.frames += r.frames;
            sum.saves += r.saves;
            sum.heap_first = r.heap_first;
            sum.heap_second = r.heap_second;
            sum.scenes_without_input = r.scenes_without_input;
        }
        print_report(start, sum);
        ASSERT_FALSE(HasFailure());
    }
}

// The reload check fails the run on a save the loader refuses: a kill's
// reward taken from a user's monster table once made such saves.
TEST(RandomPlay, ASaveTheLoaderRefusesFailsTheRun)
{
    harness_enter_temp_dir(false);
    new_character();
    player.experience = -4999;
    ASSERT_EQ(save_write(), 1);
    EXPECT_NONFATAL_FAILURE(random_play_save_loads_again(), "Refused word 17 (experience): -4999");
    player.experience = 4999;
    ASSERT_EQ(save_write(), 1);
    EXPECT_TRUE(random_play_save_loads_again());
    harness_leave_temp_dir();
}

}
