// The one-shot sounds through the engine's mix: bell, alert and firing noise,
// and a clip at its own rate on an engine of another rate.
#include "audio_fixture.hpp"
#include "engine/engine.hpp"

#include <cmath>

namespace {

// The firing noise as the rule gives it, with the generator's own draws.
std::vector<float> expected_fire(double rate)
{
    std::vector<double> lengths;
    for (int i = 0; i < 256; i++)
        lengths.push_back((5.0 * (random_next() % 127 + 1) + 17.0) / 1020484.0);
    for (int j = 1; j <= 255; j++)
        lengths.push_back((5.0 * j + 14.0) / 1020484.0);
    double sum = 0.0;
    for (double l : lengths)
        sum += l;
    std::vector<float> samples((size_t)(rate * sum) + 1, 0.0f);
    double t = 0.0;
    float a = 0.3f;
    size_t k = 0;
    for (double l : lengths) {
        t += l;
        for (; k < samples.size() && t > k / rate; k++)
            samples[k] = a;
        a = -a;
    }
    return samples;
}

TEST_F(AudioTest, BellIsATenthOfASecondOf985HzAt04)
{
    write_bank(test_clips());
    start(2);
    audio_play_bell();
    std::vector<float> out = pull(TEST_RATE / 5, 8);
    for (uint32_t c = 0; c < 2; c++) {
        std::vector<float> ch = channel_of(out, 2, c);
        float peak = 0.0f;
        for (float v : ch)
            peak = std::fmax(peak, std::fabs(v));
        EXPECT_FLOAT_EQ(peak, 0.4f);
        // Within a read chunk of the stop time, plus the resampler's frame.
        EXPECT_NEAR(last_sounding(ch), TEST_RATE / 10, 10);
        EXPECT_NEAR(count_sounding(ch), TEST_RATE / 10, 10);
        // 985 cycles a second: two sign changes a cycle over 0.1 s.
        EXPECT_NEAR(count_zero_crossings(ch), 197, 1);
    }
}

TEST_F(AudioTest, BellReplayedStartsOverFromPhaseZero)
{
    write_bank(test_clips());
    start();
    audio_play_bell();
    std::vector<float> first = pull(1000);
    audio_play_bell();
    std::vector<float> again = pull(1000);
    // Frame 0 of a replay is the resampler's leftover from the last play.
    EXPECT_EQ(std::vector<float>(first.begin() + 1, first.end()),
              std::vector<float>(again.begin() + 1, again.end()));
    EXPECT_EQ(first[1], 0.4f);
}

TEST_F(AudioTest, AlertPlaysItsClipCountTimesBackToBack)
{
    write_bank(test_clips());  // a 480-frame clip, 9.6 cycles of 50 frames
    start();
    struct Case { int count; size_t times; };
    for (Case c : {Case{1, 1}, Case{3, 3}, Case{0, 1}, Case{-3, 1}, Case{4, 4}}) {
        SCOPED_TRACE(c.count);
        audio_play_alert(c.count);
        std::vector<float> out = pull(480 * 6, 8);
        EXPECT_NEAR(last_sounding(out), 480 * c.times, 10);
        EXPECT_NEAR(count_sounding(out), 480 * c.times, 10);
    }
}

TEST_F(AudioTest, SecondAlertRestartsAndCountsFromThen)
{
    write_bank(test_clips());
    start();
    audio_play_alert(3);
    std::vector<float> before = pull(600, 8);
    EXPECT_EQ(count_sounding(before), 599u);  // one frame of resampler latency
    audio_play_alert(2);
    std::vector<float> after = pull(480 * 4, 8);
    EXPECT_NEAR(last_sounding(after), 960, 10);
    EXPECT_NEAR(count_sounding(after), 960, 10);
}

TEST_F(AudioTest, ClipPlaysAtItsOwnRateOnAFasterEngine)
{
    // One second of a 441 Hz square (50 frames a cycle) at 22,050 Hz: played
    // at the engine's 48 kHz unresampled it would be 960 Hz and loop twice.
    write_bank(test_clips(22050, 22050));
    start();
    audio_play_alert(1);
    std::vector<float> out = pull(TEST_RATE * 3 / 2, 32);
    EXPECT_NEAR(last_sounding(out), TEST_RATE, 32);
    EXPECT_NEAR(count_zero_crossings(out), 882, 2);
}

TEST_F(AudioTest, FiringNoiseIsTheRuleSampleForSample)
{
    random_seed(1);                           // as before main seeds the generator
    std::vector<float> want = expected_fire(TEST_RATE);
    ASSERT_GT(want.size(), (size_t)(TEST_RATE * 0.2));
    write_bank(test_clips());
    random_seed(1);
    start();
    audio_play_fire();
    std::vector<float> out = pull(want.size() + 200);
    // The engine's resampler delays the sound by one frame and, when the
    // source ends, drops the frame it still holds back.
    ASSERT_EQ(first_sounding(out), 1u);
    for (size_t k = 0; k + 1 < want.size(); k++)
        ASSERT_EQ(out[1 + k], want[k]) << "sample " << k;
    EXPECT_EQ(last_sounding(out), want.size());

    // Played again, the same noise from its start (after the leftover frame).
    audio_play_fire();
    std::vector<float> again = pull(want.size() + 200);
    EXPECT_EQ(std::vector<float>(again.begin() + 1, again.end()),
              std::vector<float>(out.begin() + 1, out.end()));
}

TEST_F(AudioTest, FiringNoiseIsTheSameOnEveryStart)
{
    write_bank(test_clips());
    std::vector<float> runs[2];
    for (std::vector<float> &run : runs) {
        random_seed(1);
        start();
        audio_play_fire();
        run = pull(TEST_RATE / 2);
        audio_shutdown();
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_GT(count_sounding(runs[0]), (size_t)(TEST_RATE / 5));
}

}
