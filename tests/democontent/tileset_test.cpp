// Our tile set through the game's decoder.
#include "democontent/democontent.hpp"
#include "diskdata/decoders.hpp"
#include "support/image_support.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// Tiles sit 8 to a row at a 14-pixel column step and a 16-row step, and a tile's rows are joined
// into one string; tile 10 is read from row 16 on, at column 28.
std::string tile_pixels(const ImageRecord &atlas, int t)
{
    std::string pixels;
    for (int r = 0; r < DEMO_TILE_HEIGHT; ++r)
        pixels += image_row(atlas, 16 * (t / 8) + r, 14 * (t % 8), DEMO_TILE_WIDTH);
    return pixels;
}

TEST(DemoTileset, ArtIsWellFormed)
{
    for (int t = 0; t < DEMO_TILE_COUNT; ++t) {
        for (int r = 0; r < DEMO_TILE_HEIGHT; ++r) {
            const char *row = demo_tile_art[t][r];
            ASSERT_EQ(std::strlen(row), (size_t)DEMO_TILE_WIDTH) << "tile " << t << " row " << r;
            // One palette per 7-pixel half.
            for (int half = 0; half < 2; ++half) {
                std::string h(row + 7 * half, 7);
                // B and O count as one palette and V and G as the other, so a half may use letters
                // of only one pair; black and white fit either.
                bool warm_or_blue = h.find_first_of("BO") != std::string::npos;
                bool violet_or_green = h.find_first_of("VG") != std::string::npos;
                EXPECT_FALSE(warm_or_blue && violet_or_green) << "tile " << t << " row " << r;
            }
        }
    }
}

TEST(DemoTileset, DecodesToSixteenDistinctTilesInEveryColour)
{
    DemoBytes payload = demo_tileset();
    ASSERT_EQ(payload.size(), (size_t)DEMO_TILESET_BYTES);
    DemoBytes file = diskwriter_binary_file(0x6000, payload);
    EXPECT_LE(file.size(), 768u);            // "KORGLYPHS": 3 sectors
    ImageRecord atlas{};
    tiles_decode(file.data(), (uint32_t)file.size(), &atlas);
    ASSERT_NE(atlas.pixels, nullptr);
    // 8 tiles of 14 pixels across and 2 rows of 16 down give room for 16 tiles.
    ASSERT_EQ(atlas.width, 112);
    ASSERT_EQ(atlas.height, 32);

    std::set<std::string> seen;
    for (int t = 0; t < DEMO_TILE_COUNT; ++t) {
        std::string pixels = tile_pixels(atlas, t);
        // Every tile has at least one pixel that is not black.
        EXPECT_NE(pixels.find_first_not_of('.'), std::string::npos) << "tile " << t;
        seen.insert(pixels);
    }
    // The set drops duplicates, so its size reaches the tile count only if no two tiles are alike.
    EXPECT_EQ(seen.size(), (size_t)DEMO_TILE_COUNT);
    for (char letter : {'.', 'W', 'V', 'G', 'B', 'O'})
        EXPECT_TRUE(image_has_letter(atlas, letter)) << letter;

    // Water is blue, land green, mountains violet, a town's roofs orange.
    const char expected[][2] = {{0, 'B'}, {1, 'G'}, {3, 'V'}, {6, 'O'}};
    // Each pair is a tile index and a letter that tile must contain somewhere.
    for (const auto &e : expected)
        EXPECT_NE(tile_pixels(atlas, e[0]).find(e[1]), std::string::npos) << (int)e[0];
    hires_image_free_pixels(&atlas);
}

}
