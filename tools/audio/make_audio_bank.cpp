// Synthesises the game's own sound bank: usage make_audio_bank OUTPUT.
//   "alert":      a square tone of whole cycles, so that repeats join seamlessly
//   "star-click": a short decaying click of 4 ms, done before the next one at
//                 the fastest ticker rate and highest pitch
#include "audio/bank_writer.hpp"

#include <cmath>
#include <cstdio>

namespace {
constexpr uint32_t RATE = 22050;

std::vector<int16_t> synth_alert()
{
    const int half = 11;                     // 22 frames a cycle: about 1 kHz
    const int cycles = 100;                  // about 0.1 s
    std::vector<int16_t> samples;
    for (int c = 0; c < cycles; c++)
        for (int k = 0; k < 2 * half; k++)
            samples.push_back(k < half ? 9830 : -9830);
    return samples;
}

std::vector<int16_t> synth_star_click()
{
    const int frames = RATE * 4 / 1000;
    std::vector<int16_t> samples;
    for (int k = 0; k < frames; k++) {
        double level = ((k / 6) % 2 ? -1.0 : 1.0) * std::exp(-k / 20.0);
        samples.push_back((int16_t)std::lround(16000.0 * level));
    }
    return samples;
}
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: make_audio_bank OUTPUT\n");
        return 1;
    }
    std::vector<BankClip> clips = {
        bank_clip_s16("star-click", RATE, synth_star_click()),
        bank_clip_s16("alert", RATE, synth_alert()),
    };
    if (!bank_write_file(argv[1], bank_build(clips))) {
        fprintf(stderr, "make_audio_bank: cannot write '%s'\n", argv[1]);
        return 1;
    }
    return 0;
}
