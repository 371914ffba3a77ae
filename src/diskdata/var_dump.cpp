// The variable dump: Apple II memory from 0x7800 holding the game's BASIC
// arrays. Arrays are found by a plain byte search for their name, as the
// original did; every read stays inside the payload.
#include "diskdata/diskdata.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

int32_t basic_view_frames[12][4];
int32_t basic_side_doors[12][6];
int32_t basic_front_doors[12][4];
int32_t basic_hatches[12][6];
int32_t basic_ladders[12][4];
int32_t basic_monster_y[12][1];

namespace {

constexpr int TABLE_ROWS = 11;

// The two name bytes the search looks for; false for an unusable name.
bool array_key(const char *name, uint8_t *c1, uint8_t *c2)
{
    char letters[2];
    int count = 0;
    for (const char *p = name; p && *p; p++) {
        if (*p == '$' || *p == '%')
            continue;
        if (!std::isalpha((unsigned char)*p) || count == 2)
            return false;
        letters[count++] = (char)std::toupper((unsigned char)*p);
    }
    if (count == 0)
        return false;
    *c1 = (uint8_t)letters[0];
    *c2 = count == 2 ? (uint8_t)(letters[1] | 0x80) : 0x80;
    return true;
}

uint32_t big_endian(const uint8_t *p)
{
    return (p[0] << 8) | p[1];
}

void name_list_replace(NameListId id, int index, const char *text)
{
    NameList &list = name_lists[id];
    // A dump with a shorter list keeps what it has.
    if (!list.items || index >= list.count)
        return;
    size_t length = std::strlen(text);
    char *copy = (char *)std::malloc(length + 1);
    if (!copy)
        return;
    std::memcpy(copy, text, length + 1);
    std::free(list.items[index]);
    list.items[index] = copy;
}

// A name not found leaves its list or table empty rather than reading
// whatever stands at the start of the dump.
bool find(const uint8_t *payload, uint32_t length, const char *name, uint32_t *offset)
{
    *offset = basic_find_array(payload, length, name);
    return *offset != 0 || basic_array_named(payload, length, 0, name);
}

void load_list(const uint8_t *payload, uint32_t length, const char *array, NameListId id)
{
    uint32_t offset;
    if (find(payload, length, array, &offset))
        basic_string_array(payload, length, offset + 5, &name_lists[id].items, &name_lists[id].count);
}

void load_table(const uint8_t *payload, uint32_t length, const char *array, int columns, int32_t *table)
{
    uint32_t offset;
    if (find(payload, length, array, &offset))
        basic_int_array(payload, length, offset + 5, columns, TABLE_ROWS, table);
}

} // namespace

int basic_array_named(const uint8_t *payload, uint32_t length, uint32_t offset, const char *name)
{
    uint8_t c1, c2;
    if (!payload || !array_key(name, &c1, &c2) || offset + 1 >= length)
        return 0;
    return (payload[offset] & 0x7F) == c1 && payload[offset + 1] == c2;
}

uint32_t basic_find_array(const uint8_t *payload, uint32_t length, const char *name)
{
    uint8_t c1, c2;
    if (!payload || !array_key(name, &c1, &c2))
        return 0;
    for (uint32_t j = 0; j + 1 < length; j++)
        if ((payload[j] & 0x7F) == c1 && payload[j + 1] == c2)
            return j;
    return 0;
}

