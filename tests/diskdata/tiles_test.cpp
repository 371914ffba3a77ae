// The tile set: right halves first in the file, colours within a tile row,
// the gap fill across the whole atlas.
#include "diskdata/decoders.hpp"
#include "democontent/democontent.hpp"
#include "support/image_support.hpp"

#include <gtest/gtest.h>

namespace {

struct Atlas {
    ImageRecord image{};
    ~Atlas() { hires_image_free_pixels(&image); }
};

// Byte offsets of tile t, row r.
int left_half(int t, int r) { return 256 + 16 * t + r; }
int right_half(int t, int r) { return 16 * t + r; }

void decode(const DemoBytes &payload, Atlas &atlas)
{
    DemoBytes file = diskwriter_binary_file(0x6000, payload);
    tiles_decode(file.data(), (uint32_t)file.size(), &atlas.image);
}

TEST(TileSet, HalvesAndPaletteBitsOfOneTile)
{
    // Tile 9 (second row, second column), row 3: a blue pixel from the left
    // half, a violet one from the right half (the palettes differ per half).
    DemoBytes payload(TILESET_MIN_BYTES, 0);
    payload[left_half(9, 3)] = 0x84;
    payload[right_half(9, 3)] = 0x08;
    payload[left_half(9, 4)] = 0x02;
    payload[right_half(9, 4)] = 0x82;
    Atlas atlas;
    decode(payload, atlas);
    ASSERT_EQ(atlas.image.width, 112);
    ASSERT_EQ(atlas.image.height, 32);
    EXPECT_EQ(image_row(atlas.image, 16 + 3, 14, 14), "..B.......V...");
    EXPECT_EQ(image_row(atlas.image, 16 + 4, 14, 14), ".G......B.....");
    EXPECT_EQ(image_row(atlas.image, 16 + 2, 14, 14), "..............");
}

TEST(TileSet, NeighboursStopAtTheTileButTheGapFillDoesNot)
{
    // Tile 0's last pixel and tile 1's first touch in the atlas, yet each is
    // lit alone in its own tile row, so neither turns white.
    DemoBytes payload(TILESET_MIN_BYTES, 0);
    payload[right_half(0, 0)] = 0x40;   // tile 0, x 13
    payload[left_half(1, 0)] = 0x01;    // tile 1, x 0
    // Row 1: two greens with one dark atlas column between them, across the border.
    payload[right_half(0, 1)] = 0x40;   // tile 0, x 13
    payload[left_half(1, 1)] = 0x02;    // tile 1, x 1
    Atlas atlas;
    decode(payload, atlas);
    EXPECT_EQ(image_row(atlas.image, 0, 12, 4), ".GV.");
    EXPECT_EQ(image_row(atlas.image, 1, 12, 4), ".GGG");
}

TEST(TileSet, ShortPayloadLeavesTheRecord)
{
    Atlas atlas;
    decode(DemoBytes(TILESET_MIN_BYTES - 1, 0x7F), atlas);
    EXPECT_EQ(atlas.image.pixels, nullptr);
    EXPECT_EQ(atlas.image.width, 0);
    tiles_decode(nullptr, 600, &atlas.image);
    EXPECT_EQ(atlas.image.width, 0);
}

}
