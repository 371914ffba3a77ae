// The disk image reader: sectors, names, headers, files and listings, and
// damaged images that must end every walk.
#include "diskdata_test.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

// Deleter that hands whatever disk_read_file or disk_read_sectors returned to disk_file_free, so a
// File is released even when a failing ASSERT leaves the test early.
struct FileFree {
    void operator()(FileData *f) const { disk_file_free(f); }
};
using File = std::unique_ptr<FileData, FileFree>;

// The listing array is released with std::free. count starts at -1 so a call that never wrote the
// count can be told apart from an empty listing of 0.
struct Listing {
    std::unique_ptr<CatalogEntry, decltype(&std::free)> entries{nullptr, &std::free};
    int count = -1;
};

Listing list(const DiskImage &image)
{
    Listing l;
    // disk_list_files writes the entry count through the pointer and returns the array that the
    // Listing now owns.
    l.entries.reset(disk_list_files(image.bytes.data(), &l.count));
    return l;
}

// The size argument is 0, so the file takes only as many sectors as its data needs. A failing
// ASSERT here leaves only this helper; the calling test goes on.
void add(DiskImage &image, const std::string &name, const std::vector<uint8_t> &data, uint8_t type = DOS_TYPE_BINARY)
{
    std::string error;
    ASSERT_TRUE(diskwriter_add_file(image, name, type, data, 0, &error)) << error;
}

std::vector<uint8_t> file_bytes(const FileData *f)
{
    // A null result gives an empty vector, so a comparison fails with a readable difference
    // instead of crashing.
    return f ? std::vector<uint8_t>(f->data, f->data + f->length) : std::vector<uint8_t>();
}

std::vector<uint8_t> sector_bytes(const DiskImage &image, int t, int s)
{
    // Callers pass only tracks and sectors inside the image; the copy is one whole sector.
    const uint8_t *p = disk_sector(image.bytes.data(), t, s);
    return std::vector<uint8_t>(p, p + DISK_SECTOR_BYTES);
}

} // namespace

TEST(DiskImage, SectorAddressesFollowLogicalOrder)
{
    std::vector<uint8_t> image(DISK_IMAGE_BYTES);
    EXPECT_EQ(disk_sector(image.data(), 0, 0), image.data());
    // Sectors are laid out track by track, 16 to a track, 256 bytes each: track 17, sector 3
    // starts at (16*17+3)*256 = 70400.
    EXPECT_EQ(disk_sector(image.data(), 17, 3), image.data() + (16 * 17 + 3) * 256);
    EXPECT_EQ(disk_sector(image.data(), 34, 15), image.data() + DISK_IMAGE_BYTES - 256);
    // One step past either end on either coordinate gives null rather than a pointer outside the
    // image.
    for (auto [t, s] : {std::pair{-1, 0}, {35, 0}, {0, -1}, {0, 16}})
        EXPECT_EQ(disk_sector(image.data(), t, s), nullptr) << t << "," << s;
    EXPECT_EQ(disk_sector(nullptr, 1, 1), nullptr);
}

