// Hi-res pictures: one screen page, 40 bytes of 7 pixels per row, the rows
// interleaved as the Apple II lays them out in memory.
//
// A pixel's final colour, gap fill included, follows from the lit bits two
// columns either side, the palette bits of its own byte and of the bytes
// beside it, and its column's parity. So each byte's seven pixels come from
// three tables made at compile time: pixels 0-1 (they see the byte before),
// 2-4 (only their own byte) and 5-6 (they see the byte after).
#include "diskdata/decoders.hpp"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int SCREEN_WIDTH = 280;
constexpr int SCREEN_HEIGHT = 192;
constexpr int ROW_BYTES = 40;
constexpr int PIXEL_BYTES = 4;

uint32_t row_offset(int y)
{
    return (uint32_t)((y / 64) * 40 + (y % 8) * 1024 + ((y / 8) % 8) * 128);
}

// Three neighbouring bytes of a row; pixel k of the middle byte is lit(k),
// with k from -7 (the byte before) to 13 (the byte after).
struct ByteContext {
    uint8_t before, byte, after;
    bool odd;                                // the middle byte's first column is odd

    constexpr bool lit(int k) const
    {
        uint8_t v = k < 0 ? before : k < 7 ? byte : after;
        return (v >> ((k + 7) % 7)) & 1;
    }
    constexpr int palette(int k) const { return (k < 0 ? before : k < 7 ? byte : after) >> 7; }
    constexpr bool even(int k) const { return (k + (odd ? 1 : 0)) % 2 == 0; }
    constexpr HiresColour decoded(int k) const
    {
        return hires_pixel_colour(lit(k), palette(k), even(k), lit(k - 1) || lit(k + 1));
    }

    // The decoded colour after hires_fill_gaps: a dark pixel between two of
    // one colour takes it, and one between two whites the fringe of its column.
    // A filled pixel is always followed by a lit one, so fills never chain.
    constexpr HiresColour final_colour(int k) const
    {
        HiresColour c = decoded(k);
        if (lit(k) || !lit(k - 1) || !lit(k + 1))
            return c;
        HiresColour left = decoded(k - 1), right = decoded(k + 1);
        if (left.red != right.red || left.green != right.green || left.blue != right.blue)
            return c;
        bool white = left.red == 255 && left.green == 255 && left.blue == 255;
        if (!white)
            return left;
        return even(k) ? HIRES_GREEN : HIRES_VIOLET;
    }
};

template <int Count>
using PixelRun = std::array<uint8_t, Count * PIXEL_BYTES>;

// Pixels First .. First + Count - 1 of the middle byte, as RGBA.
template <int First, int Count>
constexpr PixelRun<Count> pixel_run(ByteContext context)
{
    PixelRun<Count> run{};
    for (int i = 0; i < Count; i++) {
        HiresColour c = context.final_colour(First + i);
        run[PIXEL_BYTES * i] = c.red;
        run[PIXEL_BYTES * i + 1] = c.green;
        run[PIXEL_BYTES * i + 2] = c.blue;
        run[PIXEL_BYTES * i + 3] = 255;
    }
    return run;
}

// The tables are indexed by a window over the row: the byte before in bits
// 0-7, the byte in bits 8-15, the byte after in bits 16-23.
//   left:   window bits 5-15 (the byte before's bits 5-7, the byte), then parity
//   middle: window bits 8-15 (the byte), then parity
//   right:  window bits 11-17 (the byte's bits 3-7, the byte after's bits 0
//           and 1), the byte after's palette bit, then parity
constexpr unsigned left_index(uint32_t window, unsigned odd)
{
    return ((window >> 5) & 0x7FF) | odd << 11;
}
constexpr unsigned middle_index(uint32_t window, unsigned odd)
{
    return ((window >> 8) & 0xFF) | odd << 8;
}
constexpr unsigned right_index(uint32_t window, unsigned odd)
{
    return ((window >> 11) & 0x7F) | ((window >> 16) & 0x80) | odd << 8;
}

constexpr uint32_t window_of(unsigned before, unsigned byte, unsigned after)
{
    return before | byte << 8 | after << 16;
}

constexpr auto LEFT = [] {
    std::array<PixelRun<2>, 4096> table{};
    for (unsigned i = 0; i < table.size(); i++) {
        unsigned before = (i & 7) << 5, byte = (i >> 3) & 0xFF, odd = i >> 11;
        table[left_index(window_of(before, byte, 0), odd)] =
            pixel_run<0, 2>({(uint8_t)before, (uint8_t)byte, 0, odd != 0});
    }
    return table;
}();

constexpr auto MIDDLE = [] {
    std::array<PixelRun<3>, 512> table{};
    for (unsigned i = 0; i < table.size(); i++)
        table[i] = pixel_run<2, 3>({0, (uint8_t)i, 0, (i >> 8) != 0});
    return table;
}();

constexpr auto RIGHT = [] {
    std::array<PixelRun<2>, 512> table{};
    for (unsigned i = 0; i < table.size(); i++) {
        unsigned byte = (i & 0x1F) << 3, after = ((i >> 5) & 3) | (i & 0x80), odd = i >> 8;
        table[right_index(window_of(0, byte, after), odd)] =
            pixel_run<5, 2>({0, (uint8_t)byte, (uint8_t)after, odd != 0});
    }
    return table;
}();

// One byte's seven pixels from the window around it.
void decode_byte(uint32_t window, unsigned odd, uint8_t *out)
{
    std::memcpy(out, LEFT[left_index(window, odd)].data(), 2 * PIXEL_BYTES);
    std::memcpy(out + 2 * PIXEL_BYTES, MIDDLE[middle_index(window, odd)].data(), 3 * PIXEL_BYTES);
    std::memcpy(out + 5 * PIXEL_BYTES, RIGHT[right_index(window, odd)].data(), 2 * PIXEL_BYTES);
}

void decode_row(const uint8_t *bytes, uint8_t *out)
{
    // Zero bytes at either end: the screen's edges have no lit neighbours.
    uint8_t row[ROW_BYTES + 3] = {};
    std::memcpy(row + 1, bytes, ROW_BYTES);
    constexpr size_t BYTE_PIXELS = 7 * PIXEL_BYTES;
    uint32_t window = window_of(row[0], row[1], row[2]);
    for (unsigned b = 0; b < ROW_BYTES; b += 2) {
        decode_byte(window, 0, out + b * BYTE_PIXELS);
        window = window >> 8 | (uint32_t)row[b + 3] << 16;
        decode_byte(window, 1, out + (b + 1) * BYTE_PIXELS);
        window = window >> 8 | (uint32_t)row[b + 4] << 16;
    }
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
    // Every pixel is written below, so the pixels need no fill first.
    uint8_t *pixels = (uint8_t *)std::malloc((size_t)SCREEN_WIDTH * SCREEN_HEIGHT * PIXEL_BYTES);
    *record = ImageRecord{pixels, SCREEN_WIDTH, SCREEN_HEIGHT, 0};
    if (!pixels)
        return false;
    // The last row ends at the page's last visible byte, so no row reads past `size`.
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        decode_row(payload + row_offset(y), pixels + (size_t)y * SCREEN_WIDTH * PIXEL_BYTES);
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
