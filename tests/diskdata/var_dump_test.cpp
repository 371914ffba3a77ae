// The variable-dump reader: array search, string and integer arrays, reals,
// the monster block, the import as a whole and damaged dumps.
#include "diskdata_test.hpp"

#include <gtest/gtest.h>

namespace {

// Each test starts from reset slots and an empty dump. The clear in TearDown also releases
// whatever a test hands to name_lists, which the string-array test relies on.
class VarDump : public testing::Test {
protected:
    void SetUp() override
    {
        slots_reset();
        basic_dump_clear();
    }
    void TearDown() override { basic_dump_clear(); }
};

// A payload of n zero bytes with the given bytes put at an offset.
struct Payload {
    std::vector<uint8_t> bytes;
    explicit Payload(size_t n) : bytes(n, 0) {}
    // Copies b over the zeros at offset and returns the payload, so calls chain, as in the
    // descriptor row of the string-array test.
    Payload &at(size_t offset, std::vector<uint8_t> b)
    {
        std::copy(b.begin(), b.end(), bytes.begin() + (long)offset);
        return *this;
    }
    Payload &text(size_t offset, const std::string &s) { return at(offset, bytes_of(s)); }
};

// Splits a 16-bit value low byte first: 0x7800 + 60 = 0x783C gives lo 0x3C and hi 0x78.
uint8_t lo(uint32_t v) { return (uint8_t)(v & 0xFF); }
uint8_t hi(uint32_t v) { return (uint8_t)(v >> 8); }

// A string descriptor: a length byte, then the string's address low byte first. The tests point at
// 0x7800 + k and put the text at payload offset k, so the reader maps 0x7800 to the first payload
// byte.
std::vector<uint8_t> descriptor(uint8_t length, uint32_t address) { return {length, lo(address), hi(address)}; }

// Hands the whole file, header included, to the importer. Files from diskwriter_binary_file carry
// a four-byte header, which is why the damaged-dump test skips four bytes to reach the payload.
void import(const std::vector<uint8_t> &file)
{
    HeapBytes data(file);
    basic_import_dump(data.data.get(), data.length);
}

} // namespace

