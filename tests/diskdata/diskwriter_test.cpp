// Our own disk writer: DOS structures that other tools can read, and the
// content it refuses because the game's readers could not give it back.
#include "diskdata_test.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool sector_marked_free(DiskImage &image, int t, int s)
{
    // The free map starts at VTOC byte 0x38 with 4 bytes per track. Byte 0 holds sectors 15 to 8
    // and byte 1 sectors 7 to 0, so sector 10 is bit 2 of byte 0. A set bit means the sector is
    // free.
    const uint8_t *map = diskwriter_sector(image, 17, 0) + 0x38 + 4 * t;
    return s >= 8 ? map[0] >> (s - 8) & 1 : map[1] >> s & 1;
}

// Every sector a file occupies: its list sectors, then its data sectors.
std::vector<std::pair<int, int>> file_sectors(DiskImage &image, const uint8_t *entry)
{
    std::vector<std::pair<int, int>> used;
    // Entry bytes 0 and 1 give the first list sector; a track of 0 ends the chain.
    int t = entry[0], s = entry[1];
    while (t != 0) {
        used.push_back({t, s});
        const uint8_t *list = diskwriter_sector(image, t, s);
        // Pairs end at the first zero track byte.
        for (int p = 12; p < 256 && list[p]; p += 2)
            used.push_back({list[p], list[p + 1]});
        t = list[1], s = list[2];
    }
    return used;
}

} // namespace

TEST(DiskWriter, NewImageHasAStandardVtocAndCatalog)
{
    DiskImage image = diskwriter_new_image();
    ASSERT_EQ(image.bytes.size(), DISK_IMAGE_BYTES);
    const uint8_t *v = diskwriter_sector(image, 17, 0);
    EXPECT_EQ(v[1], 17);
    EXPECT_EQ(v[2], 15);
    EXPECT_EQ(v[3], 3);
    EXPECT_EQ(v[6], 254);
    // VTOC byte 0x27 holds 122, the pairs per list sector. 0x34 and 0x35 hold 35 tracks and 16
    // sectors, and bytes 0x36-0x37 hold 256 bytes per sector.
    EXPECT_EQ(v[0x27], 122);
    EXPECT_EQ(v[0x34], 35);
    EXPECT_EQ(v[0x35], 16);
    EXPECT_EQ(v[0x36] | v[0x37] << 8, 256);
    // Every sector is free except tracks 0 and 17: 33 tracks of 16.
    EXPECT_EQ(diskwriter_free_sectors(image), 33 * 16);
    for (int s = 0; s < 16; s++) {
        EXPECT_FALSE(sector_marked_free(image, 0, s));
        EXPECT_FALSE(sector_marked_free(image, 17, s));
        EXPECT_TRUE(sector_marked_free(image, 1, s));
    }
    int t = v[1], s = v[2], sectors = 0;
    // Follows the catalog chain from the VTOC link until a track of 0 and counts 15 sectors.
    for (; t != 0; sectors++) {
        const uint8_t *cat = diskwriter_sector(image, t, s);
        t = cat[1], s = cat[2];
    }
    EXPECT_EQ(sectors, 15);
}

TEST(DiskWriter, FilesTakeFreeSectorsOffTracksZeroAndSeventeen)
{
    DiskImage image = diskwriter_new_image();
    std::string error;
    ASSERT_TRUE(diskwriter_add_file(image, "SPAN", DOS_TYPE_BINARY, counting_bytes(130 * 256, 1), 0, &error)) << error;
    // Asks for 1000 bytes of room though the data is 3 bytes, so the file is sized by the 1000.
    ASSERT_TRUE(diskwriter_add_file(image, "PAD", DOS_TYPE_TEXT, {1, 2, 3}, 1000, &error)) << error;
    uint8_t *span = diskwriter_find_entry(image, "SPAN");
    ASSERT_NE(span, nullptr);
    // 130 data sectors need two lists, 122 pairs and then 8.
    EXPECT_EQ(span[33] | span[34] << 8, 132);                // 130 data sectors and 2 lists
    EXPECT_EQ(span[3], 'S' | 0x80);
    EXPECT_EQ(span[7], 0xA0);                                // padded with high-bit spaces
    EXPECT_EQ(span[32], 0xA0);
    uint8_t *pad = diskwriter_find_entry(image, "PAD");
    EXPECT_EQ(pad[33], 5);                                   // 1000 bytes: 4 data sectors and a list
    // Free sectors drop by exactly the 137 that both files take.
    EXPECT_EQ(diskwriter_free_sectors(image), 33 * 16 - 132 - 5);

    std::vector<std::pair<int, int>> used = file_sectors(image, span);
    std::vector<std::pair<int, int>> more = file_sectors(image, pad);
    used.insert(used.end(), more.begin(), more.end());
    ASSERT_EQ(used.size(), 137u);
    for (auto [t, s] : used) {
        EXPECT_NE(t, 0);
        EXPECT_NE(t, 17);
        EXPECT_FALSE(sector_marked_free(image, t, s)) << t << "," << s;
    }
    std::sort(used.begin(), used.end());
    // Once sorted, no pair is next to its twin, so no sector belongs to two files or appears twice
    // in one.
    EXPECT_EQ(std::adjacent_find(used.begin(), used.end()), used.end());
    const uint8_t *second_list = diskwriter_sector(image, diskwriter_sector(image, span[0], span[1])[1],
                                                   diskwriter_sector(image, span[0], span[1])[2]);
    // Bytes 5 and 6 of a list hold the file offset, in sectors, of its first pair: the second list
    // starts at sector 122.
    EXPECT_EQ(second_list[5] | second_list[6] << 8, 122);    // file offset of its first pair
}

