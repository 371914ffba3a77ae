// The RGBA image record every imported graphic passes through, and the
// Apple II colour rules shared by the pictures, the tile set and the atlases.
#include "diskdata/diskdata.hpp"

#include <cstddef>
#include <cstdlib>

ImageRecord gamedata_images[IMAGE_SLOT_COUNT];

namespace {

uint8_t *pixel_at(ImageRecord *record, int x, int y)
{
    return record->pixels + ((size_t)y * (size_t)record->width + (size_t)x) * 4;
}

bool is_black(const uint8_t *p)
{
    return p[0] == 0 && p[1] == 0 && p[2] == 0;
}

void put(uint8_t *p, HiresColour c)
{
    p[0] = c.red;
    p[1] = c.green;
    p[2] = c.blue;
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
    for (size_t i = 0; i < count; ++i) {
        uint8_t *p = record->pixels + i * 4;
        p[0] = red;
        p[1] = green;
        p[2] = blue;
        p[3] = 255;
    }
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

HiresColour hires_pixel_colour(bool lit, int palette, bool even_column, bool lit_neighbour)
{
    if (!lit)
        return HIRES_BLACK;
    if (lit_neighbour)
        return HIRES_WHITE;
    if (palette == 0)
        return even_column ? HIRES_VIOLET : HIRES_GREEN;
    return even_column ? HIRES_BLUE : HIRES_ORANGE;
}

void hires_fill_gaps(ImageRecord *record)
{
    if (!record || !record->pixels)
        return;
    for (int y = 0; y < record->height; ++y) {
        for (int x = 1; x < record->width - 1; ++x) {
            uint8_t *p = pixel_at(record, x, y);
            if (!is_black(p))
                continue;
            const uint8_t *left = p - 4;
            const uint8_t *right = p + 4;
            if (is_black(left) || left[0] != right[0] || left[1] != right[1] || left[2] != right[2])
                continue;
            bool white = left[0] == 255 && left[1] == 255 && left[2] == 255;
            if (white)   // two white pixels fringe the gap with the opposite parity
                put(p, (x % 2) ? HIRES_VIOLET : HIRES_GREEN);
            else
                p[0] = left[0], p[1] = left[1], p[2] = left[2];
            p[3] = 255;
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
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t *p = pixel_at(record, x, y);
            if (is_black(p))
                continue;
            bool left_dark = x == 0 || is_black(p - 4);
            bool right_dark = x == width - 1 || is_black(p + 4);
            if (left_dark && right_dark)
                put(p, (x % 2) ? HIRES_GREEN : HIRES_VIOLET);
        }
    }
    hires_fill_gaps(record);
}

void hires_black_to_transparent(ImageRecord *record)
{
    if (!record || !record->pixels)
        return;
    size_t count = (size_t)record->width * (size_t)record->height;
    for (size_t i = 0; i < count; ++i) {
        uint8_t *p = record->pixels + i * 4;
        if (is_black(p))
            p[3] = 0;
    }
}

float hires_image_texcoord(float pixel, int size)
{
    return size > 0 ? pixel / (float)size : 0.0f;
}
