// Shared ground for the settlement tests: the shell's test texts and
// lists, every message slot of the towns given a text of its own ("M" and
// the slot number, so a test names the line it expects), an open town map
// of our own, and the figures placed where a test wants them.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "overworld/overworld.hpp"
#include "settlements/town.hpp"
#include "shell/commands_fixture.hpp"
#include "shell/script.hpp"
#include "support/harness.hpp"

namespace settlement_fixture {

using namespace commands_fixture;

inline std::string slot(int n) { return "M" + std::to_string(n); }

// Every waiting message, oldest first.
inline std::vector<std::string> queued()
{
    std::vector<std::string> lines;
    for (int i = 0; i < console_queue_count; i++)
        lines.push_back(console_queue_slots[i]);
    return lines;
}

// Console line i (0 top) without the blanks a cleared line holds.
inline std::string shown(int i)
{
    std::string s = console_line(i);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

inline std::string bottom_line() { return shown(CONSOLE_LINES - 1); }

// Draws as the generator would give them: r = value / 32768.
inline void script_draws(std::initializer_list<float> rs)
{
    std::vector<int> values;
    for (float r : rs)
        values.push_back((int)(r * 32768.0f + 0.5f));
    random_script(values.data(), (int)values.size());
}

// The player's world cell becomes town number `place`, on the water.
inline void place_town(int x, int y, int place)
{
    player.world_x = x;
    player.world_y = y;
    world_terrain[2 * (y / 86) + x / 86][y % 86][x % 86] = (uint8_t)(TERRAIN_TOWN << 4 | place);
}

inline void set_terrain(int x, int y, int terrain_class)
{
    world_terrain[2 * (y / 86) + x / 86][y % 86][x % 86] = (uint8_t)(terrain_class << 4);
}

class SettlementTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        load_texts();
        for (int n = 340; n < 700; n++)
            set_slot(n, slot(n).c_str());
        for (int n = 117; n <= 120; n++)     // the directions' words
            set_slot(n, slot(n).c_str());
        new_character();
        console_init();
        reset_commands();
        std::memset(town_map, 0, sizeof town_map);
        std::memset(castle_map, 0, sizeof castle_map);
        settlement_is_castle = false;
        overworld_encounter = {0, 0, 0};
        guards_init_town();
        town_place_people();
        for (Guard &g : guards)
            g = {-1, -1, 0};
        for (GridPos &p : townsfolk)
            p = {-1, -1};
        town_wanderer = town_thief = {-1, -1};
        player.local_x = 20;
        player.local_y = 10;
        std::memset(world_terrain, 0, sizeof world_terrain);
        std::memset(world_objects, 0, sizeof world_objects);
        place_town(5, 18, 1);
        shop_step = SHOP_STEP_COUNTER;
        shop_spell_prefix = false;
        shop_letters[0] = '\0';
        town_drop_step = DROP_STEP_CHOOSE;
        town_drop_gift_given = false;
        town_pub_drinks = 0;
        random_script(nullptr, 0);
    }

    void TearDown() override
    {
        guards_destroy();
        reset_commands();
        scene_current = Scene{};
        console_shutdown();
        name_lists_free();
        random_script(nullptr, 0);
        ScreenTest::TearDown();
    }
};

}
