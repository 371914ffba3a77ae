// DOS 3.3 disk images: sectors, the catalog chain and track/sector lists.
// Every chain is walked with a table of visited sectors, so a damaged image
// yields shorter files and listings, never a hang.
#include "diskdata/diskdata.hpp"

#include <cstdlib>
#include <cstring>

namespace {

// A catalog sector holds 7 entries of 35 bytes from offset 11. A name is 30 bytes, and a
// track/sector list holds its pairs from byte 12.
constexpr int CATALOG_ENTRIES = 7;
constexpr int ENTRY_BYTES = 35;
constexpr int FIRST_ENTRY = 11;
constexpr int NAME_BYTES = 30;
constexpr int FIRST_PAIR = 12;

// One flag per sector of the image; each walk keeps its own table.
struct Visited {
    // 35 tracks times 16 sectors gives 560 flags, all starting false.
    bool seen[DISK_TRACKS * DISK_SECTORS] = {};

    // False when (track, sector) lies outside the image or was already seen.
    bool enter(int track, int sector)
    {
        // A link outside the image counts as a failed entry, which ends the walk instead of
        // reading out of bounds.
        if (track < 0 || track >= DISK_TRACKS || sector < 0 || sector >= DISK_SECTORS)
            return false;
        bool &flag = seen[track * DISK_SECTORS + sector];
        if (flag)
            return false;
        flag = true;
        return true;
    }
};

// A live entry with a non-empty name: its normalised name, else null.
const char *live_entry_name(const uint8_t *entry)
{
    // A first byte of 0 marks an entry that was never used and 255 a deleted one. A zero first
    // name byte is also skipped.
    if (entry[3] == 0 || entry[0] == 0 || entry[0] == 255)
        return nullptr;
    const char *name = disk_catalog_name(entry + 3);
    return name[0] ? name : nullptr;
}

uint32_t entry_sector_count(const uint8_t *entry)
{
    // The entry's sector count is little-endian in bytes 33 and 34. A count of 0 becomes 65535, so
    // the list chain alone limits the read.
    uint32_t count = entry[33] | (entry[34] << 8);
    return count ? count : 65535;
}

// Calls visit(entry, name) for every live entry in catalog order until it
// returns false.
template <typename Visit>
void catalog_walk(const uint8_t *image, Visit visit)
{
    // The catalog chain starts at the link in bytes 1 and 2 of track 17, sector 0.
    const uint8_t *vtoc = disk_sector(image, 17, 0);
    int track = vtoc[1], sector = vtoc[2];
    Visited visited;
    // Track 0 ends the chain. A sector seen before also ends it, so a looped chain cannot hang.
    while (track != 0 && visited.enter(track, sector)) {
        const uint8_t *cat = disk_sector(image, track, sector);
        for (int e = 0; e < CATALOG_ENTRIES; e++) {
            const uint8_t *entry = cat + FIRST_ENTRY + e * ENTRY_BYTES;
            const char *name = live_entry_name(entry);
            if (name && !visit(entry, name))
                return;
        }
        track = cat[1];
        sector = cat[2];
    }
}

} // namespace

const uint8_t *disk_sector(const uint8_t *image, int track, int sector)
{
    if (!image || track < 0 || track >= DISK_TRACKS || sector < 0 || sector >= DISK_SECTORS)
        return nullptr;
    // For example, track 17, sector 0 lies at (17 * 16 + 0) * 256 = 69632.
    return image + (track * DISK_SECTORS + sector) * DISK_SECTOR_BYTES;
}

const char *disk_catalog_name(const uint8_t *raw)
{
    // Each call overwrites the same static buffer, so a caller must copy the name before calling
    // again.
    static char name[NAME_BYTES + 1];
    int end = 0;
    for (int i = 0; i < NAME_BYTES; i++) {
        // The high bit is dropped and control characters become spaces. end then trims trailing
        // spaces, and an all-space name gives "".
        char c = (char)(raw[i] & 0x7F);
        if (c < 32 || c == 127)
            c = ' ';
        name[i] = c;
        if (c != ' ')
            end = i + 1;
    }
    name[end] = 0;
    return name;
}

