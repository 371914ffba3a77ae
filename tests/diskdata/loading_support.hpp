// Running the real start-up on disk images written into the test's own
// working directory, and reading the loading screen back.
#pragma once

#include "demo_pair.hpp"
#include "support/harness.hpp"

#include <cstring>
#include <string>
#include <vector>

// The import fills its tables once per run; each test starts from the
// state of a fresh process.
inline void gamedata_state_reset()
{
    slots_reset();
    basic_dump_clear();
    std::memset(drawing_slots, 0, sizeof drawing_slots);
    drawing_count = 0;
    std::memset(gamedata_images, 0, sizeof gamedata_images);
    gamedata_loaded = false;
    disk_image_fail_after(-1);
}

inline void write_demo_pair()
{
    harness_write_file("program.dsk", demo_pair().program.bytes);
    harness_write_file("player.dsk", demo_pair().player.bytes);
}

// The whole start-up with the loading scene's enter; returns the trace.
inline std::string start_game_tracing()
{
    gamedata_state_reset();
    testing::internal::CaptureStdout();
    bool started = harness_game_start();
    std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(started);
    return trace;
}

// Two traces compared line by line, so a failure names the first line that differs.
inline void expect_same_trace(const std::string &actual, const std::string &expected)
{
    size_t a = 0, e = 0;
    for (int line = 0; a < actual.size() || e < expected.size(); line++) {
        size_t a_end = actual.find('\n', a), e_end = expected.find('\n', e);
        std::string got = actual.substr(a, a_end - a), want = expected.substr(e, e_end - e);
        if (got != want) {
            ADD_FAILURE() << "trace line " << line << ": got '" << got << "', expected '" << want << "'";
            return;
        }
        a = a_end == std::string::npos ? actual.size() : a_end + 1;
        e = e_end == std::string::npos ? expected.size() : e_end + 1;
    }
}

// One frame, then the loading line where the scene centres it.
inline std::string loading_line_on_screen()
{
    harness_step();
    Screen screen = harness_read_screen();
    int length = (int)std::strlen(loading_message);
    return screen_text(screen, (WINDOW_SCREEN_WIDTH - GLYPH_WIDTH * length) / 2, 96, length);
}
