// Disk images and game data: reads program.dsk and player.dsk, checks the
// expected files and imports all game content once at start-up into the
// tables below, which nothing else writes.
//
// The readers parse images and files held in memory and never read past the
// bytes they are given: a damaged image gives shorter files, a damaged dump
// gives empty lists, never a crash or a hang. Play code reads the name lists
// and the monster table through name_list_item and monster_record, which
// stay safe when a disk lacks "BTABLE" or holds short lists.
#pragma once

#include "engine/engine.hpp"
#include "scenes.hpp"

#include <cstdint>

void gamedata_free_textures();               // releases the imported textures (GL still up)
void monster_table_free();                   // frees the monster table
void name_lists_free();                      // frees the name lists

// --- Disk check and loading screen -----------------------------------------------
// loading_scene's enter runs gamedata_validate and, when both images pass,
// gamedata_load; its one line (loading_message) is the banner or the first
// problem found, and the title follows 2 seconds after a complete import.
constexpr const char *GAMEDATA_DISK1_FILE = "program.dsk";
constexpr const char *GAMEDATA_DISK2_FILE = "player.dsk";
constexpr const char *GAMEDATA_BANNER = "--TAVELONMARCH--";
constexpr const char *GAMEDATA_NO_MEMORY_MESSAGE = "Failed to allocate memory for disks!";
constexpr int LOADING_MESSAGE_BYTES = 41;

struct ExpectedFile {
    const char *name;                        // normalised catalog name; null ends a table
    int32_t size;                            // bytes the listing reports (data sectors * 256)
    int32_t disk;                            // 1 or 2
};
extern const ExpectedFile gamedata_expected_disk1[]; // program.dsk, in check order
extern const ExpectedFile gamedata_expected_disk2[]; // player.dsk, in check order

extern char loading_message[LOADING_MESSAGE_BYTES]; // the status line
extern TextObject loading_text;              // made from loading_message
extern float loading_timer;                  // seconds left before the title
extern bool gamedata_loaded;                 // set at the end of a complete import
int gamedata_validate();                     // 1 when both images pass; always sets the line

// --- Load sequence, terrain and settlement maps ------------------------------------
// gamedata_load reads both images again and imports everything in a fixed
// order; a missing or unusable file leaves its table zero and the import
// goes on. Only when it cannot get its two image buffers does it stop early,
// with gamedata_loaded left clear.
enum TerrainClass {
    TERRAIN_WATER = 0, TERRAIN_LAND = 1, TERRAIN_ROUGH = 2, TERRAIN_IMPASSABLE = 3,
    TERRAIN_CASTLE = 4, TERRAIN_LANDMARK = 5, TERRAIN_TOWN = 6, TERRAIN_DUNGEON = 7
};
constexpr int WORLD_QUADRANTS = 4;
constexpr int WORLD_QUADRANT_TILES = 86;     // a continent is 86 by 86 tiles
constexpr int WORLD_TILES = 172;             // the world, wrapping in both directions
constexpr int TERRAIN_FILE_TILES = 64;       // a terrain file fills the top-left 64 by 64
constexpr int SETTLEMENT_WIDTH = 40;
constexpr int SETTLEMENT_HEIGHT = 22;

// Tile (x, y) is world_terrain[2 * (y / 86) + x / 86][y % 86][x % 86]:
// TerrainClass << 4 | place number.
extern uint8_t world_terrain[WORLD_QUADRANTS][WORLD_QUADRANT_TILES][WORLD_QUADRANT_TILES];
extern uint8_t town_map[SETTLEMENT_HEIGHT][SETTLEMENT_WIDTH];   // [y][x]; 0 = free cell
extern uint8_t castle_map[SETTLEMENT_HEIGHT][SETTLEMENT_WIDTH]; // [y][x]; 0 = free cell

void gamedata_load();                        // the whole import; sets gamedata_loaded at its end
void gamedata_load_terrain(const uint8_t *data, uint32_t length, int quadrant); // one "BLANDS" file
void gamedata_load_grid_map(const uint8_t *image, const char *file_name,
                            uint8_t map[SETTLEMENT_HEIGHT][SETTLEMENT_WIDTH]); // "BVIL" or "BFRT"

// --- Disk images (DOS 3.3, logical sector order) -----------------------------
// An image is always a whole 143,360-byte buffer; a short file is read into a
// zeroed buffer of that size. Files come back as sector-sized data.
constexpr int DISK_TRACKS = 35;
constexpr int DISK_SECTORS = 16;
constexpr int DISK_SECTOR_BYTES = 256;
constexpr uint32_t DISK_IMAGE_BYTES = DISK_TRACKS * DISK_SECTORS * DISK_SECTOR_BYTES;
constexpr int DISK_LISTING_MAX = 200;        // a listing holds at most this many entries

