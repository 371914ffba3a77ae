// The overworld tile set: the eight terrain classes in the top row, the player
// on foot and the seven vehicle kinds below. Colour letters as in
// demo_colour_from_char; a 7-pixel half takes blue and orange or violet and
// green, never both.
#include "democontent/democontent.hpp"

// Tile t sits at index t, and that index fixes where the encoder writes it, so reordering the
// entries moves tiles in the output. Each row is a string of colour letters, 14 here. A row
// shorter than DEMO_TILE_WIDTH is padded with colour 0 by the encoder, and extra characters past
// that width are ignored.
const char *const demo_tile_art[DEMO_TILE_COUNT][DEMO_TILE_HEIGHT] = {
    {   // 0 water
        "BBBBBBBBBBBBBB", "BBBBBBBBBBBBBB", "BBBWWWBBBBBBBB", "BBWBBBWBBBBBBB",
        "BBBBBBBBBBBBBB", "BBBBBBBBWWWBBB", "BBBBBBBWBBBWBB", "BBBBBBBBBBBBBB",
        "BBBBBBBBBBBBBB", "BBBWWWBBBBBBBB", "BBWBBBWBBBBBBB", "BBBBBBBBBBBBBB",
        "BBBBBBBBWWWBBB", "BBBBBBBWBBBWBB", "BBBBBBBBBBBBBB", "BBBBBBBBBBBBBB",
    },
    {   // 1 land
        "..............", "...G..........", "..GGG.....G...", "..........G...",
        "......G.......", "..............", "...........G..", ".G........GGG.",
        "..............", ".....G........", "....GGG.......", "..............",
        "..........G...", ".G.......GGG..", "..............", "..............",
    },
    {   // 2 rough land: scrub and stones
        "..............", ".GG......OOO..", ".GGG.....OOO..", "..G...........",
        "......GG......", ".....GGGG.....", "......GG......", "..OO..........",
        "..OO......GG..", ".........GGGG.", "...........G..", ".GG...........",
        "GGGG....OO....", ".GG.....OO....", "..............", "..............",
    },
    {   // 3 impassable: mountains
        "..............", "......WW......", ".....WWWW.....", ".....VWWV.....",
        "....VVVVVV....", "....VVVVVV....", "...VVVVVVVV...", "..VVVVVVVVVV..",
        "..VVVVVVVVVV..", ".VVVVVVVVVVVV.", ".VVVVVVVVVVVV.", "VVVVVVVVVVVVVV",
        "VVVVVVVVVVVVVV", "..............", "..............", "..............",
    },
    {   // 4 castle
        "..............", ".W.W.W..W.W.W.", ".WWWWW..WWWWW.", ".WWWWW..WWWWW.",
        ".WWWWWWWWWWWW.", ".WWWWWWWWWWWW.", ".WW.WWWWWW.WW.", ".WWWWWWWWWWWW.",
        ".WWWWWWWWWWWW.", ".WWWWW..WWWWW.", ".WWWW....WWWW.", ".WWWW....WWWW.",
        ".WWWW....WWWW.", "..............", "..............", "..............",
    },
    {   // 5 landmark: a standing stone
        "..............", "......WW......", ".....WWWW.....", ".....WOOW.....",
        ".....WOOW.....", ".....WOOW.....", ".....WOOW.....", ".....WOOW.....",
        ".....WOOW.....", ".....WOOW.....", "....WWWWWW....", "...WWWWWWWW...",
        "..............", "..............", "..............", "..............",
    },
    {   // 6 town: houses with red roofs
        "..............", "..OO......OO..", ".OOOO....OOOO.", "OOOOOO..OOOOOO",
        ".WWWW....WWWW.", ".W..W....W..W.", ".WWWW....WWWW.", "..............",
        "......OO......", ".....OOOO.....", "....OOOOOO....", ".....WWWW.....",
        ".....W..W.....", ".....WWWW.....", "..............", "..............",
    },
    {   // 7 dungeon: an opening in the rock
        "..............", "..............", "....WWWWWW....", "...WW....WW...",
        "..WW......WW..", "..W........W..", "..W........W..", "..W........W..",
        "..W........W..", "..W........W..", "..W........W..", "WWWWWWWWWWWWWW",
        "..............", "..............", "..............", "..............",
    },
    {   // 8 on foot
        "..............", "......WW......", ".....WWWW.....", "......WW......",
        "...WWWWWWWW...", "......WW......", "......WW......", "......WW......",
        ".....WWWW.....", "....WW..WW....", "....WW..WW....", "...WW....WW...",
        "..............", "..............", "..............", "..............",
    },
    {   // 9 vehicle 1: a horse
        "..............", "..........WW..", ".........WWWW.", ".........WW...",
        "..WWWWWWWWW...", ".WWWWWWWWWW...", ".WWWWWWWWWW...", "..W..W..W.W...",
        "..W..W..W.W...", "..W..W..W.W...", "..............", "..............",
        "..............", "..............", "..............", "..............",
    },
    {   // 10 vehicle 2: a cart
        "..............", "..............", ".OOOOOOOOOOOO.", ".OOOOOOOOOOOO.",
        ".WWWWWWWWWWWW.", "..............", "..WWW....WWW..", ".WW.WW..WW.WW.",
        "..WWW....WWW..", "..............", "..............", "..............",
        "..............", "..............", "..............", "..............",
    },
    {   // 11 vehicle 3: a raft
        "BBBBBBBBBBBBBB", "BBBBBBWBBBBBBB", "BBBBBBWWWBBBBB", "BBBBBBWWWWBBBB",
        "BBBBBBWBBBBBBB", "BBBBBBWBBBBBBB", "BBWWWWWWWWWWBB", "BBWWWWWWWWWWBB",
        "BBBBBBBBBBBBBB", "BBBBBBBBBBBBBB", "BBBBBBBBBBBBBB", "BBBBBBBBBBBBBB",
        "BBBBBBBBBBBBBB", "BBBBBBBBBBBBBB", "BBBBBBBBBBBBBB", "BBBBBBBBBBBBBB",
    },
    {   // 12 vehicle 4: a sailing ship
        "......W.......", "......WWW.....", "......WWWW....", "......WWWWW...",
        "......W.......", "WWWWWWWWWWWWWW", ".WWWWWWWWWWWW.", "..WWWWWWWWWW..",
        "BBBBBBBBBBBBBB", "BBBBBBBBBBBBBB", "..............", "..............",
        "..............", "..............", "..............", "..............",
    },
    {   // 13 vehicle 5: a hover craft
        "..............", "..............", ".....WWWW.....", "....WWWWWW....",
        "..WWWWWWWWWW..", "VVVVVVVVVVVVVV", "VVVVVVVVVVVVVV", "..W..W..W..W..",
        "..............", "..............", "..............", "..............",
        "..............", "..............", "..............", "..............",
    },
    {   // 14 vehicle 6: the shuttle
        "......WW......", ".....WWWW.....", ".....WWWW.....", ".....WWWW.....",
        ".....WWWW.....", "....WWWWWW....", "...WWWWWWWW...", "..WW.WWWW.WW..",
        "..W..WWWW..W..", ".....OOOO.....", ".....O..O.....", "..............",
        "..............", "..............", "..............", "..............",
    },
    {   // 15 vehicle 7: the endgame ship
        "..............", "WW..........WW", "WWW...WW...WWW", ".WWWWWWWWWWWW.",
        "..WWWWWWWWWW..", ".WWWWVVVVWWWW.", "WWW..VVVV..WWW", "WW..........WW",
        "..............", "..............", "..............", "..............",
        "..............", "..............", "..............", "..............",
    },
};

