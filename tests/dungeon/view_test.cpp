// The wireframe view: lines and fringes pixel by pixel, then whole pictures
// of hand-built corridors under view tables of our own that are deliberately
// lopsided, so a swapped column or a mirrored side shows.
#include "dungeon_fixture.hpp"

#include "diskdata/diskdata.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace {

using namespace dungeon_fixture;

int xl(int i) { return 10 + 12 * i; }
int xr(int i) { return 268 - 11 * i; }
int yt(int i) { return 6 + 7 * i; }
int yb(int i) { return 152 - 6 * i; }

void lopsided_tables()
{
    for (int i = 0; i <= 10; i++) {
        const int32_t frame[4] = {xl(i), xr(i), yt(i), yb(i)};
        std::memcpy(basic_view_frames[i], frame, sizeof frame);
        const int32_t door[4] = {xl(i + 1) + 5, xr(i + 1) - 9, yt(i + 1) + 10, yb(i + 1)};
        std::memcpy(basic_front_doors[i], door, sizeof door);
        const int32_t side[6] = {xl(i) + 3, xl(i + 1) - 2, yt(i) + 20, yt(i + 1) + 15, yb(i) - 2, yb(i + 1) - 1};
        std::memcpy(basic_side_doors[i], side, sizeof side);
        const int32_t hatch[6] = {100 + 2 * i, 170 - 3 * i, 110 + 2 * i, 160 - 3 * i, yb(i) - 2, yb(i + 1) - 1};
        std::memcpy(basic_hatches[i], hatch, sizeof hatch);
        const int32_t ladder[4] = {125 + i, 150 - i, yt(i) + 9, yb(i) - 7};
        std::memcpy(basic_ladders[i], ladder, sizeof ladder);
        basic_monster_y[i][0] = 30 - 2 * i;
    }
}

bool lit(int x, int y) { return dungeon_view_pixels[y][x][0] != 0; }

uint32_t rgb(int x, int y)
{
    const uint8_t *p = dungeon_view_pixels[y][x];
    return (uint32_t)(p[0] << 16 | p[1] << 8 | p[2]);
}

constexpr uint32_t WHITE = 0xFFFFFF, VIOLET = 0x9200FF, GREEN = 0x24B600;

int lit_count()
{
    int n = 0;
    for (int y = 0; y < DUNGEON_VIEW_HEIGHT; y++)
        for (int x = 0; x < DUNGEON_VIEW_WIDTH; x++)
            n += lit(x, y);
    return n;
}

class ViewTest : public DungeonTest {
protected:
    void SetUp() override
    {
        DungeonTest::SetUp();
        lopsided_tables();
        std::memset(drawing_slots, 0, sizeof drawing_slots);
    }
    void TearDown() override
    {
        basic_dump_clear();
        std::memset(drawing_slots, 0, sizeof drawing_slots);
        DungeonTest::TearDown();
    }
    void render()
    {
        console_reset();
        dungeon_view_render();
    }
};

TEST(DungeonViewLine, FourConnectedFromTheFirstPoint)
{
    using Pixels = std::vector<std::pair<int, int>>;
    struct Case { int x0, y0, x1, y1; Pixels pixels; };
    const Case cases[] = {
        {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 1}, {4, 1}, {4, 2}}},
        {4, 2, 0, 0, {{4, 2}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {0, 1}, {0, 0}}},
        {3, 3, 3, 0, {{3, 3}, {3, 2}, {3, 1}, {3, 0}}},
        {2, 1, 2, 1, {{2, 1}}},
        {-3, 1, 1, 1, {{0, 1}, {1, 1}}},     // clipped in the plot only
    };
    for (const Case &c : cases) {
        dungeon_view_clear();
        dungeon_view_line(c.x0 + 100, c.y0 + 100, c.x1 + 100, c.y1 + 100);
        if (c.x0 < 0) {
            dungeon_view_clear();
            dungeon_view_line(c.x0, c.y0, c.x1, c.y1);
        }
        int shift = c.x0 < 0 ? 0 : 100;
        Pixels got;
        for (int y = 0; y < DUNGEON_VIEW_HEIGHT; y++)
            for (int x = 0; x < DUNGEON_VIEW_WIDTH; x++)
                if (lit(x, y))
                    got.push_back({x - shift, y - shift});
        Pixels want = c.pixels;
        std::sort(want.begin(), want.end(), [](auto a, auto b) { return std::pair(a.second, a.first) < std::pair(b.second, b.first); });
        EXPECT_EQ(got, want) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
        EXPECT_EQ(rgb(c.pixels[0].first + shift, c.pixels[0].second + shift), WHITE);
    }
}

