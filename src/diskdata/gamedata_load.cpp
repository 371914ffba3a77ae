// The one-time import of all game content from the two disk images. The
// order of the files below fixes every string slot and drawing slot number
// the rest of the game uses, so it must not change.
#include "diskdata/decoders.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

// gamedata_load clears every output table, gets two disk image buffers, reads both images and then
// runs the loaders below in a fixed sequence. Each loader reads one file, decodes it into a slot
// of gamedata_images or into a map, makes a texture and frees the file. A missing or undecodable
// file only leaves its slot or map zeroed. gamedata_loaded turns true whenever both buffers were
// obtained, and gamedata_free_textures does nothing until it has.
bool gamedata_loaded = false;

namespace {

// Turns the pixels a decoder left in the record into its texture.
void make_texture(ImageRecord *record)
{
    // A decoder that failed leaves pixels null, so no texture is made and the slot keeps texture
    // 0.
    if (!record->pixels)
        return;
    record->texture = texture_create(record->width, record->height, record->pixels);
    // Once uploaded, the pixels are released; the record keeps only its size and texture.
    hires_image_free_pixels(record);
}

void load_picture(const uint8_t *image, const char *name, ImageSlot slot)
{
    hires_load_picture(image, name, &gamedata_images[slot]);
    make_texture(&gamedata_images[slot]);
}

void load_tiles(const uint8_t *image, const char *name, ImageSlot slot)
{
    FileData *file = disk_read_file(image, name);
    if (!file)
        return;
    tiles_decode(file->data, file->length, &gamedata_images[slot]);
    make_texture(&gamedata_images[slot]);
    disk_file_free(file);
}

enum AtlasKind { ATLAS_PAIRED, ATLAS_OPAQUE, ATLAS_TRANSPARENT };

// cell is both the cell width and height, and pen is the pen start in both x and y; paired atlases
// ignore pen and draw from each cell's corner. For example, VOI.GLYPHS gets 24-pixel cells with
// the pen at (12, 12).
void load_atlas(const uint8_t *image, const char *name, ImageSlot slot, AtlasKind kind, int cell,
                int pen)
{
    FileData *file = disk_read_file(image, name);
    if (!file)
        return;
    ShapeTable table{};
    ImageRecord *record = &gamedata_images[slot];
    // When parsing fails, nothing is drawn and the slot stays as cleared, with no texture.
    if (shapes_parse(file->data, file->length, &table)) {
        if (kind == ATLAS_PAIRED)
            shapes_render_paired(&table, record, cell, cell);
        else
            shapes_render(&table, record, cell, cell, pen, pen, kind == ATLAS_TRANSPARENT);
        make_texture(record);
        shapes_free(&table);
    }
    disk_file_free(file);
}

void load_terrain(const uint8_t *image)
{
    // Quadrant q is read from "BLANDS" plus q, so quadrant 2 comes from "BLANDS2"; a missing one
    // leaves its terrain zeroed.
    for (int q = 0; q < WORLD_QUADRANTS; q++) {
        char name[16];
        std::snprintf(name, sizeof name, "BLANDS%d", q);
        FileData *file = disk_read_file(image, name);
        if (!file)
            continue;
        gamedata_load_terrain(file->data, file->length, q);
        disk_file_free(file);
    }
}

void load_strings(const uint8_t *disk1, const uint8_t *disk2)
{
    // Zeroed first so that any slot no file fills reads as an empty string.
    std::memset(basic_strings, 0, sizeof basic_strings);
    for (const char *name : {"BOOT SCREENS", "FLD STEP", "VIL STEP", "FRT STEP", "CRY STEP 1"})
        basic_program_strings(disk1, name);
    // "GRP3" is not among the files scanned for quoted runs.
    for (const char *name : {"GRP1", "GRP2", "GRP4", "GRP5"})
        basic_quote_run_strings(disk1, name);
    basic_program_strings(disk1, "VOI STEP");
    basic_program_strings(disk2, "CHRONO VAULT");
}

// The dump first (it copies some string slots), then the drawings; without
// "BTABLE" neither is read.
void load_tables(const uint8_t *disk1, const uint8_t *disk2)
{
    FileData *table = disk_read_file(disk2, "BTABLE");
    if (!table)
        return;
    basic_import_dump(table->data, table->length);
    for (const char *name : {"GRP1", "GRP2", "GRP3", "GRP4", "GRP5"})
        drawing_load_file(disk1, name);
    disk_file_free(table);
}

void make_black_pixel()
{
    ImageRecord *record = &gamedata_images[IMAGE_BLACK];
    // A 1x1 opaque black image; it needs no disk file, so the slot exists even when every file is
    // missing.
    hires_image_create(record, 1, 1, 0, 0, 0);
    make_texture(record);
}

}

void gamedata_load()
{
    // Everything is cleared up front so a repeated or failed import never shows content from an
    // earlier one.
    std::memset(gamedata_images, 0, sizeof gamedata_images);
    std::memset(world_terrain, 0, sizeof world_terrain);
    std::memset(town_map, 0, sizeof town_map);
    std::memset(castle_map, 0, sizeof castle_map);
    basic_string_count = 0;                  // a second import starts from the first slots again
    drawing_count = 0;
    // Stays false if a buffer cannot be had; the loading scene reads this to report the failure.
    gamedata_loaded = false;

    uint8_t *disk1 = disk_image_alloc();
    if (!disk1)
        return;
    uint8_t *disk2 = disk_image_alloc();
    if (!disk2) {
        // The first buffer is released before giving up, so nothing leaks when only the second
        // allocation fails.
        std::free(disk1);
        return;
    }
    disk_image_read(GAMEDATA_DISK1_FILE, disk1);
    disk_image_read(GAMEDATA_DISK2_FILE, disk2);

    load_picture(disk1, "PIC.VELDROSKA", IMAGE_TITLE);
    load_picture(disk2, "VIL.PIC", IMAGE_TOWN);
    load_picture(disk2, "FRT.PIC", IMAGE_CASTLE);
    load_tiles(disk1, "KORGLYPHS", IMAGE_TILES);
    load_atlas(disk1, "FLD.GLYPHS", IMAGE_WORLD_SHAPES, ATLAS_PAIRED, 16, 0);
    load_atlas(disk1, "VIL.FRT.GLYPHS", IMAGE_SETTLEMENT_SHAPES, ATLAS_OPAQUE, 7, 0);
    load_atlas(disk1, "VOI.GLYPHS", IMAGE_SPACE_SHAPES, ATLAS_TRANSPARENT, 24, 12);
    load_atlas(disk2, "VASKREL", IMAGE_ARENA_SHAPES, ATLAS_TRANSPARENT, 16, 8);
    load_terrain(disk2);
    load_strings(disk1, disk2);
    gamedata_load_grid_map(disk2, "BVIL", town_map);
    gamedata_load_grid_map(disk2, "BFRT", castle_map);
    load_tables(disk1, disk2);

    // The disk buffers are released after the last loader; the black pixel does not use them.
    std::free(disk1);
    std::free(disk2);
    make_black_pixel();
    gamedata_loaded = true;
}

void gamedata_free_textures()
{
    // Without a completed import there are no textures to destroy.
    if (!gamedata_loaded)
        return;
    for (ImageRecord &record : gamedata_images) {
        texture_destroy(record.texture);
        // Reset to 0 so no slot keeps a destroyed texture handle.
        record.texture = 0;
    }
}
