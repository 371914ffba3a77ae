// The save loader: the input as "PLAYER.BIN". A file it accepts is saved
// again and loaded again, and must give the same record and layer.
#include "fuzz_support.hpp"
#include "shell/shell.hpp"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_setup();
    return 0;
}

static PlayerRecord first_record;
static uint8_t first_objects[WORLD_SIZE][WORLD_SIZE];

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_write_file("PLAYER.BIN", data, size);
    if (!save_read())
        return 0;
    first_record = player;
    std::memcpy(first_objects, world_objects, sizeof first_objects);
    save_write();
    std::memset(&player, 0, sizeof player);
    if (!save_read()
        || std::memcmp(&player, &first_record, sizeof player) != 0
        || std::memcmp(world_objects, first_objects, sizeof first_objects) != 0)
        std::abort();
    return 0;
}
