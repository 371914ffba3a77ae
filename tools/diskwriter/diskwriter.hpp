// Disk writer: builds our own Apple II DOS 3.3 disk images and the game files
// inside them, as the exact inverse of the game's readers. Tests and the
// demo-disk tools use it; nothing here is read by the game itself.
//
// Three parts, used together to make a disk pair:
//  - Images: diskwriter_new_image gives a formatted, empty image (VTOC at
//    track 17 sector 0, a 15-sector catalog chain, free-sector bitmap);
//    diskwriter_add_file adds a file of a given name, type and size with its
//    own track/sector lists. Tracks 0 and 17 are never used for files.
//  - BASIC programs: diskwriter_basic_program lays out string literals, joins,
//    blank slots and plain lines as an Applesoft file whose literals the
//    string reader turns into exactly the reported slot table;
//    diskwriter_quote_run_slots reports what the quote-run reader makes of a
//    raw file. diskwriter_trace gives the trace lines the reader prints.
//  - The variable dump: diskwriter_dump writes the "BTABLE" binary file from
//    name lists, the six dungeon view tables and the monsters.
//
// Every function that can refuse its input returns false and, when error is
// not null, says why there; nothing is written half-way.
#pragma once

#include "diskdata/diskdata.hpp"

#include <cstdint>
#include <string>
#include <vector>

// --- DOS 3.3 images ------------------------------------------------------------
constexpr uint8_t DOS_TYPE_TEXT = 0x00;
constexpr uint8_t DOS_TYPE_INTEGER = 0x01;
constexpr uint8_t DOS_TYPE_APPLESOFT = 0x02;
constexpr uint8_t DOS_TYPE_BINARY = 0x04;
constexpr int DISKWRITER_CATALOG_SLOTS = 105; // 15 catalog sectors of 7 entries

struct DiskImage {
    std::vector<uint8_t> bytes;              // DISK_IMAGE_BYTES, DOS logical order
};

DiskImage diskwriter_new_image();            // formatted and empty
bool diskwriter_add_file(DiskImage &image, const std::string &name, uint8_t type,
                         const std::vector<uint8_t> &data, uint32_t size,
                         std::string *error); // size 0: data's length; zero-padded to whole sectors
int diskwriter_free_sectors(const DiskImage &image);   // free sectors in the VTOC bitmap
uint8_t *diskwriter_sector(DiskImage &image, int track, int sector); // null outside the image
uint8_t *diskwriter_find_entry(DiskImage &image, const std::string &name); // raw 35-byte catalog entry
bool diskwriter_save(const DiskImage &image, const std::string &path, std::string *error);

// --- DOS file contents -----------------------------------------------------------
std::vector<uint8_t> diskwriter_binary_file(uint16_t address, const std::vector<uint8_t> &payload);
                                             // "B" file: load address, length, payload

// --- Applesoft programs ---------------------------------------------------------------
constexpr uint16_t BASIC_PROGRAM_ADDRESS = 0x0801; // where line links point
constexpr uint8_t BASIC_TOKEN_PRINT = 0xBA;
constexpr uint8_t BASIC_TOKEN_PLUS = 0xC8;

struct BasicLine {
    uint16_t number;
    std::vector<uint8_t> tokens;             // tokenised text, no terminating zero
};

// One program line laid out by diskwriter_basic_program.
struct BasicItem {
    enum Kind { LITERAL, JOIN, BLANK, PLAIN } kind;
    std::vector<std::string> texts;          // LITERAL 1, JOIN 2 or more, PLAIN the tokens
};
BasicItem diskwriter_literal(const std::string &text);  // PRINT "T": one slot T
BasicItem diskwriter_join(const std::vector<std::string> &texts); // PRINT "P"+"Q"+...: slots PQ, RS, ...; an odd last one alone
BasicItem diskwriter_blank();                // PRINT "<BEL>": one slot left empty, not traced
BasicItem diskwriter_plain(const std::string &tokens); // a line with no literal (no quote, no zero byte)

enum class BasicTrace { NONE, EXTRACTED, APPENDED };
struct BasicSlot {
    int slot;
    std::string text;
    BasicTrace trace;                        // the trace line the reader prints for it
};

std::vector<uint8_t> diskwriter_basic_lines(const std::vector<BasicLine> &lines);
                                             // linked lines and the 0 0 end marker
std::vector<uint8_t> diskwriter_applesoft_file(const std::vector<uint8_t> &program);
                                             // "A" file: length word, then the program
bool diskwriter_basic_program(const std::vector<BasicItem> &items, int first_slot,
                              std::vector<uint8_t> *file, std::vector<BasicSlot> *slots,
                              std::string *error); // "A" file, lines 1000, 1010, ...; slots appended
std::vector<BasicSlot> diskwriter_quote_run_slots(const std::vector<uint8_t> &raw_file, int first_slot);
                                             // one slot per stretch between quotes, cut to 40
std::string diskwriter_trace(const std::vector<BasicSlot> &slots); // expected standard output

// --- The variable dump ("BTABLE") --------------------------------------------------------
// The game replaces spell 3, place 44 and eleven monster names with string
// slots on import; the dump holds what it is given here.
constexpr int DUMP_MONSTERS_MAX = 46;        // names must end before the fixed reals

struct DumpMonster {
    std::string name;                        // the reader keeps the first 15 characters
    float group_factor;
    float strength;
    float stat3;
};

struct DumpContent {
    std::vector<std::string> lists[NAME_LIST_COUNT]; // by NameListId; an empty list is left out
    uint16_t view_frames[11][4] = {};        // "PE%"
    uint16_t side_doors[11][6] = {};         // "LD%"
    uint16_t front_doors[11][4] = {};        // "CD%"
    uint16_t hatches[11][6] = {};            // "FT%"
    uint16_t ladders[11][4] = {};            // "LA%"
    uint16_t monster_y[11] = {};             // "YY%", entry k for depth k + 1
    std::vector<DumpMonster> monsters;       // at most DUMP_MONSTERS_MAX, by type
};

bool diskwriter_dump(const DumpContent &content, std::vector<uint8_t> *file, std::string *error);
                                             // "B" file loading at 0x7800
std::vector<uint8_t> diskwriter_real(float value); // 5-byte Applesoft real
