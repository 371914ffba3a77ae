// Hi-res pictures: row layout, artefact colours, gap fill and length checks.
#include "diskdata/decoders.hpp"
#include "democontent/democontent.hpp"
#include "support/image_support.hpp"

#include <gtest/gtest.h>


namespace {

struct Picture {
    ImageRecord image{};
    // Frees the pixels on every exit, including a failing ASSERT.
    ~Picture() { hires_image_free_pixels(&image); }
};

// A picture file: the binary header and a screen page of the given size.
DemoBytes picture_file(const DemoBytes &page)
{
    // The binary header with load address 0x2000, followed by the page.
    return diskwriter_binary_file(0x2000, page);
}

bool decode(const DemoBytes &page, Picture &picture)
{
    DemoBytes file = picture_file(page);
    return hires_decode_picture(file.data(), (uint32_t)file.size(), &picture.image);
}

TEST(HiresPicture, RowsStartWhereTheScreenLayoutPutsThem)
{
    // Row y's first byte, as the hardware lays the page out; byte k of the
    // table lights column 7k of its row.
    struct Row { int y; int offset; };
    // From row_offset: y = 63 gives 7*1024 + 7*128 = 8064, and y = 191 gives 2*40 + 8064 = 8144.
    const Row rows[] = {{0, 0}, {1, 1024}, {8, 128}, {63, 8064}, {64, 40}, {191, 8144}};
    DemoBytes page(HIRES_PICTURE_BYTES, 0);
    for (int k = 0; k < 6; ++k)
        page[rows[k].offset + k] = 0x01;

    Picture picture;
    ASSERT_TRUE(decode(page, picture));
    ASSERT_EQ(picture.image.width, 280);
    ASSERT_EQ(picture.image.height, 192);
    int lit = 0;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 280; ++x)
            lit += image_letter(picture.image, x, y) != '.';
    // Six lone pixels and nothing more: the gap fill adds no pixels between them.
    EXPECT_EQ(lit, 6);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(image_letter(picture.image, 7 * k, rows[k].y), k % 2 ? 'G' : 'V') << "row " << rows[k].y;
}

TEST(HiresPicture, ColoursFollowNeighboursPaletteAndAbsoluteColumn)
{
    struct Case { uint8_t first; uint8_t second; const char *row; };
    // Bit 7 picks the palette: 0x81 gives blue where 0x01 gives violet. Adjacent lit bits turn
    // white, and a one-column gap between equal colours fills. 0x00 0x82 lights column 8, even, so
    // palette 1 gives blue.
    const Case cases[] = {
        {0x7F, 0x00, "WWWWWWW......."},
        {0x01, 0x00, "V............."},
        {0x02, 0x00, ".G............"},
        {0x81, 0x00, "B............."},
        {0x82, 0x00, ".O............"},
        {0x05, 0x00, "VVV..........."},   // the gap between two violets closes
        {0x36, 0x00, ".WWVWW........"},   // between two whites: violet in an odd column
        {0x6C, 0x00, "..WWGWW......."},   // green in an even one
        // Across the byte boundary: neighbours and gaps do not stop there,
        // and the colour follows the screen column, not the bit.
        {0x40, 0x01, "......WW......"},
        {0x40, 0x81, "......WW......"},
        {0x20, 0x01, ".....GGG......"},
        {0xC0, 0x00, "......B......."},
        {0x00, 0x81, ".......O......"},
        {0x00, 0x82, "........B....."},
        {0x00, 0x02, "........V....."},
    };
    for (const Case &c : cases) {
        DemoBytes page(HIRES_PICTURE_BYTES, 0);
        page[0] = c.first;
        page[1] = c.second;
        Picture picture;
        ASSERT_TRUE(decode(page, picture));
        EXPECT_EQ(image_row(picture.image, 0, 0, 14), c.row)
            << std::hex << (int)c.first << " " << (int)c.second;
    }
}

TEST(HiresPicture, LastColumnHasNoRightNeighbour)
{
    struct Case { uint8_t last; const char *columns; };   // columns 273..279 of row 191
    const Case cases[] = {{0x40, "......G"}, {0xC0, "......O"}, {0x60, ".....WW"}, {0x50, "....GGG"}};
    for (const Case &c : cases) {
        DemoBytes page(HIRES_PICTURE_BYTES, 0);
        // Offset 8144 + 39 = 8183. Bit 6 is column 279, odd, so 0x40 shows green; 0x50 lights 277
        // and 279 and fills 278.
        page[8144 + 39] = c.last;   // the very last visible byte
        Picture picture;
        ASSERT_TRUE(decode(page, picture));
        EXPECT_EQ(image_row(picture.image, 191, 273, 7), c.columns) << std::hex << (int)c.last;
    }
}

