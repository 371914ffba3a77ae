// The README's pictures: one of each screen a player meets, reached by keys
// on the demo disks from the menu and from placed saves, with fixed seeds.
// Not part of the suite (disabled); scripts/screenshots.sh runs these with
// TAVELON_SCREENSHOTS_DIR set and scales the 280 by 192 PNGs they leave there.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "diskdata/diskdata.hpp"
#include "overworld/overworld_internal.hpp"
#include "player.hpp"
#include "settlements/town.hpp"
#include "shell/commands.hpp"
#include "shell/screens.hpp"
#include "shell/shell.hpp"
#include "space/space.hpp"
#include "support/harness.hpp"

namespace {

std::string shots_dir()
{
    const char *dir = std::getenv("TAVELON_SCREENSHOTS_DIR");
    return dir ? dir : std::string(TAVELON_DATA_DIR) + "/../screenshots";
}

void shot(const char *name)
{
    std::filesystem::create_directories(shots_dir());
    play_save_screen(shots_dir() + "/" + name + ".png");
    std::printf("[screenshots] %s at frame %ld\n", name, play_frames);
}

// A seasoned hero with something of every kind on the sheet, `gems` quest
// items and `parked` on his tile; with all four it is late in the game.
void write_save(int parked, Cell at, int gems)
{
    player = PlayerRecord{};
    const int32_t stats[PLAYER_STATS] = {1200, 25, 20, 20, 15, 10, 109, 2500};
    std::memcpy(player.stats, stats, sizeof stats);
    player.race = player.type = 3;
    std::strcpy(player.name, "ARDEN");
    player.food = 300;
    player.experience = 2500;
    player.game_time = gems == 4 ? 9000 : 3500;
    player.world_x = at.x;
    player.world_y = at.y;
    player_armour_count(1) = player_armour_count(3) = 1;
    player.armour_worn = 3;
    player_weapon_count(1) = 2;
    player_weapon_count(5) = player_weapon_count(7) = 1;
    player.weapon_ready = 7;
    player_vehicle_count(1) = 1;
    player_spell_count(3) = 26;
    player_spell_count(10) = 3;
    player_spell_count(SPELL_LADDER_DOWN) = player_spell_count(SPELL_LADDER_UP) = 2;
    player.spell_ready = 10;
    for (int c = 0; c < gems; c++)
        player.gems[c] = 1;
    player.ships_destroyed = gems == 4 ? 20 : 0;
    std::memset(world_objects, 0, sizeof world_objects);
    world_objects[at.y][at.x] = (uint8_t)parked;
    ASSERT_EQ(save_write(), 1);
    player = PlayerRecord{};
}

class Screenshots : public DemoGameTest {
protected:
    void SetUp() override
    {
        DemoGameTest::SetUp();
        play_reset();
        play_frames = 0;
        cursor_visible = true;               // the blink as a fresh program starts it
        cursor_timer = 0;
    }
    void TearDown() override
    {
        DemoGameTest::TearDown();
        play_reset();
    }