struct FileData {
    uint8_t *data;                           // data sectors in file order (malloc'd)
    uint32_t length;                         // 256 * data sectors read
};

struct CatalogEntry {
    char name[31];                           // normalised name
    uint8_t type;                            // type byte without the lock bit
    int32_t size;                            // bytes that reading the file yields
};

const uint8_t *disk_sector(const uint8_t *image, int track, int sector); // null outside the image
const char *disk_catalog_name(const uint8_t *raw);     // 30 raw name bytes; static buffer
FileData *disk_read_sectors(const uint8_t *image, int track, int sector, uint32_t max_sectors);
FileData *disk_read_file(const uint8_t *image, const char *name); // first live entry; null if none
void disk_file_free(FileData *file);         // frees the record and its data; null is fine
CatalogEntry *disk_list_files(const uint8_t *image, int *count); // live entries (free()); null on failure
const CatalogEntry *disk_find_listed(const CatalogEntry *entries, int count, const char *name);
const uint8_t *disk_strip_binary_header(const uint8_t *data, uint32_t length, uint32_t *out_length);

// The images on the host, opened in this one place.
uint8_t *disk_image_alloc();                 // DISK_IMAGE_BYTES (free()), or null
long disk_image_read(const char *path, uint8_t *buffer); // what the file holds, the rest zero; -1 if unopened
void disk_image_fail_after(int successes);   // tests: later allocations fail; -1 never

// --- String slots from the BASIC programs --------------------------------------
// Message texts by slot number, filled in import order. Every slot filled is
// traced on standard output; slots past the last are never written.
constexpr int BASIC_STRING_SLOTS = 1500;
constexpr int BASIC_STRING_BYTES = 41;       // 40 characters and a terminating zero
extern char basic_strings[BASIC_STRING_SLOTS][BASIC_STRING_BYTES];
extern int basic_string_count;               // next slot to fill; stops at BASIC_STRING_SLOTS

void basic_line_strings(const uint8_t *text, uint32_t length); // literals of one line's tokens
void basic_program_data_strings(const uint8_t *data, uint32_t length); // every line of a program file
void basic_quote_run_data_strings(const uint8_t *data, uint32_t length); // each stretch between quotes
void basic_program_strings(const uint8_t *image, const char *name);   // reads the file, then as above
void basic_quote_run_strings(const uint8_t *image, const char *name); // reads the file, then as above

// --- Variable dump ("BTABLE"): name lists, dungeon view tables, monsters -------
// The dump is Apple II memory from 0x7800 holding the game's BASIC arrays.
constexpr uint32_t BASIC_DUMP_ADDRESS = 0x7800;

enum NameListId {
    NAME_LIST_ATTRIBUTES = 0,                // "C$"
    NAME_LIST_ARMOUR = 1,                    // "AR$"
    NAME_LIST_VEHICLES = 2,                  // "VE$"
    NAME_LIST_WEAPONS = 3,                   // "PW$"
    NAME_LIST_SPELLS = 4,                    // "SP$"
    NAME_LIST_RACES = 5,                     // "RA$"
    NAME_LIST_TYPES = 6,                     // "TY$"
    NAME_LIST_PLACES = 7,                    // "TD$"
    NAME_LIST_COUNT = 8
};

struct NameList {
    char **items;                            // count heap strings; an item may be null
    int count;
};

struct MonsterRecord {
    char name[16];
    float group_factor;
    float strength;
    float stat3;
};

extern NameList name_lists[NAME_LIST_COUNT]; // read items through name_list_item
extern MonsterRecord *monster_table;         // read records through monster_record
extern int monster_count;                    // records in monster_table
extern int32_t basic_view_frames[12][4];     // "PE%", rows 0..10 (row 11 stays 0)
extern int32_t basic_side_doors[12][6];      // "LD%"
extern int32_t basic_front_doors[12][4];     // "CD%"
extern int32_t basic_hatches[12][6];         // "FT%"
extern int32_t basic_ladders[12][4];         // "LA%"
extern int32_t basic_monster_y[12][1];       // "YY%": entry k is element k + 1

const char *name_list_item(NameListId id, int index); // "" outside the list or for a null item
const MonsterRecord &monster_record(int type);        // an all-zero record outside the table

