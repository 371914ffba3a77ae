// Text objects: building glyph quads from strings with mark-up (without GL),
// and lines read back from the real screen through the screen-text reader.
#include "engine/engine.hpp"
#include "support/harness.hpp"

#include <cstdio>
#include <string>
#include <vector>

// Only ^0, ^1, ^F and ^T are two-byte codes; any other caret counts as visible, so "A^^1B" is A, ^
// and B, and "^f^t^2^^" keeps all 8 bytes.
TEST(TextBuild, VisibleLengthSkipsOnlyTheFourCodes)
{
    const struct {
        const char *s;
        int length;
    } cases[] = {
        {"^1HELLO^0 WORLD", 11}, {"A^", 2}, {"A^^1B", 3}, {"^1", 0}, {"", 0},
        {"^F^1ABC", 3}, {"^T5X", 2}, {"^f^t^2^^", 8}, {"^0^1^F^T", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(text_visible_length(c.s), c.length) << c.s;
}

TEST(TextBuild, GlyphQuadsTakeTheirCellsAndVideoState)
{
    float v[4 * 20];
    uint32_t idx[4 * 6];
    // With 4 cells and 2 visible glyphs, the last two cells are padding spaces; the result tells
    // whether inverse video is on after the last cell.
    bool inverse_at_end = text_build("A^1\x7F", v, idx, 4);
    EXPECT_TRUE(inverse_at_end);             // the padding space was inverse too

    // 'A': column 15, row 1. Vertex order: bottom-left, bottom-right, top-left, top-right.
    const float a[20] = {0, 8, 0, 105 / 128.f, 16 / 128.f, 7, 8, 0, 112 / 128.f, 16 / 128.f,
                         0, 0, 0, 105 / 128.f, 8 / 128.f,  7, 0, 0, 112 / 128.f, 8 / 128.f};
    // Each glyph takes 20 floats (4 vertices of x, y, z, u, v) and 6 indices; y is 8 at the bottom
    // and 0 at the top, and u runs 105 to 112 over a 128-pixel texture, a 7-pixel cell.
    for (int i = 0; i < 20; i++)
        EXPECT_FLOAT_EQ(v[i], a[i]) << i;
    // 127 in inverse: column 5, row 5, 64 pixel rows lower; pen at 7.
    EXPECT_FLOAT_EQ(v[20 + 0], 7);
    EXPECT_FLOAT_EQ(v[20 + 3], 35 / 128.f);
    EXPECT_FLOAT_EQ(v[20 + 4], 112 / 128.f);
    EXPECT_FLOAT_EQ(v[20 + 8], 42 / 128.f);
    // The top v is row 5 * 8 = 40, plus 64 for inverse, giving 104; the bottom is 112.
    EXPECT_FLOAT_EQ(v[20 + 14], 104 / 128.f);
    // The second quad's indices start at vertex 4 and use the same two triangles as the first.
    const uint32_t second[6] = {4, 5, 6, 5, 7, 6};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(idx[6 + i], second[i]);
    // Each cell advances the pen by 7, so the fourth glyph ends at 4 * 7 = 28.
    EXPECT_FLOAT_EQ(v[3 * 20 + 5], 28);      // fourth glyph's right edge

    EXPECT_TRUE(text_build("^1AB^T", v, idx, 2)); // a code beyond the cut has no effect
    // With three cells, the ^T before the padding cell is reached and leaves inverse video off.
    EXPECT_FALSE(text_build("^1AB^T", v, idx, 3));
}

TEST(TextBuild, BytesOutsideTheCharacterSetShowTheQuestionMark)
{
    float v[3 * 20], q[20];
    uint32_t idx[3 * 6], qi[6];
    // The three bytes lie outside 32 to 127.
    text_build("\x05\xC8\x80", v, idx, 3);
    text_emit_glyph(q, qi, 0, '?', 0, false);
    for (int g = 0; g < 3; g++) {
        // Only texture coordinates are compared (u and v of the first vertex, u of the second, v
        // of the third), since each glyph's x differs.
        for (int k : {3, 4, 8, 14})
            EXPECT_FLOAT_EQ(v[g * 20 + k], q[k]) << "glyph " << g;
    }
}

TEST_F(ScreenTest, TextReadsBackInNormalAndInverseVideo)
{
    TextObject t;
    text_create(&t, "^1HELLO^0 WORLD");
    // The glyph count equals the visible length, and ^0 leaves inverse off at the end.
    EXPECT_EQ(t.glyph_count, 11);
    EXPECT_FALSE(t.inverse_at_end);
    harness_step();
    text_draw(&t, 14, 16);
    text_draw_at(&t, 3, 101, 3);             // anywhere, not only on the cell grid
    Screen s = harness_read_screen();
    std::string inverse;
    // Twelve cells are read, so the cell past the text must read as a plain space; the inverse
    // string marks inverse cells with ^.
    EXPECT_EQ(screen_text(s, 14, 16, 12, &inverse), "HELLO WORLD ");
    EXPECT_EQ(inverse, "^^^^^       ");
    EXPECT_EQ(screen_text(s, 3, 101, 11, &inverse), "HELLO WORLD");
    EXPECT_EQ(inverse, "^^^^^      ");
    // The reader matches only cells aligned to the exact pixel.
    EXPECT_EQ(screen_text(s, 4, 101, 1)[0], SCREEN_TEXT_UNKNOWN); // one pixel off
    text_destroy(&t);
}

TEST_F(ScreenTest, EveryCharacterReadsBackExactly)
{
    // Codes 32 to 127 in normal and in inverse video, 32 to a line.
    std::vector<TextObject> lines(6);
    for (int l = 0; l < 6; l++) {
        std::string s = l >= 3 ? "^1" : "";
        for (int c = 32 + 32 * (l % 3); c < 64 + 32 * (l % 3); c++)
            s += (char)c;
        text_create(&lines[l], s.c_str());
    }
    harness_step();
    for (int l = 0; l < 6; l++)
        text_draw(&lines[l], 0, 10.0f * l);
    Screen s = harness_read_screen();
    for (int l = 0; l < 6; l++) {
        std::string want, want_inverse;
        for (int c = 32 + 32 * (l % 3); c < 64 + 32 * (l % 3); c++) {
            // A solid cell reads as a space: the normal cursor block is an inverse space.
            bool solid_white = (l < 3 && c == 127) || (l >= 3 && c == 32);
            want += c == 32 || c == 127 ? ' ' : (char)c;
            // Inverse lines mark every cell except 127, whose inverse form reads as a plain blank.
            want_inverse += solid_white || (l >= 3 && c != 127) ? '^' : ' ';
        }
        std::string inverse;
        EXPECT_EQ(screen_text(s, 0, 10 * l, 32, &inverse), want) << "line " << l;
        EXPECT_EQ(inverse, want_inverse) << "line " << l;
    }
    for (TextObject &t : lines)
        text_destroy(&t);
}

// The object keeps the glyph count it was created with: the set string is cut or padded to it, and
// video restarts in normal.
TEST_F(ScreenTest, TextSetCutsPadsAndRestartsTheVideoState)
{
    const std::string spaces44(44, ' ');
    const std::string spaces37(37, ' ');
    const struct {
        std::string created, set, shows, inverse;
    } cases[] = {
        {"     ", "123456", "12345", "     "},
        {"     ", "42", "42   ", "     "},
        {spaces44, "^1ABC", "ABC" + spaces37, std::string(40, '^')},
        {spaces44, "^F^1ABC", "ABC" + spaces37, std::string(40, '^')},
        {spaces44, "^F^0ABC", "ABC" + spaces37, std::string(40, ' ')},
        {"^1ABCD", "a^b", "a^b ", "    "},
        {"^1", "HELLO", "     ", "     "},  // no glyphs: nothing shows
        {"xy", "\x05\xC8", "??", "  "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("created from '" + c.created + "', set to '" + c.set + "'");
        TextObject t;
        text_create(&t, c.created.c_str());
        text_set(&t, c.set.c_str());
        harness_step();
        text_draw(&t, 0, 0);
        std::string inverse;
        // Only as many cells as expected are read, so a 44-glyph object is checked over its first
        // 40.
        EXPECT_EQ(screen_text(harness_read_screen(), 0, 0, (int)c.shows.size(), &inverse),
                  c.shows);
        EXPECT_EQ(inverse, c.inverse);
        text_destroy(&t);
    }
}

TEST_F(ScreenTest, DestroyedTextIgnoresEverything)
{
    TextObject t;
    text_create(&t, "GONE");
    text_destroy(&t);
    EXPECT_EQ(t.vertices, nullptr);
    EXPECT_EQ(t.indices, nullptr);
    EXPECT_EQ(t.glyph_count, 0);
    EXPECT_EQ(t.vertex_bytes, 0);
    EXPECT_EQ(t.mesh.vao, 0u);
    // Set, destroy and draw on a destroyed or null object do nothing, so the top-left cells stay
    // blank.
    text_set(&t, "BACK");
    text_set(nullptr, "X");
    text_destroy(&t);
    text_destroy(nullptr);
    harness_step();
    text_draw(&t, 0, 0);
    EXPECT_EQ(screen_text(harness_read_screen(), 0, 0, 4), "    ");

    // A text of no glyphs owns a mesh too, and destroying it frees that mesh.
    TextObject empty;
    // "^1" has no visible glyph yet still gets a mesh.
    text_create(&empty, "^1");
    EXPECT_NE(empty.mesh.vao, 0u);
    text_destroy(&empty);
    EXPECT_EQ(empty.mesh.vao, 0u);
}

TEST_F(ScreenTest, FontFileTailIsIgnoredAndShortFileFails)
{
    std::vector<uint8_t> font = harness_read_file("font.bin");
    ASSERT_EQ(font.size(), 65536u);

    std::vector<uint8_t> longer = font;
    longer.resize(70000, 0x55);
    harness_write_file("font.bin", longer);
    // The current font texture is freed before the font is loaded again.
    texture_destroy(text_font_texture);
    // Only the first 65536 bytes are used, so the padded tail leaves the glyphs unchanged.
    ASSERT_EQ(window_load_font(), 1);
    TextObject t;
    text_create(&t, "TAIL");
    harness_step();
    text_draw(&t, 0, 0);
    EXPECT_EQ(screen_text(harness_read_screen(), 0, 0, 4), "TAIL");
    text_destroy(&t);

    // A 65535-byte font fails, returns 0 and prints the read message.
    harness_write_file("font.bin", std::vector<uint8_t>(font.begin(), font.end() - 1));
    testing::internal::CaptureStderr();
    EXPECT_EQ(window_load_font(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Failed to read font data from 'font.bin'\n");
}
