// The firing noise: a square wave of 511 half-periods timed in cycles of the
// old machine's 1,020,484 Hz processor clock, 256 of random length and then a
// falling sweep. Its random lengths come from the game's generator before main
// seeds it, so the noise is the same on every run.
#include "audio/audio_state.hpp"
#include "engine/engine.hpp"

#include <cstdlib>

namespace {
constexpr int FIRE_RANDOM_HALVES = 256;
constexpr int FIRE_SWEEP_HALVES = 255;
constexpr int FIRE_HALVES = FIRE_RANDOM_HALVES + FIRE_SWEEP_HALVES;
constexpr double FIRE_CLOCK_HZ = 1020484.0;
constexpr float FIRE_AMPLITUDE = 0.3f;
}

int audio_generate_fire(uint32_t sample_rate)
{
    AudioState &s = audio_state;
    double lengths[FIRE_HALVES];
    double total = 0.0;
    for (int i = 0; i < FIRE_HALVES; i++) {
        int cycles;
        if (i < FIRE_RANDOM_HALVES)
            cycles = 5 * (random_next() % 127 + 1) + 17;
        else
            cycles = 5 * (i - FIRE_RANDOM_HALVES + 1) + 14;
        lengths[i] = cycles / FIRE_CLOCK_HZ;
        total += lengths[i];
    }

    const double rate = sample_rate;
    uint64_t frames = (uint64_t)(rate * total) + 1;
    float *samples = (float *)calloc(frames, sizeof(float));
    if (!samples)
        return 0;
    double end = 0.0;
    float level = FIRE_AMPLITUDE;
    uint64_t k = 0;
    for (int i = 0; i < FIRE_HALVES; i++) {
        end += lengths[i];
        while (k < frames && end > (double)k / rate)
            samples[k++] = level;
        level = -level;
    }
    s.fire_samples = samples;
    s.fire_frames = frames;
    return 1;
}
