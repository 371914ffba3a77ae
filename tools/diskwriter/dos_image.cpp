// DOS 3.3 images: VTOC, catalog chain, track/sector lists and the free-sector
// bitmap, laid out as DOS itself does so that other tools read them too.
#include "diskwriter/diskwriter.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr int CATALOG_TRACK = 17;
// The free-sector bitmap starts at this VTOC offset, four bytes per track, of which the first two
// are used.
constexpr int VTOC_BITMAP = 0x38;
// Track/sector pairs one list sector can hold; they start at byte 12, and 12 + 2 * 122 = 256.
constexpr int PAIRS_PER_LIST = 122;
constexpr int ENTRY_BYTES = 35;
// Entries start at byte 11 of a catalog sector: 11 + 7 * 35 = 256.
constexpr int FIRST_ENTRY = 11;
constexpr int NAME_BYTES = 30;

void fail(std::string *error, const std::string &why)
{
    if (error)
        *error = why;
}

uint8_t *vtoc(DiskImage &image)
{
    return diskwriter_sector(image, CATALOG_TRACK, 0);
}

// Reads the image's bytes directly because vtoc() needs a non-const image.
bool sector_free(const DiskImage &image, int track, int sector)
{
    const uint8_t *map = image.bytes.data() + CATALOG_TRACK * DISK_SECTORS * DISK_SECTOR_BYTES
                         + VTOC_BITMAP + 4 * track;
    // First byte: sectors 15..8, second: 7..0, highest sector in bit 7.
    return sector >= 8 ? map[0] & (1 << (sector - 8)) : map[1] & (1 << sector);
}

void mark_sector(DiskImage &image, int track, int sector, bool free)
{
    uint8_t *map = vtoc(image) + VTOC_BITMAP + 4 * track;
    uint8_t &byte = sector >= 8 ? map[0] : map[1];
    // Sector & 7 picks the same bit as sector - 8 above: sector 10 is bit 2 of the first byte,
    // sector 3 bit 3 of the second.
    uint8_t bit = (uint8_t)(1 << (sector & 7));
    byte = free ? byte | bit : byte & ~bit;
}

// Tracks outward from the catalog, sectors from 15 down, as DOS fills a disk.
std::vector<std::pair<int, int>> free_sectors(const DiskImage &image)
{
    std::vector<std::pair<int, int>> found;
    std::vector<int> tracks;
    // Tracks 18 up, then 16 down to 1: tracks 0 and 17 are never handed out.
    for (int t = CATALOG_TRACK + 1; t < DISK_TRACKS; t++)
        tracks.push_back(t);
    for (int t = CATALOG_TRACK - 1; t >= 1; t--)
        tracks.push_back(t);
    for (int t : tracks)
        for (int s = DISK_SECTORS - 1; s >= 0; s--)
            if (sector_free(image, t, s))
                found.push_back({t, s});
    return found;
}

bool valid_name(const std::string &name, std::string *error)
{
    // entry_name trims trailing spaces, so a name ending in one could never be found again.
    if (name.empty() || name.size() > NAME_BYTES || name.back() == ' ') {
        fail(error, "file name must have 1 to 30 characters and no trailing space: '" + name + "'");
        return false;
    }
    for (unsigned char c : name)
        if (c < 32 || c > 126) {
            fail(error, "file name holds a character DOS cannot show: '" + name + "'");
            return false;
        }
    return true;
}

std::string entry_name(const uint8_t *entry)
{
    std::string name;
    for (int i = 0; i < NAME_BYTES; i++)
        name += (char)(entry[3 + i] & 0x7F);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

// Calls visit(entry) for every catalog entry in chain order until it returns true.
template <typename Visit>
uint8_t *catalog_find(DiskImage &image, Visit visit)
{
    const uint8_t *v = vtoc(image);
    int track = v[1], sector = v[2];
    // A track of 0 ends the chain; the guard, one per sector on the disk, stops a chain that
    // loops.
    for (int guard = 0; track != 0 && guard < DISK_TRACKS * DISK_SECTORS; guard++) {
        uint8_t *cat = diskwriter_sector(image, track, sector);
        if (!cat)
            break;
        for (int e = 0; e < 7; e++) {
            uint8_t *entry = cat + FIRST_ENTRY + e * ENTRY_BYTES;
            if (visit(entry))
                return entry;
        }
        track = cat[1];
        sector = cat[2];
    }
    return nullptr;
}

} // namespace

