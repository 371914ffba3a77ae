// A visit to a dungeon of the demo disks through the real start-up, the real
// key callbacks and the screen read back: a character saved on a dungeon
// entrance is continued from the menu, enters, walks, turns, fights the
// monster the level put ahead of him and climbs back out onto the world.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "dungeon/dungeon.hpp"
#include "engine/gl.hpp"
#include "overworld/overworld.hpp"
#include "scenes.hpp"
#include "shell/console.hpp"
#include "shell/script.hpp"
#include "support/harness.hpp"

namespace {

constexpr float DT = 1.0f / 20;
// A dungeon of the demo's first continent whose first level lets a monster
// walk up the corridor ahead of the ladder.
constexpr int ENTRANCE_X = 54;
constexpr int ENTRANCE_Y = 24;
constexpr int STATUS_X = 203;                // the status panel covers the lines from here

class DungeonEndToEnd : public DemoGameTest {
protected:
    std::set<std::string> seen;              // console texts read off the screen, with '^' marks for inverse

    void read_console()
    {
        Screen s = harness_read_screen();
        for (int i = 0; i < CONSOLE_LINES; i++) {
            std::string inverse;
            std::string text = screen_text(s, 0, 160 + 8 * i, STATUS_X / 7, &inverse);
            while (!text.empty() && text.back() == ' ' && inverse.back() == ' ') {
                text.pop_back();
                inverse.pop_back();
            }
            seen.insert(inverse.find('^') != std::string::npos ? "^" + text : text);
        }
    }

    // Frames until the dungeon takes a command again, reading the console each frame.
    void settle()
    {
        for (int i = 0; i < 400; i++) {
            harness_step(DT);
            read_console();
            if (console_queue_pending() == 0 && cmd_action_delay <= 0 && script_steps.empty() &&
                !player_turn_taken && cmd_cooldown <= 0)
                return;
        }
        FAIL() << "the dungeon never settled";
    }

    void command(int key)
    {
        seen.clear();
        harness_tap(key, DT);
        settle();
    }

