// Our four shape tables. '#' is a plotted pixel; each art's offset says where
// its top-left pixel lies from the pen start of its cell.
#include "democontent/democontent.hpp"

#include <string>

namespace {

// N is deduced from the array itself, so row_count always equals the number of rows given. The
// result points at the caller's array rather than copying it, which is why every art array here
// has static storage.
template <int N>
DemoShapeArt art(const char *const (&rows)[N], int left, int top)
{
    return DemoShapeArt{rows, N, left, top};
}

// --- Overworld monsters (16 x 16): water, land, rough land ------------------------
const char *const sea_serpent[] = {
    "................", "................", "..........###...", ".........#...#..",
    ".........#.#.#..", "..........#..#..", ".............#..", "....###......#..",
    "...#...#....#...", "..#.....#..#....", ".#.......##.....", "................",
    "..#.#.#.#.#.#...", "................",
};
const char *const brute[] = {
    "................", "......####......", ".....#.##.#.....", ".....######.....",
    "......#..#......", "...##########...", "..#..######..#..", "..#..######..#..",
    "..#...####...#..", ".....##..##.....", ".....#....#.....", "....##....##....",
};
const char *const beast[] = {
    "................", "................", "................", "..##........##..",
    "..###......###..", "...##########...", "...#.##..##.#...", "...##########...",
    "....########....", "....#.####.#....", "....#......#....", "...##......##...",
};

// Each mask is its figure grown by one pixel, so the figure keeps a black
// rim over whatever terrain lies under it.
std::vector<std::string> grow(const char *const *rows, int count)
{
    // The result is always 16 rows of 16, whatever count is. For example, brute has 12 rows, yet
    // its mask gains a row 12 filled at columns 3..6 and 9..12, just below its feet at columns 4,
    // 5, 10 and 11.
    std::vector<std::string> out(16, std::string(16, '.'));
    // Every '#' paints its 3 by 3 neighbourhood, so a pixel at row 2, column 10 marks rows 1..3
    // and columns 9..11. Columns run to each row's terminating NUL. The bounds test drops
    // neighbours outside 0..15 instead of wrapping them, so a pixel in row 0 or column 0 gets no
    // rim above it or to its left.
    for (int r = 0; r < count; ++r)
        for (int c = 0; rows[r][c]; ++c)
            if (rows[r][c] == '#')
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (r + dy >= 0 && r + dy < 16 && c + dx >= 0 && c + dx < 16)
                            out[r + dy][c + dx] = '#';
    return out;
}

// Masks live here for the whole run; k picks the figure's own storage.
DemoShapeArt mask_of(const DemoShapeArt &figure, int k)
{
    // The returned art points into rows[k], whose entries point into the strings of grown[k], so
    // both must live as long as the tables; function statics give them the program's lifetime. k
    // must be 0, 1 or 2, and each k is used once. A second call with the same k rebuilds both and
    // leaves the art returned earlier pointing at replaced storage.
    static std::vector<std::string> grown[3];
    static std::vector<const char *> rows[3];
    // grown[k] is filled before any pointers are taken, because reassigning it afterwards would
    // leave rows[k] pointing into the old strings.
    grown[k] = grow(figure.rows, figure.row_count);
    // Cleared first so that a repeated call for k ends with 16 pointers, not 32.
    rows[k].clear();
    for (const std::string &s : grown[k])
        rows[k].push_back(s.c_str());
    // The offsets are the figure's own, so the mask is laid on the same spot as the figure it
    // surrounds.
    return DemoShapeArt{rows[k].data(), (int)rows[k].size(), figure.left, figure.top};
}

// --- Town and castle figures (7 x 7) ---------------------------------------------------
const char *const lord[] = {"#.#.#..", "#####..", ".###...", "#####..", ".###...", ".#.#...", ".#.#..."};
const char *const guard[] = {"..#...#", ".###..#", "..#...#", "#####.#", "..#...#", ".#.#...", ".#.#..."};
const char *const thief[] = {"..##...", "..##...", ".###...", "#.##.#.", "..##...", ".#..#..", "#....#."};
const char *const merchant[] = {"..#....", ".###...", "..#....", ".###...", "#####..", "#####..", "......."};
const char *const townsfolk[] = {"..#....", ".###...", "#.#.#..", "..#....", ".#.#...", ".#.#...", "......."};
const char *const wanderer[] = {"..#..#.", ".###.#.", "#.#.##.", "..#..#.", ".#.#.#.", "#...##.", "......."};
const char *const hero[] = {"..#....", ".###...", "#####..", "..#....", "..#....", ".#.#...", "#...#.."};

// --- Space (24 x 24 cells, pen at the centre) --------------------------------------------
const char *const dot[] = {"#"};
const char *const pair[] = {"#.#"};
const char *const dash[] = {"###"};
const char *const tick[] = {"#", "#", "#"};
const char *const spot[] = {".#.", "#.#", ".#."};
const char *const corner[] = {"##", "#."};
const char *const slash[] = {"..#", ".#.", "#.."};
const char *const dots4[] = {"#.#", "...", "#.#"};
const char *const enemy[] = {
    "#.......#", "##.....##", "#.#...#.#", "#..###..#", "#..#.#..#", "#..###..#",
    "#.#...#.#", "##.....##", "#.......#",
};
const char *const small_ring[] = {".##.", "#..#", "#..#", ".##."};
const char *const bar[] = {"#####"};
const char *const cross[] = {".#.", "###", ".#."};
const char *const hook[] = {"##", ".#", ".#"};
const char *const gate[] = {"###", "#.#", "#.#"};
const char *const shuttle[] = {
    "...#...", "..#.#..", "..#.#..", ".#...#.", ".#...#.", "#.....#", "#######", "#.#.#.#",
};
const char *const space_ship[] = {
    "....#....", "...#.#...", "...#.#...", "..#...#..", ".#.....#.", "#...#...#", "#..#.#..#",
    "#########", "..#...#..",
};
const char *const endgame_ship[] = {
    "....#....", "...###...", "#..#.#..#", "#.#...#.#", "##.....##", "#.......#", "##.....##",
    "#.#...#.#", "#.......#",
};
const char *const planet[] = {
    "...#####...", "..#.....#..", ".#.......#.", "#..##......", "#.....###.#", "#.........#",
    "#.##......#", "#.......#..", ".#.......#.", "..#.....#..", "...#####...",
};
const char *const station[] = {
    "....#....", "...###...", "....#....", ".#######.", "##.#.#.##", ".#######.", "....#....",
    "...###...", "....#....",
};
const char *const star[] = {"...#...", "...#...", ".#.#.#.", "###.###", ".#.#.#.", "...#...", "...#..."};
const char *const flame[] = {
    "..#.#..", ".#.#.#.", "#.#.#.#", ".#.#.#.", "..#.#..", "...#...",
};
const char *const sight[] = {
    "...........#...........", "...........#...........", "...........#...........",
    ".......................", ".......................", ".......................",
    "...........#...........", "###...#.........#...###",
};

// --- Arena (16 x 16 cells, pen at the centre) ---------------------------------------------
const char *const arena_hero[] = {
    "......##......", ".....####.....", "......##......", "..##########..", ".#...####...#.",
    ".#...####...#.", "......##......", ".....#..#.....", "....#....#....", "...##....##...",
};
const char *const opponent[] = {
    "..#........#..", "..##......##..", "...########...", "..#.#.##.#.#..", "..##########..",
    "...#.####.#...", "..#.######.#..", ".#..######..#.", "#...#....#...#", "...##....##...",
};
const char *const item[] = {
    "...#...", "..###..", ".#.#.#.", "#######", ".#.#.#.", "..###..", "...#...",
};
const char *const field[] = {
    "#.#.#.#.#.#.#.", ".#.#.#.#.#.#.#", "#............#", ".#..........#.", "#............#",
    ".#..........#.", "#............#", ".#.#.#.#.#.#.#", "#.#.#.#.#.#.#.",
};
const char *const unused_mark[] = {"#.#", ".#.", "#.#"};
const char *const item_near[] = {
    "#.....#.....#", "...........", "....#.#.#....", "...#######...", "#..#.#.#.#..#",
    "...#######...", "....#.#.#....", "...........", "#.....#.....#",
};
const char *const opponent_flees[] = {
    "..#........#..", "...########...", "..#.#.##.#.#..", "...########...", "#.#.######.#.#",
    ".#..######..#.", "....#....#....", "...#......#...", "..#........#..",
};
const char *const opponent_down[] = {
    "..............", "..............", "#.#..........#", "#############.", ".############.",
    "#.##.####.##.#",
};

}

