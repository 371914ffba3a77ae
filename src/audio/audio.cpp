// Start and shut-down of the audio engine and its sounds, and the one-shot
// sounds: bell, alert and firing noise.
#include "audio/audio.hpp"
#include "audio/audio_state.hpp"

#include <cstdio>
#include <cstdlib>

// Starts miniaudio's engine and the game's sounds, tears down whatever was built, and plays the
// one-shot sounds. audio_init runs four steps in order: engine, bell, bank clips, then fire noise.
// The later steps need the engine's rate and channel count, so they cannot come first. If any step
// fails, audio_release undoes exactly what the *_up flags mark. The single audio_state record is
// shared with the bank, fire and ticker files, and its ready flag gates every play call.
AudioState audio_state;

namespace {
constexpr double BELL_HZ = 985.0;
constexpr double BELL_AMPLITUDE = 0.4;
constexpr double BELL_SECONDS = 0.1;

// Frees whatever exists, the engine last, and leaves the module not ready.
void audio_release()
{
    AudioState &s = audio_state;
    // Cleared first so that every play call is a no-op while the parts are freed.
    s.ready = 0;
    s.ticker_running = 0;
    if (s.bell_up)
        ma_sound_uninit(&s.bell);
    if (s.bell_wave_up)
        ma_waveform_uninit(&s.bell_wave);
    if (s.click_up) {
        ma_sound_uninit(&s.click);
        ma_audio_buffer_ref_uninit(&s.click_ref);
    }
    if (s.alert_up) {
        ma_sound_uninit(&s.alert);
        ma_audio_buffer_ref_uninit(&s.alert_ref);
    }
    if (s.fire_up)
        ma_sound_uninit(&s.fire);
    if (s.fire_ref_up)
        ma_audio_buffer_ref_uninit(&s.fire_ref);
    // Zeroed so that a later release or a new start never uninitialises a part twice.
    s.bell_up = s.bell_wave_up = s.click_up = s.alert_up = s.fire_up = s.fire_ref_up = 0;
    free(s.fire_samples);
    s.fire_samples = nullptr;
    s.fire_frames = 0;
    free(s.bank);
    s.bank = nullptr;
    s.bank_size = 0;
    s.bank_clip_count = 0;
    // The sounds were all created on this engine, so it is freed after them.
    if (s.engine_up)
        ma_engine_uninit(&s.engine);
    s.engine_up = 0;
}

int audio_start_engine()
{
    AudioState &s = audio_state;
    ma_result result;
    // A nonzero rate comes from audio_test_no_device; zero falls back to the default device.
    if (s.test_rate) {
        ma_engine_config config = ma_engine_config_init();
        config.noDevice = MA_TRUE;
        config.channels = s.test_channels;
        config.sampleRate = s.test_rate;
        result = ma_engine_init(&config, &s.engine);
    } else {
        result = ma_engine_init(nullptr, &s.engine);
    }
    if (result != MA_SUCCESS) {
        fprintf(stderr, "Failed to initialize audio engine\n");
        return 0;
    }
    s.engine_up = 1;
    return 1;
}

int audio_start_bell()
{
    AudioState &s = audio_state;
    // Uses the engine's channel count and rate, so the engine must already be up.
    ma_waveform_config config = ma_waveform_config_init(
        ma_format_f32, ma_engine_get_channels(&s.engine), ma_engine_get_sample_rate(&s.engine),
        ma_waveform_type_square, BELL_AMPLITUDE, BELL_HZ);
    if (ma_waveform_init(&config, &s.bell_wave) != MA_SUCCESS) {
        fprintf(stderr, "Failed to initialize bell waveform\n");
        return 0;
    }
    // Set before the sound is created, so a failed sound init still frees the waveform on release.
    s.bell_wave_up = 1;
    if (ma_sound_init_from_data_source(&s.engine, &s.bell_wave, 0, nullptr, &s.bell) != MA_SUCCESS) {
        fprintf(stderr, "Failed to initialize bell sound\n");
        return 0;
    }
    s.bell_up = 1;
    return 1;
}

int audio_start_clips()
{
    AudioState &s = audio_state;
    if (!audio_load_bank())
        return 0;
    // audio_init_clip leaves nothing behind when it fails, so the flag is set only on success.
    if (!audio_init_clip("star-click", &s.click_ref, &s.click, nullptr))
        return 0;
    s.click_up = 1;
    if (!audio_init_clip("alert", &s.alert_ref, &s.alert, &s.alert_seconds))
        return 0;
    s.alert_up = 1;
    // Looping lets one start play the clip several times; audio_play_alert's stop time ends it.
    ma_sound_set_looping(&s.alert, MA_TRUE);
    return 1;
}

int audio_start_fire()
{
    AudioState &s = audio_state;
    uint32_t rate = ma_engine_get_sample_rate(&s.engine);
    // Out of memory for the samples leaves nothing to reference.
    if (!audio_generate_fire(rate) ||
        ma_audio_buffer_ref_init(ma_format_f32, 1, s.fire_samples, s.fire_frames, &s.fire_ref) != MA_SUCCESS) {
        fprintf(stderr, "Failed to reference fire buffer\n");
        return 0;
    }
    s.fire_ref_up = 1;
    // The samples were made at this same rate, and the reference is given that rate.
    s.fire_ref.sampleRate = rate;
    if (ma_sound_init_from_data_source(&s.engine, &s.fire_ref, 0, nullptr, &s.fire) != MA_SUCCESS) {
        fprintf(stderr, "Failed to initialize fire sound\n");
        return 0;
    }
    s.fire_up = 1;
    return 1;
}
}

