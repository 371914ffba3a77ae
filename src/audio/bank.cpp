// The sound bank: "audio.bin" read whole into memory, its clip directory, and
// the buffer references that play the clips in place from that image.
#include "audio/audio_state.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

uint32_t audio_read_u32_le(const uint8_t *p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

uint64_t audio_read_u64_le(const uint8_t *p)
{
    return (uint64_t)audio_read_u32_le(p) | (uint64_t)audio_read_u32_le(p + 4) << 32;
}

int audio_load_bank()
{
    AudioState &s = audio_state;
    FILE *file = fopen(AUDIO_BANK_FILE, "rb");
    if (!file) {
        fprintf(stderr, "Failed to open '%s' file\n", AUDIO_BANK_FILE);
        return 0;
    }
    long size = -1;
    if (fseek(file, 0, SEEK_END) == 0)
        size = ftell(file);
    if (size <= 11) {
        fprintf(stderr, "'%s' is too small to be a valid sound bank\n", AUDIO_BANK_FILE);
        fclose(file);
        return 0;
    }
    uint8_t *image = (uint8_t *)malloc((size_t)size);
    if (!image) {
        fprintf(stderr, "Failed to allocate memory for '%s'\n", AUDIO_BANK_FILE);
        fclose(file);
        return 0;
    }
    rewind(file);
    size_t got = fread(image, 1, (size_t)size, file);
    fclose(file);
    int valid = got == (size_t)size && memcmp(image, "TVAB", 4) == 0;
    uint32_t count = valid ? audio_read_u32_le(image + 8) : 0;
    // A directory that runs past the end would have us read outside the image.
    if (AUDIO_BANK_HEADER_SIZE + (uint64_t)count * AUDIO_BANK_ENTRY_SIZE > (uint64_t)size)
        valid = 0;
    if (!valid) {
        fprintf(stderr, "'%s' is not a valid sound bank\n", AUDIO_BANK_FILE);
        free(image);
        return 0;
    }
    s.bank = image;
    s.bank_size = (size_t)size;
    s.bank_clip_count = count;
    return 1;
}

const uint8_t *audio_find_clip(const char *name)
{
    const AudioState &s = audio_state;
    for (uint32_t i = 0; i < s.bank_clip_count; i++) {
        const uint8_t *entry = s.bank + AUDIO_BANK_HEADER_SIZE + (size_t)i * AUDIO_BANK_ENTRY_SIZE;
        if (strncmp((const char *)entry, name, AUDIO_CLIP_NAME_SIZE) == 0)
            return entry;
    }
    return nullptr;
}

// A clip the mixer could not play safely: an unknown format passes
// initialisation and then divides by zero at the first mix, a rate past the
// highest standard one overflows the resampler's ratio, a channel count past
// the mixer's limit asks it for gigabytes, and frames past the end would be
// read from outside the image.
static int audio_clip_usable(const uint8_t *entry)
{
    uint32_t format = audio_read_u32_le(entry + 32);
    uint32_t channels = audio_read_u32_le(entry + 36);
    uint32_t rate = audio_read_u32_le(entry + 40);
    uint64_t frames = audio_read_u64_le(entry + 44);
    uint64_t offset = audio_read_u64_le(entry + 52);
    if (format < ma_format_u8 || format > ma_format_f32 || channels == 0
        || channels > MA_MAX_CHANNELS || rate == 0 || rate > ma_standard_sample_rate_max)
        return 0;
    uint64_t frame_bytes = (uint64_t)ma_get_bytes_per_sample((ma_format)format) * channels;
    uint64_t size = audio_state.bank_size;
    return offset <= size && frames <= (size - offset) / frame_bytes;
}

int audio_init_clip(const char *name, ma_audio_buffer_ref *ref, ma_sound *sound, double *seconds)
{
    AudioState &s = audio_state;
    const uint8_t *entry = audio_find_clip(name);
    if (!entry || !audio_clip_usable(entry)) {
        fprintf(stderr, "Sound bank '%s' is missing clip '%s'\n", AUDIO_BANK_FILE, name);
        return 0;
    }
    ma_format format = (ma_format)audio_read_u32_le(entry + 32);
    uint32_t channels = audio_read_u32_le(entry + 36);
    uint32_t rate = audio_read_u32_le(entry + 40);
    uint64_t frames = audio_read_u64_le(entry + 44);
    uint64_t offset = audio_read_u64_le(entry + 52);
    if (ma_audio_buffer_ref_init(format, channels, s.bank + offset, frames, ref) != MA_SUCCESS) {
        fprintf(stderr, "Failed to reference clip '%s'\n", name);
        return 0;
    }
    // The initialiser leaves the rate unset; with it set the engine resamples.
    ref->sampleRate = rate;
    if (ma_sound_init_from_data_source(&s.engine, ref, 0, nullptr, sound) != MA_SUCCESS) {
        fprintf(stderr, "Failed to initialize sound for clip '%s'\n", name);
        ma_audio_buffer_ref_uninit(ref);
        return 0;
    }
    if (seconds)
        *seconds = (double)frames / (double)rate;
    return 1;
}
