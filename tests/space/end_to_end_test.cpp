// A flight on the demo disks through the real start-up, the real key
// callbacks and the screen read back: a saved pilot continued from the menu
// on a parked shuttle boards it and counts down to space; scan, dock, board,
// back out, the cockpit, a jump to the sector above, a kill, home, landing
// on the tile of the launch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "audio/audio.hpp"
#include "overworld/overworld.hpp"
#include "space_fixture.hpp"

namespace {

using namespace space_fixture;

constexpr float DT = 0.25f;

class SpaceEndToEnd : public DemoGameTest {};

void frame(int n = 1) { harness_step(DT, n); }

// Frames until the console's queue has been shown.
void settle()
{
    for (int i = 0; i < 60 && console_queue_pending() > 0; i++)
        frame();
}

void key(int code)
{
    tap(code);
    frame();
    release(code);
}

std::string row(int i, int cells) { return screen_text(harness_read_screen(), 0, 160 + 8 * i, cells); }

std::string slot(int n) { return basic_strings[n]; }

// The world above the console.
std::vector<uint8_t> map_rows()
{
    Screen s = harness_read_screen();
    return std::vector<uint8_t>(s.rgba.begin(), s.rgba.begin() + 4 * 280 * 160);
}

// Puts the ship 16.5 pixels from the object on the side farthest from
// everything else, nose toward it, still.
void line_up_with(const SpaceObject &target)
{
    struct Side { float dx, dy; int heading; };
    const Side sides[4] = {{0, -16.5f, 32}, {0, 16.5f, 0}, {-16.5f, 0, 16}, {16.5f, 0, 48}};
    float best = -1;
    for (const Side &s : sides) {
        int32_t p[2] = {(int32_t)(target.x + 0.5f + s.dx), (int32_t)(target.y + 0.5f + s.dy)};
        float nearest = 1e9f;
        for (int e = 0; e <= SPACE_LAST_BAY; e++)
            if (&space_objects[e] != &target && space_objects[e].type != SPACE_TYPE_NONE)
                nearest = std::fmin(nearest, space_distance(p, &space_objects[e].x));
        if (nearest > best) {
            best = nearest;
            fly(target.x + 0.5f + s.dx, target.y + 0.5f + s.dy, 0, 0, s.heading);
        }
    }
}

TEST_F(SpaceEndToEnd, LaunchFlyDockFightJumpAndLand)
{
    player = PlayerRecord{};
    player.stats[STAT_HIT_POINTS] = 150;
    player.stats[STAT_COINS] = 900;
    player.race = player.type = 1;
    std::strcpy(player.name, "TAMSIN");
    player.food = 80;
    player.world_x = player.world_y = 40;
    player.armour_worn = 4;
    player_armour_count(4) = 1;
    std::memset(world_objects, 0, sizeof world_objects);
    world_object_at(40, 40) = VEHICLE_SHUTTLE;
    save_write();
    player = PlayerRecord{};

    ASSERT_TRUE(harness_game_start());
    for (int i = 0; i < 60 && !harness_scene_is(menu_scene); i++)
        frame();
    frame();
    harness_type("2");
    frame();
    ASSERT_TRUE(harness_scene_is(overworld_scene));
    ASSERT_EQ(player.stats[STAT_COINS], 900);
    frame();
    std::vector<uint8_t> world_at_launch = map_rows();

    // Board: the world's turn after the boarding pause finds no group, then
    // the countdown, then space.
    const int no_group = 29491;              // 0.9: no encounter
    random_script(&no_group, 1);
    key('B');
    EXPECT_EQ(cmd_mode, CMD_MODE_COUNTDOWN);
    EXPECT_EQ(world_object_at(40, 40), 0);
    bool counted_down = false;
    for (int i = 0; i < 100 && !harness_scene_is(space_scene); i++) {
        frame();
        counted_down = counted_down || row(3, 22) == "10-9-8-7-6-5-4-3-2-1- ";
    }
    ASSERT_TRUE(harness_scene_is(space_scene));
    EXPECT_TRUE(counted_down);
    EXPECT_EQ(random_script_left(), 0);
    EXPECT_EQ(player.vehicle, VEHICLE_SHUTTLE);
    frame();
    settle();
    EXPECT_EQ(row(2, (int)slot(1010).size()), slot(1010));
    frame();

    // The scan around home.
    key('I');
    settle();
    EXPECT_EQ(row(0, (int)slot(1032).size()), slot(1032));
    EXPECT_EQ(row(1, 3), "^^^");
    EXPECT_EQ(row(2, 3), "^B-");
    EXPECT_EQ(row(3, 3), "^^^");
    frame();

    // Above the station (its bays below and to the left are full), nose
    // down, then one thrust onto the docking line.
    const SpaceObject &station = space_objects[SPACE_OBJECT_STATION];
    ASSERT_EQ(station.type, SPACE_TYPE_STATION);
    EXPECT_EQ(space_objects[7].type, SPACE_TYPE_NONE);
    for (int i = 0; i < 3; i++)
        key(KEY_CODE_RIGHT);
    EXPECT_EQ(player.heading, 32);
    fly(station.x + 1.5f, station.y - 14.75f, 0, 0, 32);
    key(KEY_CODE_UP);
    for (int i = 0; i < 6 && !player.docked; i++)
        frame();
    ASSERT_TRUE(player.docked);
    EXPECT_EQ(player.stats[STAT_COINS], 400);
    EXPECT_EQ(cmd_mode, CMD_MODE_CHOOSE_BAY);
    EXPECT_EQ(space_objects[7].type, SPACE_TYPE_SHUTTLE);
    settle();
    EXPECT_EQ(row(3, 9), slot(1089).substr(0, 9));

    // The empty bay on the right is named 5, in one well-spaced line.
    key(KEY_CODE_RIGHT);
    settle();
    std::string empty = slot(1089) + slot(1096) + "5";
    EXPECT_EQ(row(0, (int)empty.size()), empty);
    EXPECT_EQ(empty.find("  "), std::string::npos);

    // Board the shuttle just left, then back out.
    key(KEY_CODE_UP);
    EXPECT_EQ(cmd_mode, CMD_MODE_PROMPT);
    EXPECT_EQ(player.vehicle, VEHICLE_SHUTTLE);
    EXPECT_EQ(space_objects[7].type, SPACE_TYPE_NONE);
    settle();
    frame();
    key(KEY_CODE_DOWN);
    EXPECT_FALSE(player.docked);
    EXPECT_EQ(player.dir_y, -1);
    frame(2);

    // The cockpit view, then the jump up to the sector with an enemy.
    key('V');
    settle();
    frame();
    ASSERT_TRUE(cockpit_active);
    Screen s = harness_read_screen();
    EXPECT_EQ(s.pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(s.pixel(270, 40), 0x24B600u);
    key('H');
    for (int i = 0; i < 100 && cmd_mode == CMD_MODE_HYPERJUMP; i++)
        frame();
    EXPECT_EQ(player.local_x, 5);
    EXPECT_EQ(player.local_y, 4);
    EXPECT_EQ(cockpit_enemy_count, 1);
    settle();
    frame();

    // The enemy in the sight, and the kill.
    cockpit_enemy_x = 127;
    cockpit_enemy_y = 61;
    key('F');
    EXPECT_EQ(cockpit_enemy_count, 0);
    EXPECT_EQ(player.ships_destroyed, 1);
    settle();
    std::string kill = (slot(98) + slot(1026)).substr(0, 44);
    EXPECT_EQ(row(3, (int)kill.size()), kill);
    frame();

    // Home again: view off, one thrust down, view on, jump.
    key('V');
    settle();
    frame();
    ASSERT_FALSE(cockpit_active);
    key(KEY_CODE_UP);
    EXPECT_EQ(player.dir_y, 1);
    key('V');
    settle();
    frame();
    key('H');
    for (int i = 0; i < 100 && cmd_mode == CMD_MODE_HYPERJUMP; i++)
        frame();
    EXPECT_EQ(player.local_y, 5);
    EXPECT_EQ(cockpit_enemy_count, 0);
    settle();
    frame();
    key('V');
    settle();
    frame();
    ASSERT_FALSE(cockpit_active);

    // Down to the planet: the shuttle lands and the world takes over.
    ASSERT_EQ(space_objects[1].type, SPACE_TYPE_PLANET);
    line_up_with(space_objects[1]);
    key(KEY_CODE_UP);
    for (int i = 0; i < 12 && harness_scene_is(space_scene); i++)
        frame();
    EXPECT_TRUE(harness_scene_is(overworld_scene));
    // The world parks the returning shuttle on the tile of the launch and the
    // player steps out: the map as it was, the ordinary captions back.
    EXPECT_EQ(player.vehicle, VEHICLE_ON_FOOT);
    EXPECT_EQ(player.world_x, 40);
    EXPECT_EQ(player.world_y, 40);
    EXPECT_EQ(world_object_at(40, 40), VEHICLE_SHUTTLE);
    EXPECT_EQ(cmd_mode, CMD_MODE_PROMPT);
    EXPECT_FALSE(space_lost);
    frame();
    EXPECT_EQ(map_rows(), world_at_launch);
    EXPECT_EQ(screen_text(harness_read_screen(), 203, 176, (int)slot(94).size()), slot(94));
    EXPECT_EQ(screen_text(harness_read_screen(), 203, 184, (int)slot(96).size()), slot(96));
}

}
