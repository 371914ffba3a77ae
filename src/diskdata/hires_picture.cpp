// Hi-res pictures: one screen page, 40 bytes of 7 pixels per row, the rows
// interleaved as the Apple II lays them out in memory.
#include "diskdata/decoders.hpp"

#include <cstddef>

namespace {

constexpr int SCREEN_WIDTH = 280;
constexpr int SCREEN_HEIGHT = 192;
constexpr int ROW_BYTES = 40;

uint32_t row_offset(int y)
{
    return (uint32_t)((y / 64) * 40 + (y % 8) * 1024 + ((y / 8) % 8) * 128);
}

}

bool hires_decode_picture(const uint8_t *data, uint32_t length, ImageRecord *record)
{
    if (!data || !record)
        return false;
    uint32_t size = 0;
    const uint8_t *payload = disk_strip_binary_header(data, length, &size);
    if (size < HIRES_PICTURE_BYTES)
        return false;
    hires_image_create(record, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0, 0);
    if (!record->pixels)
        return false;

    bool lit[SCREEN_WIDTH];
    uint8_t palette[SCREEN_WIDTH];
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        uint32_t start = row_offset(y);
        for (int b = 0; b < ROW_BYTES; ++b) {
            uint32_t at = start + (uint32_t)b;
            uint8_t v = at < size ? payload[at] : 0;
            for (int bit = 0; bit < 7; ++bit) {
                lit[7 * b + bit] = (v >> bit) & 1;
                palette[7 * b + bit] = v >> 7;
            }
        }
        uint8_t *row = record->pixels + (size_t)y * SCREEN_WIDTH * 4;
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            bool neighbour = (x > 0 && lit[x - 1]) || (x < SCREEN_WIDTH - 1 && lit[x + 1]);
            HiresColour c = hires_pixel_colour(lit[x], palette[x], x % 2 == 0, neighbour);
            row[4 * x] = c.red;
            row[4 * x + 1] = c.green;
            row[4 * x + 2] = c.blue;
        }
    }
    hires_fill_gaps(record);
    return true;
}

void hires_load_picture(const uint8_t *image, const char *file_name, ImageRecord *record)
{
    FileData *file = disk_read_file(image, file_name);
    if (!file)
        return;
    if (file->length > 0 && !hires_decode_picture(file->data, file->length, record))
        hires_image_free_pixels(record);
    disk_file_free(file);
}