    bool saw(const std::string &text)
    {
        std::string cut = text.substr(0, STATUS_X / 7);
        while (!cut.empty() && cut.back() == ' ')
            cut.pop_back();
        return seen.count(cut) > 0;
    }
};

bool view_on_screen()
{
    Screen s = harness_read_screen();
    for (int y = 0; y < DUNGEON_VIEW_FRINGE_ROWS; y++)
        for (int x = 0; x < DUNGEON_VIEW_WIDTH; x++) {
            const uint8_t *p = dungeon_view_pixels[y][x];
            if (s.pixel(x, y) != (uint32_t)(p[0] << 16 | p[1] << 8 | p[2]))
                return false;
        }
    return true;
}

// The world above the console.
std::vector<uint8_t> map_rows()
{
    Screen s = harness_read_screen();
    return std::vector<uint8_t>(s.rgba.begin(), s.rgba.begin() + 4 * 280 * DUNGEON_VIEW_FRINGE_ROWS);
}

std::vector<uint8_t> view_copy()
{
    const uint8_t *p = &dungeon_view_pixels[0][0][0];
    return std::vector<uint8_t>(p, p + sizeof dungeon_view_pixels);
}

TEST_F(DungeonEndToEnd, DownFightAndOut)
{
    // A time at which, once the enter command's turn is counted, the
    // monsters' first move (the turn of the command that led in) leaves one
    // two cells ahead of the entrance and none beside it.
    player = PlayerRecord{};
    player.world_x = ENTRANCE_X;
    player.world_y = ENTRANCE_Y;
    player.dungeon_level = 1;
    float time = 0;
    for (int t = 100; t < 5000 && time == 0; t++) {
        player.game_time = (float)t + 0.6f;
        player.local_x = player.local_y = 0;
        dungeon_generate_level();
        player.local_x = player.local_y = 1;
        if (dungeon_cell(1, 2) >= 100 || dungeon_cell(2, 1) >= 100)
            continue;                        // it would attack first
        dungeon_monsters_turn();
        if (dungeon_cell(1, 3) >= 100 && dungeon_cell(1, 2) == 0)
            time = (float)t;
    }
    ASSERT_GT(time, 0);
    player.local_x = player.local_y = 0;
    player.dungeon_level = 0;
    int32_t stats[PLAYER_STATS] = {900, 40, 40, 10, 10, 10, 10, 0};
    std::memcpy(player.stats, stats, sizeof stats);
    player.race = player.type = 1;
    std::strcpy(player.name, "ODO");
    player.food = 500;
    player.game_time = time;
    player.weapon_ready = 1;
    player_weapon_count(1) = 1;
    save_write();
    player = PlayerRecord{};

    // Continued from the menu onto the entrance; E leads down.
    ASSERT_TRUE(harness_game_start());
    for (int i = 0; i < 200 && !harness_scene_is(menu_scene); i++)
        harness_step(0.25f);
    ASSERT_TRUE(harness_scene_is(menu_scene));
    harness_step(0.25f);
    harness_type("2");
    harness_step(0.25f);
    ASSERT_TRUE(harness_scene_is(overworld_scene));
    ASSERT_EQ(player.world_x, ENTRANCE_X);
    EXPECT_EQ(world_terrain_at(ENTRANCE_X, ENTRANCE_Y) >> 4, TERRAIN_DUNGEON);
    harness_step(DT);
    std::vector<uint8_t> world_outside = map_rows();
    command('E');
    ASSERT_TRUE(harness_scene_is(dungeon_scene));
    EXPECT_EQ(player.dungeon_level, 1);
    EXPECT_EQ(player.game_time, time + 0.6f);
    EXPECT_TRUE(saw(name_list_item(NAME_LIST_PLACES, 9))); // the fifth dungeon's name

    // The monster two cells ahead is named in inverse and drawn.
    int k = dungeon_cell(1, 3) / 100;
    ASSERT_GE(k, 1);
    std::string name = monster_record(dungeon_band_base + k).name;
    EXPECT_TRUE(saw("^" + name)) << name;
    EXPECT_TRUE(view_on_screen());
    std::vector<uint8_t> at_entrance = view_copy();

    // One step: the monster now stands next to the player and attacks.
    command(KEY_CODE_UP);
    EXPECT_EQ(player.local_y, 2);
    EXPECT_TRUE(saw(std::string(basic_strings[991]) + name));
    EXPECT_TRUE(saw(basic_strings[98]));
    EXPECT_TRUE(view_on_screen());
    EXPECT_NE(view_copy(), at_entrance);

    // Fight until it falls.
    std::string slain = name + basic_strings[876];
    bool killed = false;
    for (int blow = 0; blow < 40 && !killed; blow++) {
        command('A');
        EXPECT_TRUE(saw(std::string(basic_strings[98]) + basic_strings[868]) || saw(name)) << blow;
        killed = saw(slain);
    }
    ASSERT_TRUE(killed);
    EXPECT_NE(dungeon_cell(1, 3) / 100, k);
    EXPECT_GT(dungeon_visit_experience, 0);

    // Turn around and walk back onto the ladder; the view follows.
    std::vector<uint8_t> facing_in = view_copy();
    command(KEY_CODE_DOWN);
    EXPECT_EQ(player.dir_y, -1);
    EXPECT_TRUE(view_on_screen());
    EXPECT_NE(view_copy(), facing_in);
    command(KEY_CODE_UP);
    ASSERT_EQ(player.local_x, 1);
    ASSERT_EQ(player.local_y, 1);

    // Out: twice the visit's experience as hit points, and the overworld a second later.
    int reward = 2 * dungeon_visit_experience;
    int hit_points = player.stats[STAT_HIT_POINTS];
    seen.clear();
    harness_tap('K', DT);
    for (int i = 0; i < 60 && !harness_scene_is(overworld_scene); i++) {
        harness_step(DT);
        read_console();
    }
    ASSERT_TRUE(harness_scene_is(overworld_scene));
    EXPECT_EQ(player.dungeon_level, 0);
    EXPECT_EQ(player.stats[STAT_HIT_POINTS], hit_points + reward);
    EXPECT_TRUE(saw(std::string(basic_strings[929]) + std::to_string(reward) + basic_strings[930]));
    EXPECT_EQ(player.world_x, ENTRANCE_X);
    EXPECT_EQ(player.world_y, ENTRANCE_Y);
    harness_step(DT);
    EXPECT_EQ(map_rows(), world_outside) << "the world as it was left";
}

}
