// The disk check on single mutations of the demo pair: each case shows
// exactly one line, centred on the loading screen.
#include "loading_support.hpp"

#include <cstdio>
#include <functional>

namespace {

using Mutation = std::function<void(DiskImage &program, DiskImage &player)>;

// Looks up the named catalog entry in the image. A missing name is reported as a test failure with
// the name attached.
uint8_t *entry_of(DiskImage &image, const char *name)
{
    uint8_t *entry = diskwriter_find_entry(image, name);
    EXPECT_NE(entry, nullptr) << name;
    return entry;
}

// Writes the sector count into entry bytes 33 and 34, low byte first: 258 becomes 0x02 then 0x01.
void set_count(uint8_t *entry, int count)
{
    entry[33] = (uint8_t)(count & 0xFF);
    entry[34] = (uint8_t)(count >> 8);
}

// The entry deleted the way DOS does it: its track byte becomes 255.
Mutation deleted(bool disk2, const char *name)
{
    // Deletes the entry on disk 2 when disk2 is set, on disk 1 otherwise. The deletion is applied
    // to whichever image the returned call is given.
    return [=](DiskImage &p, DiskImage &q) { entry_of(disk2 ? q : p, name)[0] = 255; };
}

// One more data sector: a copy of the first pair appended to the file's
// only track/sector list, and the sector count raised to match.
Mutation one_sector_longer(bool disk2, const char *name)
{
    return [=](DiskImage &p, DiskImage &q) {
        DiskImage &image = disk2 ? q : p;
        uint8_t *entry = entry_of(image, name);
        // The entry's first two bytes give the track and sector of its track/sector list.
        uint8_t *list = diskwriter_sector(image, entry[0], entry[1]);
        ASSERT_EQ(list[1], 0) << "one list sector only";
        // Data pairs start at offset 12, two bytes each. The scan stops at the first pair whose
        // track byte is 0. With three data sectors at 12, 14 and 16, the copy lands at 18.
        int pair = 12;
        while (list[pair] != 0)
            pair += 2;
        list[pair] = list[12];
        list[pair + 1] = list[13];
        // The count is rebuilt from its low byte entry[33] plus one. A file of 3 data sectors and
        // its list goes from 4 to 5.
        set_count(entry, entry[33] + 1);
    };
}

// The catalog's count includes the track/sector list sector, so -1 still
// covers every data sector and -2 is one below them.
Mutation sector_count(bool disk2, const char *name, int change_or_zero)
{
    return [=](DiskImage &p, DiskImage &q) {
        uint8_t *entry = entry_of(disk2 ? q : p, name);
        // A change_or_zero of 0 sets the count to 0 rather than leaving it as it is. Any other
        // value is added to the low byte.
        set_count(entry, change_or_zero ? entry[33] + change_or_zero : 0);
    };
}

Mutation lower_case(bool disk2, const char *name)
{
    return [=](DiskImage &p, DiskImage &q) {
        uint8_t *entry = entry_of(disk2 ? q : p, name);
        // Bytes 3 to 32 are the entry's name field. The high bit is masked before the letter test
        // and kept by the OR, so 0xC1 becomes 0xE1.
        for (int i = 3; i < 33; i++)
            if ((entry[i] & 0x7F) >= 'A' && (entry[i] & 0x7F) <= 'Z')
                entry[i] |= 0x20;
    };
}

struct Case {
    const char *what;
    Mutation mutate;
    // When an image is absent, no file of that name exists during the case.
    bool write_program, write_player;    // false: that image is not there
    bool empty_program, empty_player;    // an image file of 0 bytes
    // The exact line the loading screen must show. GAMEDATA_BANNER here means the data loaded.
    const char *message;
};

TEST_F(GameTest, EachSingleMutationShowsItsOwnMessage)
{
    const Mutation none = [](DiskImage &, DiskImage &) {};
    // "neither image" names program.dsk, and "a problem on each disk" names disk 1, so disk 1 is
    // checked before disk 2. A zero count and a missing BTABLE both reach the banner.
    const Case cases[] = {
        {"both images", none, true, true, false, false, "--TAVELONMARCH--"},
        {"no program.dsk", none, false, true, false, false, "'program.dsk' not found!"},
        {"no player.dsk", none, true, false, false, false, "'player.dsk' not found!"},
        {"neither image", none, false, false, false, false, "'program.dsk' not found!"},
        {"deleted on disk 1", deleted(false, "GRP3"), true, true, false, false, "File 'GRP3' missing on disk 1!"},
        {"deleted on disk 2", deleted(true, "BVIL"), true, true, false, false, "File 'BVIL' missing on disk 2!"},
        {"a problem on each disk", [](DiskImage &p, DiskImage &q) { deleted(false, "GRP5")(p, q); deleted(true, "BFRT")(p, q); },
         true, true, false, false, "File 'GRP5' missing on disk 1!"},
        {"one sector too long", one_sector_longer(false, "FLD STEP"), true, true, false, false,
         "'FLD STEP' on disk 1 is incorrect!"},
        {"one sector too long on disk 2", one_sector_longer(true, "VASKREL"), true, true, false, false,
         "'VASKREL' on disk 2 is incorrect!"},
        {"lower-case name", lower_case(false, "PLOT 64.BIN"), true, true, false, false,
         "File 'PLOT 64.BIN' missing on disk 1!"},
        {"count below the data", sector_count(true, "CHRONO VAULT", -2), true, true, false, false,
         "'CHRONO VAULT' on disk 2 is incorrect!"},
        {"zero count", sector_count(false, "FLD STEP", 0), true, true, false, false, "--TAVELONMARCH--"},
        {"empty program.dsk", none, true, true, true, false, "File 'PIC.VELDROSKA' missing on disk 1!"},
        {"empty player.dsk", none, true, true, false, true, "File 'VIL.PIC' missing on disk 2!"},
        {"no BTABLE", deleted(true, "BTABLE"), true, true, false, false, "--TAVELONMARCH--"},
        {"40 characters, missing", deleted(false, "VIL.FRT.GLYPHS"), true, true, false, false,
         "File 'VIL.FRT.GLYPHS' missing on disk 1!"},
        {"40 characters, wrong size", one_sector_longer(false, "VIL.FRT.GLYPHS"), true, true, false, false,
         "'VIL.FRT.GLYPHS' on disk 1 is incorrect!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Copies of the shared pair, so a mutation never reaches the static pair the later cases
        // start from.
        DiskImage program = demo_pair().program, player = demo_pair().player;
        c.mutate(program, player);
        // Both files are removed first, so an image one case leaves out is not left over from the
        // case before.
        std::remove("program.dsk");
        std::remove("player.dsk");
        if (c.write_program)
            harness_write_file("program.dsk", c.empty_program ? std::vector<uint8_t>{} : program.bytes);
        if (c.write_player)
            harness_write_file("player.dsk", c.empty_player ? std::vector<uint8_t>{} : player.bytes);
        start_game_tracing();
        EXPECT_STREQ(loading_message, c.message);
        EXPECT_EQ(loading_line_on_screen(), c.message);
        // Data counts as loaded exactly when the banner shows. Every error message must leave it
        // unloaded.
        EXPECT_EQ(gamedata_loaded, std::string(c.message) == GAMEDATA_BANNER);
        // Stopped before the next case so each start begins a fresh load.
        harness_game_stop();
    }
}

TEST_F(GameTest, FortyCharacterMessagesFillTheLineFromTheLeftEdge)
{
    DiskImage program = demo_pair().program, player = demo_pair().player;
    // This deletion produces a message of exactly 40 characters, the full width of a 280-pixel
    // line.
    deleted(false, "VIL.FRT.GLYPHS")(program, player);
    harness_write_file("program.dsk", program.bytes);
    harness_write_file("player.dsk", player.bytes);
    start_game_tracing();
    harness_step();
    // The whole message must read back from x 0. A line centred or shifted right would lose its
    // last characters.
    EXPECT_EQ(screen_text(harness_read_screen(), 0, 96, 40), "File 'VIL.FRT.GLYPHS' missing on disk 1!");
}

}
