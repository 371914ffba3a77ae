// Apple II shape tables: a count, a list of offsets and the vector bytes of
// each shape. Two layouts occur on the disks, so the offsets are read the
// stricter way first (N + 1 offsets, each shape ending where the next
// begins) and the plain way after (N offsets, shapes ended by a 0 byte).
#include "diskdata/decoders.hpp"

#include <new>

namespace {

constexpr uint32_t MAX_SHAPES = 255;
// Offsets are 16-bit, so no shape can end beyond this.
constexpr uint32_t MAX_SHAPE_END = 0xFFFF;

// Reads count offsets after the count word; false when they do not fit, run
// past the payload or go down.
bool read_offsets(const uint8_t *payload, uint32_t size, uint32_t count, uint32_t *offsets)
{
    if (2 + 2 * count > size)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        offsets[i] = (uint32_t)payload[2 + 2 * i] | (uint32_t)payload[3 + 2 * i] << 8;
        if (offsets[i] > size || (i > 0 && offsets[i] < offsets[i - 1]))
            return false;
    }
    return true;
}

bool read_with_end_offset(const uint8_t *payload, uint32_t size, uint32_t count,
                          uint32_t *starts, uint32_t *ends)
{
    uint32_t offsets[MAX_SHAPES + 1];
    if (!read_offsets(payload, size, count + 1, offsets))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        if (!(offsets[i] < offsets[i + 1]))
            return false;
        starts[i] = offsets[i];
        ends[i] = offsets[i + 1];
    }
    return true;
}

bool read_zero_ended(const uint8_t *payload, uint32_t size, uint32_t count,
                     uint32_t *starts, uint32_t *ends)
{
    uint32_t offsets[MAX_SHAPES];
    if (!read_offsets(payload, size, count, offsets))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t limit = i + 1 < count ? offsets[i + 1] : size;
        if (!(offsets[i] < limit && limit <= size))
            return false;
        if (limit > MAX_SHAPE_END)
            limit = MAX_SHAPE_END;
        uint32_t end = limit;
        for (uint32_t j = offsets[i]; j < limit; ++j) {
            if (payload[j] == 0) {
                end = j + 1;
                break;
            }
        }
        starts[i] = offsets[i];
        ends[i] = end;
    }
    return true;
}

void move_pen(int direction, int *x, int *y)
{
    switch (direction) {
    case 0: --*y; break;
    case 1: ++*x; break;
    case 2: ++*y; break;
    default: --*x; break;
    }
}

}

bool shapes_parse(const uint8_t *data, uint32_t length, ShapeTable *table)
{
    if (!data || !table)
        return false;
    uint32_t size = 0;
    const uint8_t *payload = disk_strip_binary_header(data, length, &size);
    if (size <= 7)
        return false;
    uint32_t count = (uint32_t)payload[0] | (uint32_t)payload[1] << 8;
    if (count == 0 || count > MAX_SHAPES)
        return false;

    uint32_t starts[MAX_SHAPES];
    uint32_t ends[MAX_SHAPES];
    if (!read_with_end_offset(payload, size, count, starts, ends)
        && !read_zero_ended(payload, size, count, starts, ends))
        return false;

    uint16_t *start_list = new (std::nothrow) uint16_t[count];
    uint16_t *end_list = new (std::nothrow) uint16_t[count];
    if (!start_list || !end_list) {
        delete[] start_list;
        delete[] end_list;
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        start_list[i] = (uint16_t)starts[i];
        end_list[i] = (uint16_t)ends[i];
    }
    table->count = (uint16_t)count;
    table->starts = start_list;
    table->ends = end_list;
    table->data = payload;
    table->length = size;
    return true;
}

void shapes_plot_byte(uint8_t shape_byte, int *pen_x, int *pen_y, HiresColour colour,
                      ImageRecord *image)
{
    int direction_1 = shape_byte & 3;
    int plot_1 = (shape_byte >> 2) & 1;
    int direction_2 = (shape_byte >> 3) & 3;
    int plot_2 = (shape_byte >> 5) & 1;
    int direction_3 = (shape_byte >> 6) & 3;

    if (plot_1)
        hires_image_set_pixel(image, *pen_x, *pen_y, colour.red, colour.green, colour.blue);
    move_pen(direction_1, pen_x, pen_y);
    // Section 2 counts when anything from it upward is set: an "up" without
    // plot there is only expressed when section 3 follows.
    if (direction_2 || plot_2 || direction_3) {
        if (plot_2)
            hires_image_set_pixel(image, *pen_x, *pen_y, colour.red, colour.green, colour.blue);
        move_pen(direction_2, pen_x, pen_y);
    }
    if (direction_3)
        move_pen(direction_3, pen_x, pen_y);
}

void shapes_free(ShapeTable *table)
{
    if (!table)
        return;
    delete[] table->starts;
    delete[] table->ends;
    *table = ShapeTable{};
}
