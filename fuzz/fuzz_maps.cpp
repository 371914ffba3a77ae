// The terrain and settlement map loaders: the input as a "BLANDS" file for
// one continent, and as the "BVIL" file of a disk made by our own writer.
#include "diskdata/diskdata.hpp"
#include "diskwriter/diskwriter.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    int quadrant = size > 0 ? data[size - 1] % WORLD_QUADRANTS : 0;
    gamedata_load_terrain(data, (uint32_t)size, quadrant);

    DiskImage image = diskwriter_new_image();
    std::vector<uint8_t> file(data, data + size);
    if (diskwriter_add_file(image, "BVIL", DOS_TYPE_BINARY, file, 0, nullptr))
        gamedata_load_grid_map(image.bytes.data(), "BVIL", town_map);
    return 0;
}
