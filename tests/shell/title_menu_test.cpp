// The title picture, the main menu and the blinking cursor on the demo disks.
#include "screens_support.hpp"

#include "diskdata/diskdata.hpp"
#include "engine/gl.hpp"
#include "shell/screens.hpp"

#include <cstring>

namespace {

constexpr int LOADING_FRAMES = 8;            // 2 s
constexpr int TITLE_FRAMES = 12;             // 3 s

class TitleMenu : public ScreensTest {
protected:
    void to_menu()
    {
        start_game();
        harness_step(SCREENS_DT, LOADING_FRAMES + TITLE_FRAMES);
        ASSERT_TRUE(harness_scene_is(menu_scene));
        harness_step(SCREENS_DT);
    }
};

// The cursor's cell: 1 when the block shows.
bool cursor_shows(int x, int y)
{
    std::string inverse;
    return screen_at(x, y, 1, &inverse) == " " && inverse == "^";
}

TEST_F(TitleMenu, TitleLastsThreeSecondsOfFrameTimeWhateverTheKeys)
{
    start_game();
    harness_step(SCREENS_DT, LOADING_FRAMES);
    ASSERT_TRUE(harness_scene_is(title_scene));

    // Keys of every kind during the title change nothing.
    harness_type("1");
    harness_key(KEY_CODE_ENTER, GLFW_PRESS);
    harness_key(' ', GLFW_PRESS);
    harness_step(SCREENS_DT, TITLE_FRAMES - 1);
    harness_key(KEY_CODE_ENTER, GLFW_RELEASE);
    harness_key(' ', GLFW_RELEASE);
    EXPECT_TRUE(harness_scene_is(title_scene));
    EXPECT_TRUE(screen_is_title());

    harness_step(SCREENS_DT);
    EXPECT_TRUE(harness_scene_is(menu_scene));
    EXPECT_EQ(menu_input.length, 0) << "a key typed during the title reached the menu";
}

TEST_F(TitleMenu, MenuShowsItsLinesInPlace)
{
    to_menu();
    struct Line { int slot; int x, y; };
    const Line lines[] = {{0, 91, 8},  {1, 91, 24}, {2, 91, 40},  {3, 91, 56},   {4, 0, 80},
                          {5, 0, 88},  {7, 0, 128}, {8, 0, 144},  {9, 119, 168}};
    for (const Line &line : lines) {
        const char *text = basic_strings[line.slot];
        int cells = (int)std::strlen(text);
        ASSERT_GT(cells, 0) << "slot " << line.slot << " is empty on the demo disks";
        std::string inverse;
        EXPECT_EQ(screen_at(line.x, line.y, cells, &inverse), text) << "slot " << line.slot;
        EXPECT_EQ(inverse, std::string(line.slot == 0 ? cells : 0, '^') + std::string(line.slot == 0 ? 0 : cells, ' '))
            << "slot " << line.slot;
    }
    // The field's text is never drawn; the note is not shown.
    key_in("3");
    EXPECT_EQ(screen_at(168, 168, 1) + screen_at(175, 168, 1), "  ");
    EXPECT_EQ(screen_at(74, 96, 19), std::string(19, ' '));
}

TEST_F(TitleMenu, CursorBlinksEveryThirdOfASecondAndKeepsItsPhaseAcrossScreens)
{
    to_menu();
    cursor_timer = 0.0f;
    cursor_visible = true;
    std::string seen;
    for (int i = 0; i < 9; i++) {
        harness_step(0.1f);
        seen += cursor_shows(168, 168) ? 'V' : '-';
    }
    EXPECT_EQ(seen, "VVVV----V");

    // Creation picks the blink up where the menu left it (0.2 s into a
    // shown phase) instead of starting a fresh one.
    harness_type("1");
    harness_step(0.1f);
    ASSERT_TRUE(harness_scene_is(creation_scene));
    seen.clear();
    for (int i = 0; i < 5; i++) {
        harness_step(0.1f);
        seen += cursor_shows(182, 40) ? 'V' : '-';
    }
    EXPECT_EQ(seen, "VV---");
}

TEST_F(TitleMenu, ContinueWithoutASaveShowsTheNoteUntilTheNextKey)
{
    to_menu();
    key_in("2");
    harness_step(SCREENS_DT);
    EXPECT_EQ(screen_at(74, 96, 19), MENU_NO_SAVE_NOTE);
    EXPECT_EQ(screen_at(91, 8, 5), "     ") << "the menu lines are hidden under the note";
    EXPECT_TRUE(harness_scene_is(menu_scene));

    // Backspace on the empty field is no key for the note; Enter is.
    harness_tap(KEY_CODE_BACKSPACE, SCREENS_DT);
    EXPECT_TRUE(menu_no_save_note);
    harness_tap(KEY_CODE_ENTER, SCREENS_DT);
    harness_step(SCREENS_DT);
    EXPECT_FALSE(menu_no_save_note);
    EXPECT_EQ(screen_at(74, 96, 19), std::string(19, ' '));

    // A letter brings the menu back with an empty digits-only field; a digit
    // does too, and is not taken as a choice.
    const char *keys[] = {"q", "1"};
    for (const char *key : keys) {
        key_in("2");
        ASSERT_TRUE(menu_no_save_note);
        key_in(key);
        harness_step(SCREENS_DT);
        EXPECT_FALSE(menu_no_save_note) << key;
        EXPECT_TRUE(harness_scene_is(menu_scene)) << key;
        EXPECT_EQ(menu_input.length, 0) << key;
        EXPECT_TRUE(menu_input.digits_only) << key;
        EXPECT_EQ(screen_at(0, 128, (int)std::strlen(basic_strings[7])), basic_strings[7]) << key;
    }
}

TEST_F(TitleMenu, AnotherDigitBlocksTheMenuUntilBackspace)
{
    to_menu();
    key_in("3");
    harness_step(SCREENS_DT, 4);
    key_in("1");
    EXPECT_TRUE(harness_scene_is(menu_scene));
    EXPECT_STREQ(menu_input.text, "3");
    key_in("a");                             // digits only
    EXPECT_STREQ(menu_input.text, "3");

    harness_tap(KEY_CODE_BACKSPACE, SCREENS_DT);
    EXPECT_EQ(menu_input.length, 0);
    EXPECT_TRUE(harness_scene_is(menu_scene));
    key_in("1");
    EXPECT_TRUE(harness_scene_is(creation_scene));
    EXPECT_EQ(input_focus, &creation_input);
    EXPECT_FALSE(menu_input.active);
}

}
