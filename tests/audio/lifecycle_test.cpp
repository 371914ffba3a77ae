// Before a successful start, after a failed one and after shut-down every
// call is a no-op: nothing plays, nothing crashes, nothing is printed.
#include "audio_fixture.hpp"


namespace {

void call_everything()
{
    audio_play_bell();
    audio_play_alert(3);
    audio_play_fire();
    audio_star_click_set_speed(5);
    audio_star_click_start();
    audio_star_click_update(0.1f);
    audio_star_click_stop();
    audio_shutdown();
}

TEST_F(AudioTest, CallsOutsideARunningStartDoNothing)
{
    testing::internal::CaptureStderr();
    call_everything();                        // never started
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    audio_test_no_device(1, TEST_RATE);
    testing::internal::CaptureStderr();
    EXPECT_EQ(audio_init(), 0);               // no audio.bin here
    call_everything();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to open 'audio.bin' file\n");

    write_bank(test_clips());
    start();
    audio_play_alert(2);
    audio_shutdown();
    call_everything();
    float frame;
    EXPECT_EQ(audio_test_read(&frame, 1), 0u);

    // A new start after shut-down works and begins silent.
    start();
    EXPECT_EQ(count_sounding(pull(1000)), 0u);
}

}