int basic_string_array(const uint8_t *payload, uint32_t length, uint32_t offset,
                       char ***items, int *count)
{
    *items = nullptr;
    *count = 0;
    if (!payload || (uint64_t)offset + 2 > length)
        return 0;
    uint32_t wanted = big_endian(payload + offset);
    // Only the descriptors that lie inside the dump are taken.
    uint32_t room = (length - offset - 2) / 3;
    uint32_t n = wanted < room ? wanted : room;
    if (n == 0)
        return 0;
    *count = (int)n;
    *items = (char **)std::calloc(n, sizeof(char *));
    if (!*items) {
        *count = 0;
        return 0;
    }
    for (uint32_t i = 0; i < n; i++) {
        const uint8_t *descriptor = payload + offset + 2 + 3 * i;
        uint32_t chars = descriptor[0];
        uint32_t address = descriptor[1] | (descriptor[2] << 8);
        char *item = (char *)std::calloc(chars + 1, 1);
        if (!item)
            return (int)i; // the count stands; the rest stay null
        // Characters outside the dump give an empty item.
        if (address >= BASIC_DUMP_ADDRESS && address - BASIC_DUMP_ADDRESS + chars <= length)
            std::memcpy(item, payload + (address - BASIC_DUMP_ADDRESS), chars);
        (*items)[i] = item;
    }
    return (int)n;
}

void basic_int_array(const uint8_t *payload, uint32_t length, uint32_t offset,
                     int columns, int rows, int32_t *table)
{
    // Two dimension sizes are always skipped, so a one-dimensional array is
    // read from its element 1 on; the dungeon view relies on that shift.
    uint64_t at = (uint64_t)offset + 4;
    for (int c = 0; c < columns; c++)
        for (int r = 0; r < rows; r++, at += 2)
            if (payload && at + 2 <= length)
                table[r * columns + c] = (int32_t)big_endian(payload + at);
}

float basic_real_to_float(const uint8_t *b)
{
    if (b[0] == 0)
        return 0.0f;
    uint32_t mantissa = ((uint32_t)(b[1] & 0x7F) << 24) | (b[2] << 16) | (b[3] << 8) | b[4];
    float value = (float)mantissa / 2147483648.0f + 1.0f;
    value = std::ldexp(value, b[0] - 129);
    return (b[1] & 0x80) ? -value : value;
}

void basic_dump_clear()
{
    name_lists_free();
    monster_table_free();
    std::memset(basic_view_frames, 0, sizeof basic_view_frames);
    std::memset(basic_side_doors, 0, sizeof basic_side_doors);
    std::memset(basic_front_doors, 0, sizeof basic_front_doors);
    std::memset(basic_hatches, 0, sizeof basic_hatches);
    std::memset(basic_ladders, 0, sizeof basic_ladders);
    std::memset(basic_monster_y, 0, sizeof basic_monster_y);
}

void basic_import_dump(const uint8_t *data, uint32_t length)
{
    basic_dump_clear();
    uint32_t n = 0;
    const uint8_t *payload = disk_strip_binary_header(data, length, &n);
    if (!payload)
        return;

    load_list(payload, n, "C$", NAME_LIST_ATTRIBUTES);
    load_list(payload, n, "RA$", NAME_LIST_RACES);
    load_list(payload, n, "TY$", NAME_LIST_TYPES);
    load_list(payload, n, "AR$", NAME_LIST_ARMOUR);
    load_list(payload, n, "VE$", NAME_LIST_VEHICLES);
    load_list(payload, n, "PW$", NAME_LIST_WEAPONS);
    load_list(payload, n, "SP$", NAME_LIST_SPELLS);
    name_list_replace(NAME_LIST_SPELLS, 3, basic_strings[20]);
    load_list(payload, n, "TD$", NAME_LIST_PLACES);
    name_list_replace(NAME_LIST_PLACES, 44, basic_strings[26]);

    load_table(payload, n, "PE%", 4, &basic_view_frames[0][0]);
    load_table(payload, n, "LD%", 6, &basic_side_doors[0][0]);
    load_table(payload, n, "CD%", 4, &basic_front_doors[0][0]);
    load_table(payload, n, "FT%", 6, &basic_hatches[0][0]);
    load_table(payload, n, "LA%", 4, &basic_ladders[0][0]);
    load_table(payload, n, "YY%", 1, &basic_monster_y[0][0]);

    basic_load_monster_table(payload, n);
}
