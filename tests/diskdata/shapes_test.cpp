// Shape tables: vector bytes, the two offset readings, and the atlases.
#include "diskdata/decoders.hpp"
#include "democontent/democontent.hpp"
#include "support/image_support.hpp"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

struct Atlas {
    ImageRecord image{};
    ~Atlas() { hires_image_free_pixels(&image); }
};

struct Table {
    ShapeTable table{};
    ~Table() { shapes_free(&table); }
};

// Shape files carry the binary header; the payload follows it.
DemoBytes shape_file(const DemoBytes &payload)
{
    return diskwriter_binary_file(0x6000, payload);
}

bool parse(const DemoBytes &payload, Table &t)
{
    static DemoBytes file;   // the table points into it
    file = shape_file(payload);
    return shapes_parse(file.data(), (uint32_t)file.size(), &t.table);
}

std::set<std::pair<int, int>> lit_pixels(const ImageRecord &image)
{
    std::set<std::pair<int, int>> lit;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image_letter(image, x, y) != '.')
                lit.insert({x, y});
    return lit;
}

int count_letter(const ImageRecord &image, char letter)
{
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            n += image_letter(image, x, y) == letter;
    return n;
}

TEST(ShapeBytes, SectionsPlotThenMove)
{
    struct Case {
        uint8_t byte;
        std::set<std::pair<int, int>> plotted;
        int pen_x, pen_y;                    // from (5, 5)
    };
    const Case cases[] = {
        {0x2D, {{5, 5}, {6, 5}}, 7, 5},      // plot, right, plot, right
        {0x04, {{5, 5}}, 5, 4},              // plot, up
        {0x07, {{5, 5}}, 4, 5},              // plot, left
        {0x40, {}, 6, 3},                    // up, up (carried by section 3), right
        {0x12, {}, 5, 7},                    // down, down
        {0x01, {}, 6, 5},                    // right; an all-zero section 2 does not move up
        {0x00, {}, 5, 4},                    // a lone up
    };
    for (const Case &c : cases) {
        ImageRecord image{};
        hires_image_create(&image, 10, 10, 0, 0, 0);
        int x = 5, y = 5;
        shapes_plot_byte(c.byte, &x, &y, HIRES_WHITE, &image);
        EXPECT_EQ(lit_pixels(image), c.plotted) << std::hex << (int)c.byte;
        EXPECT_EQ(x, c.pen_x) << std::hex << (int)c.byte;
        EXPECT_EQ(y, c.pen_y) << std::hex << (int)c.byte;
        hires_image_free_pixels(&image);
    }
}

TEST(ShapeBytes, PlotsOutsideTheImageAreDropped)
{
    ImageRecord image{};
    hires_image_create(&image, 2, 2, 0, 0, 0);
    int x = -1, y = 0;
    shapes_plot_byte(0x2D, &x, &y, HIRES_WHITE, &image);   // plots (-1, 0) and (0, 0)
    EXPECT_EQ(image_row(image, 0, 0, 2), "W.");
    x = 0, y = 0;
    shapes_plot_byte(0x2D, &x, &y, HIRES_WHITE, nullptr);  // no image: only the pen moves
    EXPECT_EQ(x, 2);
    hires_image_free_pixels(&image);
}

TEST(ShapeTable, FirstReadingTakesTheOffsetAfterTheLast)
{
    Table t;
    ASSERT_TRUE(parse({2, 0, 8, 0, 10, 0, 12, 0, 0x2D, 0x04, 0x07, 0x00}, t));
    EXPECT_EQ(t.table.count, 2);
    EXPECT_EQ(t.table.starts[0], 8);
    EXPECT_EQ(t.table.ends[0], 10);
    EXPECT_EQ(t.table.starts[1], 10);
    EXPECT_EQ(t.table.ends[1], 12);
    EXPECT_EQ(t.table.length, 12u);
}

TEST(ShapeTable, FirstReadingWinsWhenShapeBytesLookLikeAnOffset)
{
    // Shape 0's first two bytes read as an offset 11, so the last shape ends
    // there instead of after its 0 byte.
    Table t;
    ASSERT_TRUE(parse({2, 0, 6, 0, 8, 0, 11, 0, 0x2D, 0x04, 0x07, 0x00}, t));
    EXPECT_EQ(t.table.starts[0], 6);
    EXPECT_EQ(t.table.ends[0], 8);
    EXPECT_EQ(t.table.starts[1], 8);
    EXPECT_EQ(t.table.ends[1], 11);
}

TEST(ShapeTable, SecondReadingEndsEachShapeAfterItsZeroByte)
{
    // The word after the two offsets is 45, past the payload: not the first way.
    Table t;
    ASSERT_TRUE(parse({2, 0, 6, 0, 9, 0, 0x2D, 0x00, 0x05, 0x04, 0x07, 0x00}, t));
    EXPECT_EQ(t.table.starts[0], 6);
    EXPECT_EQ(t.table.ends[0], 8);
    EXPECT_EQ(t.table.starts[1], 9);
    EXPECT_EQ(t.table.ends[1], 12);
}

