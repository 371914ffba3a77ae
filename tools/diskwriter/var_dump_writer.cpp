// The variable dump ("BTABLE"): Applesoft arrays as they stand in memory from
// 0x7800, the monster block at the fixed offsets the game reads, and a string
// pool after the arrays. The game finds arrays by a plain byte search, so the
// writer checks that no earlier bytes look like an array's name.
#include "diskwriter/diskwriter.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t MONSTER_NAMES = 1022;     // string array whose descriptors start at 1029
constexpr uint32_t MONSTER_REALS = 1167;     // real array whose count stands at 1174
constexpr uint32_t MONSTER_DATA = 1176;
constexpr uint32_t DUMP_MAX = 0x10000 - BASIC_DUMP_ADDRESS;

struct Array {
    uint8_t name[2];
    std::vector<uint16_t> sizes;             // per dimension, first subscript first
    std::vector<uint8_t> elements;           // string descriptors get their address later
    std::vector<std::string> strings;        // string arrays: the texts, in element order
    bool searched;                           // a name the game looks for
    uint32_t offset;

    uint32_t header() const { return 5 + 2 * (uint32_t)sizes.size(); }
    uint32_t size() const { return header() + (uint32_t)elements.size(); }
};

void fail(std::string *error, const std::string &why)
{
    if (error)
        *error = why;
}

void put16_be(std::vector<uint8_t> &out, uint16_t v)
{
    out.push_back((uint8_t)(v >> 8));
    out.push_back((uint8_t)(v & 0xFF));
}

// Applesoft marks the kind in bit 7 of the name bytes: strings have it in the
// second byte only, integers in both, reals in neither.
Array named(const char *letters, char kind)
{
    Array a = {};
    uint8_t first = (uint8_t)letters[0];
    uint8_t second = letters[1] ? (uint8_t)letters[1] : 0;
    a.name[0] = kind == '%' ? first | 0x80 : first;
    a.name[1] = kind == 0 ? second : (uint8_t)(second | 0x80);
    a.searched = kind != 0;
    return a;
}

Array string_array(const char *letters, const std::vector<std::string> &texts)
{
    Array a = named(letters, '$');
    a.sizes = {(uint16_t)texts.size()};
    a.strings = texts;
    a.elements.assign(3 * texts.size(), 0);
    return a;
}

// An 11-row table as DIM X%(10, columns - 1), first subscript fastest.
Array int_table(const char *letters, const uint16_t *cells, int columns)
{
    Array a = named(letters, '%');
    a.sizes = {11, (uint16_t)columns};
    for (int c = 0; c < columns; c++)
        for (int r = 0; r < 11; r++)
            put16_be(a.elements, cells[r * columns + c]);
    return a;
}

bool check_texts(const std::vector<std::string> &texts, std::string *error)
{
    for (const std::string &t : texts)
        if (t.size() > 255) {
            fail(error, "a string longer than 255 characters: '" + t.substr(0, 20) + "...'");
            return false;
        }
    return true;
}

bool check_real(float v, std::string *error)
{
    if (v == 0.0f)
        return true;
    int exponent = 0;
    if (std::isfinite(v)) {
        std::frexp(v, &exponent);
        if (exponent + 128 >= 1 && exponent + 128 <= 255)
            return true;
    }
    fail(error, "a monster number an Applesoft real cannot hold");
    return false;
}

} // namespace

std::vector<uint8_t> diskwriter_real(float value)
{
    std::vector<uint8_t> out(5, 0);
    if (value == 0.0f || !std::isfinite(value))
        return out;
    int exponent = 0;
    float m = std::frexp(std::fabs(value), &exponent); // value = m * 2^exponent, m in [0.5, 1)
    int e = exponent + 128;
    if (e < 1 || e > 255)
        return out;
    uint32_t mantissa = (uint32_t)std::ldexp((double)m * 2.0 - 1.0, 31);
    out[0] = (uint8_t)e;
    out[1] = (uint8_t)(((mantissa >> 24) & 0x7F) | (value < 0 ? 0x80 : 0));
    out[2] = (uint8_t)(mantissa >> 16);
    out[3] = (uint8_t)(mantissa >> 8);
    out[4] = (uint8_t)mantissa;
    return out;
}

