// The RGBA image record every imported graphic passes through, and the
// Apple II colour rules shared by the pictures, the tile set and the atlases.
#include "diskdata/diskdata.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>

ImageRecord gamedata_images[IMAGE_SLOT_COUNT];

namespace {

uint8_t *pixel_at(ImageRecord *record, int x, int y)
{
    return record->pixels + ((size_t)y * (size_t)record->width + (size_t)x) * 4;
}

// A pixel's red, green and blue as one number, alpha masked out, so that a
// pixel is tested and compared in one step; 0 is black.
constexpr uint32_t RGB_MASK = std::bit_cast<uint32_t>(std::array<uint8_t, 4>{255, 255, 255, 0});

uint32_t rgb(const uint8_t *p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v & RGB_MASK;
}

constexpr uint32_t rgb(HiresColour c)
{
    return std::bit_cast<uint32_t>(std::array<uint8_t, 4>{c.red, c.green, c.blue, 0});
}

void put(uint8_t *p, uint32_t colour)
{
    std::memcpy(p, &colour, 3);
}

// Shape atlases are mostly black: rows without a lit pixel are passed over.
bool row_is_dark(const uint8_t *p, int width)
{
    const uint32_t *pixel = (const uint32_t *)p;
    uint32_t any = 0;
    for (int x = 0; x < width; ++x)
        any |= pixel[x];
    return (any & RGB_MASK) == 0;
}
}

void hires_image_create(ImageRecord *record, int width, int height,
                        uint8_t red, uint8_t green, uint8_t blue)
{
    if (!record)
        return;
    record->width = width;
    record->height = height;
    record->texture = 0;
    record->pixels = nullptr;
    if (width <= 0 || height <= 0)
        return;
    size_t count = (size_t)width * (size_t)height;
    record->pixels = (uint8_t *)std::malloc(count * 4);
    if (!record->pixels)
        return;
    uint32_t pixel;
    const uint8_t rgba[4] = {red, green, blue, 255};
    std::memcpy(&pixel, rgba, 4);
    std::fill_n((uint32_t *)record->pixels, count, pixel);
}

void hires_image_free_pixels(ImageRecord *record)
{
    if (!record || !record->pixels)
        return;
    std::free(record->pixels);
    record->pixels = nullptr;
}

void hires_image_set_pixel(ImageRecord *record, int x, int y,
                           uint8_t red, uint8_t green, uint8_t blue)
{
    if (!record || !record->pixels || x < 0 || y < 0 || x >= record->width || y >= record->height)
        return;
    uint8_t *p = pixel_at(record, x, y);
    p[0] = red;
    p[1] = green;
    p[2] = blue;
    p[3] = 255;
}

void hires_fill_gaps(ImageRecord *record)
{
    if (!record || !record->pixels)
        return;
    for (int y = 0; y < record->height && record->width > 2; ++y) {
        uint8_t *p = pixel_at(record, 0, y);
        if (row_is_dark(p, record->width))
            continue;
        uint32_t left = rgb(p), here = rgb(p + 4);
        for (int x = 1; x < record->width - 1; ++x) {
            p += 4;
            uint32_t right = rgb(p + 4);
            if (here == 0 && left != 0 && left == right) {
                // two white pixels fringe the gap with the opposite parity
                here = left != rgb(HIRES_WHITE) ? left : rgb((x % 2) ? HIRES_VIOLET : HIRES_GREEN);
                put(p, here);
                p[3] = 255;
            }
            left = here;
            here = right;
        }
    }
}

void hires_colour_lone_pixels(int width, int height, ImageRecord *record)
{
    if (!record || !record->pixels)
        return;
    if (width > record->width)
        width = record->width;
    if (height > record->height)
        height = record->height;
    // Colouring a pixel leaves it lit, so no pixel's test sees another's change.
    for (int y = 0; y < height; ++y) {
        uint8_t *p = pixel_at(record, 0, y);
        if (row_is_dark(p, width))
            continue;
        bool left_lit = false, lit = width > 0 && rgb(p) != 0;
        for (int x = 0; x < width; ++x, p += 4) {
            bool right_lit = x < width - 1 && rgb(p + 4) != 0;
            if (lit && !left_lit && !right_lit)
                put(p, rgb((x % 2) ? HIRES_GREEN : HIRES_VIOLET));
            left_lit = lit;
            lit = right_lit;
        }
    }
    hires_fill_gaps(record);
}

void hires_black_to_transparent(ImageRecord *record)
{
    if (!record || !record->pixels)
        return;
    size_t count = (size_t)record->width * (size_t)record->height;
    uint32_t *pixel = (uint32_t *)record->pixels;
    for (size_t i = 0; i < count; ++i)
        pixel[i] = (pixel[i] & RGB_MASK) == 0 ? 0 : pixel[i];
}

float hires_image_texcoord(float pixel, int size)
{
    return size > 0 ? pixel / (float)size : 0.0f;
}