    // The placed save continued from the menu into the overworld.
    void continue_save(uint32_t seed)
    {
        ASSERT_TRUE(harness_game_start());
        random_seed(seed);
        ASSERT_TRUE(play_wait_scene(menu_scene));
        ASSERT_TRUE(stage_continue());
    }
};

Cell nearest(int terrain_class)
{
    return world_nearest({player.world_x, player.world_y}, (uint8_t)terrain_class, 0, -1);
}

TEST_F(Screenshots, DISABLED_TitleMenuCreation)
{
    ASSERT_TRUE(harness_game_start());
    random_seed(2026);
    ASSERT_TRUE(play_wait_scene(title_scene));
    play_step(2);
    shot("title");
    ASSERT_TRUE(play_wait_scene(menu_scene));
    play_step(2);
    shot("menu");

    play_type("1");
    ASSERT_TRUE(play_wait_scene(creation_scene, 10));
    play_step();
    for (const char *value : {"20", "20", "15", "15", "10", "10"}) { // the 90 points exactly
        play_type(value);
        play_tap(KEY_CODE_ENTER);
    }
    play_type("3");
    play_step();
    play_type("3");
    play_step();
    play_type("ARDEN");
    play_tap(KEY_CODE_ENTER);
    play_step(2);
    shot("creation");
    play_type("Y");
    ASSERT_TRUE(play_wait_scene(title_scene, 20) && play_wait_scene(menu_scene));

    ASSERT_TRUE(stage_continue());
}

TEST_F(Screenshots, DISABLED_SheetTownOverworldCastleDungeon)
{
    ASSERT_NO_FATAL_FAILURE(write_save(0, {40, 40}, 2));
    ASSERT_NO_FATAL_FAILURE(continue_save(2026));

    play_tap('Z');
    ASSERT_TRUE(sheet_is_open);
    play_step(2);
    shot("sheet");
    play_step(SHEET_IGNORE_FRAMES);           // the sheet lets the opening key go first
    play_tap(KEY_CODE_ENTER);
    ASSERT_TRUE(play_settle());
    ASSERT_FALSE(sheet_is_open);

    ASSERT_TRUE(world_walk_to(nearest(TERRAIN_TOWN), 600) && world_enter_here(town_scene));
    ASSERT_TRUE(town_walk_to_shop(SHOP_WEAPONS));
    play_tap('T');
    ASSERT_TRUE(play_settle());
    play_tap('B');
    ASSERT_TRUE(play_settle(800));
    ASSERT_EQ(cmd_mode, CMD_MODE_DIALOG);
    shot("town");
    play_tap('N');                           // two letters that name no weapon end the talk
    play_tap('N');
    ASSERT_TRUE(play_settle());
    ASSERT_EQ(cmd_mode, CMD_MODE_PROMPT);
    ASSERT_TRUE(town_leave());
    play_tap(KEY_CODE_LEFT);                 // off the town's tile, so that it shows
    ASSERT_TRUE(play_settle());
    shot("overworld");

    ASSERT_TRUE(world_walk_to(nearest(TERRAIN_CASTLE), 600) && world_enter_here(castle_scene));
    ASSERT_TRUE(castle_walk_to_throne());
    play_tap('T');
    ASSERT_TRUE(play_settle(800));
    ASSERT_EQ(cmd_mode, CMD_MODE_DIALOG);
    shot("castle");
    play_tap('S');
    ASSERT_TRUE(play_settle(800));
    ASSERT_TRUE(castle_leave());

    ASSERT_TRUE(world_enter_nearest_dungeon());
    play_step(2);
    shot("dungeon");
}

TEST_F(Screenshots, DISABLED_SpaceAndCockpit)
{
    ASSERT_NO_FATAL_FAILURE(write_save(VEHICLE_SHUTTLE, {40, 40}, 2));
    ASSERT_NO_FATAL_FAILURE(continue_save(11));
    play_tap('B');
    ASSERT_TRUE(play_wait_scene(space_scene, 300) && pilot_wait_input());
    play_step(2);
    shot("space");

    // The next sector with enemies in it, for a cockpit with a foe in sight.
    int jx = 0, jy = 0;
    for (int dy = -1; dy <= 1 && !jx && !jy; dy++)
        for (int dx = -1; dx <= 1 && !jx && !jy; dx++)
            if ((dx || dy) && galaxy_digit(7, galaxy_code(player.local_x + dx, player.local_y + dy)) > 0) {
                jx = dx;
                jy = dy;
            }
    ASSERT_TRUE(jx || jy);
    ASSERT_TRUE(pilot_fly_to_room(24) && pilot_jump(jx, jy));
    // The enemy drifts against where the ship looks: looking right and down
    // brings it in from the window's far corner.
    ASSERT_TRUE(pilot_press(KEY_CODE_RIGHT) && pilot_press(KEY_CODE_DOWN));
    for (int i = 0; i < 200 && !(cockpit_enemy_visible && cockpit_enemy_x < 190); i++)
        play_step();
    ASSERT_TRUE(cockpit_enemy_visible);
    play_step(2);
    shot("cockpit");
}

TEST_F(Screenshots, DISABLED_ArenaAndVictory)
{
    ASSERT_NO_FATAL_FAILURE(write_save(VEHICLE_ENDGAME, {3, 3}, 4));
    ASSERT_NO_FATAL_FAILURE(continue_save(2026));

    play_tap('B');
    ASSERT_TRUE(play_wait_scene(endgame_scene, 3000) && play_settle(3000));
    shot("arena");
    ASSERT_TRUE(arena_play(600));
    ASSERT_TRUE(play_settle(3000) && arena_closing_lines_shown());
    shot("victory");
}

}
