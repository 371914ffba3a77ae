// Disk images and game data: reads program.dsk and player.dsk, checks the
// expected files and imports all game content once at start-up into the
// tables below, which nothing else writes.
#pragma once

#include "engine/engine.hpp"

extern const Scene loading_scene;            // first scene: disk check and import report

void gamedata_free_textures();               // releases the imported textures (GL still up)
void monster_table_free();                   // frees the monster table
void name_lists_free();                      // frees the name lists

// Message texts by slot number, filled in import order.
constexpr int BASIC_STRING_SLOTS = 1500;
constexpr int BASIC_STRING_BYTES = 41;       // 40 characters and a terminating zero
extern char basic_strings[BASIC_STRING_SLOTS][BASIC_STRING_BYTES];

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
HiresColour hires_pixel_colour(bool lit, int palette, bool even_column, bool lit_neighbour); // artefact colour of one pixel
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