bool diskwriter_dump(const DumpContent &content, std::vector<uint8_t> *file, std::string *error)
{
    static const char *const LIST_ARRAYS[NAME_LIST_COUNT] = {"C", "AR", "VE", "PW", "SP", "RA", "TY", "TD"};
    static const NameListId LIST_ORDER[] = {NAME_LIST_ATTRIBUTES, NAME_LIST_RACES, NAME_LIST_TYPES,
                                            NAME_LIST_ARMOUR, NAME_LIST_VEHICLES, NAME_LIST_WEAPONS,
                                            NAME_LIST_SPELLS, NAME_LIST_PLACES};
    uint32_t n = (uint32_t)content.monsters.size();
    if (n > DUMP_MONSTERS_MAX) {
        fail(error, "more monsters than the fixed block holds");
        return false;
    }

    std::vector<Array> arrays;
    for (NameListId id : LIST_ORDER) {
        if (!check_texts(content.lists[id], error))
            return false;
        if (!content.lists[id].empty())
            arrays.push_back(string_array(LIST_ARRAYS[id], content.lists[id]));
    }
    arrays.push_back(int_table("PE", &content.view_frames[0][0], 4));
    arrays.push_back(int_table("LD", &content.side_doors[0][0], 6));
    arrays.push_back(int_table("CD", &content.front_doors[0][0], 4));
    arrays.push_back(int_table("FT", &content.hatches[0][0], 6));
    arrays.push_back(int_table("LA", &content.ladders[0][0], 4));
    // The game reads this one-dimensional array from element 1 on.
    Array yy = named("YY", '%');
    yy.sizes = {12};
    put16_be(yy.elements, 0);
    for (uint16_t v : content.monster_y)
        put16_be(yy.elements, v);
    arrays.push_back(yy);

    // Arrays go before the monster block while they fit, the rest after it.
    uint32_t block_end = MONSTER_DATA + 15 * n;
    uint32_t cursor = 0;
    for (Array &a : arrays) {
        if (cursor < block_end && cursor + a.size() > MONSTER_NAMES)
            cursor = block_end;
        a.offset = cursor;
        cursor += a.size();
    }
    if (n > 0) {
        std::vector<std::string> names;
        for (const DumpMonster &m : content.monsters) {
            names.push_back(m.name);
            if (!check_real(m.group_factor, error) || !check_real(m.strength, error) || !check_real(m.stat3, error))
                return false;
        }
        if (!check_texts(names, error))
            return false;
        Array names_array = string_array("MN", names);
        names_array.offset = MONSTER_NAMES;
        arrays.push_back(names_array);
        Array reals = named("MS", 0);
        reals.sizes = {(uint16_t)n, 3};
        for (int k = 0; k < 3; k++)
            for (const DumpMonster &m : content.monsters) {
                float v = k == 0 ? m.group_factor : k == 1 ? m.strength : m.stat3;
                std::vector<uint8_t> real = diskwriter_real(v);
                reals.elements.insert(reals.elements.end(), real.begin(), real.end());
            }
        reals.offset = MONSTER_REALS;
        arrays.push_back(reals);
    }
    std::sort(arrays.begin(), arrays.end(), [](const Array &a, const Array &b) { return a.offset < b.offset; });

    // The string pool follows the last array.
    uint32_t pool = std::max(cursor, block_end);
    std::vector<uint8_t> payload(pool, 0);
    for (Array &a : arrays)
        for (size_t i = 0; i < a.strings.size(); i++) {
            uint32_t address = BASIC_DUMP_ADDRESS + (uint32_t)payload.size();
            a.elements[3 * i] = (uint8_t)a.strings[i].size();
            a.elements[3 * i + 1] = (uint8_t)(address & 0xFF);
            a.elements[3 * i + 2] = (uint8_t)(address >> 8);
            payload.insert(payload.end(), a.strings[i].begin(), a.strings[i].end());
        }
    if (payload.size() > DUMP_MAX) {
        fail(error, "the dump does not fit below address 0x10000");
        return false;
    }

    for (size_t i = 0; i < arrays.size(); i++) {
        const Array &a = arrays[i];
        uint32_t next = i + 1 < arrays.size() ? arrays[i + 1].offset - a.offset : a.size();
        uint8_t *at = payload.data() + a.offset;
        at[0] = a.name[0];
        at[1] = a.name[1];
        at[2] = (uint8_t)(next & 0xFF);
        at[3] = (uint8_t)(next >> 8);
        at[4] = (uint8_t)a.sizes.size();
        // Dimension sizes are stored last subscript first.
        for (size_t d = 0; d < a.sizes.size(); d++) {
            uint16_t v = a.sizes[a.sizes.size() - 1 - d];
            at[5 + 2 * d] = (uint8_t)(v >> 8);
            at[6 + 2 * d] = (uint8_t)(v & 0xFF);
        }
        std::copy(a.elements.begin(), a.elements.end(), at + a.header());
    }

    for (const Array &a : arrays) {
        if (!a.searched)
            continue;
        for (uint32_t j = 0; j + 1 < payload.size(); j++)
            if ((payload[j] & 0x7F) == (a.name[0] & 0x7F) && payload[j + 1] == a.name[1]) {
                if (j != a.offset) {
                    std::string name = {(char)(a.name[0] & 0x7F)};
                    if (a.name[1] != 0x80)
                        name += (char)(a.name[1] & 0x7F);
                    fail(error, "bytes at offset " + std::to_string(j) + " read as the name of array "
                                    + name + "; change the content");
                    return false;
                }
                break;
            }
    }
    if (file)
        *file = diskwriter_binary_file((uint16_t)BASIC_DUMP_ADDRESS, payload);
    return true;
}
