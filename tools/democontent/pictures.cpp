// Our three pictures: the title landscape, and the town and castle drawn
// cell by cell from their layouts so that the walls sit on the map's cells.
#include "democontent/democontent.hpp"

const char *const demo_town_layout[DEMO_MAP_HEIGHT] = {
    "########################################",
    "#...^^^^^^..............#.#...^^^^^^...#",
    "#...^^^^^^..............4.#...^^^^^^...#",
    "#..########.............4.#..########..#",
    "#..#......#.............4.#..#......#..#",
    "#..#333333#.............4.#..#555555#..#",
    "#.......................4.#............#",
    "#.......................###............#",
    "#,,.........,,,,,,,....................#",
    "#,,.........,~~~~~,....................#",
    "#,,.........,~~~~~,....................#",
    "#,,.........,~~~~~,......###...........#",
    "#,,.........,,,,,,,......8.#...,,,,,,,.#",
    "#,,......................8.#...,,,,,,,.#",
    "#........................8.#...,,,,,,,.#",
    "#........................8.#...,,,,,,,.#",
    "#..#666666#777777#.......8.#...,,,,,,,.#",
    "#.........#..............#.#...........#",
    "#..###############...............^^^^^.#",
    "#...^^^^^^^^^^^^^................^^^^^.#",
    "#...^^^^^^^^^^^^^......................#",
    "###################..###################",
};

const char *const demo_castle_layout[DEMO_MAP_HEIGHT] = {
    "########################################",
    "#..............#..........#....#.^^.^^.#",
    "#.~~~~~........#..........#....#...T...#",
    "#.~~~~~........#..........#....#.......#",
    "#.~~~~~........#..........#....#.......#",
    "#..............#####..######.###.......#",
    "#.....................,,,,.............#",
    "#...,,,,,,,,..........,,,,.............#",
    "....,,,,,,,,..........,,,,.............#",
    "....,,~~~~,,..........,,,,.............#",
    "#...,,~~~~,,..........,,,,.............#",
    "#...,,~~~~,,..........,,,,.............#",
    "#...,,~~~~,,..........,,,,.....#########",
    "#...,,,,,,,,..........,,,,.....#...#...#",
    "#...,,,,,,,,..........,,,,.....#...#...#",
    "#.....................,,,,.....#...#...#",
    "#..............#####..#####....##D###D##",
    "#.~~~~~~~......#..........#............#",
    "#.~~~~~~~......#..........#............#",
    "#.~~~~~~~......#..........#............#",
    "#..............#..........#............#",
    "########################################",
};

namespace {

// Shop counters '3' to '8' and cell doors share orange. Floor and any character not listed are
// black.
DemoColour cell_colour(char c)
{
    switch (c) {
    case '#': return DEMO_WHITE;
    case ',': return DEMO_GREEN;
    case '~': return DEMO_BLUE;
    case '^': return DEMO_VIOLET;
    case 'T': return DEMO_VIOLET;
    case 'D': return DEMO_ORANGE;
    default: return c >= '3' && c <= '8' ? DEMO_ORANGE : DEMO_BLACK;
    }
}

// One static canvas is reused for every picture. Each draw function clears all of it first, so no
// picture depends on the one drawn before.
DemoBytes encode(void (*draw)(DemoCanvas *))
{
    static DemoCanvas canvas;
    draw(&canvas);
    return demo_hires_encode(&canvas);
}

void draw_town(DemoCanvas *canvas) { demo_draw_layout(canvas, demo_town_layout); }
void draw_castle(DemoCanvas *canvas) { demo_draw_layout(canvas, demo_castle_layout); }

}

// Each character fills a 7 by 7 cell at (7x, 7y). The 40 columns span the full 280 pixels, while
// the 22 rows cover only 154 of the 192, so the rows below stay black. A layout row shorter than
// 40 characters ends the loop at its terminator.
void demo_draw_layout(DemoCanvas *canvas, const char *const layout[DEMO_MAP_HEIGHT])
{
    demo_canvas_clear(canvas, DEMO_BLACK);
    for (int y = 0; y < DEMO_MAP_HEIGHT; ++y) {
        for (int x = 0; x < DEMO_MAP_WIDTH && layout[y][x]; ++x) {
            char c = layout[y][x];
            demo_canvas_rect(canvas, DEMO_CELL * x, DEMO_CELL * y, DEMO_CELL, DEMO_CELL, cell_colour(c));
            if (c == 'T')   // the throne's white back
                demo_canvas_rect(canvas, DEMO_CELL * x + 1, DEMO_CELL * y, 5, 2, DEMO_WHITE);
        }
    }
}

// Later calls paint over earlier ones, so the order is the drawing order. The snow peak shares the
// middle mountain's apex (126, 24) but ends at row 36 with half width 10. The mountain is about 11
// wide there, so the snow stays just inside it. The meadow starts at row 89, right below the
// peaks' base at 88.
void demo_draw_title(DemoCanvas *canvas)
{
    demo_canvas_clear(canvas, DEMO_BLACK);
    demo_canvas_rect(canvas, 8, 8, 264, 81, DEMO_BLUE);          // sky
    demo_canvas_disc(canvas, 224, 34, 14, DEMO_ORANGE);           // sun
    demo_canvas_peak(canvas, 56, 36, 88, 48, DEMO_VIOLET);        // mountains
    demo_canvas_peak(canvas, 126, 24, 88, 62, DEMO_VIOLET);
    demo_canvas_peak(canvas, 190, 44, 88, 40, DEMO_VIOLET);
    demo_canvas_peak(canvas, 126, 24, 36, 10, DEMO_WHITE);        // snow on the highest
    demo_canvas_rect(canvas, 8, 89, 264, 60, DEMO_GREEN);         // meadow
    demo_canvas_rect(canvas, 112, 104, 56, 36, DEMO_WHITE);       // keep and towers
    demo_canvas_rect(canvas, 98, 92, 14, 48, DEMO_WHITE);
    demo_canvas_rect(canvas, 168, 92, 14, 48, DEMO_WHITE);
    // x runs 98, 106 … 178, which gives 11 merlons along the top of the towers and keep.
    for (int x = 98; x < 182; x += 8)                              // battlements
        demo_canvas_rect(canvas, x, 86, 4, 6, DEMO_WHITE);
    // Drawn after the keep, so it cuts a black opening into the white.
    demo_canvas_rect(canvas, 133, 122, 14, 18, DEMO_BLACK);       // gate
    // The frame spans 4..275 by 4..153, two pixels outside the sky and meadow, which start at 8.
    demo_canvas_frame(canvas, 4, 4, 272, 150, 2, DEMO_WHITE);     // border of the landscape
    demo_canvas_frame(canvas, 56, 160, 168, 24, 2, DEMO_WHITE);   // banner
    demo_canvas_rect(canvas, 63, 166, 154, 12, DEMO_ORANGE);
}

// Each returns the DEMO_SCREEN_BYTES screen payload without a file header.
DemoBytes demo_title_picture() { return encode(demo_draw_title); }
DemoBytes demo_town_picture() { return encode(draw_town); }
DemoBytes demo_castle_picture() { return encode(draw_castle); }