TEST(DungeonViewFringes, ColumnParityPicksTheColour)
{
    struct Case { std::vector<int> lit_columns; int row; int column; uint32_t colour; };
    const Case cases[] = {
        {{10}, 5, 10, VIOLET},
        {{11}, 5, 11, GREEN},
        {{9, 11}, 5, 10, GREEN},             // a dark gap between two lit pixels
        {{10, 12}, 5, 11, VIOLET},
        {{10, 11}, 5, 10, WHITE},            // a pair stays white
        {{0}, 0, 0, VIOLET},                 // the row's edge counts as dark
        {{10}, 160, 10, WHITE},              // under the console nothing changes
        {{9, 11}, 191, 10, 0},
    };
    for (const Case &c : cases) {
        dungeon_view_clear();
        for (int x : c.lit_columns)
            dungeon_view_plot(x, c.row, 255, 255, 255);
        dungeon_view_fringes();
        EXPECT_EQ(rgb(c.column, c.row), c.colour) << c.column << " row " << c.row;
        EXPECT_EQ(dungeon_view_pixels[c.row][c.column][3], c.colour ? 255 : 0);
    }
}

// In double, -0.3 (as the float the drawing holds) times 40 stays just above
// -12, so the point lands on column 126; out-of-range values are held.
TEST(DungeonViewProject, DoublePrecisionAndClamping)
{
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(dungeon_view_project(139, -0.3f, 40), 126);
    EXPECT_EQ(dungeon_view_project(139, 0.5f, 40), 159);
    EXPECT_EQ(dungeon_view_project(79, 999999.0f, 65535), 32767);
    EXPECT_EQ(dungeon_view_project(79, -inf, 3), -32767);
    EXPECT_EQ(dungeon_view_project(79, inf, 0), -32767); // inf * 0 is not a number
}

TEST_F(ViewTest, WallAheadClosesThePicture)
{
    dungeon_cell(5, 6) = CELL_WALL;          // depth 1
    dungeon_cell(6, 5) = CELL_WALL;          // left of the player (facing +y, left is +x)
    render();
    EXPECT_TRUE(lit(xl(1) + 40, yt(1)));     // top and bottom edges
    EXPECT_TRUE(lit(xr(1) - 40, yb(1)));
    EXPECT_TRUE(lit(xl(1), 80));             // left edge: the side is solid at depth 0
    EXPECT_FALSE(lit(xr(1), 80));            // right edge: open at depth 0
    EXPECT_TRUE(lit((xr(0) + xr(1)) / 2, yt(1))); // the right opening's far wall
    EXPECT_FALSE(lit(139, yt(2)));           // nothing of depth 2
    EXPECT_TRUE(lit(xl(0) + 6, yt(0) + 3) || lit(xl(0) + 6, yt(0) + 4)); // the left wall's top edge
    EXPECT_EQ(console_queue_count, 0);
}

