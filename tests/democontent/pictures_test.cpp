// Our pictures through the game's own decoder: every colour present, and the
// town and castle cells showing the colours their layouts ask for.
#include "democontent/democontent.hpp"
#include "diskdata/decoders.hpp"
#include "support/image_support.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Wraps a screen page as a binary file loaded at 0x2000 and decodes it with the game's picture
// decoder; the destructor frees the decoded pixels, so image is only valid while the Picture
// lives.
struct Picture {
    ImageRecord image{};
    explicit Picture(const DemoBytes &page)
    {
        DemoBytes file = diskwriter_binary_file(0x2000, page);
        EXPECT_LE(file.size(), 8192u);      // "PIC.VELDROSKA", "VIL.PIC", "FRT.PIC": 32 sectors
        EXPECT_TRUE(hires_decode_picture(file.data(), (uint32_t)file.size(), &image));
    }
    ~Picture() { hires_image_free_pixels(&image); }
};

// Maps a layout character to the letter its map cell should decode to: '#' white, ',' green, '~'
// blue, '^' and 'T' violet, 'D' and the digits 3 to 8 orange, and anything else black, so '5'
// gives 'O' and '9' gives '.'.
char expected_letter(char cell)
{
    switch (cell) {
    case '#': return 'W';
    case ',': return 'G';
    case '~': return 'B';
    case '^': case 'T': return 'V';
    case 'D': return 'O';
    default: return cell >= '3' && cell <= '8' ? 'O' : '.';
    }
}

TEST(DemoPictures, EveryPictureShowsAllSixColours)
{
    const DemoBytes pages[] = {demo_title_picture(), demo_town_picture(), demo_castle_picture()};
    for (const DemoBytes &page : pages) {
        // A page must be exactly one screen's bytes before it is wrapped and decoded.
        ASSERT_EQ(page.size(), (size_t)DEMO_SCREEN_BYTES);
        Picture picture(page);
        for (char letter : {'.', 'W', 'V', 'G', 'B', 'O'})
            EXPECT_TRUE(image_has_letter(picture.image, letter)) << letter;
        EXPECT_FALSE(image_has_letter(picture.image, '?'));
    }
}

TEST(DemoPictures, TitleLandscape)
{
    Picture picture(demo_title_picture());
    struct Spot { int x, y; char letter; };
    const Spot spots[] = {
        {1, 1, '.'}, {5, 60, 'W'}, {20, 20, 'B'}, {224, 34, 'O'}, {126, 70, 'V'},
        {126, 28, 'W'}, {30, 120, 'G'}, {140, 110, 'W'}, {140, 130, '.'}, {100, 170, 'O'},
    };
    // Ten fixed points of the title picture are checked one by one, and the printed x,y names the
    // spot that fails.
    for (const Spot &s : spots)
        EXPECT_EQ(image_letter(picture.image, s.x, s.y), s.letter) << s.x << "," << s.y;
}

TEST(DemoPictures, SettlementCellsShowTheirLayout)
{
    struct Case { DemoBytes page; const char *const *layout; };
    const Case cases[] = {{demo_town_picture(), demo_town_layout}, {demo_castle_picture(), demo_castle_layout}};
    for (const Case &c : cases) {
        Picture picture(c.page);
        // Each map cell is a 7-by-7 block of pixels and only its centre is sampled, so cell (2, 1)
        // is read at pixel (17, 10).
        for (int y = 0; y < DEMO_MAP_HEIGHT; ++y) {
            // A row of the wrong length would shift every later cell, so it stops the case.
            ASSERT_EQ(std::strlen(c.layout[y]), (size_t)DEMO_MAP_WIDTH) << "row " << y;
            for (int x = 0; x < DEMO_MAP_WIDTH; ++x)
                EXPECT_EQ(image_letter(picture.image, 7 * x + 3, 7 * y + 3), expected_letter(c.layout[y][x]))
                    << "cell " << x << "," << y;
        }
        for (int y = 7 * DEMO_MAP_HEIGHT; y < DEMO_SCREEN_HEIGHT; ++y)   // the console's part stays black
            EXPECT_EQ(image_row(picture.image, y, 0, 280), std::string(280, '.'));
    }
}

TEST(DemoPictures, LayoutsLeaveExitsDoorsAndGuardPostsOpen)
{
    // Layout rows are indexed [y][x]; on row 21 the first open cell is column 19.
    EXPECT_EQ(std::string(demo_town_layout[21]).find('.'), 19u);          // south exit
    EXPECT_EQ(demo_castle_layout[8][0], '.');                              // west exit
    EXPECT_EQ(demo_castle_layout[16][33], 'D');                            // the two cell doors
    EXPECT_EQ(demo_castle_layout[16][37], 'D');
    // Guard posts are given as {x, y}, so the lookups below index them as [y][x].
    const int town_guards[6][2] = {{17, 20}, {22, 20}, {21, 10}, {3, 11}, {37, 9}, {19, 2}};
    const int castle_guards[6][2] = {{1, 8}, {17, 8}, {17, 13}, {26, 8}, {27, 15}, {38, 11}};
    for (int g = 0; g < 6; ++g) {
        EXPECT_EQ(demo_town_layout[town_guards[g][1]][town_guards[g][0]], '.') << g;
        EXPECT_EQ(demo_castle_layout[castle_guards[g][1]][castle_guards[g][0]], '.') << g;
    }
}

TEST(DemoPictures, EncodedBandsComeBackAsTheirColours)
{
    // Bands of each colour at every alignment to the 7-pixel bytes.
    static DemoCanvas canvas;
    // Colour c gets seven bands, one per shift; band (c, shift) starts at x = 15 * shift, whose
    // remainder by 7 is shift itself, so shift 3 starts at pixel 45, three into a 7-pixel byte.
    // The 2-row bands sit 4 rows apart, at y = 4 * (7c + shift).
    demo_canvas_clear(&canvas, DEMO_BLACK);
    const DemoColour colours[] = {DEMO_WHITE, DEMO_VIOLET, DEMO_GREEN, DEMO_BLUE, DEMO_ORANGE};
    for (int c = 0; c < 5; ++c)
        for (int shift = 0; shift < 7; ++shift)
            demo_canvas_rect(&canvas, 15 * shift, 4 * (7 * c + shift), 42, 2, colours[c]);
    Picture picture(demo_hires_encode(&canvas));
    const char letters[] = "WVGBO";
    for (int c = 0; c < 5; ++c)
        for (int shift = 0; shift < 7; ++shift)
            EXPECT_EQ(image_row(picture.image, 4 * (7 * c + shift), 15 * shift + 2, 38), std::string(38, letters[c]))
                << letters[c] << " at " << 15 * shift;
}

}
