// Reading the sound bank: every malformed bank is refused with exactly one
// message and leaves the game silent, without reading outside the file.
#include "audio_fixture.hpp"

#include <cstdio>
#include <cstring>

namespace {

// One malformed case: a name for the trace, an edit applied to a valid image, and the exact stderr
// text expected.
struct BadBank {
    const char *what;
    void (*spoil)(std::vector<uint8_t> &image); // null: no file at all
    const char *message;
};

// The messages are compared whole, newline included, so each case must print exactly one of them.
const char NOT_OPEN[] = "Failed to open 'audio.bin' file\n";
const char TOO_SMALL[] = "'audio.bin' is too small to be a valid sound bank\n";
const char NOT_BANK[] = "'audio.bin' is not a valid sound bank\n";
const char NO_CLICK[] = "Sound bank 'audio.bin' is missing clip 'star-click'\n";
const char NO_ALERT[] = "Sound bank 'audio.bin' is missing clip 'alert'\n";

// Entry 0 is "star-click", entry 1 is "alert", whose frames end the file.
void set_alert_u32(std::vector<uint8_t> &image, size_t field, uint32_t v) { bank_put_u32(image, bank_entry_at(1) + field, v); }
// Both helpers write one field of directory entry 1, the alert, at bank_entry_at(1) plus the
// field's offset.
void set_alert_u64(std::vector<uint8_t> &image, size_t field, uint64_t v) { bank_put_u64(image, bank_entry_at(1) + field, v); }

// Each case spoils one thing in the valid bank that test_clips makes. An 11-byte file is too
// small, yet a 12-byte file with count 0 passes as a bank with no clips. The alert's 480 mono
// float frames end the file, so 481 frames reach one byte past it. 2^62 frames at 4 bytes each
// wraps to 0 bytes in 64 bits. A 32-byte name with no terminator, or "alerts", must not match
// "alert".
const BadBank bad_banks[] = {
    {"missing file", nullptr, NOT_OPEN},
    {"11 bytes", [](std::vector<uint8_t> &b) { b.resize(11); }, TOO_SMALL},
    {"empty file", [](std::vector<uint8_t> &b) { b.clear(); }, TOO_SMALL},
    {"wrong magic", [](std::vector<uint8_t> &b) { b[3] = 'X'; }, NOT_BANK},
    {"count 0, 12 bytes", [](std::vector<uint8_t> &b) { b.resize(12); bank_put_u32(b, 8, 0); }, NO_CLICK},
    {"huge count", [](std::vector<uint8_t> &b) { bank_put_u32(b, 8, 0xFFFFFFFFu); }, NOT_BANK},
    {"directory one entry past the end",
     [](std::vector<uint8_t> &b) { b.resize(bank_entry_at(2) - 1); }, NOT_BANK},
    {"offset past the end", [](std::vector<uint8_t> &b) { set_alert_u64(b, BANK_ENTRY_OFFSET, b.size() + 1); }, NO_ALERT},
    {"offset at 2^64 - 1", [](std::vector<uint8_t> &b) { set_alert_u64(b, BANK_ENTRY_OFFSET, ~0ull); }, NO_ALERT},
    {"frames one past the end",
     [](std::vector<uint8_t> &b) { set_alert_u64(b, BANK_ENTRY_FRAMES, 481); }, NO_ALERT},
    {"frames whose byte count wraps",
     [](std::vector<uint8_t> &b) { set_alert_u64(b, BANK_ENTRY_FRAMES, 1ull << 62); }, NO_ALERT},
    {"format 0", [](std::vector<uint8_t> &b) { set_alert_u32(b, BANK_ENTRY_FORMAT, 0); }, NO_ALERT},
    {"format 99", [](std::vector<uint8_t> &b) { set_alert_u32(b, BANK_ENTRY_FORMAT, 99); }, NO_ALERT},
    {"0 channels", [](std::vector<uint8_t> &b) { set_alert_u32(b, BANK_ENTRY_CHANNELS, 0); }, NO_ALERT},
    {"rate 0", [](std::vector<uint8_t> &b) { set_alert_u32(b, BANK_ENTRY_RATE, 0); }, NO_ALERT},
    {"rate 384,001", [](std::vector<uint8_t> &b) { set_alert_u32(b, BANK_ENTRY_RATE, 384001); }, NO_ALERT},
    // Found by fuzzing: the mixer asked for 8 GB, and the resampler's ratio
    // overflowed at the first mix.
    {"0x40000001 channels", [](std::vector<uint8_t> &b) { set_alert_u32(b, BANK_ENTRY_CHANNELS, 0x40000001u); }, NO_ALERT},
    {"star-click rate 0x80220056",
     [](std::vector<uint8_t> &b) { bank_put_u32(b, bank_entry_at(0) + BANK_ENTRY_RATE, 0x80220056u); }, NO_CLICK},
    {"star-click format 0",
     [](std::vector<uint8_t> &b) { bank_put_u32(b, bank_entry_at(0) + BANK_ENTRY_FORMAT, 0); }, NO_CLICK},
    {"32-character name",
     [](std::vector<uint8_t> &b) { memcpy(&b[bank_entry_at(1)], "alertalertalertalertalertalertal", 32); }, NO_ALERT},
    {"alert followed by an s",
     [](std::vector<uint8_t> &b) { b[bank_entry_at(1) + 5] = 's'; }, NO_ALERT},
};

// For each case, init must return 0, print the case's message, and leave a read of one frame
// returning 0 frames.
TEST_F(AudioTest, MalformedBanksPrintOneMessageAndStaySilent)
{
    for (const BadBank &bad : bad_banks) {
        SCOPED_TRACE(bad.what);
        // The file is written only when there is an edit to apply, so removing it first is what
        // gives the missing-file case no file at all.
        remove("audio.bin");
        if (bad.spoil) {
            std::vector<uint8_t> image = bank_build(test_clips());
            bad.spoil(image);
            write_bank(image);
        }
        audio_test_no_device(1, TEST_RATE);
        testing::internal::CaptureStderr();
        EXPECT_EQ(audio_init(), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), bad.message);
        float frame;
        EXPECT_EQ(audio_test_read(&frame, 1), 0u);
    }
}

