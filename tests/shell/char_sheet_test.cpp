// The character sheet drawn by the real renderer under Xvfb and read back
// from the screen: its rows, the places they take, scrolling and closing.
#include <gtest/gtest.h>

#include <string>

#include "commands_fixture.hpp"

namespace {

using namespace commands_fixture;

constexpr float DT = 1.0f / 60;
constexpr int RIGHT_COLUMN = 147;

void sheet_scene_update(float dt) { sheet_update(dt); }

class CharSheet : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        load_texts();
        new_character();
        reset_commands();
        scene_current = Scene{nullptr, sheet_scene_update, nullptr};
    }
    void TearDown() override
    {
        reset_commands();
        camera_set_position(&window_camera, 0, 0, 10);
        name_lists_free();
        ScreenTest::TearDown();
    }

    // Opens the sheet and lets its ten deaf frames pass.
    void open()
    {
        sheet_open();
        sheet_is_open = true;
        harness_step(DT, SHEET_IGNORE_FRAMES);
    }
    void tap(int key, unsigned int character = 0)
    {
        press(key, character);
        harness_step(DT);
        release(key);
        harness_step(DT);
    }
    // The text of screen row r from pixel column x, trailing blanks dropped.
    std::string row(int r, int x = 0, int cells = 21)
    {
        std::string text = screen_text(harness_read_screen(), x, 8 * r, cells);
        return text.erase(text.find_last_not_of(' ') + 1);
    }
};

TEST_F(CharSheet, NewCharacterReadsBackRowByRow)
{
    camera_set_position(&window_camera, 70, 48, 10);   // the sheet follows the camera
    open();
    EXPECT_EQ(row(0), "SAGA OF ARIN");
    EXPECT_EQ(row(1, 0, 24), "LEVEL 1 MARCHER YEOMAN");
    EXPECT_EQ(row(2), "");
    const char *attributes[] = {"HEALTH 100", "BRAWN 15", "DEFTNESS 20", "HARDINESS 12",
                                "SHREWDNESS 18", "GUILE 10", "LORE 15", "CROWNS 100"};
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(row(3 + i), attributes[i]) << i;
    EXPECT_EQ(row(11), "CORSELET       1");
    EXPECT_EQ(row(12), "");                  // no vehicle, no quest item
    EXPECT_EQ(row(3, RIGHT_COLUMN, 19), "BATON          2");
    EXPECT_EQ(row(4, RIGHT_COLUMN, 19), ""); // no spell owned
    EXPECT_EQ(row(23, 0, 36), "UP/DOWN: SCROLL. ANY KEY: CONTINUE--");

    // Values are those of the moment it opened.
    player.stats[STAT_HIT_POINTS] = 5;
    harness_step(DT);
    EXPECT_EQ(row(3), "HEALTH 100");
}

// The loader caps the time, but the level stays defined for any float: held
// at int's top, of which the row shows the first four digits.
TEST_F(CharSheet, LevelHeldAtIntsTopForAnyTime)
{
    player.game_time = 3e12f;
    open();
    EXPECT_EQ(row(1, 0, 25), "LEVEL 2147 MARCHER YEOMAN");
}

TEST_F(CharSheet, RowsOfZeroTakeNoPlaceButArmourStaysOnRowEleven)
{
    player.stats[STAT_COINS] = 0;
    player.stats[4] = -3;
    player_armour_count(1) = 0;
    player_armour_count(4) = 2;
    player_vehicle_count(3) = 1;
    player.gems[2] = 1;
    player_spell_count(0) = 0;
    player_spell_count(7) = 4;
    player.game_time = 2500;
    open();
    EXPECT_EQ(row(1, 0, 24), "LEVEL 3 MARCHER YEOMAN");
    EXPECT_EQ(row(6), "HARDINESS 12");
    EXPECT_EQ(row(7), "GUILE 10");         // shrewdness below 0 left no gap
    EXPECT_EQ(row(9), "");
    EXPECT_EQ(row(10), "");                // nor coins at 0
    EXPECT_EQ(row(11), "DRAKE HIDE     2");
    EXPECT_EQ(row(12), "V3             1");
    EXPECT_EQ(row(13), "OWL FEATHER 1");
    EXPECT_EQ(row(4, RIGHT_COLUMN, 19), "HUSH           4");
}

TEST_F(CharSheet, ScrollsBothColumnsWithinTheirLongestList)
{
    for (int k = 1; k <= WEAPON_KINDS; k++)
        player_weapon_count(k) = 1;
    for (int s = 0; s < 10; s++)
        player_spell_count(s) = 1;           // 25 rows on the right
    open();
    EXPECT_EQ(sheet_longest_column(), 25);
    EXPECT_EQ(row(21, RIGHT_COLUMN, 19), "PYRE           1");
    EXPECT_EQ(row(22, RIGHT_COLUMN, 19), ""); // below the band

    for (int i = 0; i < 7; i++)
        tap(KEY_CODE_DOWN);
    EXPECT_EQ(sheet_scroll, 6);              // the seventh press changed nothing
    EXPECT_TRUE(sheet_is_open);
    EXPECT_EQ(row(0), "SAGA OF ARIN");       // the headings stay
    EXPECT_EQ(row(3, RIGHT_COLUMN, 19), "SLING          1");
    EXPECT_EQ(row(21, RIGHT_COLUMN, 19), "VEIL           1");
    EXPECT_EQ(row(3), "LORE 15");            // the left column moved with it
    EXPECT_EQ(row(5), "CORSELET       1");

    for (int i = 0; i < 7; i++)
        tap(KEY_CODE_UP);
    EXPECT_EQ(sheet_scroll, 0);
    EXPECT_EQ(row(3, RIGHT_COLUMN, 19), "BATON          1");
}

TEST_F(CharSheet, ShortColumnsDoNotScroll)
{
    for (int k = 1; k <= WEAPON_KINDS; k++)
        player_weapon_count(k) = 1;
    player_spell_count(2) = 1;
    player_spell_count(4) = 1;
    player_spell_count(8) = 1;               // 18 rows
    open();
    tap(KEY_CODE_DOWN);
    EXPECT_EQ(sheet_scroll, 0);
    EXPECT_TRUE(sheet_is_open);
    EXPECT_EQ(row(3, RIGHT_COLUMN, 19), "BATON          1");
}

TEST_F(CharSheet, AnyOtherKeyClosesAndDropsEveryKeyFlag)
{
    sheet_open();
    sheet_is_open = true;
    harness_step(DT, 2);
    tap('Z', 'z');                           // within the ten deaf frames: ignored
    harness_step(DT, SHEET_IGNORE_FRAMES);
    EXPECT_TRUE(sheet_is_open);
    EXPECT_EQ(row(0), "SAGA OF ARIN");

    input_key_flags[KEY_SLOT_W] = KEY_PRESSED;
    press('Z', 'z');                         // Z again closes and opens nothing
    harness_step(DT);
    EXPECT_FALSE(sheet_is_open);
    EXPECT_EQ(input_focus, nullptr);
    for (int slot = 0; slot < KEY_SLOT_COUNT; slot++)
        EXPECT_EQ(input_key_flags[slot], KEY_RELEASED) << slot;
    release('Z');
    harness_step(DT);
    EXPECT_EQ(row(0), "");                   // nothing of it is left to draw
    sheet_close();                           // and closing again does nothing
}

}
