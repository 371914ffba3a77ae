// Shared by the audio tests: a fresh temporary working directory for each
// test (the game reads "audio.bin" from the working directory), banks written
// there, and the engine started with no device so frames are pulled by hand.
#pragma once

#include "audio/audio.hpp"
#include "audio/bank_writer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t TEST_RATE = 48000;

class AudioTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void write_bank(const std::vector<uint8_t> &image);   // as ./audio.bin
    void write_bank(const std::vector<BankClip> &clips);
    // Starts a no-device engine of the given channels and TEST_RATE on the bank
    // in ./audio.bin; fails the test when the start fails.
    void start(uint32_t channels = 1);
    // Pulls frames in small chunks (a stop time silences its whole chunk) and
    // returns them, channels interleaved.
    std::vector<float> pull(uint64_t frames, uint64_t chunk = 16);

    uint32_t channels_ = 1;

private:
    std::string old_dir_;
    std::string dir_;
};

// A bank with the two clips the game needs, both mono float: "star-click",
// 96 frames (2 ms) at 0.5, then "alert", a square wave of +-0.25 with 50
// frames a cycle, alert_frames long at the rate given.
std::vector<BankClip> test_clips(uint32_t alert_rate = TEST_RATE, uint64_t alert_frames = 480);

// Helpers over one channel of interleaved frames.
std::vector<float> channel_of(const std::vector<float> &frames, uint32_t channels, uint32_t channel);
size_t count_sounding(const std::vector<float> &samples);                  // |x| > 1e-6
size_t first_sounding(const std::vector<float> &samples);                  // index of the first one
size_t last_sounding(const std::vector<float> &samples);                   // index after the last one
size_t count_zero_crossings(const std::vector<float> &samples);            // sign changes, silence skipped
