// Decoders of the game's graphics files, shared inside the game-data module:
// hi-res pictures, the tile set, shape tables and the HPLOT monster drawings.
// Each takes the file's bytes as read from the disk (binary header included,
// stripped with disk_strip_binary_header) and never reads past the length it
// is given.
//
// The picture, tile and atlas decoders leave RGBA pixels in the record; the
// load sequence turns them into the texture (texture_create) and frees the
// pixels (hires_image_free_pixels). A record that gets no pixels stays as it
// was, so a failed file leaves its slot all zero.
#pragma once

#include "diskdata/diskdata.hpp"

#include <cstdint>

// --- Pictures and tiles ---------------------------------------------------------
constexpr uint32_t HIRES_PICTURE_BYTES = 8184;  // the visible part of a hi-res page
constexpr uint32_t TILESET_MIN_BYTES = 528;

bool hires_decode_picture(const uint8_t *data, uint32_t length, ImageRecord *record); // 280 x 192 pixels
void hires_load_picture(const uint8_t *image, const char *file_name, ImageRecord *record); // reads, then decodes
void tiles_decode(const uint8_t *data, uint32_t length, ImageRecord *record);         // 112 x 32 atlas

// --- Shape tables ---------------------------------------------------------------
struct ShapeTable {
    uint16_t count;
    uint16_t *starts;                        // shape i is data[starts[i]] up to data[ends[i]]
    uint16_t *ends;
    const uint8_t *data;                     // the payload; owned by the file data
    uint32_t length;
};

bool shapes_parse(const uint8_t *data, uint32_t length, ShapeTable *table); // written only on success
void shapes_plot_byte(uint8_t shape_byte, int *pen_x, int *pen_y, HiresColour colour,
                      ImageRecord *image);                                   // one vector byte
int shapes_render(const ShapeTable *table, ImageRecord *record, int cell_width, int cell_height,
                  int pen_x, int pen_y, int transparent);                    // 1 when the atlas was drawn
int shapes_render_paired(const ShapeTable *table, ImageRecord *record,
                         int cell_width, int cell_height);                   // white shapes over black ones
void shapes_free(ShapeTable *table);                                        // frees the offsets, zeroes the record

// --- HPLOT drawings ---------------------------------------------------------------
void drawing_load_file(const uint8_t *image, const char *file_name);             // reads the file, then as below
void drawing_load_payload(const char *file_name, const uint8_t *data, uint32_t length); // the next five slots
void drawing_parse_hplot(const uint8_t *payload, uint32_t length, int line_number);    // one drawing into the next slot
int drawing_find_line(const uint8_t *payload, uint32_t length, int line_number);       // offset of "line, HPLOT", or -1
float drawing_parse_coordinate(const uint8_t *text, uint32_t length, uint32_t *position); // one x or y, advances
void drawing_default_frame();                                                          // the box, into the next slot