TEST(HiresPicture, RefusesShortPagesAndLeavesTheRecord)
{
    Picture picture;
    // One byte short of a page is refused, and the record keeps no pixels and a width of 0.
    DemoBytes short_page(HIRES_PICTURE_BYTES - 1, 0x7F);
    EXPECT_FALSE(decode(short_page, picture));
    EXPECT_EQ(picture.image.pixels, nullptr);
    EXPECT_EQ(picture.image.width, 0);

    DemoBytes page(HIRES_PICTURE_BYTES, 0);
    EXPECT_TRUE(decode(page, picture));
    EXPECT_EQ(picture.image.width, 280);

    DemoBytes file = picture_file(page);
    // A null file or a null record is refused.
    EXPECT_FALSE(hires_decode_picture(nullptr, 9000, &picture.image));
    EXPECT_FALSE(hires_decode_picture(file.data(), (uint32_t)file.size(), nullptr));
}

TEST(HiresImage, GapFillKeepsTheEdgeColumns)
{
    ImageRecord image{};
    hires_image_create(&image, 5, 1, 0, 0, 0);
    ASSERT_NE(image.pixels, nullptr);
    hires_image_set_pixel(&image, 1, 0, HIRES_BLUE.red, HIRES_BLUE.green, HIRES_BLUE.blue);
    hires_image_set_pixel(&image, 3, 0, HIRES_BLUE.red, HIRES_BLUE.green, HIRES_BLUE.blue);
    // Columns 1 and 3 fill column 2; the edge columns 0 and 4 stay dark.
    hires_fill_gaps(&image);
    EXPECT_EQ(image_row(image, 0, 0, 5), ".BBB.");

    hires_image_free_pixels(&image);
    // Freeing clears the pixels but keeps the width.
    EXPECT_EQ(image.pixels, nullptr);
    EXPECT_EQ(image.width, 5);
}

TEST(HiresImage, SetPixelIsClippedAndTexcoordsNeverDivideByZero)
{
    ImageRecord image{};
    hires_image_create(&image, 2, 2, 0, 0, 0);
    for (int xy : {-1, 2, 100})
        hires_image_set_pixel(&image, xy, 0, 255, 255, 255), hires_image_set_pixel(&image, 0, xy, 255, 255, 255);
    EXPECT_EQ(image_row(image, 0, 0, 2) + image_row(image, 1, 0, 2), "....");
    hires_image_free_pixels(&image);
    hires_image_set_pixel(&image, 0, 0, 255, 255, 255);   // no pixels: nothing happens

    // 42/56 = 0.75; a size of 0 gives 0 instead of dividing.
    EXPECT_FLOAT_EQ(hires_image_texcoord(42.0f, 56), 0.75f);
    EXPECT_EQ(hires_image_texcoord(42.0f, 0), 0.0f);
}

TEST(HiresPicture, LoadReadsThePictureFromTheDisk)
{
    DiskImage disk = diskwriter_new_image();
    DemoBytes page(HIRES_PICTURE_BYTES, 0);
    page[0] = 0x01;
    std::string error;
    ASSERT_TRUE(diskwriter_add_file(disk, "VIL.PIC", DOS_TYPE_BINARY, picture_file(page), 0, &error)) << error;
    // A 100-byte page is too short to decode, which the last check uses.
    ASSERT_TRUE(diskwriter_add_file(disk, "FRT.PIC", DOS_TYPE_BINARY, picture_file(DemoBytes(100, 0x7F)), 0, &error));

    Picture town;
    hires_load_picture(disk.bytes.data(), "VIL.PIC", &town.image);
    EXPECT_EQ(image_row(town.image, 0, 0, 3), "V..");

    Picture missing;
    hires_load_picture(disk.bytes.data(), "PIC.VELDROSKA", &missing.image);
    EXPECT_EQ(missing.image.pixels, nullptr);
    EXPECT_EQ(missing.image.width, 0);

    // A picture that does not decode leaves no pixels behind.
    Picture castle;
    // Pixels already held before a failed load are gone afterwards.
    hires_image_create(&castle.image, 1, 1, 0, 0, 0);
    hires_load_picture(disk.bytes.data(), "FRT.PIC", &castle.image);
    EXPECT_EQ(castle.image.pixels, nullptr);
}

}
