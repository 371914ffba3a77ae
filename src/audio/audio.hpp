// Audio: the sound bank "audio.bin" and the game's four sounds on miniaudio's
// engine: a 985 Hz bell, the bank's "alert" clip played n times in a row, a
// firing noise synthesised at start, and the bank's "star-click" repeated at a
// rate and pitch that follow the cockpit's warp factor. main calls audio_init
// once after the window; a failed start prints one line on standard error and
// leaves the game silent, and every call below is then a no-op (as it is
// before the start and after audio_shutdown). Main thread only.
#pragma once

#include <cstdint>

int audio_init();                            // 1 when the engine, the bank and every sound are up
void audio_play_bell();                      // 0.1 s of the 985 Hz square wave
void audio_play_alert(int count);            // the alert clip count times back to back (below 1: once)
void audio_play_fire();                      // the firing noise once, from its start
void audio_star_click_start();               // ticker on; the first click comes at the next update
void audio_star_click_stop();                // ticker off and the click cut at once
void audio_star_click_set_speed(float speed); // warp factor 1..9: click rate and pitch
void audio_star_click_update(float dt);      // every frame while the cockpit shows; clicks when due
void audio_shutdown();                       // stops and frees everything; not ready afterwards

// --- Tests ------------------------------------------------------------------
// With a rate set, the next audio_init runs the engine with no device at this
// channel count and rate; engine time then moves only through audio_test_read.
void audio_test_no_device(uint32_t channels, uint32_t sample_rate); // rate 0: the default device again
uint64_t audio_test_read(float *frames, uint64_t frame_count); // mixes interleaved f32 frames; count read