// Letters match whatever their bit 7 and case, so "pe%" finds PE%, and both "LA%" and "LA$" stop
// at the first pair, at 30. A result of 0 means not found. Names that are not one or two letters
// before a single $ or % find nothing.
TEST_F(VarDump, ArraysAreFoundByTheirNameBytes)
{
    Payload p(64);
    p.at(10, {'C', 0x80});                // C$
    p.at(20, {'P' | 0x80, 'E' | 0x80});   // PE%
    p.at(30, {'L', 'A' | 0x80});          // LA% with bit 7 clear in the first byte
    p.at(40, {'L' | 0x80, 'A' | 0x80});
    struct Case {
        const char *name;
        uint32_t offset;
    } cases[] = {
        {"C$", 10}, {"PE%", 20}, {"pe%", 20}, {"LA%", 30}, {"LA$", 30}, {"XY%", 0},
        {"ABC$", 0}, {"P1%", 0}, {"$", 0}, {"", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(basic_find_array(p.bytes.data(), (uint32_t)p.bytes.size(), c.name), c.offset) << c.name;
    // With only 11 bytes the pair at 10 would need byte 11, so the search does not see it.
    EXPECT_EQ(basic_find_array(p.bytes.data(), 11, "C$"), 0u);   // the pair must lie inside
    EXPECT_EQ(basic_find_array(nullptr, 64, "C$"), 0u);
    // basic_array_named checks the name at one given offset and does not search.
    EXPECT_TRUE(basic_array_named(p.bytes.data(), 64, 20, "PE%"));
    EXPECT_FALSE(basic_array_named(p.bytes.data(), 64, 0, "PE%"));
}

// The two bytes at the array's offset plus 5 hold the element count, big-endian, so {0, 3} means
// three elements. The three-byte descriptors follow from offset plus 7.
TEST_F(VarDump, StringArrayItemsComeFromTheirDescriptors)
{
    Payload p(100);
    p.at(5, {0, 3});                                           // three elements
    // Element 1 has length 0, so its address is not used and it reads as an empty string.
    p.at(7, descriptor(4, 0x7800 + 60)).at(10, descriptor(0, 0x7800 + 60)).at(13, descriptor(2, 0x7800 + 98));
    p.text(60, "HOOK").text(98, "YZ");
    char **items = nullptr;
    int count = 0;
    EXPECT_EQ(basic_string_array(p.bytes.data(), 100, 5, &items, &count), 3);
    ASSERT_EQ(count, 3);
    EXPECT_STREQ(items[0], "HOOK");
    ASSERT_NE(items[1], nullptr);                              // empty, not null
    EXPECT_STREQ(items[1], "");
    EXPECT_STREQ(items[2], "YZ");
    name_lists[NAME_LIST_RACES] = {items, count};              // freed by the fixture
}

// Value 256·c + r goes to table[r][c], so r (the first subscript) runs fastest in the file.
// Elements start at 9 for offset 5. The 12th row is never written and stays 0.
TEST_F(VarDump, IntegerTablesAreBigEndianUnsignedFirstSubscriptFastest)
{
    Payload p(200);
    uint32_t element = 9;
    for (int c = 0; c < 2; c++)
        for (int r = 0; r < 11; r++, element += 2)
            p.at(element, {(uint8_t)c, (uint8_t)r});
    // Overwrites element (0, 0): 255, 254 reads as 65534, not as a negative number.
    p.at(9, {255, 254});
    int32_t table[12][2] = {};
    basic_int_array(p.bytes.data(), 200, 5, 2, 11, &table[0][0]);
    EXPECT_EQ(table[0][0], 65534);
    EXPECT_EQ(table[3][0], 3);
    EXPECT_EQ(table[3][1], 256 + 3);
    EXPECT_EQ(table[10][1], 256 + 10);
    EXPECT_EQ(table[11][0], 0);
    EXPECT_EQ(table[11][1], 0);

    // Elements past the payload are not read.
    int32_t cut[12][2] = {};
    // With a length of 15, elements 0 to 2 (bytes 9 to 14) fit, and element 3 at bytes 15 and 16
    // does not, so it stays 0.
    basic_int_array(p.bytes.data(), 15, 5, 2, 11, &cut[0][0]);
    EXPECT_EQ(cut[0][0], 65534);
    EXPECT_EQ(cut[2][0], 2);
    EXPECT_EQ(cut[3][0], 0);
}

// Byte 0 is the exponent and is biased by 128. The top bit of byte 1 is the sign, and it is read
// as a 1 for the mantissa. For example {135, 72}: the mantissa 0xC8000000 / 2^32 = 0.78125, times
// 2^(135-128) = 100. An exponent of 0 gives 0 whatever the mantissa.
TEST_F(VarDump, RealsDecodeInSinglePrecision)
{
    struct Case {
        std::vector<uint8_t> bytes;
        float value;
    } cases[] = {
        {{129, 0, 0, 0, 0}, 1.0f},
        {{130, 128, 0, 0, 0}, -2.0f},
        {{0, 0x55, 0xAA, 1, 2}, 0.0f},
        {{135, 72, 0, 0, 0}, 100.0f},
        {{128, 0, 0, 0, 0}, 0.5f},
        {{129, 0x7F, 0xFF, 0xFF, 0xFF}, 2.0f},                  // rounds up in single precision
        {{255, 0, 0, 0, 0}, 0x1p126f},
        {{1, 0, 0, 0, 0}, 0x1p-128f},
    };
    // {129, 0x7F, 0xFF, 0xFF, 0xFF} is about 2 - 2^-31, which rounds to 2.0f. Exponent 1 gives
    // 2^-128, a subnormal float.
    for (const Case &c : cases)
        EXPECT_EQ(basic_real_to_float(c.bytes.data()), c.value) << (int)c.bytes[0];
    // Round trip through the writer's encoding, including 0.
    for (float v : {1.0f, -2.0f, 100.0f, 0.1f, -3.75f, 12345.678f, 0.0f})
        EXPECT_EQ(basic_real_to_float(diskwriter_real(v).data()), v) << v;
}

// The monster count sits big-endian at 1174, and the reals start at 1176 in five-byte steps. Field
// k of monster i is element i + k·n, so each field's n values lie together. For monster 2: 20, 21
// and 22 become group_factor, strength and stat3.
TEST_F(VarDump, MonsterBlockAtTheFixedOffsets)
{
    const uint32_t n = 3;
    Payload p(1400);
    p.at(1174, {0, n});
    for (uint32_t i = 0; i < n; i++)
        for (uint32_t k = 0; k < 3; k++)
            p.at(1176 + 5 * (i + k * n), diskwriter_real((float)(10 * i + k)));
    // Name descriptors sit three bytes apart from 1029. Monster 2's descriptor is all zeros and
    // gives "". Names are cut to 15 characters.
    p.at(1029, descriptor(20, 0x7800 + 1300)).text(1300, "ABCDEFGHIJKLMNOPQRST");
    p.at(1032, descriptor(3, 0x7800 + 1350)).text(1350, "EEL");
    basic_load_monster_table(p.bytes.data(), (uint32_t)p.bytes.size());
    ASSERT_EQ(monster_count, 3);
    EXPECT_STREQ(monster_record(0).name, "ABCDEFGHIJKLMNO");
    EXPECT_STREQ(monster_record(1).name, "EEL");
    EXPECT_STREQ(monster_record(2).name, "");
    EXPECT_EQ(monster_record(2).group_factor, 20.0f);
    EXPECT_EQ(monster_record(2).strength, 21.0f);
    EXPECT_EQ(monster_record(2).stat3, 22.0f);
}

TEST_F(VarDump, SetAndLookupStayInsideTheTable)
{
    monster_table_set(0, "NONE", 1, 2, 3);                    // no table: nothing happens
    EXPECT_EQ(monster_table, nullptr);
    Payload p(1200);
    p.at(1174, {0, 2});
    basic_load_monster_table(p.bytes.data(), 1200);
    ASSERT_EQ(monster_count, 2);
    // The name is cut to 15 characters, as in the loaded table.
    monster_table_set(1, "A NAME LONGER THAN FIFTEEN", 1.5f, 2.5f, 3.5f);
    EXPECT_STREQ(monster_record(1).name, "A NAME LONGER T");
    EXPECT_EQ(monster_record(1).strength, 2.5f);
    // Indices outside 0 to count-1 are neither written nor read, and monster_record gives an
    // empty, zeroed record for them.
    for (int bad : {-1, 2, 3, 1000}) {
        monster_table_set(bad, "BAD", 9, 9, 9);
        EXPECT_STREQ(monster_record(bad).name, "") << bad;
        EXPECT_EQ(monster_record(bad).group_factor, 0.0f) << bad;
    }
}

TEST_F(VarDump, NameListItemsAreReadSafely)
{
    static char first[] = "FIRST";
    char **items = (char **)std::calloc(2, sizeof(char *));
    items[0] = strdup(first);
    name_lists[NAME_LIST_WEAPONS] = {items, 2};
    EXPECT_STREQ(name_list_item(NAME_LIST_WEAPONS, 0), "FIRST");
    EXPECT_STREQ(name_list_item(NAME_LIST_WEAPONS, 1), "");   // null item
    EXPECT_STREQ(name_list_item(NAME_LIST_WEAPONS, 2), "");
    EXPECT_STREQ(name_list_item(NAME_LIST_WEAPONS, -1), "");
    EXPECT_STREQ(name_list_item(NAME_LIST_SPELLS, 0), "");    // empty list
    EXPECT_STREQ(name_list_item((NameListId)8, 0), "");
    EXPECT_STREQ(name_list_item((NameListId)-1, 0), "");
    // Freeing leaves every list null with count 0, so later lookups still return "".
    name_lists_free();
    EXPECT_EQ(name_lists[NAME_LIST_WEAPONS].items, nullptr);
    EXPECT_EQ(name_lists[NAME_LIST_WEAPONS].count, 0);
}

// A header of name, two further bytes, the dimension count and the size 11 precedes the data from
// byte 7. Entry i of basic_monster_y takes element i + 1, so element 0 is skipped.
TEST_F(VarDump, YyIsReadFromElementOneAndTakesTheBytesAfterIt)
{
    // DIM YY%(10): eleven elements, then the two bytes after the array.
    Payload p(60);
    p.at(0, {'Y' | 0x80, 'Y' | 0x80, 31, 0, 1, 0, 11});
    for (int e = 0; e < 11; e++)
        p.at(7 + 2 * e, {0, (uint8_t)(100 + e)});
    // The two bytes just past the 22 data bytes go big-endian into entry 10, giving 0x1234. Entry
    // 11 stays 0.
    p.at(29, {0x12, 0x34});
    import(diskwriter_binary_file(0x7800, p.bytes));
    EXPECT_EQ(basic_monster_y[0][0], 101);
    EXPECT_EQ(basic_monster_y[9][0], 110);
    EXPECT_EQ(basic_monster_y[10][0], 0x1234);
    EXPECT_EQ(basic_monster_y[11][0], 0);
}

TEST_F(VarDump, SlotsReplaceSpellThreePlaceFortyFourAndElevenMonsterNames)
{
    // The slot strings run past 15 characters, so the monster names show the cut.
    for (int s = 14; s <= 26; s++)
        std::snprintf(basic_strings[s], BASIC_STRING_BYTES, "SLOT %d TEXT THAT RUNS LONG", s);
    DumpContent content;
    content.lists[NAME_LIST_SPELLS] = {"S0", "S1", "S2", "S3", "S4"};
    for (int i = 0; i < 50; i++)
        content.lists[NAME_LIST_PLACES].push_back("PLACE" + std::to_string(i));
    for (int i = 0; i < 42; i++)
        content.monsters.push_back({"MON" + std::to_string(i), 1, 2, 3});
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(diskwriter_dump(content, &file, &error)) << error;
    import(file);
    // Slot 20 replaces spell 3 and slot 26 replaces place 44. Slots 14 to 19 and 21 to 25 go to
    // monster names; 14 lands on monster 12 and 25 on monster 32. Names cut to 15 keep the dump's
    // numbers, so strength stays 2.
    EXPECT_STREQ(name_list_item(NAME_LIST_SPELLS, 3), basic_strings[20]);
    EXPECT_STREQ(name_list_item(NAME_LIST_SPELLS, 4), "S4");
    EXPECT_STREQ(name_list_item(NAME_LIST_PLACES, 44), basic_strings[26]);
    EXPECT_STREQ(name_list_item(NAME_LIST_PLACES, 43), "PLACE43");
    EXPECT_STREQ(monster_record(12).name, "SLOT 14 TEXT TH");
    EXPECT_STREQ(monster_record(32).name, "SLOT 25 TEXT TH");
    EXPECT_STREQ(monster_record(41).name, "SLOT 24 TEXT TH");
    EXPECT_STREQ(monster_record(11).name, "MON11");
    EXPECT_EQ(monster_record(41).strength, 2.0f);

    // Lists too short for the replaced items and a table of only a few
    // monsters keep what they have.
    content.lists[NAME_LIST_SPELLS] = {"S0", "S1", "S2"};
    content.lists[NAME_LIST_PLACES].resize(44);
    // With 8 monsters, slot 15 still lands on monster 6. Replacements for monster 12 and beyond,
    // spell 3 and place 44 are dropped, and no list grows.
    content.monsters.resize(8);
    ASSERT_TRUE(diskwriter_dump(content, &file, &error)) << error;
    import(file);
    EXPECT_EQ(name_lists[NAME_LIST_SPELLS].count, 3);
    EXPECT_STREQ(name_list_item(NAME_LIST_SPELLS, 3), "");
    EXPECT_EQ(name_lists[NAME_LIST_PLACES].count, 44);
    EXPECT_STREQ(name_list_item(NAME_LIST_PLACES, 43), "PLACE43");
    EXPECT_EQ(monster_count, 8);
    EXPECT_STREQ(monster_record(6).name, "SLOT 15 TEXT TH");
    EXPECT_STREQ(monster_record(12).name, "");
}

// Damaged dumps: every read stays inside the payload and nothing crashes.
TEST_F(VarDump, DamagedDumpsLeaveTablesEmptyOrShort)
{
    DumpContent content;
    content.lists[NAME_LIST_ATTRIBUTES] = {"COURAGE", "VIM"};
    content.lists[NAME_LIST_PLACES] = {"MARSH", "FORD"};
    content.view_frames[0][0] = 7;
    content.monster_y[0] = 9;
    content.monsters = {{"NEWT", 1, 2, 3}, {"GRUB", 4, 5, 6}};
    std::vector<uint8_t> good;
    std::string error;
    ASSERT_TRUE(diskwriter_dump(content, &good, &error)) << error;
    // The places array TD$ is found in the payload past the four-byte header. The attributes array
    // is the payload's first array, at offset 0.
    const uint32_t place_array = basic_find_array(good.data() + 4, (uint32_t)good.size() - 4, "TD$");
    const uint32_t attribute_array = 0;
    ASSERT_GT(place_array, 0u);

    // Keeps the first payload_bytes of the payload and wraps them in a fresh header.
    auto cut = [&](size_t payload_bytes) {
        return diskwriter_binary_file(0x7800, std::vector<uint8_t>(good.begin() + 4, good.begin() + 4 + (long)payload_bytes));
    };
    // Writes bytes at a payload offset, counted after the four-byte header.
    auto patched = [&](uint32_t payload_offset, std::vector<uint8_t> b) {
        std::vector<uint8_t> f = good;
        std::copy(b.begin(), b.end(), f.begin() + 4 + payload_offset);
        return f;
    };
    struct Case {
        const char *what;
        std::vector<uint8_t> file;
        int attributes, places, monsters;
        const char *place0;
    } cases[] = {
        {"intact", good, 2, 2, 2, "MARSH"},
        {"empty file", {}, 0, 0, 0, ""},
        {"header only", {0x00, 0x78, 0x00, 0x00}, 0, 0, 0, ""},
        {"cut after the first descriptor", cut(12), 1, 0, 0, ""},
        {"cut inside the second array's strings", cut(place_array + 8), 2, 0, 0, ""},
        {"cut before the monster count", cut(1175), 2, 2, 0, ""},
        {"address 0x7000", patched(place_array + 7, descriptor(5, 0x7000)), 2, 2, 2, ""},
        {"address 0xFFFF", patched(place_array + 7, descriptor(5, 0xFFFF)), 2, 2, 2, ""},
        {"count 65,535", patched(attribute_array + 5, {0xFF, 0xFF}), -1, 2, 2, "MARSH"},
        {"monster count 65,535", patched(1174, {0xFF, 0xFF}), 2, 2, 65535, "MARSH"},
        {"monster count 1", patched(1174, {0, 1}), 2, 2, 1, "MARSH"},
        {"array name not found", patched(place_array, {'Q', 'Q' | 0x80}), 2, 0, 2, ""},
    };
    for (const Case &c : cases) {
        import(c.file);
        // A count of 65,535 for the attributes leaves its result unchecked (-1). Only the
        // null-item check below still applies to it.
        if (c.attributes >= 0) {
            EXPECT_EQ(name_lists[NAME_LIST_ATTRIBUTES].count, c.attributes) << c.what;
        }
        EXPECT_EQ(name_lists[NAME_LIST_PLACES].count, c.places) << c.what;
        EXPECT_STREQ(name_list_item(NAME_LIST_PLACES, 0), c.place0) << c.what;
        EXPECT_EQ(monster_count, c.monsters) << c.what;
        for (int i = 0; i < name_lists[NAME_LIST_ATTRIBUTES].count; i++)
            EXPECT_NE(name_lists[NAME_LIST_ATTRIBUTES].items[i], nullptr) << c.what;
    }
    // A payload cut at every length.
    for (size_t cut = 0; cut <= good.size(); cut++)
        import(std::vector<uint8_t>(good.begin(), good.begin() + (long)cut));
    // The last pass imports the whole file, so the table is back to two monsters after all the cut
    // files.
    EXPECT_EQ(monster_count, 2);
}
