/*
 * Builds sound bank images in memory and writes them to disk. The clip helpers encode samples as
 * little-endian bytes. bank_build lays out the header and a zeroed directory, then appends each
 * clip's data and fills in its entry. The put and get helpers handle the little-endian fields.
 */
#include "audio/bank_writer.hpp"

#include <cstdio>
#include <cstring>

BankClip bank_clip_s16(const std::string &name, uint32_t sample_rate, const std::vector<int16_t> &samples)
{
    // Format 2 with one channel; frames equal the sample count, and each sample is stored low byte
    // first.
    BankClip clip{name, 2, 1, sample_rate, samples.size(), {}};
    for (int16_t v : samples) {
        clip.data.push_back((uint8_t)(v & 0xFF));
        clip.data.push_back((uint8_t)((uint16_t)v >> 8));
    }
    return clip;
}

BankClip bank_clip_f32(const std::string &name, uint32_t sample_rate, const std::vector<float> &samples)
{
    BankClip clip{name, 5, 1, sample_rate, samples.size(), {}};
    for (float v : samples) {
        uint32_t bits;
        memcpy(&bits, &v, 4);
        for (int i = 0; i < 4; i++)
            clip.data.push_back((uint8_t)(bits >> (8 * i)));
    }
    return clip;
}

size_t bank_entry_at(size_t index)
{
    return BANK_HEADER_SIZE + index * BANK_ENTRY_SIZE;
}

void bank_put_u32(std::vector<uint8_t> &image, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; i++)
        image[at + i] = (uint8_t)(value >> (8 * i));
}

void bank_put_u64(std::vector<uint8_t> &image, size_t at, uint64_t value)
{
    bank_put_u32(image, at, (uint32_t)value);
    bank_put_u32(image, at + 4, (uint32_t)(value >> 32));
}

uint32_t bank_get_u32(const std::vector<uint8_t> &image, size_t at)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; i++)
        value |= (uint32_t)image[at + i] << (8 * i);
    return value;
}

uint64_t bank_get_u64(const std::vector<uint8_t> &image, size_t at)
{
    return (uint64_t)bank_get_u32(image, at) | (uint64_t)bank_get_u32(image, at + 4) << 32;
}

std::vector<uint8_t> bank_build(const std::vector<BankClip> &clips)
{
    // The image first spans the header plus every directory entry, zero-filled, so clip data
    // starts after the whole directory; two clips give 12 + 2 * 60 = 132 bytes.
    std::vector<uint8_t> image(bank_entry_at(clips.size()), 0);
    memcpy(image.data(), "TVAB", 4);
    bank_put_u32(image, 8, (uint32_t)clips.size());
    for (size_t i = 0; i < clips.size(); i++) {
        const BankClip &clip = clips[i];
        // Each clip starts on an 8-byte boundary, whatever its sample size.
        image.resize((image.size() + 7) / 8 * 8, 0);
        size_t entry = bank_entry_at(i);
        memcpy(&image[entry], clip.name.data(), clip.name.size() < 32 ? clip.name.size() : 32);
        bank_put_u32(image, entry + BANK_ENTRY_FORMAT, clip.format);
        bank_put_u32(image, entry + BANK_ENTRY_CHANNELS, clip.channels);
        bank_put_u32(image, entry + BANK_ENTRY_RATE, clip.sample_rate);
        bank_put_u64(image, entry + BANK_ENTRY_FRAMES, clip.frames);
        // The offset is taken after padding and before the insert, so it points at this clip's
        // first byte; with two clips the first lands at 136.
        bank_put_u64(image, entry + BANK_ENTRY_OFFSET, image.size());
        image.insert(image.end(), clip.data.begin(), clip.data.end());
    }
    return image;
}

int bank_write_file(const char *path, const std::vector<uint8_t> &image)
{
    FILE *file = fopen(path, "wb");
    if (!file)
        return 0;
    size_t written = fwrite(image.data(), 1, image.size(), file);
    // fclose is checked too, because buffered bytes may only fail to reach the file at close.
    int closed = fclose(file) == 0;
    return written == image.size() && closed;
}