// Entries 0..2 are the serpent, brute and beast, and entries 3..5 are their masks in the same
// order, so mask i + 3 belongs to figure i. The k passed to mask_of matches the figure's index.
const std::vector<DemoShapeArt> demo_world_shape_art = {
    art(sea_serpent, 0, 0), art(brute, 0, 0), art(beast, 0, 0),
    mask_of(art(sea_serpent, 0, 0), 0), mask_of(art(brute, 0, 0), 1), mask_of(art(beast, 0, 0), 2),
};

// Seven figures of 7 rows by 7 characters, each at offset 0, 0, so its top-left pixel sits at the
// pen start.
const std::vector<DemoShapeArt> demo_settlement_shape_art = {
    art(lord, 0, 0), art(guard, 0, 0), art(thief, 0, 0), art(merchant, 0, 0),
    art(townsfolk, 0, 0), art(wanderer, 0, 0), art(hero, 0, 0),
};

// Negative offsets centre each art on the pen. Enemy is 9 by 9 at -4, -4, which puts its pixel (4,
// 4) on the pen. Sight is 23 wide and 8 high at -11, -7, which puts its middle column and its last
// row there. Pair appears twice, at -1, 0 and at -1, -1, and shuttle twice at -3, -4; each entry
// fills its own place in the table.
const std::vector<DemoShapeArt> demo_space_shape_art = {
    art(dot, 0, 0), art(pair, -1, 0), art(dash, -1, 0), art(tick, 0, -1),
    art(spot, -1, -1), art(corner, -1, -1), art(slash, -1, -1), art(dots4, -1, -1),
    art(enemy, -4, -4), art(small_ring, -2, -2), art(bar, -2, 0), art(cross, -1, -1),
    art(hook, -1, -1), art(gate, -1, -1), art(pair, -1, -1),
    art(shuttle, -3, -4), art(space_ship, -4, -4), art(endgame_ship, -4, -4),
    art(planet, -5, -5), art(shuttle, -3, -4), art(station, -4, -4), art(star, -3, -3),
    art(flame, -3, -3), art(sight, -11, -7),
};

// The same centring holds here. Arena_hero is 14 wide and 10 high at -7, -5, so its column 7 and
// row 5 land on the pen. Opponent_down is only 6 rows high, so its top starts 3 rows above the
// pen.
const std::vector<DemoShapeArt> demo_arena_shape_art = {
    art(arena_hero, -7, -5), art(opponent, -7, -5), art(item, -3, -3), art(field, -7, -5),
    art(unused_mark, -1, -1), art(item_near, -6, -4), art(opponent_flees, -7, -5),
    art(opponent_down, -7, -3),
};

// Each call rebuilds its table from the art vectors and nothing is cached, so a change to an art
// array shows up in the next call.
DemoBytes demo_world_shapes() { return demo_shape_table_from_art(demo_world_shape_art); }
DemoBytes demo_settlement_shapes() { return demo_shape_table_from_art(demo_settlement_shape_art); }
DemoBytes demo_space_shapes() { return demo_shape_table_from_art(demo_space_shape_art); }
DemoBytes demo_arena_shapes() { return demo_shape_table_from_art(demo_arena_shape_art); }