TEST(DiskImage, CatalogNamesAreNormalised)
{
    struct Case {
        std::string raw;        // before bit 7 is set on every byte
        // What disk_catalog_name must return for the raw bytes above.
        const char *name;
    } cases[] = {
        {"KORGLYPHS" + std::string(21, ' '), "KORGLYPHS"},
        {"FLD STEP" + std::string(22, ' '), "FLD STEP"},
        {"  LEAD" + std::string(24, ' '), "  LEAD"},
        {std::string("A\x01" "B\x1f" "C\x7f" "D") + std::string(23, ' '), "A B C D"},
        {std::string("ZERO\0IN", 7) + std::string(23, '\0'), "ZERO IN"},
        {std::string(30, ' '), ""},
        {std::string(30, 'X'), "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
    };
    for (const Case &c : cases) {
        uint8_t raw[30];
        // The catalog stores every name byte with bit 7 set. The cases show what must come back:
        // trailing spaces dropped, leading ones kept, control bytes and zero turned into spaces,
        // an all-space name empty, and a full 30-character name kept whole.
        for (int i = 0; i < 30; i++)
            raw[i] = (uint8_t)c.raw[i] | 0x80;
        EXPECT_STREQ(disk_catalog_name(raw), c.name) << c.name;
    }
}

TEST(DiskImage, BinaryHeaderIsStrippedOnlyWhenItFits)
{
    struct Case {
        std::vector<uint8_t> data;
        // offset is where the returned pointer must sit in the data; length is what must be
        // written through the out pointer.
        uint32_t offset, length;
    } cases[] = {
        {{0x00, 0x20, 0x03, 0x00, 1, 2, 3}, 0, 7},                    // under 8 bytes
        {{0x00, 0x20, 0x00, 0x00, 1, 2, 3, 4}, 0, 8},                 // L is 0
        {{0x00, 0x20, 0x05, 0x00, 1, 2, 3, 4}, 0, 8},                 // L + 4 past the end
        {{0x00, 0x20, 0x04, 0x00, 1, 2, 3, 4}, 4, 4},                 // L + 4 exactly the end
        {{0x00, 0x20, 0x01, 0x00, 9, 0, 0, 0, 0}, 4, 1},              // slack after the data
    };
    for (const Case &c : cases) {
        // HeapBytes gives an exact-size heap copy, so a read past the end of any case is caught.
        HeapBytes in(c.data);
        // Seeded with a value no case expects, so every case shows that the length is written.
        uint32_t length = 12345;
        // Bytes 2 and 3 hold a little-endian length L. The header is stripped only when there are
        // at least 8 bytes, L is nonzero and L + 4 fits. In the slack case L = 1 in 9 bytes, so
        // the length is 1, not 5.
        EXPECT_EQ(disk_strip_binary_header(in.data.get(), in.length, &length), in.data.get() + c.offset);
        EXPECT_EQ(length, c.length);
    }
    std::vector<uint8_t> picture(8192);
    picture[2] = 8184 & 0xFF;
    // L = 8184 in an 8192-byte file: 8184 + 4 fits, so the data starts at byte 4 and the 4
    // trailing bytes are ignored.
    picture[3] = 8184 >> 8;
    uint32_t length = 0;
    EXPECT_EQ(disk_strip_binary_header(picture.data(), 8192, &length), picture.data() + 4);
    EXPECT_EQ(length, 8184u);
    // A null input or a null out pointer gives null, and the length from the last call is left as
    // it was.
    EXPECT_EQ(disk_strip_binary_header(nullptr, 8, &length), nullptr);
    EXPECT_EQ(disk_strip_binary_header(picture.data(), 8, nullptr), nullptr);
    EXPECT_EQ(length, 8184u);
}

TEST(DiskImage, FilesReadBackWholeSectorsInOrder)
{
    DiskImage image = diskwriter_new_image();
    // 700 bytes need ceil(700/256) = 3 data sectors. The reader gives back whole sectors, so 768
    // bytes return.
    std::vector<uint8_t> small = counting_bytes(700, 1);        // 3 sectors, the last padded
    std::vector<uint8_t> picture = counting_bytes(8192, 2);     // 32 data sectors, one list
    // 300 data sectors need ceil(300/122) = 3 list sectors, since one list sector holds 122 pairs.
    std::vector<uint8_t> large = counting_bytes(300 * 256, 3);  // three list sectors
    add(image, "SMALL", small);
    add(image, "PICTURE", picture);
    add(image, "LARGE", large);
    add(image, "EMPTY", {});

    // Entry byte 33 is the low byte of the sector count: 32 data sectors plus 1 list sector.
    EXPECT_EQ(diskwriter_find_entry(image, "PICTURE")[33], 33); // data + list sectors
    File f(disk_read_file(image.bytes.data(), "SMALL"));
    ASSERT_TRUE(f);
    // The padding of the last sector reads back as zeros.
    small.resize(768, 0);
    EXPECT_EQ(file_bytes(f.get()), small);
    f.reset(disk_read_file(image.bytes.data(), "PICTURE"));
    ASSERT_TRUE(f);
    EXPECT_EQ(file_bytes(f.get()), picture);
    f.reset(disk_read_file(image.bytes.data(), "LARGE"));
    ASSERT_TRUE(f);
    EXPECT_EQ(file_bytes(f.get()), large);
    f.reset(disk_read_file(image.bytes.data(), "EMPTY"));
    ASSERT_TRUE(f);
    // An empty file still reads back as a non-null result of length 0.
    EXPECT_EQ(f->length, 0u);

    EXPECT_EQ(disk_read_file(image.bytes.data(), "MISSING"), nullptr);
    // Lookup compares names exactly, so lowercase does not match.
    EXPECT_EQ(disk_read_file(image.bytes.data(), "small"), nullptr);     // case counts
    EXPECT_EQ(disk_read_file(image.bytes.data(), nullptr), nullptr);
    EXPECT_EQ(disk_read_file(nullptr, "SMALL"), nullptr);
}

TEST(DiskImage, ListingGivesNamesTypesAndReadableSizes)
{
    DiskImage image = diskwriter_new_image();
    // 11008 bytes is exactly 43 sectors, so the listed size equals the data.
    add(image, "FLD STEP", counting_bytes(11008, 4), DOS_TYPE_APPLESOFT);
    add(image, "KORGLYPHS", counting_bytes(768, 5));
    // Bit 7 of the type marks the file as locked; the listing clears it (the check below), and the
    // 10 bytes list as one whole sector of 256.
    add(image, "NOTES", counting_bytes(10, 6), DOS_TYPE_TEXT | 0x80);     // locked
    Listing l = list(image);
    ASSERT_TRUE(l.entries);
    ASSERT_EQ(l.count, 3);
    const CatalogEntry *e = l.entries.get();
    EXPECT_STREQ(e[0].name, "FLD STEP");
    EXPECT_EQ(e[0].type, DOS_TYPE_APPLESOFT);
    EXPECT_EQ(e[0].size, 11008);
    EXPECT_STREQ(e[1].name, "KORGLYPHS");
    EXPECT_EQ(e[1].size, 768);
    EXPECT_EQ(e[2].type, DOS_TYPE_TEXT);
    EXPECT_EQ(e[2].size, 256);
    // disk_find_listed matches whole names only: the prefix KORGLYPH finds nothing, and a null
    // array gives null whatever the count.
    EXPECT_EQ(disk_find_listed(e, l.count, "KORGLYPHS"), &e[1]);
    EXPECT_EQ(disk_find_listed(e, l.count, "KORGLYPH"), nullptr);
    EXPECT_EQ(disk_find_listed(nullptr, 3, "KORGLYPHS"), nullptr);

    int untouched = 77;
    // A null image gives no array and leaves the count untouched.
    EXPECT_EQ(disk_list_files(nullptr, &untouched), nullptr);
    EXPECT_EQ(untouched, 77);
}

TEST(DiskImage, DeletedUnusedAndNamelessEntriesAreNeitherListedNorFound)
{
    DiskImage image = diskwriter_new_image();
    for (const char *name : {"GONE", "NEVER", "BLANKED", "KEPT"})
        add(image, name, counting_bytes(256, 7));
    // A list track of 255 marks a deleted entry, and a list track of 0 marks one never used.
    diskwriter_find_entry(image, "GONE")[0] = 255;
    diskwriter_find_entry(image, "NEVER")[0] = 0;
    uint8_t *blanked = diskwriter_find_entry(image, "BLANKED");
    // 0xA0 is a space with bit 7 set, so the name normalises to empty and the entry is skipped.
    std::memset(blanked + 3, 0xA0, 30);                        // normalises to ""
    Listing l = list(image);
    ASSERT_EQ(l.count, 1);
    EXPECT_STREQ(l.entries.get()[0].name, "KEPT");
    // The empty name cannot reach the blanked entry either.
    for (const char *name : {"GONE", "NEVER", ""})
        EXPECT_EQ(disk_read_file(image.bytes.data(), name), nullptr) << name;

    // A first raw name byte of 0 also marks an unused entry.
    uint8_t *kept = diskwriter_find_entry(image, "KEPT");
    // Only the first name byte changes; the entry's list pointer is still valid, yet KEPT drops
    // out of the listing.
    kept[3] = 0;
    EXPECT_EQ(list(image).count, 0);
}

TEST(DiskImage, DuplicateNamesGiveTheFirstInCatalogOrder)
{
    DiskImage image = diskwriter_new_image();
    add(image, "TWIN", counting_bytes(256, 10));
    add(image, "OTHER", counting_bytes(512, 20));
    // Copies TWIN's 30 name bytes over OTHER's, so two entries share a name but keep their own
    // lists and sizes.
    std::memcpy(diskwriter_find_entry(image, "OTHER") + 3, diskwriter_find_entry(image, "TWIN") + 3, 30);
    File f(disk_read_file(image.bytes.data(), "TWIN"));
    ASSERT_TRUE(f);
    // The 256-byte file comes back, which is the entry first in catalog order.
    EXPECT_EQ(file_bytes(f.get()), counting_bytes(256, 10));
    Listing l = list(image);
    ASSERT_EQ(l.count, 2);
    // The listing keeps both entries; the second still shows OTHER's 512 bytes.
    EXPECT_EQ(l.entries.get()[1].size, 512);
    EXPECT_EQ(disk_find_listed(l.entries.get(), l.count, "TWIN"), &l.entries.get()[0]);
}

TEST(DiskImage, ZeroSectorCountReadsUntilTheListsEnd)
{
    DiskImage image = diskwriter_new_image();
    add(image, "COUNTLESS", counting_bytes(3 * 256, 30));
    uint8_t *entry = diskwriter_find_entry(image, "COUNTLESS");
    // Both bytes of the sector count set to zero: the reader then follows the lists to their end
    // and returns all three data sectors.
    entry[33] = entry[34] = 0;
    File f(disk_read_file(image.bytes.data(), "COUNTLESS"));
    ASSERT_TRUE(f);
    EXPECT_EQ(file_bytes(f.get()), counting_bytes(3 * 256, 30));

    // A smaller count than the lists hold stops the read early.
    entry[33] = 2;
    f.reset(disk_read_file(image.bytes.data(), "COUNTLESS"));
    EXPECT_EQ(f->length, 512u);
}

// Track/sector lists laid by hand: which data sectors come out, in order.
TEST(DiskImage, TrackSectorListsEndSkipAndStopAsTheyShould)
{
    struct Case {
        const char *what;
        // lay writes list sectors by hand, starting from track 20, sector 0. In a list sector,
        // bytes 1 and 2 give the next list and the pairs begin at byte 12.
        std::function<void(DiskImage &)> lay;
        std::vector<std::pair<int, int>> sectors;   // data sectors expected, in order
    } cases[] = {
        {"a list naming itself is read once",
         [](DiskImage &im) {
             uint8_t *l = diskwriter_sector(im, 20, 0);
             // The next-list link points back at this same sector, yet its two data sectors come
             // out only once.
             l[1] = 20, l[2] = 0, l[12] = 21, l[13] = 1, l[14] = 21, l[15] = 2;
         },
         {{21, 1}, {21, 2}}},
        {"a loop of two lists is read once each",
         [](DiskImage &im) {
             uint8_t *a = diskwriter_sector(im, 20, 0), *b = diskwriter_sector(im, 20, 1);
             // A links to B and B back to A; each list is read once before the walk stops.
             a[1] = 20, a[2] = 1, a[12] = 21, a[13] = 1;
             b[1] = 20, b[2] = 0, b[12] = 21, b[13] = 2;
         },
         {{21, 1}, {21, 2}}},
        {"a track-0 pair ends only its own list sector",
         [](DiskImage &im) {
             uint8_t *a = diskwriter_sector(im, 20, 0), *b = diskwriter_sector(im, 20, 1);
             // The pair (0,5) ends reading of A's pairs, so (21,9) after it is never read, but A's
             // link to B is still followed.
             a[1] = 20, a[2] = 1, a[12] = 21, a[13] = 1, a[14] = 0, a[15] = 5, a[16] = 21, a[17] = 9;
             b[12] = 21, b[13] = 3;
         },
         {{21, 1}, {21, 3}}},
        {"pairs outside the image are skipped without a gap",
         [](DiskImage &im) {
             uint8_t *a = diskwriter_sector(im, 20, 0);
             // (35,0) is past the last track and (21,16) past the last sector. Both are dropped
             // without adding a blank sector to the output.
             a[12] = 21, a[13] = 1, a[14] = 35, a[15] = 0, a[16] = 21, a[17] = 16, a[18] = 21, a[19] = 2;
         },
         {{21, 1}, {21, 2}}},
        {"a next list outside the image ends the file",
         [](DiskImage &im) {
             uint8_t *a = diskwriter_sector(im, 20, 0);
             // Track 99 does not exist, so the file ends after this list's own data.
             a[1] = 99, a[2] = 0, a[12] = 21, a[13] = 1;
         },
         {{21, 1}}},
        {"a data sector may be named twice",
         [](DiskImage &im) {
             uint8_t *a = diskwriter_sector(im, 20, 0);
             // The reader does not skip repeats: a sector named twice is copied twice.
             a[12] = 21, a[13] = 4, a[14] = 21, a[15] = 4;
         },
         {{21, 4}, {21, 4}}},
        {"all 122 pairs of a sector are read",
         [](DiskImage &im) {
             uint8_t *a = diskwriter_sector(im, 20, 0);
             // 122 pairs fill bytes 12 to 255 exactly (12 + 2*121 + 1 = 255). The last pair is
             // track 22 + 121/16 = 29, sector 121 % 16 = 9.
             for (int p = 0; p < 122; p++)
                 a[12 + 2 * p] = (uint8_t)(22 + p / 16), a[13 + 2 * p] = (uint8_t)(p % 16);
         },
         [] {
             std::vector<std::pair<int, int>> v;
             for (int p = 0; p < 122; p++)
                 v.push_back({22 + p / 16, p % 16});
             return v;
         }()},
    };
    for (const Case &c : cases) {
        DiskImage image = diskwriter_new_image();
        // Marks byte 0 of every sector from track 21 on with t*16+s taken modulo 256. The 14*16 =
        // 224 sectors are fewer than 256, so each gets its own mark.
        for (int t = 21; t < 35; t++)
            for (int s = 0; s < 16; s++)
                diskwriter_sector(image, t, s)[0] = (uint8_t)(t * 16 + s);
        c.lay(image);
        // A count of 65535 is never reached here, so only the lists decide where each read ends.
        File f(disk_read_sectors(image.bytes.data(), 20, 0, 65535));
        ASSERT_TRUE(f) << c.what;
        std::vector<uint8_t> expected;
        for (auto [t, s] : c.sectors) {
            std::vector<uint8_t> sector = sector_bytes(image, t, s);
            expected.insert(expected.end(), sector.begin(), sector.end());
        }
        EXPECT_EQ(file_bytes(f.get()), expected) << c.what;
    }
}

// Damaged catalogs and images: every walk ends, nothing is read outside.
TEST(DiskImage, DamagedCatalogsEndTheWalk)
{
    struct Case {
        const char *what;
        std::function<void(DiskImage &)> damage;
        int listed;
        // findable names a file that must still read back after the damage; when it is null, no
        // read is tried.
        const char *findable;   // a name still found, or null
    } cases[] = {
        {"intact", [](DiskImage &) {}, 10, "FILE9"},
        {"image cut before the catalog", [](DiskImage &im) { std::fill(im.bytes.begin() + 17 * 4096, im.bytes.end(), 0); }, 0, nullptr},
        {"image cut after the catalog", [](DiskImage &im) { std::fill(im.bytes.begin() + 18 * 4096, im.bytes.end(), 0); }, 10, "FILE0"},
        {"VTOC link to track 35", [](DiskImage &im) { diskwriter_sector(im, 17, 0)[1] = 35; }, 0, nullptr},
        {"VTOC link to sector 16", [](DiskImage &im) { diskwriter_sector(im, 17, 0)[2] = 16; }, 0, nullptr},
        {"VTOC link to track 0", [](DiskImage &im) { diskwriter_sector(im, 17, 0)[1] = 0; }, 0, nullptr},
        {"first catalog sector links to itself", [](DiskImage &im) { diskwriter_sector(im, 17, 15)[2] = 15; }, 7, "FILE6"},
        {"second catalog sector links back", [](DiskImage &im) { diskwriter_sector(im, 17, 14)[2] = 15; }, 10, "FILE9"},
        {"catalog link out of the image", [](DiskImage &im) { diskwriter_sector(im, 17, 15)[1] = 200; }, 7, "FILE0"},
        {"entry list outside the image", [](DiskImage &im) { diskwriter_find_entry(im, "FILE3")[0] = 40; }, 10, "FILE9"},
    };
    for (const Case &c : cases) {
        DiskImage image = diskwriter_new_image();
        for (int i = 0; i < 10; i++)
            add(image, "FILE" + std::to_string(i), counting_bytes(300, (uint8_t)i));
        c.damage(image);
        Listing l = list(image);
        // Even a listing of zero entries comes back as a non-null array.
        ASSERT_TRUE(l.entries) << c.what;
        EXPECT_EQ(l.count, c.listed) << c.what;
        if (c.findable) {
            File f(disk_read_file(image.bytes.data(), c.findable));
            EXPECT_TRUE(f) << c.what;
        }
    }
}

TEST(DiskImage, ListingStopsAtTwoHundredOfThousandsOfLiveEntries)
{
    // Every sector but the VTOC and one shared list is a catalog sector of 7
    // live entries, chained through the whole image.
    std::vector<uint8_t> image(DISK_IMAGE_BYTES, 0);
    // The same offset rule that disk_sector follows.
    auto sector = [&](int t, int s) { return image.data() + (t * 16 + s) * 256; };
    std::vector<std::pair<int, int>> chain;
    // Skips all of track 0, the VTOC at 17,0 and the shared list at 1,0. That leaves 34*16 - 2 =
    // 542 catalog sectors, which at 7 entries each makes 3794 entries.
    for (int t = 1; t < 35; t++)
        for (int s = 0; s < 16; s++)
            if (!(t == 17 && s == 0) && !(t == 1 && s == 0))
                chain.push_back({t, s});
    sector(17, 0)[1] = (uint8_t)chain[0].first;
    sector(17, 0)[2] = (uint8_t)chain[0].second;
    uint8_t *shared = sector(1, 0);
    // The shared list's only pair names the list sector itself, so every file reads back as that
    // one 256-byte sector.
    shared[12] = 1, shared[13] = 0;
    int n = 0;
    for (size_t c = 0; c < chain.size(); c++) {
        uint8_t *cat = sector(chain[c].first, chain[c].second);
        // The last catalog sector keeps a zero link, which ends the chain.
        if (c + 1 < chain.size())
            cat[1] = (uint8_t)chain[c + 1].first, cat[2] = (uint8_t)chain[c + 1].second;
        for (int e = 0; e < 7; e++, n++) {
            uint8_t *entry = cat + 11 + 35 * e;
            // Entries sit 35 bytes apart from byte 11. Each points at the shared list, and its
            // sector count bytes stay zero, so a read runs to the end of the list.
            entry[0] = 1, entry[1] = 0, entry[2] = DOS_TYPE_BINARY, entry[33] = 0;
            std::string name = "F" + std::to_string(n);
            for (int i = 0; i < 30; i++)
                entry[3 + i] = (uint8_t)(i < (int)name.size() ? name[i] : ' ') | 0x80;
        }
    }
    ASSERT_GT(n, 3000);
    int count = 0;
    std::unique_ptr<CatalogEntry, decltype(&std::free)> entries(disk_list_files(image.data(), &count), &std::free);
    ASSERT_TRUE(entries);
    // The listing stops at DISK_LISTING_MAX, and the 200th entry is F199, so the entries kept are
    // the first ones in catalog order.
    EXPECT_EQ(count, DISK_LISTING_MAX);
    EXPECT_STREQ(entries.get()[199].name, "F199");
    EXPECT_EQ(entries.get()[199].size, 256);
    // Lookup is not bound by the listing cap: the very last entry in the chain is still found.
    File last(disk_read_file(image.data(), ("F" + std::to_string(n - 1)).c_str()));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->length, 256u);
}
