// Shared ground for the space tests: our own message texts, a pilot with
// coins and a suit, the command state at rest, an empty shape atlas (no
// disks are read), the console up, and helpers that build a sector by hand
// and press keys through the real callbacks.
#pragma once

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include "diskdata/diskdata.hpp"
#include "engine/gl.hpp"
#include "shell/commands.hpp"
#include "shell/console.hpp"
#include "space/space.hpp"
#include "support/harness.hpp"

namespace space_fixture {

inline void set_slot(int slot, const char *text)
{
    std::snprintf(basic_strings[slot], BASIC_STRING_BYTES, "%s", text);
}

inline void load_texts()
{
    for (auto [slot, text] : std::initializer_list<std::pair<int, const char *>>{
             {98, "ORDERS? "}, {1010, "THE VOID OPENS."}, {1011, "STRUCK!"}, {1022, "VIEW SWAP"},
             {1024, "ZAP"}, {1026, "DOWNED!"}, {1027, "MEDAL!"}, {1029, "LEAP"}, {1031, "LOOK"},
             {1032, "CHART:"}, {1039, "FOE NEAR"}, {1040, "STAY"}, {1043, "LOCKED ON."},
             {1044, "BUMP!"}, {1046, "DRY"}, {1047, "NO FUEL LEFT"}, {1049, "VIEW"},
             {1050, "MOORED"}, {1051, "BACK OFF"}, {1052, "SHIP: "}, {1053, "LEAP"},
             {1054, "COCKPIT ONLY"}, {1056, "PORT"}, {1058, "BURN"}, {1062, "STARBOARD"},
             {1064, "BRAKE"}, {1070, "WARD:"}, {1072, "TANK:"}, {1078, "HAIL."},
             {1079, "POOR1"}, {1080, "POOR2"}, {1081, "POOR3"}, {1082, "POOR4"}, {1083, "POOR5"},
             {1084, "BARE1"}, {1085, "BARE2"}, {1086, "BARE3"}, {1087, "BARE4"}, {1088, "BARE5"},
             {1089, "PICK A BAY "}, {1090, "DOWN BAY"}, {1091, "LEFT BAY"}, {1092, "UP BAY"},
             {1093, "RIGHT BAY"}, {1096, "BAY "}, {1097, "VACANT"}, {1098, "ALREADY ABOARD"},
             {1099, " IS GONE"}, {1100, "ADRIFT."}, {1101, "FIN."}})
        set_slot(slot, text);
}

// A pilot as a launch leaves them: in the shuttle, with coins and a suit.
inline void new_pilot()
{
    player = PlayerRecord{};
    player.stats[STAT_HIT_POINTS] = 100;
    player.stats[STAT_COINS] = 800;
    std::strcpy(player.name, "VESKA");
    player.food = 50;
    player.vehicle = VEHICLE_SHUTTLE;
    player_armour_count(4) = 1;
}

inline void reset_space()
{
    cmd_mode = CMD_MODE_PROMPT;
    cmd_cooldown = cmd_idle_time = cmd_action_delay = 0;
    player_turn_taken = player_respawn_pending = false;
    cmd_release_keys();
    input_last_key = 0;
    input_focus = nullptr;
    script_stop();
    console_reset();
    for (int e = 0; e < SPACE_OBJECTS; e++)
        space_clear_object(e);
    for (auto &column : galaxy_sectors)
        for (int32_t &element : column)
            element = -GALAXY_CODE_BIAS;
    space_lost = space_docked_unarmoured = false;
    space_flame_timer = 0;
    cockpit_active = false;
    cockpit_enemy_count = 0;
    cockpit_vanish_x = 128;
    cockpit_vanish_y = 64;
    cockpit_warp = 1;
    cockpit_enemy_x = cockpit_enemy_y = 0;
    cockpit_enemy_visible = false;
    cockpit_enemy_aim_time = 0;
    cockpit_own_shot_timer = cockpit_enemy_shot_timer = 0;
    cockpit_hyperjump_state = 0;
    cockpit_hyperjump_hold = 0;
    random_script(nullptr, 0);
}

inline void set_code(int x, int y, int code) { galaxy_sectors[x][y] = code - GALAXY_CODE_BIAS; }

inline void put_object(int entry, int type, int x, int y, int heading = 0)
{
    SpaceObject &o = space_objects[entry];
    o.type = type;
    o.x = x;
    o.y = y;
    o.heading = heading;
}

// The ship at (x, y), flying (vx, vy) with the nose at heading.
inline void fly(float x, float y, int vx, int vy, int heading)
{
    player.ship_x = x;
    player.ship_y = y;
    player.dir_x = vx;
    player.dir_y = vy;
    player.heading = heading;
}

inline void press(int key)
{
    harness_key(key, GLFW_PRESS);
}

// The release comes in a later poll: the calls made since the press count
// as the update that saw it.
inline void release(int key)
{
    input_frame_done();
    harness_key(key, GLFW_RELEASE);
}

// A fresh press of the key, left held.
inline void tap(int key)
{
    release(key);
    press(key);
}

inline std::string line(int i) { return console_lines[i].chars; }
inline std::string queued(int i) { return i < console_queue_count ? console_queue_slots[i] : ""; }

}

class SpaceTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        gamedata_images[IMAGE_SPACE_SHAPES] = ImageRecord{};
        space_fixture::load_texts();
        space_fixture::new_pilot();
        console_init();
        space_fixture::reset_space();
        player.local_x = player.local_y = GALAXY_HOME;
        player.fuel = player.shields = 1000;
    }
    void TearDown() override
    {
        if (scene_current.enter == space_scene.enter)
            space_exit();
        scene_current = Scene{};
        space_fixture::reset_space();
        cockpit_shutdown();
        console_shutdown();
        ScreenTest::TearDown();
    }
    // Frames of the scene's update, as the frame loop runs it.
    void frames(int n, float dt = 0.25f)
    {
        for (int i = 0; i < n; i++) {
            space_update(dt);
            input_frame_done();
        }
    }
};
