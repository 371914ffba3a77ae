// How many alerts each arena event sounds, heard from the audio engine's
// output on no device.
#include "arena_fixture.hpp"

#include <cmath>
#include <functional>

#include "audio/audio.hpp"

namespace {

using namespace arena_fixture;

constexpr uint32_t RATE = 48000;
constexpr float ALERT_SECONDS = 0.1f;        // one alert clip of our sound bank

class ArenaAlerts : public Arena {
protected:
    // Installs the sound bank from the data directory as audio.bin, switches the engine to
    // no-device output at RATE before audio_init, then calls heard() to discard anything sounded
    // on start-up so the first event is heard alone.
    void SetUp() override
    {
        Arena::SetUp();
        harness_write_file("audio.bin", harness_read_file(std::string(TAVELON_DATA_DIR) + "/audio.bin"));
        audio_test_no_device(1, RATE);
        ASSERT_EQ(audio_init(), 1);
        heard();
    }
    void TearDown() override
    {
        audio_shutdown();
        audio_test_no_device(0, 0);
        Arena::TearDown();
    }
    // Clips played back to back since the last call: the span of sound in a second of output.
    int heard()
    {
        std::vector<float> out(RATE);
        uint64_t done = 0;
        // Whatever audio_test_read returns is added to done, so reading goes on, 64 frames asked
        // at a time, until a full second of samples is in out.
        while (done < RATE)
            done += audio_test_read(out.data() + done, 64);
        // first and last are the indices of the first and last sample louder than 1e-6; on silence
        // both stay -1 and the count is 0.
        long first = -1, last = -1;
        for (long i = 0; i < (long)RATE; i++)
            if (std::fabs(out[i]) > 1e-6f) {
                if (first < 0)
                    first = i;
                last = i;
            }
        // The span from first to last sample, gaps included, in alert lengths of 4800 samples: a
        // span of 9600 gives 2, and 7000 rounds to 1.
        return first < 0 ? 0 : (int)std::lround((last - first + 1) / (ALERT_SECONDS * RATE));
    }
};

TEST_F(ArenaAlerts, EachEventItsCount)
{
    struct Event { const char *what; std::function<void()> act; int alerts; };
    const Event events[] = {
        {"step", [&] { command(KEY_CODE_RIGHT); }, 0},
        {"bump", [&] { player.local_y = 1; command(KEY_CODE_UP); }, 2},
        {"Q", [&] { command('Q'); }, 1},
        {"B", [&] { command('B'); }, 0},
        {"take", [&] { place(13, 5, 15, 6); command('G'); }, 3},
        {"refused weapon", [&] { player.weapon_ready = 4; command('A'); }, 1},
        {"hit", [&] { player.weapon_ready = 15; draws({0.5, 0.0, 0.5}); command('A'); }, 3},
        {"miss", [&] { player.weapon_ready = 1; draws({0.0, 0.0}); command('A'); }, 0},
        {"spell not owned", [&] { player.spell_ready = 3; command('C'); }, 1},
        {"flame", [&] { player_spell_count(3) = 1; draws({0.5}); command('C'); }, 3},
        {"pass", [&] { command(' '); }, 1},
        {"blow", [&] { place(14, 5, 15, 5); draws({0.0, 0.0, 0.5, 0.5}); endgame_opponent_turn(); }, 2},
        {"curse", [&] { place(11, 5, 15, 5); draws({0.0, 0.0, 0.75, 0.5, 0.75}); endgame_opponent_turn(); }, 2},
        {"fall", [&] { endgame_opponent_damage(5000); }, 3},
    };
    for (const Event &e : events) {
        // A step or bump leaves a cool-down that would make the next event's command call refuse.
        cmd_cooldown = 0;
        e.act();
        EXPECT_EQ(heard(), e.alerts) << e.what;
        endgame_spark_update(1);             // no spark left running for the next event
        arena_spark_step = 0;
    }
}

}
