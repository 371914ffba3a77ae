// The disk check: both images must hold every file the game reads, each with
// the size it expects. Only the first problem found is reported, on screen.
#include "diskdata/diskdata.hpp"

#include <cstdio>
#include <cstdlib>

// Files program.dsk must hold, checked in this order. Each size is what the listing reports, 256
// bytes per data sector, so 8192 means 32 sectors. The first row that fails ends the check.
const ExpectedFile gamedata_expected_disk1[] = {
    {"PIC.VELDROSKA", 8192, 1},
    {"FLD.GLYPHS", 768, 1},
    {"VIL.FRT.GLYPHS", 512, 1},
    {"VOI.GLYPHS", 1024, 1},
    {"KORGLYPHS", 768, 1},
    {"PLOT 64.BIN", 768, 1},         // checked, though nothing imports it
    {"FLD STEP", 11008, 1},
    {"VIL STEP", 14336, 1},
    {"FRT STEP", 12032, 1},
    {"CRY STEP 1", 11520, 1},
    {"VOI STEP", 8448, 1},
    {"GRP1", 2560, 1},
    {"GRP2", 2560, 1},
    {"GRP3", 2560, 1},
    {"GRP4", 2560, 1},
    {"GRP5", 2304, 1},
    {nullptr, 0, 0},
};

// The same for player.dsk. The all-null row ends the table, because the loop stops at a null name.
const ExpectedFile gamedata_expected_disk2[] = {
    {"VIL.PIC", 8192, 2},
    {"FRT.PIC", 8192, 2},
    {"BLANDS0", 4352, 2},
    {"BLANDS1", 4352, 2},
    {"BLANDS2", 4352, 2},
    {"BLANDS3", 4352, 2},
    {"BVIL", 1024, 2},
    {"BFRT", 1024, 2},
    {"CHRONO VAULT", 8960, 2},
    {"VASKREL", 512, 2},
    {nullptr, 0, 0},
};

// snprintf cuts every message to the 40 characters this buffer holds plus the terminating zero, so
// a long file name can be shortened on screen.
char loading_message[LOADING_MESSAGE_BYTES];
TextObject loading_text;

namespace {

// The first row of the table that the listing does not match: writes its
// message and returns false.
bool check_listing(const ExpectedFile *table, const CatalogEntry *entries, int count)
{
    // Rows are checked in table order, and only the first mismatch is reported.
    for (const ExpectedFile *row = table; row->name; row++) {
        const CatalogEntry *found = disk_find_listed(entries, count, row->name);
        // A name absent from the listing counts as missing. A present name counts as wrong only
        // when its size differs. The disk number printed comes from the row.
        const char *format = !found ? "File '%s' missing on disk %d!"
                             : found->size != row->size ? "'%s' on disk %d is incorrect!"
                                                        : nullptr;
        if (format) {
            std::snprintf(loading_message, sizeof loading_message, format, row->name, (int)row->disk);
            return false;
        }
    }
    return true;
}

bool check_images()
{
    if (!util_file_exists(GAMEDATA_DISK1_FILE)) {
        std::snprintf(loading_message, sizeof loading_message, "'%s' not found!", GAMEDATA_DISK1_FILE);
        return false;
    }
    if (!util_file_exists(GAMEDATA_DISK2_FILE)) {
        std::snprintf(loading_message, sizeof loading_message, "'%s' not found!", GAMEDATA_DISK2_FILE);
        return false;
    }
    // Both buffers are requested before either is tested. free accepts null, so one failed
    // allocation still releases the other.
    uint8_t *disk1 = disk_image_alloc();
    uint8_t *disk2 = disk_image_alloc();
    if (!disk1 || !disk2) {
        std::free(disk1);
        std::free(disk2);
        std::snprintf(loading_message, sizeof loading_message, "%s", GAMEDATA_NO_MEMORY_MESSAGE);
        return false;
    }
    // The byte counts are ignored: a missing or short image reads as zeros, and its catalog then
    // lists no files, so the comparison reports the missing ones.
    disk_image_read(GAMEDATA_DISK1_FILE, disk1);
    disk_image_read(GAMEDATA_DISK2_FILE, disk2);
    int count1 = 0, count2 = 0;
    CatalogEntry *list1 = disk_list_files(disk1, &count1);
    CatalogEntry *list2 = disk_list_files(disk2, &count2);
    // ok stays false when either listing failed, and the catalog message is left in place.
    bool ok = false;
    if (!list1 || !list2)
        std::snprintf(loading_message, sizeof loading_message, "Failed to read disk catalogs!");
    else
        ok = check_listing(gamedata_expected_disk1, list1, count1)
             && check_listing(gamedata_expected_disk2, list2, count2);
    std::free(list1);
    std::free(list2);
    std::free(disk1);
    std::free(disk2);
    return ok;
}

}

// The banner replaces the message only on success. The text object is destroyed and rebuilt from
// loading_message on every call, so repeated calls leave a single object.
int gamedata_validate()
{
    bool ok = check_images();
    if (ok)
        std::snprintf(loading_message, sizeof loading_message, "%s", GAMEDATA_BANNER);
    text_destroy(&loading_text);
    text_create(&loading_text, loading_message);
    return ok ? 1 : 0;
}
