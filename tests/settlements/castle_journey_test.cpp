// A visit to a castle on the demo disks, through the real start-up, the
// menu's continue and the enter command, the real key callbacks and the
// screen read back: in at the west gate, up to the throne, a quest from the
// lord, and out again.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "engine/gl.hpp"
#include "overworld/overworld.hpp"
#include "settlements/castle.hpp"
#include "support/harness.hpp"

namespace {

constexpr float DT = 0.25f;

class CastleJourney : public DemoGameTest {};

std::string trimmed(std::string s)
{
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The four console lines as the screen shows them (left of the status panel).
std::vector<std::string> console_on_screen()
{
    Screen screen = harness_read_screen();
    std::vector<std::string> lines;
    for (int i = 0; i < CONSOLE_LINES; i++)
        lines.push_back(trimmed(screen_text(screen, 0, 160 + 8 * i, 29)));
    return lines;
}

bool on_screen(const std::string &text)
{
    for (const std::string &line : console_on_screen())
        if (line == trimmed(text))
            return true;
    return false;
}

// One press of a key for a frame, then a frame to let it go.
void tap(int key, int times = 1)
{
    for (int i = 0; i < times; i++) {
        harness_key(key, GLFW_PRESS);
        harness_step(DT);
        harness_key(key, GLFW_RELEASE);
        harness_step(DT);
    }
}

// A saved character on castle 0 of the first continent.
void save_character()
{
    player = PlayerRecord{};
    const int32_t stats[PLAYER_STATS] = {300, 20, 25, 15, 15, 20, 15, 200};
    std::memcpy(player.stats, stats, sizeof stats);
    player.race = 1;
    player.type = 1;
    std::strcpy(player.name, "WREN");
    player.food = 500;
    player.world_x = 16;
    player.world_y = 12;
    player.experience = 10;
    player.armour_worn = 1;
    player.weapon_ready = 1;
    player_armour_count(1) = 1;
    player_weapon_count(1) = 1;
    std::memset(world_objects, 0xFF, sizeof world_objects);
    save_write();
}

TEST_F(CastleJourney, QuestFromTheLordAndOutThroughTheGate)
{
    save_character();
    ASSERT_TRUE(harness_game_start());
    for (int i = 0; i < 100 && !harness_scene_is(menu_scene); i++)
        harness_step(DT);
    ASSERT_TRUE(harness_scene_is(menu_scene));
    harness_step(DT);
    player = PlayerRecord{};
    harness_type("2");
    harness_step(DT);
    ASSERT_TRUE(harness_scene_is(overworld_scene));
    ASSERT_EQ(player.world_x, 16);
    ASSERT_EQ(world_terrain_here(), 0x40);   // castle 0

    // E leads in after a short wait; the castle's world acts once on arrival.
    random_seed(2026);
    tap('E');
    for (int i = 0; i < 200 && !harness_scene_is(castle_scene); i++)
        harness_step(DT);
    ASSERT_TRUE(harness_scene_is(castle_scene));
    harness_step(DT);
    EXPECT_EQ(console_on_screen().back(), trimmed(basic_strings[98]));
    EXPECT_EQ(harness_read_screen().pixel(0, 0), 0xFFFFFFu) << "the castle picture";

    // Up past guard 0 and along the hall to the throne area.
    tap(KEY_CODE_RIGHT);
    tap(KEY_CODE_UP, 5);
    tap(KEY_CODE_RIGHT, 31);
    ASSERT_EQ(player.local_x, 33);
    ASSERT_EQ(player.local_y, 6);
    EXPECT_EQ(console_on_screen().back(), trimmed(basic_strings[98]));

    // An audience, then the service: the landmark of the first continent.
    tap('T');
    harness_step(DT, 4);
    EXPECT_TRUE(on_screen(basic_strings[747]));
    EXPECT_EQ(cmd_mode, CMD_MODE_DIALOG);
    tap('S');
    harness_step(DT, 80);
    EXPECT_EQ(player.quests[0], 1);
    EXPECT_TRUE(on_screen("THE WEEPING STONE"));
    EXPECT_TRUE(on_screen(basic_strings[757]));
    EXPECT_EQ(cmd_mode, CMD_MODE_PROMPT);

    // An open cell door shows as a black blank over the door's cell.
    const uint32_t door_colour = harness_read_screen().pixel(262, 115);
    EXPECT_NE(door_colour, 0u);
    castle_open_door = 1;
    harness_step(DT);
    EXPECT_EQ(harness_read_screen().pixel(262, 115), 0u);
    EXPECT_EQ(harness_read_screen().pixel(234, 115), door_colour) << "door 0 stays shut";
    castle_open_door = -1;

    // Back along the hall, down to the gate's row and out to the west.
    tap(KEY_CODE_LEFT, 31);
    tap(KEY_CODE_DOWN, 3);
    tap(KEY_CODE_LEFT, 2);
    ASSERT_EQ(player.local_x, 0);
    ASSERT_EQ(player.local_y, 9);
    tap(KEY_CODE_LEFT);
    for (int i = 0; i < 8 && harness_scene_is(castle_scene); i++)
        harness_step(DT);
    ASSERT_TRUE(harness_scene_is(overworld_scene));
    EXPECT_EQ(overworld_encounter.monster, -1) << "no group waits outside";
    EXPECT_EQ(player.world_x, 16);
    EXPECT_EQ(player.world_y, 12);
    EXPECT_EQ(cmd_mode, CMD_MODE_PROMPT);
}

}