int audio_init()
{
    AudioState &s = audio_state;
    // A second call keeps the running engine and reports success.
    if (s.ready)
        return 1;
    // Short-circuits at the first failing step, so later steps never run without the earlier ones.
    if (!audio_start_engine() || !audio_start_bell() || !audio_start_clips() || !audio_start_fire()) {
        audio_release();
        return 0;
    }
    s.ticker_running = 0;
    s.ticker_countdown = 0.0;
    s.ticker_speed = 1.0;
    s.ready = 1;
    return 1;
}

void audio_shutdown()
{
    if (!audio_state.ready)
        return;
    audio_release();
}

void audio_replay(ma_sound *sound, int timed, uint64_t stop_time)
{
    // Stopping and seeking first makes a sound that is still playing restart from frame 0.
    ma_sound_stop(sound);
    ma_sound_seek_to_pcm_frame(sound, 0);
    if (timed)
        ma_sound_set_stop_time_in_pcm_frames(sound, stop_time);
    ma_sound_start(sound);
}

void audio_play_bell()
{
    AudioState &s = audio_state;
    if (!s.ready)
        return;
    // At 48000 Hz this gives 4800 frames, which is the 0.1 s of BELL_SECONDS.
    uint64_t length = (uint64_t)(ma_engine_get_sample_rate(&s.engine) * BELL_SECONDS);
    audio_replay(&s.bell, 1, ma_engine_get_time_in_pcm_frames(&s.engine) + length);
}

void audio_play_alert(int count)
{
    AudioState &s = audio_state;
    if (!s.ready)
        return;
    if (count < 1)
        count = 1;
    // The sound loops, so it plays the clip count times and is then stopped.
    uint64_t length = (uint64_t)(s.alert_seconds * ma_engine_get_sample_rate(&s.engine));
    // For example, a 0.5 s clip at 44100 Hz gives 22050 frames, so a count of 3 stops it 66150
    // frames from now.
    audio_replay(&s.alert, 1, ma_engine_get_time_in_pcm_frames(&s.engine) + (uint64_t)count * length);
}

void audio_play_fire()
{
    AudioState &s = audio_state;
    if (!s.ready)
        return;
    // Untimed, so it ends where its buffer ends.
    audio_replay(&s.fire, 0, 0);
}

void audio_test_no_device(uint32_t channels, uint32_t sample_rate)
{
    // Read only by the next audio_init; an engine already running keeps its device.
    audio_state.test_channels = channels;
    audio_state.test_rate = sample_rate;
}

uint64_t audio_test_read(float *frames, uint64_t frame_count)
{
    AudioState &s = audio_state;
    if (!s.ready)
        return 0;
    ma_uint64 read = 0;
    ma_engine_read_pcm_frames(&s.engine, frames, frame_count, &read);
    return read;
}