TEST_F(AudioTest, ClipsMayEndExactlyAtTheEndOfTheFile)
{
    std::vector<uint8_t> image = bank_build(test_clips());
    // Checks the premise: the alert's offset plus 480 frames of 4 bytes equals the file's size, so
    // the clip ends on the file's last byte. The start must then print nothing.
    ASSERT_EQ(bank_get_u64(image, bank_entry_at(1) + BANK_ENTRY_OFFSET) + 480 * 4, image.size());
    write_bank(image);
    testing::internal::CaptureStderr();
    start();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(AudioTest, FirstEntryOfANameWins)
{
    // A silent "alert" ahead of a loud one: the silent one must be the clip.
    std::vector<BankClip> clips = test_clips();
    // Inserted at the front, so the silent clip's entry comes before the loud one. Pulling 960
    // frames, twice the clip's length, must give all zeros.
    clips.insert(clips.begin(), bank_clip_f32("alert", TEST_RATE, std::vector<float>(480, 0.0f)));
    write_bank(clips);
    start();
    audio_play_alert(1);
    EXPECT_EQ(count_sounding(pull(960)), 0u);
}

// Our own bank as the build writes it: it loads, the click is at most 10 ms
// (so it ends before the next one at the fastest rate), and the alert is a
// whole number of cycles (its repeats join without a step).
TEST_F(AudioTest, GeneratedBankLoadsAndItsClipsFit)
{
    FILE *file = fopen(TAVELON_DATA_DIR "/audio.bin", "rb");
    ASSERT_NE(file, nullptr);
    // Reads up to 1 MiB, then shrinks the image to the bytes actually read.
    std::vector<uint8_t> image(1 << 20);
    image.resize(fread(image.data(), 1, image.size(), file));
    fclose(file);
    write_bank(image);
    // Loads the bank as the game would, with two output channels; start fails the test if the load
    // fails.
    start(2);

    auto u32 = [&](size_t at) { return bank_get_u32(image, at); };
    auto u64 = [&](size_t at) { return bank_get_u64(image, at); };
    bool seen_click = false, seen_alert = false;
    for (uint32_t i = 0; i < u32(8); i++) {
        size_t entry = bank_entry_at(i);
        // Names fill at most 32 bytes and may lack a terminator, so strnlen bounds the read.
        std::string name((const char *)&image[entry], strnlen((const char *)&image[entry], 32));
        uint64_t frames = u64(entry + BANK_ENTRY_FRAMES);
        // Length in seconds as frames over rate; for example, 441 frames at 44100 is exactly
        // 0.010.
        double seconds = (double)frames / u32(entry + BANK_ENTRY_RATE);
        if (name == "star-click") {
            seen_click = true;
            EXPECT_LE(seconds, 0.010);
        }
        if (name == "alert") {
            seen_alert = true;
            ASSERT_EQ(u32(entry + BANK_ENTRY_FORMAT), 2u);
            ASSERT_EQ(u32(entry + BANK_ENTRY_CHANNELS), 1u);
            const uint8_t *pcm = &image[u64(entry + BANK_ENTRY_OFFSET)];
            std::vector<float> twice;
            for (int pass = 0; pass < 2; pass++)
                for (uint64_t k = 0; k < frames; k++)
                    twice.push_back((int16_t)(pcm[2 * k] | pcm[2 * k + 1] << 8));
            std::vector<size_t> flips;
            // A zero sample counts as non-negative. Every gap between sign changes must equal the
            // first, across the join as well.
            for (size_t k = 1; k < twice.size(); k++)
                if ((twice[k] < 0) != (twice[k - 1] < 0))
                    flips.push_back(k);
            // Four flips give at least three gaps to compare.
            ASSERT_GE(flips.size(), 4u);
            for (size_t f = 1; f < flips.size(); f++)
                EXPECT_EQ(flips[f] - flips[f - 1], flips[1] - flips[0]) << "at frame " << flips[f];
        }
    }
    EXPECT_TRUE(seen_click);
    EXPECT_TRUE(seen_alert);
}

}
