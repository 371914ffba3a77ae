/*
 * Runs each audio test in a fresh directory under /tmp, made and entered in SetUp and left and
 * removed in TearDown, once the engine is shut down and the no-device setting is cleared.
 * write_bank puts a bank there as audio.bin. start turns on no-device mode and calls audio_init on
 * that file. pull then reads interleaved output frames by hand. The free helpers build the
 * standard two clips and measure the samples of one channel.
 */
#include "audio_fixture.hpp"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

void AudioTest::SetUp()
{
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    old_dir_ = cwd;
    // mkdtemp fills in the XXXXXX in place, so pattern then holds the name of the directory it
    // made.
    char pattern[] = "/tmp/tv_audio_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
}

void AudioTest::TearDown()
{
    audio_shutdown();
    audio_test_no_device(0, 0);
    remove((dir_ + "/audio.bin").c_str());
    if (chdir(old_dir_.c_str()) != 0)
        ADD_FAILURE() << "cannot return to " << old_dir_;
    rmdir(dir_.c_str());
}

void AudioTest::write_bank(const std::vector<uint8_t> &image)
{
    ASSERT_TRUE(bank_write_file("audio.bin", image));
}

void AudioTest::write_bank(const std::vector<BankClip> &clips)
{
    write_bank(bank_build(clips));
}

void AudioTest::start(uint32_t channels)
{
    channels_ = channels;
    audio_test_no_device(channels, TEST_RATE);
    ASSERT_EQ(audio_init(), 1);
}

std::vector<float> AudioTest::pull(uint64_t frames, uint64_t chunk)
{
    std::vector<float> out(frames * channels_, 0.0f);
    for (uint64_t at = 0; at < frames; at += chunk) {
        // The last chunk takes what is left: 40 frames in chunks of 16 are read as 16, 16 and 8.
        uint64_t n = frames - at < chunk ? frames - at : chunk;
        EXPECT_EQ(audio_test_read(&out[at * channels_], n), n);
    }
    return out;
}

std::vector<BankClip> test_clips(uint32_t alert_rate, uint64_t alert_frames)
{
    std::vector<float> alert;
    for (uint64_t k = 0; k < alert_frames; k++)
        alert.push_back(k % 50 < 25 ? 0.25f : -0.25f);
    std::vector<float> click(96, 0.5f);      // 2 ms
    return {bank_clip_f32("star-click", TEST_RATE, click), bank_clip_f32("alert", alert_rate, alert)};
}

std::vector<float> channel_of(const std::vector<float> &frames, uint32_t channels, uint32_t channel)
{
    std::vector<float> out;
    for (size_t i = channel; i < frames.size(); i += channels)
        out.push_back(frames[i]);
    return out;
}

size_t count_sounding(const std::vector<float> &samples)
{
    size_t n = 0;
    for (float v : samples)
        n += std::fabs(v) > 1e-6f;
    return n;
}

size_t first_sounding(const std::vector<float> &samples)
{
    size_t k = 0;
    while (k < samples.size() && std::fabs(samples[k]) <= 1e-6f)
        k++;
    return k;
}

size_t last_sounding(const std::vector<float> &samples)
{
    // Scans backwards and returns one past the last sounding sample, so [0, 0.3, 0] gives 2; all
    // silence gives 0.
    for (size_t i = samples.size(); i > 0; i--)
        if (std::fabs(samples[i - 1]) > 1e-6f)
            return i;
    return 0;
}

size_t count_zero_crossings(const std::vector<float> &samples)
{
    size_t n = 0;
    int sign = 0;
    for (float v : samples) {
        // Near-zero samples neither count as a sign nor reset the one remembered, so +, 0, -
        // counts as one crossing.
        int s = v > 1e-6f ? 1 : v < -1e-6f ? -1 : 0;
        if (s != 0 && sign != 0 && s != sign)
            n++;
        if (s != 0)
            sign = s;
    }
    return n;
}
