// The headless test harness: real frames of the real game under Xvfb.
//
// A screen test runs in a fresh temporary working directory that holds a copy
// of the generated font.bin (and whatever files the test writes there), opens
// the real window (280 by 192, scale 1 under Xvfb), steps frames with a fixed
// dt, feeds keys and characters through the real GLFW callbacks and reads the
// screen back. Nothing waits on the clock.
//
// Two fixtures cover the usual cases:
//
//   TEST_F(ScreenTest, ...)  window and font are up; the test creates meshes
//                            and texts or switches to a scene itself.
//   TEST_F(GameTest, ...)    only the directory is made; the test writes its
//                            files (disk images, PLAYER.BIN), then calls
//                            harness_game_start() for the whole start-up.
//
// A typical check:
//
//   harness_game_start();
//   harness_step(1.0f / 60, 10);
//   harness_tap('2');                       // press, one frame, release
//   Screen s = harness_read_screen();
//   std::string inverse;
//   EXPECT_EQ(screen_text(s, 0, 184, 5, &inverse), "READY");
//   EXPECT_EQ(inverse, "^^^^^");
//
// Every helper runs on the main thread; the fixtures clean up (window closed,
// engine state reset, directory removed) even when a test fails half-way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

struct Scene;

// --- Working directory ----------------------------------------------------------
std::string harness_enter_temp_dir(bool with_font = true); // mkdtemp in /tmp, chdir; returns it
void harness_write_file(const std::string &name, const std::vector<uint8_t> &bytes); // into cwd
std::vector<uint8_t> harness_read_file(const std::string &path); // whole file, empty if missing
void harness_leave_temp_dir();               // chdir back and remove the directory
std::string harness_font_path();             // the generated font.bin in the build tree

// --- Window and game --------------------------------------------------------------
bool harness_window_open();                  // window_init + window_load_font in the current dir
void harness_window_close();                 // window_shutdown, then engine state reset
bool harness_game_start();                   // game_startup() in the current dir
void harness_game_stop();                    // game_shutdown(), then engine state reset
void harness_step(float dt = 1.0f / 60.0f, int frames = 1); // events, swap, clear, update, input_frame_done
void harness_reset_play_state();             // command rhythm and overworld state as a fresh program has them
bool harness_scene_is(const Scene &scene);   // the installed scene is this one (its enter and update)

// --- Keyboard (through input_key_callback / input_char_callback) ---------------------
void harness_key(int key, int action);       // one raw key event (GLFW_PRESS, _RELEASE, _REPEAT)
void harness_char(unsigned int codepoint);   // one character event
void harness_type(const char *text);         // per character: press, character, release; no frame
void harness_tap(int key, float dt = 1.0f / 60.0f); // press, one frame, release

// --- Screen read-back ---------------------------------------------------------------
// The 280 by 192 screen of the frame the last step drew, top row first. At a
// scale above 1 each screen pixel is sampled once.
struct Screen {
    std::vector<uint8_t> rgba;               // 280 * 192 * 4 bytes
    uint32_t pixel(int x, int y) const;      // 0xRRGGBB; 0 outside the screen
};
Screen harness_read_screen();

// Decodes `cells` 7 by 8 text cells side by side from pixel (x, y) (any x, y,
// not only multiples of 7 and 8) against font.bin, normal and inverse set.
// Returns the characters; `inverse`, when given, gets '^' under each inverse
// cell and ' ' elsewhere. A cell that matches no glyph reads SCREEN_TEXT_UNKNOWN.
// A solid black cell reads as a normal space and a solid white one as an
// inverse space (the cursor glyph 127 looks the same).
constexpr char SCREEN_TEXT_UNKNOWN = '\x01';
std::string screen_text(const Screen &screen, int x, int y, int cells,
                        std::string *inverse = nullptr);

// --- Fixtures -------------------------------------------------------------------
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override;                   // temp dir with font.bin, window open
    void TearDown() override;                // window closed, dir removed
};

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;                   // temp dir with font.bin; the game not started
    void TearDown() override;                // game stopped if started, dir removed
};

// A GameTest whose directory also holds the generated demo disks and
// audio.bin; random_script is emptied at the end.
class DemoGameTest : public GameTest {
protected:
    void SetUp() override;
    void TearDown() override;
};
