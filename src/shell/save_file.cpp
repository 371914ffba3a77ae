// PLAYER.BIN: the player record and the parked-vehicles layer behind a
// 28-byte header, padded with zeros to its fixed size.
#include "shell/shell.hpp"

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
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

// What the game itself can write into each word of the record, both bounds
// included; a word outside is a damaged or foreign file, refused before it can
// reach a table index, an overflow or a float conversion. Saves are made on the
// world map while the player lives. The name (words 10-13) is ended at load
// and the reserved words 72-73 are never read, so neither is checked.
struct SaveWordRange {
    int first, last;                         // words of the record
    double low, high;
    bool is_float;
    const char *field;
};

constexpr double SAVE_INT_MIN = std::numeric_limits<int32_t>::min();
constexpr double SAVE_INT_MAX = std::numeric_limits<int32_t>::max();
constexpr double SAVE_ABOVE_ZERO = std::numeric_limits<float>::denorm_min();

const SaveWordRange SAVE_WORD_RANGES[] = {
    // Alive; the lord, the dungeon and gifts add without bound.
    {0, 0, 1, SAVE_INT_MAX, false, "hit points"},
    // Creation reaches 114 (ability 6 typed as 99, race +5, type +10); rewards
    // stop at 99. Up to 119 no price falls below 0.
    {1, 6, 0, 119, false, "abilities"},
    {7, 7, 0, SAVE_INT_MAX, false, "coins"},          // nothing is paid that is not held
    {8, 9, 1, 4, false, "race and type"},
    // Alive. The largest gain, 5 a coin for up to 999999 coins at the castle's
    // shrine, stops moving a float before 2^48.
    {14, 14, SAVE_ABOVE_ZERO, 1.0e15, true, "food"},
    {15, 16, 0, WORLD_SIZE - 1, false, "world position"},
    {17, 17, 0, SAVE_INT_MAX, false, "experience"},   // spells are sold only for experience held
    // Steps of at most 1.0 stop moving a float at 2^24.
    {18, 18, 0, 1.0e8, true, "game time"},
    {19, 19, VEHICLE_ON_FOOT, VEHICLE_ENDGAME, false, "vehicle"}, // only the shuttle lands from space
    {20, 20, 0, ARMOUR_KINDS, false, "armour worn"},
    {21, 21, 0, WEAPON_KINDS, false, "weapon ready"},
    {22, 22, 0, SPELL_KINDS - 1, false, "spell ready"},
    {23, 48, 0, SAVE_INT_MAX, false, "armour, vehicle and weapon counts"},
    {49, 49, SAVE_INT_MIN, 0, false, "casts of spell 0"}, // never sold, cast below 0
    {50, 59, 0, SAVE_INT_MAX, false, "casts of spells 1 to 10"},
    {60, 63, 0, SAVE_INT_MAX, false, "quest items"},
    {64, 71, -1, 1, false, "quests"},                 // done, none, given
    // The town and castle map, 40 by 22, is the largest local map.
    {74, 74, 0, 39, false, "local x"},
    {75, 75, 0, 21, false, "local y"},
    {76, 76, 0, SAVE_INT_MAX, false, "ships destroyed"},
    {77, 77, 0, 10, false, "dungeon level"},          // 0 once climbed out
    {78, 79, -5, 5, false, "facing or velocity"},
    {80, 80, 0, 280, true, "ship x"},                 // on the 280 by 192 screen
    {81, 81, 0, 192, true, "ship y"},
    {82, 83, 0, 5000, false, "shields and fuel"},     // the largest refit
    {84, 84, 0, 48, false, "heading"},
    {85, 85, 0, 1, false, "docked"},                  // the flag and three zero bytes
};

// The first word outside its range; word -1 when the record is sound.
struct SaveRefusal {
    int word;
    const SaveWordRange *range;
    double value;
};

SaveRefusal save_check_record(const PlayerRecord &r)
{
    uint32_t words[PLAYER_RECORD_WORDS];
    std::memcpy(words, &r, sizeof words);
    for (const SaveWordRange &range : SAVE_WORD_RANGES)
        for (int w = range.first; w <= range.last; w++) {
            double value;
            if (range.is_float)
                value = std::bit_cast<float>(words[w]);
            else
                value = std::bit_cast<int32_t>(words[w]);
            if (!(value >= range.low && value <= range.high))   // NaN fails too
                return {w, &range, value};
        }
    return {-1, nullptr, 0.0};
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
    bool foreign = got < SAVE_FILE_SIZE
        || std::memcmp(save_image + SAVE_MAGIC_AT, SAVE_MAGIC, sizeof SAVE_MAGIC) != 0
        || std::memcmp(save_image + SAVE_VERSION_AT, SAVE_VERSION, sizeof SAVE_VERSION) != 0;
    SaveRefusal refusal = foreign ? SaveRefusal{-1, nullptr, 0.0} : save_check_record(loaded);
    if (foreign || refusal.word >= 0) {
        std::fputs("Invalid save file format or version\n", stderr);
        if (refusal.range)
            std::fprintf(stderr, refusal.range->is_float ? "Refused word %d (%s): %.9g\n" : "Refused word %d (%s): %.0f\n",
                         refusal.word, refusal.range->field, refusal.value);
        return 0;
    }
    loaded.name[PLAYER_NAME_BYTES - 1] = 0;
    player = loaded;
    std::memcpy(world_objects, save_image + SAVE_OBJECTS_AT, SAVE_OBJECTS_BYTES);
    return 1;
}
