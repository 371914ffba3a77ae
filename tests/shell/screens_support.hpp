// Shared by the tests of the title, the menu and character creation: the
// whole game started on the demo disks in a fresh directory, with the audio
// engine on no device so that the alerts can be counted from its output.
#pragma once

#include "support/harness.hpp"

#include "engine/engine.hpp"
#include "shell/shell.hpp"

#include <cstdint>
#include <string>
#include <vector>

class ScreensTest : public GameTest {
protected:
    void SetUp() override;                   // demo disks, font and sound bank in the directory
    void TearDown() override;

    void start_game();                       // start-up; the bell is drained from the output
    void start_creation();                   // start-up, then straight to character creation
    int alerts_heard();                      // alert clips heard since the last call
};

constexpr float SCREENS_DT = 0.25f;          // a frame time whose sums are exact in float

void key_in(const char *text);               // typed, then one frame
void answer(const char *text);               // typed, then Enter pressed for a frame and let go
std::string screen_at(int x, int y, int cells, std::string *inverse = nullptr); // a fresh read-back
std::vector<uint8_t> demo_title_pixels();    // the demo title picture as the decoder makes it (RGBA)
bool screen_is_title();                      // the last frame shows exactly that picture
