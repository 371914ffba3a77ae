// Shape atlases: every shape of a table drawn from its pen start into its
// own cell of an eight-column grid.
#include "diskdata/decoders.hpp"

#include <cmath>
#include <cstring>

namespace {

constexpr int CELLS_PER_ROW = 8;

// A table that failed to parse is all zero: it gets no atlas, so the slot
// keeps a size of 0 instead of an image with no pixels.
bool can_render(const ShapeTable *table, const ImageRecord *record, int cell_width, int cell_height)
{
    return table && record && table->count > 0 && table->starts && table->ends && table->data
        && cell_width > 0 && cell_height > 0;
}

void draw_shape(const ShapeTable *table, int index, int pen_x, int pen_y, HiresColour colour,
                ImageRecord *image)
{
    uint32_t end = table->ends[index];
    for (uint32_t j = table->starts[index]; j < end && j < table->length; ++j) {
        // Zero bytes inside a shape are skipped, not taken as its end.
        if (table->data[j] != 0)
            shapes_plot_byte(table->data[j], &pen_x, &pen_y, colour, image);
    }
}

int row_count(const ShapeTable *table)
{
    return (int)std::ceil((double)table->count / CELLS_PER_ROW);
}

}

int shapes_render(const ShapeTable *table, ImageRecord *record, int cell_width, int cell_height,
                  int pen_x, int pen_y, int transparent)
{
    if (!can_render(table, record, cell_width, cell_height))
        return 0;
    hires_image_create(record, CELLS_PER_ROW * cell_width, cell_height * row_count(table), 0, 0, 0);
    if (!record->pixels)
        return 0;
    for (int i = 0; i < table->count; ++i)
        draw_shape(table, i, pen_x + cell_width * (i % CELLS_PER_ROW),
                   pen_y + cell_height * (i / CELLS_PER_ROW), HIRES_WHITE, record);
    hires_colour_lone_pixels(record->width, record->height, record);
    if (transparent)
        hires_black_to_transparent(record);
    return 1;
}

int shapes_render_paired(const ShapeTable *table, ImageRecord *record, int cell_width, int cell_height)
{
    if (!can_render(table, record, cell_width, cell_height))
        return 0;
    hires_image_create(record, CELLS_PER_ROW * cell_width, cell_height * row_count(table), 255, 0, 0);
    if (!record->pixels)
        return 0;
    // The first half are the figures, the second half their black masks: all
    // masks go down first so that each figure lands on top of its own.
    int half = table->count / 2;
    for (int i = table->count - 1; i >= 0; --i) {
        int cell = i < half ? i : i - half;
        draw_shape(table, i, cell_width * (cell % CELLS_PER_ROW), cell_height * (cell / CELLS_PER_ROW),
                   i < half ? HIRES_WHITE : HIRES_BLACK, record);
    }
    size_t count = (size_t)record->width * (size_t)record->height;
    for (size_t i = 0; i < count; ++i) {
        uint8_t *p = record->pixels + i * 4;
        if (p[0] == 255 && p[1] == 0 && p[2] == 0)
            std::memset(p, 0, 4);   // touched by no shape
    }
    hires_colour_lone_pixels(record->width, record->height, record);
    return 1;
}
