// Demo content of our own for the synthetic disk images, and the encoders
// that write it in the formats the game reads: hi-res screens, the tile set,
// shape tables and the tokenised BASIC programs of the monster drawings.
// The picture, tile and shape encoders return the payload of a binary file
// (diskwriter_binary_file adds the header); demo_drawing_file returns a whole
// Applesoft file. Nothing here reads the game's own decoders: the tests pair
// the two.
#pragma once

#include "diskwriter/diskwriter.hpp"

#include <cstdint>
#include <string>
#include <vector>

using DemoBytes = std::vector<uint8_t>;

// The colour a pixel is meant to show. The encoders light pixels so that the
// artefact colours come out: white is lit everywhere, violet and blue on even
// columns, green and orange on odd ones, each 7-pixel byte taking the palette
// of blue and orange when it holds any.
enum DemoColour : uint8_t {
    DEMO_BLACK, DEMO_WHITE, DEMO_VIOLET, DEMO_GREEN, DEMO_BLUE, DEMO_ORANGE
};
DemoColour demo_colour_from_char(char c);   // '.' black, W V G B O; anything else black

// --- Hi-res screens ---------------------------------------------------------------
constexpr int DEMO_SCREEN_WIDTH = 280;
constexpr int DEMO_SCREEN_HEIGHT = 192;
constexpr int DEMO_SCREEN_BYTES = 8184;      // the visible part of the page
constexpr int DEMO_CELL = 7;                 // settlement cell size in pixels
constexpr int DEMO_MAP_WIDTH = 40;
constexpr int DEMO_MAP_HEIGHT = 22;

struct DemoCanvas {
    uint8_t colour[DEMO_SCREEN_HEIGHT][DEMO_SCREEN_WIDTH]; // DemoColour per pixel
};
void demo_canvas_clear(DemoCanvas *canvas, DemoColour colour);
void demo_canvas_rect(DemoCanvas *canvas, int x, int y, int w, int h, DemoColour colour); // filled, clipped
void demo_canvas_frame(DemoCanvas *canvas, int x, int y, int w, int h, int thickness, DemoColour colour);
void demo_canvas_disc(DemoCanvas *canvas, int cx, int cy, int radius, DemoColour colour);
void demo_canvas_peak(DemoCanvas *canvas, int cx, int top, int base, int half_width, DemoColour colour); // filled triangle
void demo_encode_row(const uint8_t *colours, int count, uint8_t *bytes);  // count / 7 bytes; parity from colours[0]
DemoBytes demo_hires_encode(const DemoCanvas *canvas);                     // DEMO_SCREEN_BYTES

// The three pictures. Town and castle are drawn cell by cell from their
// layouts (rows of 40 characters, 22 rows): '#' wall, '.' floor, ',' grass,
// '~' water, '^' roof, '3'..'8' shop counters, 'D' cell door, 'T' throne.
// The south row of the town and the west column of the castle hold the exits.
extern const char *const demo_town_layout[DEMO_MAP_HEIGHT];
extern const char *const demo_castle_layout[DEMO_MAP_HEIGHT];
void demo_draw_title(DemoCanvas *canvas);
void demo_draw_layout(DemoCanvas *canvas, const char *const layout[DEMO_MAP_HEIGHT]);
DemoBytes demo_title_picture();              // "PIC.VELDROSKA"
DemoBytes demo_town_picture();               // "VIL.PIC"
DemoBytes demo_castle_picture();             // "FRT.PIC"

// --- Tile set -------------------------------------------------------------------
// A tile is 16 rows of 14 colour characters (as demo_colour_from_char).
constexpr int DEMO_TILE_WIDTH = 14;
constexpr int DEMO_TILE_HEIGHT = 16;
constexpr int DEMO_TILE_COUNT = 16;
constexpr int DEMO_TILESET_BYTES = 528;
extern const char *const demo_tile_art[DEMO_TILE_COUNT][DEMO_TILE_HEIGHT]; // 0..7 terrain classes, 8 on foot, 9..15 vehicles 1..7
DemoBytes demo_tileset_encode(const char *const art[DEMO_TILE_COUNT][DEMO_TILE_HEIGHT]);
DemoBytes demo_tileset();                    // "KORGLYPHS"

// --- Shape tables ---------------------------------------------------------------
// A shape is drawn from art rows of '#' (plotted) and '.', relative to the pen
// start: the art's top-left pixel lies at (left, top) from the pen.
struct DemoVector {
    uint8_t direction;                       // 0 up, 1 right, 2 down, 3 left
    bool plot;                               // plot before moving
};
struct DemoShapeArt {
    const char *const *rows;
    int row_count;
    int left;
    int top;
};
std::vector<DemoVector> demo_shape_path(const DemoShapeArt &art);   // visits every '#' once, row by row
DemoBytes demo_shape_encode(const std::vector<DemoVector> &path);   // vector bytes, no 0 byte among them
DemoBytes demo_shape_table(const std::vector<DemoBytes> &shapes);   // count, N + 1 offsets, each shape ended by 0
DemoBytes demo_shape_table_from_art(const std::vector<DemoShapeArt> &shapes);

extern const std::vector<DemoShapeArt> demo_world_shape_art;        // 3 figures, then their 3 masks; 16 x 16, pen (0, 0)
extern const std::vector<DemoShapeArt> demo_settlement_shape_art;   // 7 figures of 7 x 7, pen (0, 0)
extern const std::vector<DemoShapeArt> demo_space_shape_art;        // 24 sprites in 24 x 24 cells, pen (12, 12)
extern const std::vector<DemoShapeArt> demo_arena_shape_art;        // 8 sprites in 16 x 16 cells, pen (8, 8)
DemoBytes demo_world_shapes();               // "FLD.GLYPHS"
DemoBytes demo_settlement_shapes();          // "VIL.FRT.GLYPHS"
DemoBytes demo_space_shapes();               // "VOI.GLYPHS"
DemoBytes demo_arena_shapes();               // "VASKREL"

// --- Applesoft programs ---------------------------------------------------------
// Source lines "<number> <statements>"; knows the tokens HPLOT, TO, RETURN,
// PRINT, REM and the operators + - *, keeps string literals and REM text as they
// stand and drops other spaces.
BasicLine demo_basic_line(const std::string &source);                     // one line's number and tokens
DemoBytes demo_applesoft_tokenise(const std::vector<std::string> &lines); // linked lines, then the 0 link

// --- Monster drawings -------------------------------------------------------------
// Drawing (file 1..5, position 1..5) as polylines of points in hundredths of
// the figure (x -100..100, y -100..0); null for the positions the game leaves
// empty or fills itself ("GRP2" 5, "GRP3" 2, "GRP5" 1).
struct DemoDrawing {
    const char *name;
    std::vector<std::vector<int>> lines;     // x, y pairs
};
const DemoDrawing *demo_drawing(int file, int position);
std::vector<std::string> demo_drawing_source(int file);  // BASIC source of "GRP<file>"
// The game's header strip takes an Applesoft file's first line link for a
// length (about 2,060 bytes here), so everything must lie within it.
DemoBytes demo_drawing_file(int file, const std::vector<std::string> &extra_lines = {});
                                             // Applesoft file; extra lines (numbers below 10000, e.g.
                                             // PRINT "...") go first; quote bytes only in their literals