void basic_import_dump(const uint8_t *data, uint32_t length); // whole "BTABLE" file: lists, tables, monsters
void basic_dump_clear();                      // empties every list and table the dump fills
uint32_t basic_find_array(const uint8_t *payload, uint32_t length, const char *name); // 0 if not found
int basic_array_named(const uint8_t *payload, uint32_t length, uint32_t offset, const char *name); // 1 if that array starts there
int basic_string_array(const uint8_t *payload, uint32_t length, uint32_t offset,
                       char ***items, int *count); // offset = array + 5; items made
void basic_int_array(const uint8_t *payload, uint32_t length, uint32_t offset,
                     int columns, int rows, int32_t *table); // offset = array + 5; table[r * columns + c]
float basic_real_to_float(const uint8_t *bytes);       // 5-byte Applesoft real
void basic_load_monster_table(const uint8_t *payload, uint32_t length); // builds monster_table
void monster_table_set(int index, const char *name, float a, float b, float c); // ignored outside the table

// --- Images, hi-res colours and monster drawings --------------------------------
// Every imported graphic passes through an ImageRecord: RGBA pixels, rows top
// first, until the texture is made, then only size and texture are kept. A slot
// whose file was missing or unusable stays all zero, so width and height may be
// 0: divide by them only through hires_image_texcoord.
struct ImageRecord {
    uint8_t *pixels;                         // width * height RGBA pixels, or null
    int width;
    int height;
    unsigned int texture;                    // GL texture name, 0 = none
};

enum ImageSlot {
    IMAGE_TITLE, IMAGE_TOWN, IMAGE_CASTLE, IMAGE_TILES, IMAGE_WORLD_SHAPES,
    IMAGE_SETTLEMENT_SHAPES, IMAGE_SPACE_SHAPES, IMAGE_ARENA_SHAPES, IMAGE_BLACK,
    IMAGE_SLOT_COUNT
};
extern ImageRecord gamedata_images[IMAGE_SLOT_COUNT];

// The colours of the hi-res screen, all drawn opaque.
struct HiresColour {
    uint8_t red, green, blue;
};
constexpr HiresColour HIRES_BLACK{0, 0, 0};
constexpr HiresColour HIRES_WHITE{255, 255, 255};
constexpr HiresColour HIRES_VIOLET{146, 0, 255};
constexpr HiresColour HIRES_GREEN{36, 182, 0};
constexpr HiresColour HIRES_BLUE{0, 146, 255};
constexpr HiresColour HIRES_ORANGE{255, 86, 0};

void hires_image_create(ImageRecord *record, int width, int height,
                        uint8_t red, uint8_t green, uint8_t blue); // filled, opaque; null pixels when out of memory
void hires_image_free_pixels(ImageRecord *record);                // frees the pixels, keeps size and texture
void hires_image_set_pixel(ImageRecord *record, int x, int y,
                           uint8_t red, uint8_t green, uint8_t blue); // clipped to the image
constexpr HiresColour hires_pixel_colour(bool lit, int palette, bool even_column, bool lit_neighbour)
{                                            // artefact colour of one pixel
    if (!lit)
        return HIRES_BLACK;
    if (lit_neighbour)
        return HIRES_WHITE;
    if (palette == 0)
        return even_column ? HIRES_VIOLET : HIRES_GREEN;
    return even_column ? HIRES_BLUE : HIRES_ORANGE;
}
void hires_fill_gaps(ImageRecord *record);                        // closes one-pixel black gaps between equal colours
void hires_colour_lone_pixels(int width, int height, ImageRecord *record); // isolated pixels take their column's colour, then the gap fill
void hires_black_to_transparent(ImageRecord *record);             // alpha 0 wherever red, green and blue are 0
float hires_image_texcoord(float pixel, int size);                // pixel / size, or 0 for an empty image

// Wireframe monster drawings: x from -1 (left) to 1 (right), y from 0 (bottom)
// to -1 (top), in fractions of the figure's size.
constexpr int POLYLINE_FLOATS = 40;          // 20 points
constexpr int DRAWING_LINES = 20;
constexpr int DRAWING_SLOTS = 25;
struct Polyline {
    float coords[POLYLINE_FLOATS];           // x, y pairs
    int coord_count;                         // floats, 2 per point
};
struct Drawing {
    Polyline lines[DRAWING_LINES];
    int line_count;
};
extern Drawing drawing_slots[DRAWING_SLOTS]; // five per file "GRP1".."GRP5"; a passed-over slot stays empty
extern int drawing_count;                    // next slot to fill