TEST(ShapeTable, RefusalsLeaveTheRecordAlone)
{
    const DemoBytes refused[] = {
        {1, 0, 4, 0, 5, 0, 0x04},                        // 7 bytes
        {0, 0, 4, 0, 5, 0, 0x04, 0x00},                  // no shapes
        {0, 1, 4, 0, 5, 0, 0x04, 0x00},                  // 256 shapes
        {2, 0, 6, 0, 6, 0, 8, 0, 0x2D, 0x00},            // two equal offsets fail both ways
        {2, 0, 6, 0, 40, 0, 0x2D, 0x00, 0x04, 0x00},     // an offset past the payload
        {2, 0, 9, 0, 6, 0, 0x2D, 0x00, 0x04, 0x00},      // offsets going down
    };
    for (const DemoBytes &payload : refused) {
        ShapeTable table{7, nullptr, nullptr, nullptr, 99};
        DemoBytes file = shape_file(payload);
        EXPECT_FALSE(shapes_parse(file.data(), (uint32_t)file.size(), &table));
        EXPECT_EQ(table.count, 7);
        EXPECT_EQ(table.length, 99u);
    }
    ShapeTable table{};
    EXPECT_FALSE(shapes_parse(nullptr, 100, &table));
}

TEST(ShapeAtlas, PlainAtlasCellsPenStartsAndTransparency)
{
    // Ten one-byte shapes in 24 x 24 cells with the pen in the middle: two
    // rows of eight cells, shape 9 plotting at (12 + 24, 12 + 24).
    std::vector<DemoBytes> shapes(10, DemoBytes{0x04});
    DemoBytes payload = demo_shape_table(shapes);
    Table t;
    ASSERT_TRUE(parse(payload, t));
    Atlas atlas;
    ASSERT_EQ(shapes_render(&t.table, &atlas.image, 24, 24, 12, 12, 1), 1);
    EXPECT_EQ(atlas.image.width, 192);
    EXPECT_EQ(atlas.image.height, 48);
    EXPECT_EQ(image_letter(atlas.image, 36, 36), 'V');     // lit alone in an even column
    EXPECT_EQ(image_letter(atlas.image, 36, 35), '_');     // black became transparent
    EXPECT_EQ(count_letter(atlas.image, 'V'), 10);
    EXPECT_EQ(count_letter(atlas.image, '_'), 192 * 48 - 10);
}

TEST(ShapeAtlas, ZeroBytesInsideAShapeAreSkipped)
{
    Table t;
    ASSERT_TRUE(parse(demo_shape_table({DemoBytes{0x2D, 0x00, 0x2D}}), t));
    Atlas atlas;
    ASSERT_EQ(shapes_render(&t.table, &atlas.image, 7, 7, 0, 0, 0), 1);
    EXPECT_EQ(image_row(atlas.image, 0, 0, 7), "WWWW...");
}

TEST(ShapeAtlas, PairedAtlasDrawsEveryMaskBeforeEveryFigure)
{
    // Shapes 0 and 1 are white figures, 2 and 3 their black masks. Mask 2
    // (cell 0) reaches into cell 1, where figure 1 still lands on top.
    DemoBytes mask_0{0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D};  // (0..17, 0)
    DemoBytes figure_1{0x2D};                                               // (16, 0), (17, 0)
    DemoBytes figure_0{0x2D};                                               // (0, 0), (1, 0)
    DemoBytes mask_1{0x12, 0x2D};                                           // (16, 2), (17, 2)
    Table t;
    ASSERT_TRUE(parse(demo_shape_table({figure_0, figure_1, mask_0, mask_1}), t));
    Atlas atlas;
    ASSERT_EQ(shapes_render_paired(&t.table, &atlas.image, 16, 16), 1);
    EXPECT_EQ(atlas.image.width, 128);
    EXPECT_EQ(atlas.image.height, 16);
    EXPECT_EQ(image_row(atlas.image, 0, 0, 20), "WW..............WW__");
    EXPECT_EQ(image_row(atlas.image, 2, 15, 4), "_.._");   // mask only: opaque black
    EXPECT_EQ(image_letter(atlas.image, 100, 10), '_');      // touched by nothing
}

TEST(ShapeAtlas, TableThatFailedToParseGivesNoAtlas)
{
    ShapeTable failed{};
    EXPECT_FALSE(shapes_parse(DemoBytes{1, 0}.data(), 2, &failed));
    Atlas atlas;
    EXPECT_EQ(shapes_render(&failed, &atlas.image, 24, 24, 12, 12, 1), 0);
    EXPECT_EQ(shapes_render_paired(&failed, &atlas.image, 16, 16), 0);
    EXPECT_EQ(atlas.image.pixels, nullptr);
    EXPECT_EQ(atlas.image.width, 0);
    EXPECT_EQ(atlas.image.height, 0);
    EXPECT_EQ(hires_image_texcoord(7.0f, atlas.image.width), 0.0f);
    EXPECT_EQ(shapes_render(nullptr, &atlas.image, 7, 7, 0, 0, 0), 0);
}

}
