// Writes sound banks in the layout the game reads: "TVAB", a reserved word,
// the clip count, 60-byte directory entries, then each clip's interleaved PCM
// (little-endian throughout). Tests patch the returned image to make it bad.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr size_t BANK_HEADER_SIZE = 12;
constexpr size_t BANK_ENTRY_SIZE = 60;
// Field offsets inside a directory entry.
constexpr size_t BANK_ENTRY_FORMAT = 32;
constexpr size_t BANK_ENTRY_CHANNELS = 36;
constexpr size_t BANK_ENTRY_RATE = 40;
constexpr size_t BANK_ENTRY_FRAMES = 44;
constexpr size_t BANK_ENTRY_OFFSET = 52;

struct BankClip {
    std::string name;                        // at most 32 characters are kept
    uint32_t format;                         // miniaudio's numbering: 1 u8, 2 s16, 3 s24, 4 s32, 5 f32
    uint32_t channels;
    uint32_t sample_rate;
    uint64_t frames;
    std::vector<uint8_t> data;               // frames x channels samples
};

BankClip bank_clip_s16(const std::string &name, uint32_t sample_rate,
                       const std::vector<int16_t> &samples); // mono 16-bit clip
BankClip bank_clip_f32(const std::string &name, uint32_t sample_rate,
                       const std::vector<float> &samples);   // mono float clip
std::vector<uint8_t> bank_build(const std::vector<BankClip> &clips); // whole file image
size_t bank_entry_at(size_t index);          // file offset of directory entry index
void bank_put_u32(std::vector<uint8_t> &image, size_t at, uint32_t value);
void bank_put_u64(std::vector<uint8_t> &image, size_t at, uint64_t value);
uint32_t bank_get_u32(const std::vector<uint8_t> &image, size_t at); // for tests that inspect a bank
uint64_t bank_get_u64(const std::vector<uint8_t> &image, size_t at);
int bank_write_file(const char *path, const std::vector<uint8_t> &image); // 1 or 0
