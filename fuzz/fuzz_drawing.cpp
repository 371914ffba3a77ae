// An HPLOT drawing file, read under each of the five file names, since the
// name's fourth character picks which slots are passed over or boxed.
#include "diskdata/decoders.hpp"
#include "fuzz_support.hpp"

#include <cstdlib>
#include <initializer_list>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    drawing_count = 0;
    for (const char *name : {"GRP1", "GRP2", "GRP3", "GRP4", "GRP5"})
        drawing_load_payload(name, data, (uint32_t)size);
    if (drawing_count < 0 || drawing_count > DRAWING_SLOTS)
        std::abort();
    for (const Drawing &d : drawing_slots) {
        if (d.line_count < 0 || d.line_count > DRAWING_LINES)
            std::abort();
        for (int i = 0; i < d.line_count; i++)
            if (d.lines[i].coord_count < 0 || d.lines[i].coord_count > POLYLINE_FLOATS)
                std::abort();
    }
    return 0;
}
