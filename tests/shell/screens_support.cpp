/*
 * Fixture and helpers for the title, menu and creation screen tests. SetUp copies the generated
 * demo disks and sound bank from the data directory into the test's directory. It then puts the
 * audio engine on no device at 48 kHz stereo, so the played sound can be read back as samples.
 * start_game runs start-up and then calls alerts_heard once, so the start-up bell is used up and
 * the next count starts from silence. The screen checks read the frame back, as text cells in
 * screen_at or pixel by pixel against the decoded demo title in screen_is_title.
 */
#include "screens_support.hpp"

#include "audio/audio.hpp"
#include "democontent/democontent.hpp"
#include "diskdata/diskdata.hpp"
#include "diskdata/decoders.hpp"
#include "engine/gl.hpp"

#include <cmath>
#include <cstdlib>

namespace {

constexpr uint32_t SCREENS_RATE = 48000;
constexpr uint32_t SCREENS_CHANNELS = 2;
// alerts_heard divides the sounding span by this clip length, which is 0.1 × 48000 = 4800 frames.
constexpr float ALERT_SECONDS = 0.1f;        // one alert clip of our sound bank

std::vector<uint8_t> data_file(const char *name)
{
    return harness_read_file(std::string(TAVELON_DATA_DIR) + "/" + name);
}

}

void ScreensTest::SetUp()
{
    GameTest::SetUp();
    // An empty read means the data build did not produce the file. The assertion then ends SetUp
    // with that file's name, so the test does not fail later in start-up for no clear reason.
    for (const char *name : {"program.dsk", "player.dsk", "audio.bin"}) {
        std::vector<uint8_t> bytes = data_file(name);
        ASSERT_FALSE(bytes.empty()) << name << " was not generated";
        harness_write_file(name, bytes);
    }
    audio_test_no_device(SCREENS_CHANNELS, SCREENS_RATE);
}

void ScreensTest::TearDown()
{
    GameTest::TearDown();
    audio_test_no_device(0, 0);
}

void ScreensTest::start_game()
{
    ASSERT_TRUE(harness_game_start());
    // The count is dropped on purpose: the call only uses up a second of output, so the bell is
    // not counted by the test's own next call.
    alerts_heard();
}

void ScreensTest::start_creation()
{
    start_game();
    scene_switch(&creation_scene);
}

int ScreensTest::alerts_heard()
{
    // A second of output holds three alerts and more; the span of sound from
    // the first sounding sample to the last counts the clips played back to back.
    constexpr uint64_t frames = SCREENS_RATE;
    std::vector<float> out(frames * SCREENS_CHANNELS);
    uint64_t done = 0;
    // audio_test_read reports how many frames it delivered, so done advances by that number and
    // the write offset is in samples, frames × 2 channels.
    while (done < frames)
        done += audio_test_read(out.data() + done * SCREENS_CHANNELS, 64);
    long first = -1, last = -1;
    // Only the first channel is scanned. Gaps between back-to-back clips fall inside the
    // first-to-last span and do not split the count.
    for (uint64_t i = 0; i < frames; i++)
        if (std::fabs(out[i * SCREENS_CHANNELS]) > 1e-6f) {
            if (first < 0)
                first = (long)i;
            last = (long)i;
        }
    if (first < 0)
        return 0;
    // Worked example: sound from frame 1000 to frame 15399 is a span of 14400 frames, and 14400 /
    // 4800 = 3 alerts. lround lets a few quiet samples at the clip edges still give the whole
    // count.
    return (int)std::lround((double)(last - first + 1) / (ALERT_SECONDS * SCREENS_RATE));
}

void key_in(const char *text)
{
    harness_type(text);
    harness_step(SCREENS_DT);
}

void answer(const char *text)
{
    harness_type(text);
    // The extra frame after the tap lets the scene act once Enter has been let go.
    harness_tap(KEY_CODE_ENTER, SCREENS_DT);
    harness_step(SCREENS_DT);
}

std::string screen_at(int x, int y, int cells, std::string *inverse)
{
    return screen_text(harness_read_screen(), x, y, cells, inverse);
}

std::vector<uint8_t> demo_title_pixels()
{
    DemoBytes file = demo_title_picture();
    ImageRecord image{};
    std::vector<uint8_t> pixels;
    // If decoding fails the vector stays empty, and screen_is_title then reports a mismatch. The
    // image's pixels are freed whether or not decoding succeeded.
    if (hires_decode_picture(file.data(), (uint32_t)file.size(), &image))
        pixels.assign(image.pixels, image.pixels + (size_t)image.width * image.height * 4);
    hires_image_free_pixels(&image);
    return pixels;
}

bool screen_is_title()
{
    std::vector<uint8_t> want = demo_title_pixels();
    Screen screen = harness_read_screen();
    // A picture of any other size cannot match the window. This check also keeps the indexing
    // below inside want.
    if (want.size() != (size_t)WINDOW_SCREEN_WIDTH * WINDOW_SCREEN_HEIGHT * 4)
        return false;
    for (int y = 0; y < WINDOW_SCREEN_HEIGHT; y++)
        for (int x = 0; x < WINDOW_SCREEN_WIDTH; x++) {
            const uint8_t *p = &want[((size_t)y * WINDOW_SCREEN_WIDTH + x) * 4];
            // The screen pixel is compared as 0xRRGGBB and the alpha byte p[3] is ignored. For
            // example, RGBA bytes 0x12 0x34 0x56 0xFF must read back as 0x123456.
            if (screen.pixel(x, y) != (uint32_t)(p[0] << 16 | p[1] << 8 | p[2]))
                return false;
        }
    return true;
}
