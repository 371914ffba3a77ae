/*
 * Maps each pixel of a decoded RGBA image to one letter by exact colour match, so tests can
 * compare rows as strings. image_row and image_has_letter both go through image_letter, which
 * checks bounds and alpha before colour.
 */
#include "support/image_support.hpp"

#include <cstddef>

namespace {

bool same(const uint8_t *p, HiresColour c)
{
    return p[0] == c.red && p[1] == c.green && p[2] == c.blue;
}

}

char image_letter(const ImageRecord &image, int x, int y)
{
    if (!image.pixels || x < 0 || y < 0 || x >= image.width || y >= image.height)
        return '?';
    // Pixels are four bytes each, in rows; the size_t casts keep the offset out of int arithmetic.
    const uint8_t *p = image.pixels + ((size_t)y * (size_t)image.width + (size_t)x) * 4;
    // A fully transparent pixel counts only when it is black, as '_'; any other colour at zero
    // alpha, and any partial alpha, reads '?'.
    if (p[3] == 0)
        return same(p, HIRES_BLACK) ? '_' : '?';
    if (p[3] != 255)
        return '?';
    if (same(p, HIRES_BLACK)) return '.';
    if (same(p, HIRES_WHITE)) return 'W';
    if (same(p, HIRES_VIOLET)) return 'V';
    if (same(p, HIRES_GREEN)) return 'G';
    if (same(p, HIRES_BLUE)) return 'B';
    if (same(p, HIRES_ORANGE)) return 'O';
    if (same(p, HiresColour{255, 0, 0})) return 'R';
    return '?';
}

std::string image_row(const ImageRecord &image, int y, int x, int count)
{
    std::string row;
    for (int i = 0; i < count; ++i)
        row += image_letter(image, x + i, y);
    return row;
}

bool image_has_letter(const ImageRecord &image, char letter)
{
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image_letter(image, x, y) == letter)
                return true;
    return false;
}
