// PLAYER.BIN: the player record and the parked-vehicles layer behind a
// 28-byte header, padded with zeros to its fixed size.
#include "shell/shell.hpp"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unistd.h>

static_assert(std::endian::native == std::endian::little,
              "the record is stored as it lies in memory, little-endian");

namespace {

const char SAVE_FILE_NAME[] = "PLAYER.BIN";
const char SAVE_TEMP_NAME[] = "PLAYER.BIN.tmp";   // beside it, so the rename stays on one disk
const char SAVE_MAGIC[] = "--TAVELONMARCH--";     // 16 characters, no terminator in the field
const char SAVE_VERSION[] = "v0.1.0";
constexpr int SAVE_MAGIC_AT = 0;
constexpr int SAVE_VERSION_AT = 17;
constexpr int SAVE_RECORD_AT = 28;
constexpr int SAVE_OBJECTS_AT = 372;
constexpr int SAVE_OBJECTS_BYTES = WORLD_SIZE * WORLD_SIZE;
static_assert(SAVE_RECORD_AT + sizeof(PlayerRecord) == SAVE_OBJECTS_AT);
static_assert(SAVE_OBJECTS_AT + 4 * SAVE_OBJECTS_BYTES == SAVE_FILE_SIZE,
              "the layer is followed by three layers' worth of zeros");

uint8_t save_image[SAVE_FILE_SIZE];          // the file's image while it is read or written

int save_in_range(int32_t value, int32_t low, int32_t high)
{
    return value >= low && value <= high;
}

// Every field that later code uses as an index, and every float: a damaged or
// foreign file must not reach a table out of range or spread NaN.
int save_record_is_sound(const PlayerRecord &r)
{
    return save_in_range(r.race, 1, 4) && save_in_range(r.type, 1, 4)
        && save_in_range(r.vehicle, 0, VEHICLE_SPACE_SHIP)
        && save_in_range(r.armour_worn, 0, ARMOUR_KINDS)
        && save_in_range(r.weapon_ready, 0, WEAPON_KINDS)
        && save_in_range(r.spell_ready, 0, SPELL_KINDS - 1)
        && save_in_range(r.world_x, 0, WORLD_SIZE - 1)
        && save_in_range(r.world_y, 0, WORLD_SIZE - 1)
        && std::isfinite(r.food) && std::isfinite(r.game_time)
        && std::isfinite(r.ship_x) && std::isfinite(r.ship_y);
}

// The whole file goes to a temporary file first and replaces PLAYER.BIN in one
// rename, so a failed or interrupted save leaves the previous one whole.
int save_write_image()
{
    FILE *file = std::fopen(SAVE_TEMP_NAME, "wb");
    if (!file) {
        std::perror("Failed to open file for saving");
        return 0;
    }
    // Every byte written, on the disk, and the file closed cleanly.
    int ok = std::fwrite(save_image, 1, SAVE_FILE_SIZE, file) == SAVE_FILE_SIZE
          && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    int failure = errno;
    if (std::fclose(file) != 0 && ok) {
        ok = 0;
        failure = errno;
    }
    if (ok && std::rename(SAVE_TEMP_NAME, SAVE_FILE_NAME) == 0)
        return 1;
    if (ok)
        failure = errno;
    errno = failure;
    std::perror("Failed to write file for saving");
    std::remove(SAVE_TEMP_NAME);
    return 0;
}

}

int save_write()
{
    std::memset(save_image, 0, sizeof save_image);
    std::memcpy(save_image + SAVE_MAGIC_AT, SAVE_MAGIC, 16);
    std::memcpy(save_image + SAVE_VERSION_AT, SAVE_VERSION, sizeof SAVE_VERSION);
    std::memcpy(save_image + SAVE_RECORD_AT, &player, sizeof player);
    std::memcpy(save_image + SAVE_OBJECTS_AT, world_objects, SAVE_OBJECTS_BYTES);
    return save_write_image();
}

int save_read()
{
    FILE *file = std::fopen(SAVE_FILE_NAME, "rb");
    if (!file) {
        std::perror("Failed to open file for loading");
        return 0;
    }
    std::size_t got = std::fread(save_image, 1, SAVE_FILE_SIZE, file);
    std::fclose(file);

    // Magic and version as zero-terminated strings: byte 16 and byte 23 must be 0.
    PlayerRecord loaded;
    std::memcpy(&loaded, save_image + SAVE_RECORD_AT, sizeof loaded);
    if (got < SAVE_FILE_SIZE
        || std::memcmp(save_image + SAVE_MAGIC_AT, SAVE_MAGIC, sizeof SAVE_MAGIC) != 0
        || std::memcmp(save_image + SAVE_VERSION_AT, SAVE_VERSION, sizeof SAVE_VERSION) != 0
        || !save_record_is_sound(loaded)) {
        std::fputs("Invalid save file format or version\n", stderr);
        return 0;
    }
    loaded.name[PLAYER_NAME_BYTES - 1] = 0;
    player = loaded;
    std::memcpy(world_objects, save_image + SAVE_OBJECTS_AT, SAVE_OBJECTS_BYTES);
    return 1;
}