TEST_F(ViewTest, DoorsAndSecretDoors)
{
    dungeon_cell(5, 7) = CELL_SECRET_DOOR;   // depth 2
    render();
    std::vector<uint8_t> secret(&dungeon_view_pixels[0][0][0], &dungeon_view_pixels[0][0][0] + sizeof dungeon_view_pixels);
    dungeon_cell(5, 7) = CELL_WALL;
    render();
    EXPECT_EQ(std::memcmp(secret.data(), dungeon_view_pixels, secret.size()), 0);

    dungeon_cell(5, 7) = CELL_DOOR;
    render();
    const int32_t *d = basic_front_doors[2];
    EXPECT_TRUE(lit(d[0], (d[2] + d[3]) / 2));
    EXPECT_TRUE(lit(d[1], (d[2] + d[3]) / 2));
    EXPECT_TRUE(lit((d[0] + d[1]) / 2, d[2]));

    // Side doors at depth 0: no near post, the lintel from the screen's edge.
    dungeon_cell(5, 7) = CELL_FLOOR;
    dungeon_cell(5, 9) = CELL_WALL;
    dungeon_cell(6, 5) = CELL_DOOR;
    dungeon_cell(4, 5) = CELL_DOOR;
    render();
    const int32_t *s = basic_side_doors[0];
    EXPECT_TRUE(lit(0, s[2] - 3));
    EXPECT_TRUE(lit(279, s[2] - 3));
    EXPECT_TRUE(lit(s[1], (s[3] + s[5]) / 2));
    EXPECT_TRUE(lit(279 - s[1], (s[3] + s[5]) / 2));
    EXPECT_FALSE(lit(s[0], (s[2] + s[4]) / 2));
    EXPECT_FALSE(lit(279 - s[0], (s[2] + s[4]) / 2));

    // Deeper, the near post is there.
    dungeon_cell(6, 5) = dungeon_cell(4, 5) = CELL_FLOOR;
    dungeon_cell(6, 7) = CELL_DOOR;
    render();
    const int32_t *s2 = basic_side_doors[2];
    EXPECT_TRUE(lit(s2[0], (s2[2] + s2[4]) / 2));
    EXPECT_FALSE(lit(279 - s2[0], (s2[2] + s2[4]) / 2));
}

TEST_F(ViewTest, LaddersHatchesAndObjects)
{
    dungeon_cell(5, 6) = CELL_LADDER_DOWN;   // depth 1
    dungeon_cell(5, 9) = CELL_WALL;
    render();
    const int32_t *l = basic_ladders[1];
    int mid = (l[2] + l[3]) / 2 + 1;
    EXPECT_TRUE(lit(l[0], mid));             // rails, facing along y
    EXPECT_TRUE(lit(l[1], mid));
    EXPECT_TRUE(lit((l[0] + l[1]) / 2, (4 * l[3] + l[2]) / 5)); // first rung
    EXPECT_FALSE(lit(139, mid));
    const int32_t *h = basic_hatches[1];
    EXPECT_TRUE(lit((h[2] + h[3]) / 2, h[5])); // floor hatch's far edge
    EXPECT_FALSE(lit((h[2] + h[3]) / 2, 158 - h[5]));

    // Along x: edge-on at columns 139 and 140, and an up ladder's hatch in the ceiling.
    open_level();
    place_player(5, 5, 1, 0);
    dungeon_cell(6, 5) = CELL_LADDER_UP;
    dungeon_cell(9, 5) = CELL_WALL;
    render();
    EXPECT_TRUE(lit(139, mid));
    EXPECT_TRUE(lit(140, mid));
    EXPECT_FALSE(lit(l[0], mid));
    EXPECT_TRUE(lit((h[2] + h[3]) / 2, 158 - h[5]));

    // A coffin and a chest are named on every render; a trap looks like floor.
    open_level();
    place_player(5, 1, 0, 1);
    dungeon_cell(5, 2) = CELL_COFFIN;
    dungeon_cell(5, 3) = CELL_TRAP;
    dungeon_cell(5, 4) = CELL_CHEST;
    dungeon_cell(5, 5) = CELL_FORCE_FIELD;
    dungeon_cell(5, 6) = CELL_WALL;
    for (int turn = 0; turn < 2; turn++) {
        render();
        EXPECT_EQ(queued(), (std::vector<std::string>{"^1[843]^0", "^1[844]^0"}));
    }
    int a = 20 / 4, yb3 = yb(3);
    EXPECT_TRUE(lit(139 - a, yb3 - 1));      // the box at depth 3
    int bar = ((yt(4) + yt(5)) / 2 + (yb(4) + yb(5)) / 2 * 4) / 5;
    EXPECT_TRUE(lit(139, bar));              // the force field's lowest bar
}

