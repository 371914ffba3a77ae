// The two disk images on the host: the one place where they are allocated
// and read from the working directory.
#include "diskdata/diskdata.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int alloc_successes_left = -1;   // tests: allocations that still succeed; -1 = no limit

}

uint8_t *disk_image_alloc()
{
    if (alloc_successes_left == 0)
        return nullptr;
    if (alloc_successes_left > 0)
        alloc_successes_left--;
    return (uint8_t *)std::malloc(DISK_IMAGE_BYTES);
}

void disk_image_fail_after(int successes)
{
    alloc_successes_left = successes;
}

long disk_image_read(const char *path, uint8_t *buffer)
{
    // A short or unreadable image reads as far as it goes; the rest stays
    // zero, which the catalog walk takes for an empty disk.
    // Only what the file does not fill is zeroed.
    FILE *f = std::fopen(path, "rb");
    if (!f) {
        std::memset(buffer, 0, DISK_IMAGE_BYTES);
        return -1;
    }
    size_t got = std::fread(buffer, 1, DISK_IMAGE_BYTES, f);
    std::fclose(f);
    std::memset(buffer + got, 0, DISK_IMAGE_BYTES - got);
    return (long)got;
}
