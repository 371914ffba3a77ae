// The console lines and the status panel as they stand on the screen, read
// back under Xvfb through the font.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "diskdata/diskdata.hpp"
#include "shell/shell.hpp"
#include "support/harness.hpp"

namespace {

// Because 1/32 s is exact in binary, summed frame times do not drift. Five frames reach 5/32 s,
// which is past the 0.15 s blink, while four frames (0.125 s) are not.
constexpr float DT = 1.0f / 32;              // a blink after 5 frames
constexpr int LINE_Y = 160;                  // the console's top row of pixels
// At 7 pixels a cell, 203 is cell 29 (29 * 7), the first cell the status panel covers. 238 is cell
// 34, just past a five-character caption.
constexpr int LABEL_X = 203;
constexpr int VALUE_X = 238;
constexpr int VISIBLE_CELLS = 29;            // line cells left of the status panel

// The flag is a global because the scene's update is a plain function pointer, and the tests
// change the flag between frames to hide the panel.
int show_status = 1;
void console_scene_update(float dt) { console_update(dt, show_status); }
// This update draws only the lines and passes no frame time on to the console.
void lines_scene_update(float) { console_draw_lines(); }

void set_slot(int slot, const char *text)
{
    // At most BASIC_STRING_BYTES - 1 bytes are copied, so the slot's last byte is not written.
    std::strncpy(basic_strings[slot], text, BASIC_STRING_BYTES - 1);
}

class ConsoleScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The panel's captions come from these slots. Slot 1072 has no colon, so its five-cell
        // caption reads "FUEL ".
        set_slot(90, "HALE:");
        set_slot(92, "FARE:");
        set_slot(94, "DEED:");
        set_slot(96, "CASH:");
        set_slot(1070, "SHLD:");
        set_slot(1072, "FUEL");
        // Every status value starts from zero. show_status is reset too, because the global keeps
        // its value from one test to the next.
        player = PlayerRecord{};
        show_status = 1;
        console_init();
        scene_current = Scene{nullptr, console_scene_update, nullptr};
    }
    void TearDown() override
    {
        console_shutdown();
        ScreenTest::TearDown();
    }

    // Each console row is 8 pixels below the one before. When asked, inverse comes back with '^'
    // under every inverse cell and a space under the others.
    std::string line(const Screen &s, int row, std::string *inverse = nullptr)
    {
        return screen_text(s, 0, LINE_Y + 8 * row, VISIBLE_CELLS, inverse);
    }
    std::string label(const Screen &s, int row) { return screen_text(s, LABEL_X, LINE_Y + 8 * row, 5); }
    std::string value(const Screen &s, int row) { return screen_text(s, VALUE_X, LINE_Y + 8 * row, 5); }
};

std::string padded(const std::string &text, std::size_t cells = VISIBLE_CELLS)
{
    // The text must be no longer than cells, or the size subtraction wraps around.
    return text + std::string(cells - text.size(), ' ');
}

TEST_F(ConsoleScreenTest, LinesAndStatusPanelShowOnScreen)
{
    console_print("FIRST LINE");
    console_print("^1INVERSE^0 PLAIN");
    console_print("^F^1BLINK^0 ME");
    console_print("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD");
    // 123456 does not fit in five cells and shows as "*****". Food 12.9 shows as "12".
    player.stats[STAT_HIT_POINTS] = 123456;
    player.food = 12.9f;
    player.experience = 4321;
    player.stats[STAT_COINS] = 99999;
    // The panel's values change only on a refresh, so this call comes before the frame that draws
    // them.
    status_refresh();
    harness_step(DT);

    Screen s = harness_read_screen();
    std::string inverse;
    EXPECT_EQ(line(s, 0), padded("FIRST LINE"));
    EXPECT_EQ(line(s, 1, &inverse), padded("INVERSE PLAIN"));
    EXPECT_EQ(inverse, padded("^^^^^^^"));
    EXPECT_EQ(line(s, 2, &inverse), padded("BLINK ME"));
    EXPECT_EQ(inverse, padded("^^^^^"));
    // The 50-character line shows only its first 29 cells left of the panel.
    EXPECT_EQ(line(s, 3), "0123456789ABCDEFGHIJKLMNOPQRS");
    const char *labels[] = {"HALE:", "FARE:", "DEED:", "CASH:"};
    const char *values[] = {"*****", "12   ", "4321 ", "99999"};
    for (int row = 0; row < CONSOLE_LINES; row++) {
        EXPECT_EQ(label(s, row), labels[row]) << row;
        EXPECT_EQ(value(s, row), values[row]) << row;
    }

    // The flashing word turns normal at the first blink and back at the next.
    harness_step(DT, 4);
    // After 1 + 4 frames the timer holds 5/32 s, past the 0.15 s blink. Five more frames bring
    // 10/32 s, past the second blink at 0.3 s.
    line(harness_read_screen(), 2, &inverse);
    EXPECT_EQ(inverse, padded(""));
    harness_step(DT, 5);
    line(harness_read_screen(), 2, &inverse);
    EXPECT_EQ(inverse, padded("^^^^^"));
}

