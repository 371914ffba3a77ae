// Audio: the sound bank and the game's four sounds on miniaudio's engine.
// A failed start leaves the game silent; every call is then a no-op.
#pragma once

int audio_init();                            // 1 when the engine and the bank are up
void audio_play_bell();                      // one short bell
void audio_shutdown();                       // stops and frees everything
