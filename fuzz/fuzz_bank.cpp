// The sound bank: the input as "audio.bin", the audio started with no
// device, both bank clips played and mixed for a moment, then shut down.
#include "audio/audio.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_setup();
    audio_test_no_device(2, 8000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_write_file("audio.bin", data, size);
    if (audio_init()) {
        audio_play_alert(2);
        audio_star_click_start();
        audio_star_click_set_speed(9.0f);
        float frames[2 * 256];
        for (int i = 0; i < 16; i++) {
            audio_star_click_update(0.032f);
            audio_test_read(frames, 256);
        }
    }
    audio_shutdown();
    return 0;
}
