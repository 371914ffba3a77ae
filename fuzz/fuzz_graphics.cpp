// One file through every graphics decoder: the hi-res picture, the tile set,
// and the shape table parsed and drawn as each atlas of the import is drawn
// (paired, opaque, and transparent with a pen offset).
#include "diskdata/decoders.hpp"
#include "fuzz_support.hpp"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_setup();
    return 0;
}

static void check_and_free(ImageRecord *record)
{
    if (record->pixels && (record->width <= 0 || record->height <= 0))
        std::abort();
    hires_image_free_pixels(record);
    *record = ImageRecord{};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    uint32_t length = (uint32_t)size;
    ImageRecord record{};
    hires_decode_picture(data, length, &record);
    check_and_free(&record);
    tiles_decode(data, length, &record);
    check_and_free(&record);

    ShapeTable table{};
    if (shapes_parse(data, length, &table)) {
        shapes_render_paired(&table, &record, 16, 16);
        check_and_free(&record);
        shapes_render(&table, &record, 7, 7, 0, 0, 0);
        check_and_free(&record);
        shapes_render(&table, &record, 24, 24, 12, 12, 1);
        check_and_free(&record);
        shapes_free(&table);
    }
    return 0;
}