TEST_F(ViewTest, MonstersAhead)
{
    // One point and one two-segment line for the first drawing.
    Drawing &d = drawing_slots[0];
    d.line_count = 2;
    d.lines[0] = Polyline{{0.0f, -0.5f}, 2};
    d.lines[1] = Polyline{{-1.0f, 0.0f, -1.0f, -1.0f, 1.0f, -1.0f}, 6};
    dungeon_cell(5, 9) = CELL_WALL;          // depth 4
    put_monster(1, 5, 7);                    // type 21 at depth 2
    put_monster(2, 5, 8);                    // hidden behind it
    render();
    EXPECT_EQ(queued(), std::vector<std::string>{"^1BEAST21^0"});
    int h = basic_monster_y[1][0];
    EXPECT_EQ(rgb(139, 79), GREEN);          // the lone point, coloured by its odd column
    EXPECT_TRUE(lit(xl(2), 79 + h - 1));     // the left side of the figure
    EXPECT_TRUE(lit(xr(2), 79 - h));         // the top reaches the right side
    EXPECT_FALSE(lit(139, yt(4)));           // the wall behind it is not drawn

    // On the player's own cell an ordinary monster ends the picture unnamed.
    open_level();
    put_monster(1, 5, 5);
    dungeon_cell(5, 9) = CELL_WALL;
    render();
    EXPECT_EQ(console_queue_count, 0);
    EXPECT_FALSE(lit(139, yt(4)));

    // Type 41 is named only, type 32 is a box with its own line; both let the corridor show.
    struct Case { int level, k; std::string line; };
    for (const Case &c : {Case{9, 1, "^1BEAST41^0"}, Case{5, 2, "^1[845]^0"}}) {
        open_level(c.level);
        place_player(5, 5, 0, 1);
        put_monster(c.k, 5, 7);
        dungeon_cell(5, 9) = CELL_WALL;
        render();
        EXPECT_EQ(queued(), std::vector<std::string>{c.line}) << c.level;
        EXPECT_TRUE(lit(139, yt(4))) << c.level;
        EXPECT_EQ(lit(139 - 20 / 3, yb(2)), c.k == 2) << c.level;
    }
    // Type 41 on the player's own cell is named as well.
    open_level(9);
    put_monster(1, 5, 5);
    dungeon_cell(5, 9) = CELL_WALL;
    render();
    EXPECT_EQ(queued(), std::vector<std::string>{"^1BEAST41^0"});
}

// Huge or non-number coordinates from a disk are held, not converted out of range.
TEST_F(ViewTest, WildDrawingCoordinatesStayHarmless)
{
    Drawing &d = drawing_slots[0];
    d.line_count = 1;
    d.lines[0] = Polyline{{0.0f, 0.0f, 999999.0f, -999999.0f, std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()}, 6};
    put_monster(1, 5, 6);
    dungeon_cell(5, 9) = CELL_WALL;
    render();
    EXPECT_TRUE(lit(139, 79 + basic_monster_y[0][0]));
    EXPECT_GT(lit_count(), 0);
}

// A monster's marker overwritten by a ladder used to leave a negative cell
// behind once the monster moved; a number outside 1..5 is no monster.
TEST_F(ViewTest, CellOutsideTheBandIsNoMonster)
{
    dungeon_cell(5, 7) = -193;
    dungeon_cell(5, 9) = CELL_WALL;
    render();
    EXPECT_EQ(console_queue_count, 0);
    EXPECT_TRUE(lit(139, yt(4)));
}

}