DiskImage diskwriter_new_image()
{
    DiskImage image;
    image.bytes.assign(DISK_IMAGE_BYTES, 0);
    uint8_t *v = vtoc(image);
    v[0] = 4;
    v[1] = CATALOG_TRACK;                    // first catalog sector
    v[2] = DISK_SECTORS - 1;
    v[3] = 3;                                // DOS release
    v[6] = 254;                              // volume
    v[0x27] = PAIRS_PER_LIST;
    v[0x30] = CATALOG_TRACK;                 // last track allocated
    v[0x31] = 1;                             // allocating outward
    v[0x34] = DISK_TRACKS;
    v[0x35] = DISK_SECTORS;
    v[0x36] = 0;                             // 256 bytes per sector
    // With byte 0x36, this forms the word 0x0100 = 256, low byte first.
    v[0x37] = 1;
    // Tracks 0 and 17 stay marked in use.
    for (int t = 1; t < DISK_TRACKS; t++)
        if (t != CATALOG_TRACK)
            for (int s = 0; s < DISK_SECTORS; s++)
                mark_sector(image, t, s, true);
    // Catalog sectors 15 down to 1, each linking to the one below.
    for (int s = DISK_SECTORS - 1; s >= 1; s--) {
        uint8_t *cat = diskwriter_sector(image, CATALOG_TRACK, s);
        // Sector 1 links to 0/0, ending the chain, so sector 0, the VTOC, is never read as
        // catalog; 15 sectors of 7 entries give the 105 slots.
        cat[1] = s > 1 ? CATALOG_TRACK : 0;
        cat[2] = s > 1 ? (uint8_t)(s - 1) : 0;
    }
    return image;
}

uint8_t *diskwriter_sector(DiskImage &image, int track, int sector)
{
    if (image.bytes.size() != DISK_IMAGE_BYTES || track < 0 || track >= DISK_TRACKS || sector < 0
        || sector >= DISK_SECTORS)
        return nullptr;
    // Sectors lie in track order, then sector order: track 17 sector 0 begins at 17 * DISK_SECTORS
    // * 256.
    return image.bytes.data() + (track * DISK_SECTORS + sector) * DISK_SECTOR_BYTES;
}

int diskwriter_free_sectors(const DiskImage &image)
{
    return image.bytes.size() == DISK_IMAGE_BYTES ? (int)free_sectors(image).size() : 0;
}

uint8_t *diskwriter_find_entry(DiskImage &image, const std::string &name)
{
    if (image.bytes.size() != DISK_IMAGE_BYTES)
        return nullptr;
    return catalog_find(image, [&](const uint8_t *entry) {
        // A first byte of 0 marks an entry never used and 255 a deleted one; both are skipped.
        return entry[0] != 0 && entry[0] != 255 && entry_name(entry) == name;
    });
}

