// Private to the audio module: its one state record and the helpers its files
// share. Only files in src/audio include miniaudio.
#pragma once

#include <miniaudio.h>

#include <cstddef>
#include <cstdint>

#define AUDIO_BANK_FILE "audio.bin"
constexpr size_t AUDIO_BANK_HEADER_SIZE = 12;  // magic, reserved, clip count
constexpr size_t AUDIO_BANK_ENTRY_SIZE = 60;
constexpr size_t AUDIO_CLIP_NAME_SIZE = 32;

// The *_up flags say what exists, so a failed start undoes exactly that.
struct AudioState {
    ma_engine engine;
    int engine_up;
    uint32_t test_channels;          // test seam: no device when test_rate is set
    uint32_t test_rate;

    ma_waveform bell_wave;
    int bell_wave_up;
    ma_sound bell;
    int bell_up;

    uint8_t *bank;                   // the whole file; the clips play in place from it
    size_t bank_size;
    uint32_t bank_clip_count;

    ma_audio_buffer_ref click_ref;
    ma_sound click;
    int click_up;

    ma_audio_buffer_ref alert_ref;
    ma_sound alert;
    int alert_up;
    double alert_seconds;

    float *fire_samples;             // mono, at the engine's rate
    uint64_t fire_frames;
    ma_audio_buffer_ref fire_ref;
    int fire_ref_up;
    ma_sound fire;
    int fire_up;

    int ticker_running;
    double ticker_countdown;         // seconds to the next click
    double ticker_speed;

    int ready;                       // the whole start succeeded
};

extern AudioState audio_state;

uint32_t audio_read_u32_le(const uint8_t *p);
uint64_t audio_read_u64_le(const uint8_t *p);
int audio_load_bank();                       // "audio.bin" into audio_state.bank; 1 or 0 (reported)
const uint8_t *audio_find_clip(const char *name); // directory entry or null
int audio_init_clip(const char *name, ma_audio_buffer_ref *ref, ma_sound *sound,
                    double *seconds);        // 1 or 0 (reported, nothing left behind)
int audio_generate_fire(uint32_t sample_rate); // fills fire_samples; 0 when out of memory
void audio_replay(ma_sound *sound, int timed, uint64_t stop_time); // from frame 0; stops at stop_time if timed
