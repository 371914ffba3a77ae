// Loads font.bin, the character set image, into the font texture.
#include "engine/engine.hpp"

#include <cstdio>
#include <cstdlib>

// Zero until the font loads, and it stays zero after any failure below.
unsigned int text_font_texture = 0;

int window_load_font()
{
    // A relative path, so it is opened from the working directory.
    FILE *f = std::fopen("font.bin", "rb");
    if (!f) {
        std::fprintf(stderr, "Failed to open 'font.bin' file\n");
        return 0;
    }
    uint8_t *pixels = (uint8_t *)std::malloc(FONT_FILE_BYTES);
    if (!pixels) {
        std::fprintf(stderr, "Failed to allocate memory for font data\n");
        std::fclose(f);
        return 0;
    }
    size_t got = std::fread(pixels, 1, FONT_FILE_BYTES, f);
    std::fclose(f);
    // A short file is refused because the texture needs all 65536 bytes: 128 by 128 pixels of 4
    // bytes each.
    if (got < (size_t)FONT_FILE_BYTES) {
        std::fprintf(stderr, "Failed to read font data from 'font.bin'\n");
        std::free(pixels);
        return 0;
    }
    text_font_texture = texture_create(128, 128, pixels);
    std::free(pixels);
    return 1;
}