TEST(DiskWriter, RefusesFilesDosCouldNotHold)
{
    struct Case {
        const char *what;
        std::string name;
        // bytes is the length of the data; size is the room asked for, where 0 means just the
        // data.
        uint32_t bytes, size;
    } cases[] = {
        {"empty name", "", 10, 0},
        {"31 characters", std::string(31, 'N'), 10, 0},
        {"trailing space", "NAME ", 10, 0},
        {"control character", "NA\x01ME", 10, 0},
        {"duplicate", "TAKEN", 10, 0},
        {"data longer than the size", "LONG", 600, 512},
        {"larger than the disk", "HUGE", 600 * 256, 0},
    };
    for (const Case &c : cases) {
        DiskImage image = diskwriter_new_image();
        // A null error pointer is accepted. TAKEN is what the duplicate case clashes with.
        ASSERT_TRUE(diskwriter_add_file(image, "TAKEN", DOS_TYPE_BINARY, {1}, 0, nullptr));
        // A refused add must leave every byte of the image as it was and give a nonempty error.
        std::vector<uint8_t> before = image.bytes;
        std::string error;
        EXPECT_FALSE(diskwriter_add_file(image, c.name, DOS_TYPE_BINARY, counting_bytes(c.bytes, 0), c.size, &error))
            << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(image.bytes, before) << c.what;
    }
    DiskImage image = diskwriter_new_image();
    // Filling every catalog slot with an empty file leaves the next add refused with a fixed
    // message.
    for (int i = 0; i < DISKWRITER_CATALOG_SLOTS; i++)
        ASSERT_TRUE(diskwriter_add_file(image, "F" + std::to_string(i), DOS_TYPE_TEXT, {}, 0, nullptr)) << i;
    std::string error;
    EXPECT_FALSE(diskwriter_add_file(image, "ONE MORE", DOS_TYPE_TEXT, {}, 0, &error));
    EXPECT_EQ(error, "catalog full");
}

TEST(DiskWriter, ProgramsAreLinkedLinesAfterALengthWord)
{
    std::vector<uint8_t> file;
    std::vector<BasicSlot> slots;
    // A plain line with token 0x97 and a literal HI placed in string slot 7.
    ASSERT_TRUE(diskwriter_basic_program({diskwriter_plain("\x97"), diskwriter_literal("HI")}, 7, &file, &slots, nullptr));
    // The length word 18 covers two lines of 6 and 10 bytes and the 2-byte end mark. Each line
    // starts with the address of the next, 0x0807 then 0x0811, then a line number (1000, 1010).
    const std::vector<uint8_t> expected = {
        18, 0,                                                 // program length
        0x07, 0x08, 0xE8, 0x03, 0x97, 0,                       // 1000 HOME
        0x11, 0x08, 0xF2, 0x03, 0xBA, '"', 'H', 'I', '"', 0,   // 1010 PRINT "HI"
        0, 0};
    EXPECT_EQ(file, expected);
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0].slot, 7);
    EXPECT_EQ(slots[0].text, "HI");
}

TEST(DiskWriter, RefusesLiteralsTheReaderWouldNotGiveBack)
{
    struct Case {
        const char *what;
        BasicItem item;
        int first_slot;
    } cases[] = {
        {"empty literal", diskwriter_literal(""), 0},
        {"41 characters", diskwriter_literal(std::string(41, 'x')), 0},
        {"a quote inside", diskwriter_literal("say \"hi\""), 0},
        {"a BEL inside", diskwriter_literal("ring\x07"), 0},
        {"a zero byte inside", diskwriter_literal(std::string("a\0b", 3)), 0},
        {"a join of one", diskwriter_join({"ALONE"}), 0},
        {"a join over 40", diskwriter_join({std::string(30, 'a'), std::string(11, 'b')}), 0},
        {"a plain line with a quote", diskwriter_plain("PRINT \""), 0},
        {"an empty plain line", diskwriter_plain(""), 0},
        {"past the last slot", diskwriter_literal("LATE"), BASIC_STRING_SLOTS},
    };
    for (const Case &c : cases) {
        // The output is preset to one byte, so a refusal can be seen to leave it and the slots
        // untouched.
        std::vector<uint8_t> file = {42};
        std::vector<BasicSlot> slots;
        std::string error;
        EXPECT_FALSE(diskwriter_basic_program({c.item}, c.first_slot, &file, &slots, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(file, std::vector<uint8_t>{42}) << c.what;
        EXPECT_TRUE(slots.empty()) << c.what;
    }
}

TEST(DiskWriter, RefusesDumpsTheReaderWouldMisread)
{
    struct Case {
        const char *what;
        void (*change)(DumpContent &);
    } cases[] = {
        {"47 monsters", [](DumpContent &c) { c.monsters.resize(47); }},
        {"a string over 255 characters", [](DumpContent &c) { c.lists[NAME_LIST_RACES] = {std::string(256, 'r')}; }},
        {"a number no real holds", [](DumpContent &c) { c.monsters = {{"INF", 1.0f / 0.0f, 0, 0}}; }},
        {"a number too large", [](DumpContent &c) { c.monsters = {{"BIG", 0x1p127f, 0, 0}}; }},
        // Bytes 0x4C 0xC1 inside "PE%" read as the name of the later "LA%".
        {"a table value shadowing a later array", [](DumpContent &c) { c.view_frames[2][1] = 0x4CC1; }},
    };
    for (const Case &c : cases) {
        DumpContent content;
        // Starts from content holding two attributes; each case changes one thing, and the dump
        // must then be refused with an error and an empty file.
        content.lists[NAME_LIST_ATTRIBUTES] = {"A", "B"};
        c.change(content);
        std::vector<uint8_t> file;
        std::string error;
        EXPECT_FALSE(diskwriter_dump(content, &file, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_TRUE(file.empty()) << c.what;
    }
}