DemoBytes demo_tileset_encode(const char *const art[DEMO_TILE_COUNT][DEMO_TILE_HEIGHT])
{
    // The right halves of all tiles come first, then the left halves; the
    // rest up to the minimum size the game accepts stays 0.
    DemoBytes data(DEMO_TILESET_BYTES, 0);
    // The highest byte written is 256 + 16 * (DEMO_TILE_COUNT - 1) + DEMO_TILE_HEIGHT - 1, so
    // DEMO_TILESET_BYTES must be at least that large. Everything past the written bytes keeps the
    // 0 the vector was built with.
    for (int t = 0; t < DEMO_TILE_COUNT; ++t) {
        for (int r = 0; r < DEMO_TILE_HEIGHT; ++r) {
            // Zero-filled so that pixels past the end of a short row take colour 0 rather than
            // leftover stack contents.
            uint8_t colours[DEMO_TILE_WIDTH] = {};
            // The loop stops at the row's terminating NUL, so a short row is never read past its
            // end. It also stops at DEMO_TILE_WIDTH, so extra characters of a long row are
            // dropped.
            for (int x = 0; x < DEMO_TILE_WIDTH && art[t][r][x]; ++x)
                colours[x] = demo_colour_from_char(art[t][r][x]);
            uint8_t halves[2];
            // demo_encode_row packs the row's colours into halves[0] and halves[1]. The writes
            // below place halves[1] in the block at 0 and halves[0] in the block at 256.
            demo_encode_row(colours, DEMO_TILE_WIDTH, halves);
            // The stride is a fixed 16 bytes per tile, so DEMO_TILE_HEIGHT must not exceed 16 or
            // one tile's rows would run into the next. For example, tile 3, row 5 lands at bytes
            // 309 and 53. With the 16 tiles above, the block at 0 fills bytes 0..255 exactly.
            data[256 + 16 * t + r] = halves[0];
            data[16 * t + r] = halves[1];
        }
    }
    return data;
}

// Encodes the fixed table above. demo_tileset_encode takes the table as an argument, so any art of
// the same dimensions goes through the same layout.
DemoBytes demo_tileset()
{
    return demo_tileset_encode(demo_tile_art);
}
