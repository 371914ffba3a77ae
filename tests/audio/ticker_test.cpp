// The star-click ticker: clicks per second and pitch follow the warp factor,
// stepped at 60 frames a second as the cockpit would.
#include "audio_fixture.hpp"

#include <cmath>

namespace {

constexpr int FPS = 60;
constexpr uint64_t FRAME = TEST_RATE / FPS;


class TickerTest : public AudioTest {
protected:
    std::vector<float> run_frames(int frames)
    {
        std::vector<float> out;
        for (int f = 0; f < frames; f++) {
            audio_star_click_update(1.0f / FPS);
            std::vector<float> step = pull(FRAME);
            out.insert(out.end(), step.begin(), step.end());
        }
        return out;
    }
};

size_t count_onsets(const std::vector<float> &samples)
{
    size_t n = 0;
    for (size_t k = 0; k < samples.size(); k++)
        n += std::fabs(samples[k]) > 1e-6f && (k == 0 || std::fabs(samples[k - 1]) <= 1e-6f);
    return n;
}

TEST_F(TickerTest, ClickRateAndPitchFollowTheWarpFactor)
{
    write_bank(test_clips());                // a 96-frame click of constant level
    start();
    // The overshoot is dropped: 1/12.2 s lasts 5 frames, 1/19.8 s 4, 1/27.4 s 3.
    struct Case { float warp; size_t clicks; double pitch; };
    for (Case c : {Case{1, 12, 1.0}, Case{5, 15, 579.0 / 255}, Case{9, 20, 903.0 / 255}}) {
        SCOPED_TRACE(c.warp);
        audio_star_click_set_speed(c.warp);
        audio_star_click_start();
        std::vector<float> out = run_frames(FPS);
        audio_star_click_stop();
        EXPECT_LE(first_sounding(out), 1u);  // at the first update
        EXPECT_EQ(count_onsets(out), c.clicks);
        EXPECT_NEAR((double)count_sounding(out) / c.clicks, 96 / c.pitch, 2);
    }
}

TEST_F(TickerTest, StopCutsTheClickAndKeepsTheSpeed)
{
    write_bank(test_clips());
    start();
    audio_star_click_set_speed(9);
    audio_star_click_start();
    audio_star_click_update(1.0f / FPS);
    EXPECT_EQ(count_sounding(pull(10)), 9u);
    audio_star_click_stop();
    EXPECT_EQ(count_sounding(run_frames(FPS)), 0u);  // updates while stopped do nothing

    // Started again at the old speed: 20 clicks a second.
    audio_star_click_start();
    EXPECT_EQ(count_onsets(run_frames(FPS)), 20u);
}

}
