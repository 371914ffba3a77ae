// The monster table from the fixed block of the variable dump. Its records
// are indexed by monster type; monster_record keeps every lookup inside it.
#include "diskdata/diskdata.hpp"

#include <cstdlib>
#include <cstring>

// basic_load_monster_table fills this table from a dump payload. It reads a big-endian count,
// allocates that many zeroed records, takes each name from a 3-byte descriptor and three 5-byte
// reals per monster, then overwrites some names with string slots. It must run after basic_strings
// are filled. monster_record answers out-of-range types with a static empty record, and
// monster_table_free resets table and count together.
MonsterRecord *monster_table = nullptr;
int monster_count = 0;

namespace {

constexpr uint32_t NAME_DESCRIPTORS = 1029;
constexpr uint32_t COUNT_OFFSET = 1174;
constexpr uint32_t REALS = 1176;
constexpr int NAME_CHARS = 15;

// Records whose names come from string slots instead of the dump.
constexpr struct { int record, slot; } SLOT_NAMES[] = {
    {12, 14}, {6, 15}, {7, 16}, {10, 17}, {19, 18}, {20, 19},
    {30, 21}, {33, 22}, {39, 23}, {41, 24}, {32, 25},
};

void set_name(MonsterRecord &record, const char *name, size_t length)
{
    if (length > NAME_CHARS)
        length = NAME_CHARS;
    std::memcpy(record.name, name, length);
    record.name[length] = 0;
}

// Monster i's k-th number; 0 when it lies past the payload.
float monster_real(const uint8_t *payload, uint32_t length, uint32_t n, uint32_t i, uint32_t k)
{
    // The reals are stored column by column, n values per column. With n = 50, monster 3's second
    // number is at 1176 + 5 * (3 + 50) = 1441.
    uint64_t at = REALS + 5ull * (i + k * n);
    // Reads only when all five bytes of the real lie inside the payload.
    return at + 5 <= length ? basic_real_to_float(payload + at) : 0.0f;
}

} // namespace

const MonsterRecord &monster_record(int type)
{
    // Callers get a zeroed record rather than null, so a bad type needs no check.
    static const MonsterRecord empty = {};
    if (!monster_table || type < 0 || type >= monster_count)
        return empty;
    return monster_table[type];
}

void monster_table_set(int index, const char *name, float a, float b, float c)
{
    if (!monster_table || index < 0 || index >= monster_count)
        return;
    MonsterRecord &record = monster_table[index];
    // A null name is stored as an empty one.
    const char *text = name ? name : "";
    set_name(record, text, strnlen(text, NAME_CHARS));
    record.group_factor = a;
    record.strength = b;
    record.stat3 = c;
}

void basic_load_monster_table(const uint8_t *payload, uint32_t length)
{
    // The old table goes first, so any early return below leaves no table and a count of 0.
    monster_table_free();
    // A payload shorter than REALS cannot hold the count at 1174 and 1175, so nothing is loaded.
    if (!payload || length < REALS)
        return;
    // Big-endian: bytes 0x00 0x2A give 42 monsters.
    uint32_t n = (payload[COUNT_OFFSET] << 8) | payload[COUNT_OFFSET + 1];
    if (n == 0)
        return;
    monster_table = (MonsterRecord *)std::calloc(n, sizeof(MonsterRecord));
    if (!monster_table)
        return;
    monster_count = (int)n;
    for (uint32_t i = 0; i < n; i++) {
        char name[NAME_CHARS + 1] = {};
        // Descriptor i is a length byte followed by a little-endian address; subtracting
        // BASIC_DUMP_ADDRESS turns the address into a payload offset.
        uint64_t at = NAME_DESCRIPTORS + 3ull * i;
        if (at + 3 <= length) {
            uint32_t chars = payload[at];
            uint32_t address = payload[at + 1] | (payload[at + 2] << 8);
            // Characters outside the dump give an empty name.
            if (address >= BASIC_DUMP_ADDRESS && address - BASIC_DUMP_ADDRESS + chars <= length)
                std::memcpy(name, payload + (address - BASIC_DUMP_ADDRESS),
                            chars < NAME_CHARS ? chars : NAME_CHARS);
        }
        // name starts zeroed and gets at most 15 characters, so it is always terminated.
        monster_table_set((int)i, name, monster_real(payload, length, n, i, 0),
                          monster_real(payload, length, n, i, 1), monster_real(payload, length, n, i, 2));
    }
    // Listed records beyond the count are skipped; record 12, for example, takes its name from
    // slot 14.
    for (const auto &named : SLOT_NAMES)
        if (named.record < monster_count)
            set_name(monster_table[named.record], basic_strings[named.slot],
                     strnlen(basic_strings[named.slot], NAME_CHARS));
}

void monster_table_free()
{
    std::free(monster_table);
    monster_table = nullptr;
    monster_count = 0;
}
