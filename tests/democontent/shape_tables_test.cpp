// Our shape encoder and tables through the game's shape reader.
#include "democontent/democontent.hpp"
#include "diskdata/decoders.hpp"
#include "support/image_support.hpp"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Carries out the bytes from the pen at (32, 32) of a blank image.
Pixels replay(const DemoBytes &bytes)
{
    // Draws on a blank 64-by-64 image with the pen in the middle, plotting in white. Zero bytes
    // are passed over, which is why the encoder test also requires that no byte be zero.
    ImageRecord image{};
    hires_image_create(&image, 64, 64, 0, 0, 0);
    int x = 32, y = 32;
    for (uint8_t b : bytes)
        if (b != 0)
            shapes_plot_byte(b, &x, &y, HIRES_WHITE, &image);
    // Only pixels that read back as 'W' count as lit.
    Pixels lit;
    for (int py = 0; py < 64; ++py)
        for (int px = 0; px < 64; ++px)
            if (image_letter(image, px, py) == 'W')
                lit.insert({px, py});
    hires_image_free_pixels(&image);
    return lit;
}

// Steps the path as the encoder's input means it: direction 0 moves up, 1 right, 2 down and 3
// left, and a plotting vector lights the pen's pixel before it moves. For {U, U, U, PR} the only
// lit pixel is (32, 29).
Pixels walk(const std::vector<DemoVector> &path)
{
    Pixels lit;
    int x = 32, y = 32;
    for (const DemoVector &v : path) {
        if (v.plot)
            lit.insert({x, y});
        x += v.direction == 1 ? 1 : v.direction == 3 ? -1 : 0;
        y += v.direction == 2 ? 1 : v.direction == 0 ? -1 : 0;
    }
    return lit;
}

// Turns the art's '#' characters into pixels from the same pen start, each row read up to its
// terminating zero and offset by the art's left and top.
Pixels art_pixels(const DemoShapeArt &art)
{
    Pixels lit;
    for (int r = 0; r < art.row_count; ++r)
        for (int c = 0; art.rows[r][c]; ++c)
            if (art.rows[r][c] == '#')
                lit.insert({32 + art.left + c, 32 + art.top + r});
    return lit;
}

TEST(DemoShapes, EncoderCarriesUpwardMovesAndPlotsExactly)
{
    // U, R, D and L only move the pen; the P forms plot first, then move.
    const DemoVector U{0, false}, R{1, false}, D{2, false}, L{3, false};
    const DemoVector PU{0, true}, PR{1, true}, PD{2, true}, PL{3, true};
    const std::vector<std::vector<DemoVector>> paths = {
        {U, U, U, PR},                 // three silent ups before a plot
        {U, PU, U, U, PL},
        {PR, U, U, PL, U, D, PD},
        {U, U, R, U, U, L, PU},
        {PR, PR, PR, R, R, R, PD, PD},
        {U, U, U, U, U, PR, R, R, R},  // trailing moves draw nothing
    };
    for (size_t i = 0; i < paths.size(); ++i) {
        DemoBytes bytes = demo_shape_encode(paths[i]);
        for (uint8_t b : bytes)
            EXPECT_NE(b, 0) << "path " << i;
        // The reader must light exactly the walk's pixels; the fifth path, for one, lights (32,
        // 32), (33, 32), (34, 32), then (38, 32) and (38, 33).
        EXPECT_EQ(replay(bytes), walk(paths[i])) << "path " << i;
    }
}

// One shape table: its name on disk, its bytes, the art each of its shapes must draw and how many
// shapes it holds.
struct TableCase {
    const char *name;
    DemoBytes payload;
    const std::vector<DemoShapeArt> *art;
    int count;
    size_t file_limit;                       // the file's sectors * 256
};

TEST(DemoShapes, TablesParseAndEveryShapeDrawsItsArt)
{
    const TableCase cases[] = {
        {"FLD.GLYPHS", demo_world_shapes(), &demo_world_shape_art, 6, 768},
        {"VIL.FRT.GLYPHS", demo_settlement_shapes(), &demo_settlement_shape_art, 7, 512},
        {"VOI.GLYPHS", demo_space_shapes(), &demo_space_shape_art, 24, 1024},
        {"VASKREL", demo_arena_shapes(), &demo_arena_shape_art, 8, 512},
    };
    for (const TableCase &c : cases) {
        // Each table is wrapped as a binary file loaded at 0x6000 and must fit in its sectors
        // before it is parsed.
        DemoBytes file = diskwriter_binary_file(0x6000, c.payload);
        EXPECT_LE(file.size(), c.file_limit) << c.name;
        ShapeTable table{};
        ASSERT_TRUE(shapes_parse(file.data(), (uint32_t)file.size(), &table)) << c.name;
        ASSERT_EQ(table.count, c.count) << c.name;
        for (int i = 0; i < table.count; ++i) {
            // A shape's bytes run from its start offset up to its end offset in the parsed data.
            DemoBytes bytes(table.data + table.starts[i], table.data + table.ends[i]);
            EXPECT_EQ(replay(bytes), art_pixels((*c.art)[i])) << c.name << " shape " << i;
        }
        // The table owns its parsed data and is freed once every shape has been compared.
        shapes_free(&table);
    }
}

TEST(DemoShapes, AtlasesHaveTheSizesThePlayModesAddress)
{
    struct Case { DemoBytes payload; int cell, pen, transparent, paired, width, height; };
    const Case cases[] = {
        {demo_world_shapes(), 16, 0, 0, 1, 128, 16},
        {demo_settlement_shapes(), 7, 0, 0, 0, 56, 7},
        {demo_space_shapes(), 24, 12, 1, 0, 192, 72},
        {demo_arena_shapes(), 16, 8, 1, 0, 128, 16},
    };
    for (const Case &c : cases) {
        DemoBytes file = diskwriter_binary_file(0x6000, c.payload);
        ShapeTable table{};
        ASSERT_TRUE(shapes_parse(file.data(), (uint32_t)file.size(), &table));
        ImageRecord atlas{};
        // Paired tables render figures with masks; the others take a pen position and a
        // transparency flag. The atlas is 8 cells wide with as many rows as the shapes need: 24
        // space shapes in 24-pixel cells make 8 by 3 cells, 192 by 72 pixels, while the 7
        // settlement shapes still take one 8-cell row, 56 by 7.
        int made = c.paired ? shapes_render_paired(&table, &atlas, c.cell, c.cell)
                            : shapes_render(&table, &atlas, c.cell, c.cell, c.pen, c.pen, c.transparent);
        EXPECT_EQ(made, 1);
        EXPECT_EQ(atlas.width, c.width);
        EXPECT_EQ(atlas.height, c.height);
        EXPECT_TRUE(image_has_letter(atlas, 'W'));
        if (c.paired) {   // figures in white over opaque black masks, the rest see-through
            EXPECT_TRUE(image_has_letter(atlas, '.'));
            EXPECT_TRUE(image_has_letter(atlas, '_'));
        }
        // Both the atlas pixels and the table are freed for every case.
        hires_image_free_pixels(&atlas);
        shapes_free(&table);
    }
}

}
