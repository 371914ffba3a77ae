// Placeholder until the audio engine lands: the game runs silent.
#include "audio/audio.hpp"

int audio_init() { return 0; }
void audio_play_bell() {}
void audio_shutdown() {}
