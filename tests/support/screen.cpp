// Screen read-back and the screen-text reader of the test harness.
#include "support/harness.hpp"

#include "engine/gl.hpp"

#include <algorithm>

namespace {
// The font image is 128 by 128 RGBA texels holding 7 by 8 glyph cells, 18 to a row, starting from
// code 32; the inverse set starts 64 texel rows below the normal set.
constexpr int FONT_SIZE = 128, CELL_W = 7, CELL_H = 8, CELLS_PER_ROW = 18;
constexpr int INVERSE_ROWS = 64;

const std::vector<uint8_t> &harness_font()
{
    // Read once per process and then cached; a missing file leaves the vector empty, which
    // screen_text checks before any lookup.
    static const std::vector<uint8_t> font = harness_read_file(harness_font_path());
    return font;
}

// True when the cell at (x, y) shows glyph `code`: every texel the font draws
// (alpha above 0) has its colour on screen.
bool cell_matches(const Screen &screen, int x, int y, int code, bool inverse)
{
    const std::vector<uint8_t> &font = harness_font();
    // Glyph position from the code: for code 65, e is 33, giving fx = 7 * 15 = 105 and fy = 8 * 1
    // = 8 in the normal set.
    int e = code - 32;
    int fx = CELL_W * (e % CELLS_PER_ROW);
    int fy = CELL_H * (e / CELLS_PER_ROW) + (inverse ? INVERSE_ROWS : 0);
    for (int dy = 0; dy < CELL_H; dy++)
        for (int dx = 0; dx < CELL_W; dx++) {
            const uint8_t *t = &font[((std::size_t)(fy + dy) * FONT_SIZE + fx + dx) * 4];
            // Transparent texels are skipped, so only the pixels the glyph paints are compared,
            // not its background.
            if (t[3] == 0)
                continue;
            uint32_t want = (uint32_t)t[0] << 16 | (uint32_t)t[1] << 8 | t[2];
            if (screen.pixel(x + dx, y + dy) != want)
                return false;
        }
    return true;
}
}

uint32_t Screen::pixel(int x, int y) const
{
    // Coordinates off the screen, or a buffer smaller than a full screen, read as black (0).
    if (x < 0 || y < 0 || x >= 280 || y >= 192 || rgba.size() < 280u * 192u * 4u)
        return 0;
    const uint8_t *p = &rgba[((std::size_t)y * 280 + x) * 4];
    return (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
}

Screen harness_read_screen()
{
    GLint v[4];
    glGetIntegerv(GL_VIEWPORT, v);
    // A viewport 560 wide gives scale 2, and only every second pixel in each direction is sampled;
    // a viewport narrower than 280 falls back to scale 1.
    int scale = v[2] / 280 > 0 ? v[2] / 280 : 1;
    std::vector<uint8_t> all((std::size_t)v[2] * v[3] * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(v[0], v[1], v[2], v[3], GL_RGBA, GL_UNSIGNED_BYTE, all.data());
    Screen s;
    s.rgba.resize(280u * 192u * 4u);
    for (int y = 0; y < 192; y++)
        for (int x = 0; x < 280; x++) {
            // GL rows run bottom-up; the screen's top row comes first here.
            int gy = v[3] - 1 - y * scale;
            const uint8_t *src = &all[((std::size_t)gy * v[2] + (std::size_t)x * scale) * 4];
            std::copy(src, src + 4, &s.rgba[((std::size_t)y * 280 + x) * 4]);
        }
    return s;
}

std::string screen_text(const Screen &screen, int x, int y, int cells, std::string *inverse)
{
    std::string text, mask;
    if (harness_font().size() < (std::size_t)FONT_SIZE * FONT_SIZE * 4) {
        ADD_FAILURE() << "cannot read " << harness_font_path();
        return text;
    }
    for (int i = 0; i < cells; i++) {
        int cx = x + CELL_W * i;
        char c = SCREEN_TEXT_UNKNOWN;
        bool inv = false;
        // Spaces first, so that the solid cells read as spaces (see the header).
        if (cell_matches(screen, cx, y, ' ', false)) {
            c = ' ';
        } else if (cell_matches(screen, cx, y, ' ', true)) {
            c = ' ';
            inv = true;
        } else {
            // Every code is tried in the normal set before any code in the inverse set, and the
            // first match wins.
            for (int pass = 0; pass < 2 && c == SCREEN_TEXT_UNKNOWN; pass++)
                for (int code = 33; code <= 127; code++)
                    if (cell_matches(screen, cx, y, code, pass == 1)) {
                        c = (char)code;
                        inv = pass == 1;
                        break;
                    }
        }
        text += c;
        mask += inv ? '^' : ' ';
    }
    if (inverse)
        *inverse = mask;
    return text;
}