bool diskwriter_add_file(DiskImage &image, const std::string &name, uint8_t type,
                         const std::vector<uint8_t> &data, uint32_t size, std::string *error)
{
    if (image.bytes.size() != DISK_IMAGE_BYTES) {
        fail(error, "not a disk image");
        return false;
    }
    if (!valid_name(name, error))
        return false;
    // Every check runs before the image is touched, so a refused file leaves it unchanged.
    if (diskwriter_find_entry(image, name)) {
        fail(error, "file already on the disk: '" + name + "'");
        return false;
    }
    if (size == 0)
        size = (uint32_t)data.size();
    if (size < data.size()) {
        fail(error, "data longer than the file size: '" + name + "'");
        return false;
    }
    // The first never-used or deleted entry is reused.
    uint8_t *entry = catalog_find(image, [](const uint8_t *e) { return e[0] == 0 || e[0] == 255; });
    if (!entry) {
        fail(error, "catalog full");
        return false;
    }
    uint32_t data_sectors = (size + DISK_SECTOR_BYTES - 1) / DISK_SECTOR_BYTES;
    // An empty file still gets one list. Example: 1000 bytes need 4 data sectors and 1 list; 300
    // data sectors need 3 lists.
    uint32_t list_sectors = data_sectors ? (data_sectors + PAIRS_PER_LIST - 1) / PAIRS_PER_LIST : 1;
    std::vector<std::pair<int, int>> free = free_sectors(image);
    // All needed sectors are counted up front, so the loop below can take them from the list
    // without checking.
    if (free.size() < data_sectors + list_sectors) {
        fail(error, "disk full: '" + name + "'");
        return false;
    }

    // Each list sector is taken just before the data sectors it names.
    size_t next_free = 0;
    uint8_t *list = nullptr;
    // Runs once even with no data sectors, to allocate the empty file's single list.
    for (uint32_t d = 0; d < data_sectors || (d == 0 && !list); d++) {
        if (d % PAIRS_PER_LIST == 0) {
            auto [t, s] = free[next_free++];
            mark_sector(image, t, s, false);
            // A new list is linked from the previous list's bytes 1 and 2, or for the first list
            // from the entry's bytes 0 and 1.
            if (list) {
                list[1] = (uint8_t)t;
                list[2] = (uint8_t)s;
            } else {
                entry[0] = (uint8_t)t;
                entry[1] = (uint8_t)s;
            }
            list = diskwriter_sector(image, t, s);
            list[5] = (uint8_t)(d & 0xFF);   // file sector offset of this list's first pair
            list[6] = (uint8_t)(d >> 8);
        }
        if (d >= data_sectors)
            break;
        auto [t, s] = free[next_free++];
        mark_sector(image, t, s, false);
        uint8_t *sector = diskwriter_sector(image, t, s);
        for (uint32_t i = 0; i < DISK_SECTOR_BYTES; i++) {
            size_t at = (size_t)d * DISK_SECTOR_BYTES + i;
            // Bytes past data, up to size and to the sector end, are zero.
            sector[i] = at < data.size() ? data[at] : 0;
        }
        // Pair d goes in slot d modulo 122 of the current list.
        list[12 + 2 * (d % PAIRS_PER_LIST)] = (uint8_t)t;
        list[13 + 2 * (d % PAIRS_PER_LIST)] = (uint8_t)s;
        // The VTOC's last-allocated track follows the latest data sector.
        vtoc(image)[0x30] = (uint8_t)t;
    }

    entry[2] = type;
    for (int i = 0; i < NAME_BYTES; i++)
        entry[3 + i] = (uint8_t)((i < (int)name.size() ? name[i] : ' ') | 0x80);
    // The sector count includes the list sectors.
    uint32_t count = data_sectors + list_sectors;
    entry[33] = (uint8_t)(count & 0xFF);
    entry[34] = (uint8_t)(count >> 8);
    return true;
}

bool diskwriter_save(const DiskImage &image, const std::string &path, std::string *error)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) {
        fail(error, "cannot open '" + path + "' for writing");
        return false;
    }
    bool ok = std::fwrite(image.bytes.data(), 1, image.bytes.size(), f) == image.bytes.size();
    // fclose is checked as well, since buffered bytes are written there.
    ok = std::fclose(f) == 0 && ok;
    if (!ok)
        fail(error, "cannot write '" + path + "'");
    return ok;
}

std::vector<uint8_t> diskwriter_binary_file(uint16_t address, const std::vector<uint8_t> &payload)
{
    std::vector<uint8_t> file(4 + payload.size());
    // Load address, then payload length, each low byte first; only 16 bits of the length are kept.
    file[0] = (uint8_t)(address & 0xFF);
    file[1] = (uint8_t)(address >> 8);
    file[2] = (uint8_t)(payload.size() & 0xFF);
    file[3] = (uint8_t)((payload.size() >> 8) & 0xFF);
    std::copy(payload.begin(), payload.end(), file.begin() + 4);
    return file;
}
