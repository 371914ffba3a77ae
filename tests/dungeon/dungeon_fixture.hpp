// Shared ground for the dungeon's rule tests: the shell's test character and
// texts, our own dungeon texts ("[slot]" so a line shows where it came from),
// a monster table of our own, and hand-built levels: an empty room of floor
// inside the border, with monsters put where a test wants them.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dungeon/dungeon.hpp"
#include "shell/commands_fixture.hpp"

namespace dungeon_fixture {

using namespace commands_fixture;

constexpr int MONSTER_TYPES = 46;

// A value whose draw gives int(random_float() * scale) == n, well inside the step.
inline int pick(int n, int scale) { return (int)((n + 0.5) * 32768 / scale); }
inline int draw_of(double r) { return (int)(r * 32768); } // r a multiple of 1/32768

inline void script(std::vector<int> values) { random_script(values.data(), (int)values.size()); }

inline void load_dungeon_texts()
{
    load_texts();
    for (int slot = 840; slot <= 1002; slot++) {
        char text[12];
        std::snprintf(text, sizeof text, "[%d]", slot);
        set_slot(slot, text);
    }
    monster_table_free();
    monster_table = (MonsterRecord *)std::calloc(MONSTER_TYPES, sizeof(MonsterRecord));
    monster_count = MONSTER_TYPES;
    for (int t = 0; t < MONSTER_TYPES; t++) {
        char name[16];
        std::snprintf(name, sizeof name, "BEAST%d", t);
        monster_table_set(t, name, 1, 1, 1);
    }
}

// Floor everywhere inside the border wall, no monster, band of levels 1 and 2.
inline void open_level(int level = 1)
{
    player.dungeon_level = level;
    dungeon_band_base = 5 * (int)(level / 2.0 + 0.5) + 15;
    for (int x = 0; x < DUNGEON_SIZE; x++)
        for (int y = 0; y < DUNGEON_SIZE; y++) {
            bool border = x == 0 || y == 0 || x == DUNGEON_SIZE - 1 || y == DUNGEON_SIZE - 1;
            dungeon_cell(x, y) = border ? CELL_WALL : CELL_FLOOR;
        }
    for (DungeonMonster &m : dungeon_monsters)
        m = DungeonMonster{1, 0, 0, 0};
}

inline void place_player(int x, int y, int dx, int dy)
{
    player.local_x = x;
    player.local_y = y;
    player.dir_x = dx;
    player.dir_y = dy;
}

inline void put_monster(int k, int x, int y, int hit_points = 50)
{
    dungeon_monster(k) = DungeonMonster{0, x, y, hit_points};
    dungeon_cell(x, y) += 100 * k;
}

inline std::vector<std::string> queued()
{
    std::vector<std::string> lines;
    for (int i = 0; i < console_queue_count; i++)
        lines.push_back(console_queue_slots[i]);
    return lines;
}

inline void tap_flag(int slot) { input_key_flags[slot] = KEY_PRESSED; }

class DungeonTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        load_dungeon_texts();
        new_character();
        console_init();
        reset_commands();
        open_level();
        place_player(5, 5, 0, 1);
        random_script(nullptr, 0);
    }
    void TearDown() override
    {
        random_script(nullptr, 0);
        reset_commands();
        console_shutdown();
        monster_table_free();
        monster_count = 0;
        name_lists_free();
        ScreenTest::TearDown();
    }
};

}
