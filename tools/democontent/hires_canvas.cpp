// A canvas of intended colours and its encoding into hi-res screen bytes.
#include "democontent/democontent.hpp"

#include <cstdlib>

namespace {

// Rows are interleaved: each third of 64 rows starts 40 bytes later, each row within an 8-row
// group is 1024 bytes on, and each group is 128 bytes on. For example, y = 65 gives 40 + 1024 + 0
// = 1064. The last row, 191, gives 8144, and its 40 bytes end at 8184, which is DEMO_SCREEN_BYTES.
int row_offset(int y)
{
    return (y / 64) * 40 + (y % 8) * 1024 + ((y / 8) % 8) * 128;
}

void put(DemoCanvas *canvas, int x, int y, DemoColour colour)
{
    // Clips silently, so shapes may run off any edge of the screen.
    if (x >= 0 && y >= 0 && x < DEMO_SCREEN_WIDTH && y < DEMO_SCREEN_HEIGHT)
        canvas->colour[y][x] = colour;
}

}

DemoColour demo_colour_from_char(char c)
{
    switch (c) {
    case 'W': return DEMO_WHITE;
    case 'V': return DEMO_VIOLET;
    case 'G': return DEMO_GREEN;
    case 'B': return DEMO_BLUE;
    case 'O': return DEMO_ORANGE;
    default: return DEMO_BLACK;
    }
}

void demo_canvas_clear(DemoCanvas *canvas, DemoColour colour)
{
    demo_canvas_rect(canvas, 0, 0, DEMO_SCREEN_WIDTH, DEMO_SCREEN_HEIGHT, colour);
}

void demo_canvas_rect(DemoCanvas *canvas, int x, int y, int w, int h, DemoColour colour)
{
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col)
            put(canvas, col, row, colour);
}

void demo_canvas_frame(DemoCanvas *canvas, int x, int y, int w, int h, int thickness, DemoColour colour)
{
    demo_canvas_rect(canvas, x, y, w, thickness, colour);
    demo_canvas_rect(canvas, x, y + h - thickness, w, thickness, colour);
    demo_canvas_rect(canvas, x, y, thickness, h, colour);
    demo_canvas_rect(canvas, x + w - thickness, y, thickness, h, colour);
}

void demo_canvas_disc(DemoCanvas *canvas, int cx, int cy, int radius, DemoColour colour)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * radius)
                put(canvas, cx + dx, cy + dy, colour);
}

void demo_canvas_peak(DemoCanvas *canvas, int cx, int top, int base, int half_width, DemoColour colour)
{
    int height = base - top;
    if (height <= 0)
        return;
    for (int y = top; y <= base; ++y) {
        // The half width grows linearly from 0 at the apex to half_width at the base. For top 36,
        // base 88 and half_width 48, row 62 gets 48 * 26 / 52 = 24, which is 49 pixels wide.
        int half = half_width * (y - top) / height;
        for (int x = cx - half; x <= cx + half; ++x)
            put(canvas, x, y, colour);
    }
}

// Bit 0 is the leftmost pixel of a byte. Parity is counted from the start of the row, not of the
// byte. Any blue or orange pixel sets bit 7 for the whole byte. Pixels past the last full group of
// 7 are not encoded.
void demo_encode_row(const uint8_t *colours, int count, uint8_t *bytes)
{
    for (int b = 0; b < count / 7; ++b) {
        uint8_t v = 0;
        for (int bit = 0; bit < 7; ++bit) {
            int x = 7 * b + bit;
            bool even = x % 2 == 0;
            bool lit = false;
            switch (colours[x]) {
            case DEMO_WHITE: lit = true; break;
            case DEMO_VIOLET: lit = even; break;
            case DEMO_BLUE: lit = even; v |= 0x80; break;
            case DEMO_GREEN: lit = !even; break;
            case DEMO_ORANGE: lit = !even; v |= 0x80; break;
            default: break;
            }
            if (lit)
                v |= (uint8_t)(1 << bit);
        }
        bytes[b] = v;
    }
}

DemoBytes demo_hires_encode(const DemoCanvas *canvas)
{
    // The bytes that no row offset reaches stay zero.
    DemoBytes screen(DEMO_SCREEN_BYTES, 0);
    for (int y = 0; y < DEMO_SCREEN_HEIGHT; ++y)
        demo_encode_row(canvas->colour[y], DEMO_SCREEN_WIDTH, &screen[row_offset(y)]);
    return screen;
}
