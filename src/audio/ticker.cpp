// The star-click ticker of the cockpit view: the "star-click" clip replayed
// at a rate and a pitch that follow the warp factor.
#include "audio/audio.hpp"
#include "audio/audio_state.hpp"

void audio_star_click_start()
{
    AudioState &s = audio_state;
    if (!s.ready)
        return;
    s.ticker_running = 1;
    s.ticker_countdown = 0.0;
}

void audio_star_click_stop()
{
    AudioState &s = audio_state;
    if (!s.ready)
        return;
    s.ticker_running = 0;
    ma_sound_stop(&s.click);
}

void audio_star_click_set_speed(float speed)
{
    AudioState &s = audio_state;
    if (!s.ready)
        return;
    s.ticker_speed = speed;
    ma_sound_set_pitch(&s.click, ((speed - 1.0f) * 81.0f + 255.0f) / 255.0f);
}

void audio_star_click_update(float dt)
{
    AudioState &s = audio_state;
    if (!s.ready || !s.ticker_running)
        return;
    s.ticker_countdown -= dt;
    if (s.ticker_countdown > 0.0)
        return;
    // The overshoot is dropped on purpose: each period lasts whole frames.
    s.ticker_countdown = 1.0 / ((s.ticker_speed - 1.0) * 1.9 + 12.2);
    audio_replay(&s.click, 0, 0);
}
