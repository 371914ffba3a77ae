// The demo disk pair: a complete program.dsk and player.dsk made only of our
// own content, so the game can run (and be tested end to end) without the
// user's disks. Every file the disk check expects is there at exactly its
// size, plus "BOOT SCREENS" and "BTABLE".
//
// The message texts come from strings.txt (see demo_strings_read for its
// form); the pictures, tiles, shapes and drawings from democontent; the
// continents, the settlement maps and the variable dump are made here. Tests
// build the same pair through demodisks_build and compare what the game
// imports with what these functions say was written.
#pragma once

#include "democontent/democontent.hpp"
#include "diskwriter/diskwriter.hpp"

#include <cstdint>
#include <string>
#include <vector>

// --- The string slots ------------------------------------------------------------
// strings.txt: "#" starts a comment line; "@<slot> <file>" starts the part of
// the slots that lives in that file, in the game's import order; "<slot>
// <text>" gives a slot its text (everything after the first space, a final
// "|" dropped: it marks where a text ending in spaces ends). Slots
// without a text get the marker "S<slot, 4 digits>". "@<slot> END" closes the
// table: the slots run from 0 to the one before it. A file read for quoted
// runs ("GRP1", "GRP2", "GRP4", "GRP5") holds at most one slot.
struct DemoStringFile {
    std::string name;                        // the disk-1 or disk-2 file that holds the slots
    int first_slot;
    std::vector<std::string> texts;          // one per slot from first_slot on
};
std::string demo_strings_default_path();     // tools/demodisks/strings.txt in the source tree
bool demo_strings_read(const std::string &path, std::vector<DemoStringFile> *files, std::string *error);
std::vector<BasicSlot> demo_strings_slots(const std::vector<DemoStringFile> &files); // all slots, as traced
std::string demo_slot_marker(int slot);      // "S0843"

// --- Continents ------------------------------------------------------------------
// Four continents of 64 by 64 tiles (class << 4 | place number), each with
// every terrain class, two castles, two landmarks, eight dungeons and seven
// towns, most of the towns on the coast so their vehicle shop finds water.
constexpr int DEMO_CONTINENT_TILES = 64;
constexpr int DEMO_CASTLES = 2;
constexpr int DEMO_LANDMARKS = 2;
constexpr int DEMO_DUNGEONS = 8;
constexpr int DEMO_TOWNS = 7;
uint8_t demo_terrain(int continent, int x, int y); // x, y in 0..63
DemoBytes demo_continent(int continent);     // 4,096 bytes, row by row ("BLANDS<n>" payload)

// --- Settlement maps ----------------------------------------------------------------
// From the picture layouts of democontent: walls, roofs and the throne 1,
// water 2, a shop counter its digit (3..8), a cell door 9; floor and grass
// are free (0).
uint8_t demo_settlement_cell(char layout_char);
DemoBytes demo_settlement_map(const char *const layout[DEMO_MAP_HEIGHT]); // 880 bytes, column by column

// --- The variable dump ----------------------------------------------------------------
DumpContent demo_dump();                     // name lists, view tables and 46 monsters

// --- The pair ------------------------------------------------------------------------
struct DemoDiskFile {
    std::string name;
    uint32_t size;                           // bytes the catalog listing reports
};
extern const std::vector<DemoDiskFile> demo_disk1_files; // every file of program.dsk, in catalog order
extern const std::vector<DemoDiskFile> demo_disk2_files; // every file of player.dsk, in catalog order

struct DemoDiskPair {
    DiskImage program;                       // program.dsk
    DiskImage player;                        // player.dsk
    std::vector<BasicSlot> slots;            // what the string import makes of them, in order
};
bool demodisks_build(const std::vector<DemoStringFile> &strings, DemoDiskPair *pair, std::string *error);
bool demodisks_write(const DemoDiskPair &pair, const std::string &directory, std::string *error);
                                             // program.dsk and player.dsk into the directory