FileData *disk_read_sectors(const uint8_t *image, int track, int sector, uint32_t max_sectors)
{
    if (!image)
        return nullptr;
    // With no sectors requested, one byte is allocated, so a null here still means a real failure.
    uint8_t *buffer = (uint8_t *)std::malloc(max_sectors ? (size_t)max_sectors * DISK_SECTOR_BYTES : 1);
    if (!buffer)
        return nullptr;
    Visited visited;
    uint32_t copied = 0;
    while (track != 0 && copied < max_sectors && visited.enter(track, sector)) {
        const uint8_t *list = disk_sector(image, track, sector);
        // A list sector holds up to 122 pairs. A pair with track 0 ends that sector's list.
        for (int p = FIRST_PAIR; p < DISK_SECTOR_BYTES && copied < max_sectors; p += 2) {
            if (list[p] == 0)
                break;
            const uint8_t *data = disk_sector(image, list[p], list[p + 1]);
            // A pair outside the image is skipped without a gap, so the later sectors move up.
            if (!data)
                continue;
            std::memcpy(buffer + (size_t)copied * DISK_SECTOR_BYTES, data, DISK_SECTOR_BYTES);
            copied++;
        }
        track = list[1];
        sector = list[2];
    }
    FileData *file = (FileData *)std::malloc(sizeof(FileData));
    if (!file) {
        std::free(buffer);
        return nullptr;
    }
    file->data = buffer;
    // The length counts only the sectors copied, which can be fewer than the entry states.
    file->length = copied * DISK_SECTOR_BYTES;
    return file;
}

FileData *disk_read_file(const uint8_t *image, const char *name)
{
    if (!image || !name)
        return nullptr;
    FileData *file = nullptr;
    catalog_walk(image, [&](const uint8_t *entry, const char *entry_name) {
        if (std::strcmp(entry_name, name) != 0)
            return true;
        // Only the first entry with this name is read.
        file = disk_read_sectors(image, entry[0], entry[1], entry_sector_count(entry));
        return false;
    });
    return file;
}

void disk_file_free(FileData *file)
{
    if (!file)
        return;
    std::free(file->data);
    std::free(file);
}

CatalogEntry *disk_list_files(const uint8_t *image, int *count)
{
    if (!image || !count)
        return nullptr;
    CatalogEntry *entries = (CatalogEntry *)std::calloc(DISK_LISTING_MAX, sizeof(CatalogEntry));
    if (!entries)
        return nullptr;
    int listed = 0;
    catalog_walk(image, [&](const uint8_t *entry, const char *entry_name) {
        CatalogEntry item = {};
        std::strcpy(item.name, entry_name); // before the read: the name buffer is shared
        FileData *file = disk_read_sectors(image, entry[0], entry[1], entry_sector_count(entry));
        // An entry whose sectors cannot be read is left out of the listing.
        if (!file)
            return true;
        item.type = entry[2] & 0x7F;
        // The size is copied sectors times 256, the same measure the expected-file tables use.
        item.size = (int32_t)file->length;
        disk_file_free(file);
        entries[listed++] = item;
        // More live files than a listing holds: the rest are left out.
        return listed < DISK_LISTING_MAX;
    });
    *count = listed;
    return entries;
}

const CatalogEntry *disk_find_listed(const CatalogEntry *entries, int count, const char *name)
{
    if (!entries || !name)
        return nullptr;
    for (int i = 0; i < count; i++)
        if (std::strcmp(entries[i].name, name) == 0)
            return &entries[i];
    return nullptr;
}

const uint8_t *disk_strip_binary_header(const uint8_t *data, uint32_t length, uint32_t *out_length)
{
    if (!data || !out_length)
        return nullptr;
    if (length >= 8) {
        // Bytes 2 and 3 give the little-endian data length. For example, 00 20 gives 8192, and
        // with 8196 bytes the payload starts at data + 4. Otherwise the data is returned whole.
        uint32_t payload = data[2] | (data[3] << 8);
        if (payload != 0 && payload + 4 <= length) {
            *out_length = payload;
            return data + 4;
        }
    }
    *out_length = length;
    return data;
}
