// Path finding on the maps the game holds: the overworld read tile by tile,
// or any grid with a passability test.
#include <deque>

#include "overworld/overworld_internal.hpp"
#include "player.hpp"

namespace {

// With wrap > 0 the value is folded into 0..wrap-1, also for negatives: -1 with wrap 64 gives (-1
// % 64 + 64) % 64 = 63. With wrap <= 0 it is returned as is, so a step off the grid stays out of
// range and the bounds test rejects it.
int wrapped(int v, int wrap) { return wrap > 0 ? (v % wrap + wrap) % wrap : v; }

// Up, down, left, right: this fixed order breaks ties between equally short paths the same way on
// every run.
const Cell STEPS[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

}

std::vector<Cell> plan_path(Cell from, bool (*goal)(Cell), bool (*passable)(Cell), int width, int height,
                            int wrap)
{
    // Each cell's predecessor index, -1 while unvisited; the start points to itself so it counts
    // as visited and ends the walk back.
    std::vector<int> came(width * height, -1);
    std::deque<Cell> open = {from};
    came[from.y * width + from.x] = from.y * width + from.x;
    while (!open.empty()) {
        Cell c = open.front();
        open.pop_front();
        if (goal(c)) {
            std::vector<Cell> path;
            // Walks the predecessors back from the goal, inserting at the front, so the start
            // itself is left out.
            for (int i = c.y * width + c.x; i != from.y * width + from.x; i = came[i])
                path.insert(path.begin(), Cell{i % width, i / width});
            return path;
        }
        for (Cell s : STEPS) {
            Cell n = {wrapped(c.x + s.x, wrap), wrapped(c.y + s.y, wrap)};
            if (n.x < 0 || n.y < 0 || n.x >= width || n.y >= height || came[n.y * width + n.x] >= 0)
                continue;
            // A goal cell may be entered even when it is not passable itself.
            if (!passable(n) && !goal(n))
                continue;
            came[n.y * width + n.x] = c.y * width + c.x;
            open.push_back(n);
        }
    }
    return {};
}

bool world_walkable(Cell c)
{
    // The high nibble is the terrain class; classes 0 and 3 block, unless an object numbered 1 to
    // 7 stands on the cell.
    int cls = world_terrain_at(c.x, c.y) >> 4;
    int parked = world_object_at(c.x, c.y);
    return (parked >= 1 && parked <= 7) || (cls != 0 && cls != 3);
}

Cell world_nearest(Cell from, uint8_t terrain_class, int continent, int place)
{
    Cell best = {-1, -1};
    // Squared distance with no wrap; the strict test keeps the first cell in row order on ties,
    // and (-1, -1) remains when nothing matches.
    int best_d = 1 << 30;
    for (int y = 0; y < WORLD_SIZE; y++)
        for (int x = 0; x < WORLD_SIZE; x++) {
            uint8_t t = world_terrain_at(x, y);
            if ((t >> 4) != terrain_class || world_continent(x, y) != continent)
                continue;
            if (place >= 0 && (t & 0x0F) != place)
                continue;
            int d = (x - from.x) * (x - from.x) + (y - from.y) * (y - from.y);
            if (d < best_d) {
                best_d = d;
                best = {x, y};
            }
        }
    return best;
}

int direction_key(Cell from, Cell to, int wrap)
{
    int dx = to.x - from.x, dy = to.y - from.y;
    if (wrap > 0) {
        // A difference larger than one step is taken as a step across the seam: with wrap 64,
        // going from x 63 to x 0 gives dx -63, then +1, so right.
        if (dx > 1) dx -= wrap;
        if (dx < -1) dx += wrap;
        if (dy > 1) dy -= wrap;
        if (dy < -1) dy += wrap;
    }
    // Vertical moves are chosen before horizontal ones, and identical cells give right.
    if (dy < 0) return KEY_CODE_UP;
    if (dy > 0) return KEY_CODE_DOWN;
    if (dx < 0) return KEY_CODE_LEFT;
    return KEY_CODE_RIGHT;
}
