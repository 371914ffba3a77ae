// The overworld tile set: 16 tiles of 14 by 16 pixels side by side in an
// atlas of two rows of eight.
#include "diskdata/decoders.hpp"

#include <cstddef>

namespace {

constexpr int TILE_WIDTH = 14;
constexpr int TILE_HEIGHT = 16;
constexpr int TILE_COUNT = 16;
constexpr int TILES_PER_ROW = 8;

}

void tiles_decode(const uint8_t *data, uint32_t length, ImageRecord *record)
{
    if (!data || !record)
        return;
    uint32_t size = 0;
    const uint8_t *payload = disk_strip_binary_header(data, length, &size);
    if (size < TILESET_MIN_BYTES)
        return;
    hires_image_create(record, TILE_WIDTH * TILES_PER_ROW, TILE_HEIGHT * (TILE_COUNT / TILES_PER_ROW), 0, 0, 0);
    if (!record->pixels)
        return;

    for (int t = 0; t < TILE_COUNT; ++t) {
        int origin_x = TILE_WIDTH * (t % TILES_PER_ROW);
        int origin_y = TILE_HEIGHT * (t / TILES_PER_ROW);
        for (int r = 0; r < TILE_HEIGHT; ++r) {
            // The right halves of all tiles come first in the file.
            uint32_t left_at = 256u + 16u * (uint32_t)t + (uint32_t)r;
            uint32_t right_at = 16u * (uint32_t)t + (uint32_t)r;
            uint8_t halves[2] = {left_at < size ? payload[left_at] : (uint8_t)0,
                                 right_at < size ? payload[right_at] : (uint8_t)0};
            bool lit[TILE_WIDTH];
            int palette[TILE_WIDTH];
            for (int x = 0; x < TILE_WIDTH; ++x) {
                uint8_t v = halves[x / 7];
                lit[x] = (v >> (x % 7)) & 1;
                palette[x] = v >> 7;
            }
            // Neighbours count only inside the tile's own row.
            uint8_t *p = record->pixels + ((size_t)(origin_y + r) * record->width + origin_x) * 4;
            for (int x = 0; x < TILE_WIDTH; ++x, p += 4) {
                bool neighbour = (x > 0 && lit[x - 1]) || (x < TILE_WIDTH - 1 && lit[x + 1]);
                HiresColour c = hires_pixel_colour(lit[x], palette[x], x % 2 == 0, neighbour);
                p[0] = c.red;
                p[1] = c.green;
                p[2] = c.blue;
            }
        }
    }
    hires_fill_gaps(record);
}