TEST_F(ConsoleScreenTest, QueuedMessagesAppearAtTheirPace)
{
    console_queue("ONE");
    console_queue("TWO");
    harness_step(DT);
    // The first queued message shows in the first frame. The next one waits 0.15 s, so it is still
    // absent after five frames and appears in the sixth, scrolling ONE up a row.
    EXPECT_EQ(line(harness_read_screen(), 3), padded("ONE"));
    harness_step(DT, 4);
    EXPECT_EQ(line(harness_read_screen(), 3), padded("ONE"));
    harness_step(DT);
    Screen s = harness_read_screen();
    EXPECT_EQ(line(s, 2), padded("ONE"));
    EXPECT_EQ(line(s, 3), padded("TWO"));
}

// The panel follows the camera; space swaps two captions until the next
// ordinary refresh; small and negative food truncates toward zero.
TEST_F(ConsoleScreenTest, SpaceCaptionsAndCameraFollow)
{
    // The panel is read back at the same screen cells after the camera moves.
    camera_set_position(&window_camera, 14 * 40, 16 * 30, 10);
    // Food of -0.5 truncates toward zero and shows as "0". Experience of -123456, shown later on
    // row 2, is cut to its first five characters.
    player.food = -0.5f;
    player.shields = 250;
    player.fuel = 9000;
    player.experience = -123456;
    status_set_space_labels();
    status_refresh_space();
    harness_step(DT);
    Screen s = harness_read_screen();
    EXPECT_EQ(label(s, 2), "SHLD:");
    EXPECT_EQ(label(s, 3), "FUEL ");
    EXPECT_EQ(value(s, 1), "0    ");
    EXPECT_EQ(value(s, 2), "250  ");
    EXPECT_EQ(value(s, 3), "9000 ");

    // The ordinary refresh puts the DEED/CASH captions back and shows experience again on row 2.
    status_refresh();
    harness_step(DT);
    s = harness_read_screen();
    EXPECT_EQ(label(s, 2), "DEED:");
    EXPECT_EQ(label(s, 3), "CASH:");
    EXPECT_EQ(value(s, 2), "-1234");
}

// Without the panel, and with the lines alone, the line's own characters
// show where the panel would stand.
TEST_F(ConsoleScreenTest, HiddenStatusShowsTheLineBehindIt)
{
    console_print("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD");
    show_status = 0;
    harness_step(DT);
    // The offset LINE_Y + 24 is row 3, where the long line was printed. Its cells 29 to 33 are
    // "TUVWX".
    EXPECT_EQ(screen_text(harness_read_screen(), LABEL_X, LINE_Y + 24, 5), "TUVWX");
    scene_current = Scene{nullptr, lines_scene_update, nullptr};
    harness_step(DT);
    Screen s = harness_read_screen();
    EXPECT_EQ(screen_text(s, LABEL_X, LINE_Y + 24, 5), "TUVWX");
    // Only one line was printed, so row 0 is blank where the caption would be.
    EXPECT_EQ(label(s, 0), "     ");
}

}
