// Shape-table encoding: art to a pen path, the path to vector bytes, the
// shapes to a table.
//
// A vector byte holds up to three moves: section 1 (bits 0-2) and section 2
// (bits 3-5) may plot, section 3 (bits 6-7) only moves and cannot move up.
// Section 2 moving up without plotting is only carried out when section 3
// moves, and a byte of 0 is skipped; the packer works around both.
#include "democontent/democontent.hpp"

#include <cstdlib>

namespace {

constexpr uint8_t UP = 0, RIGHT = 1, DOWN = 2, LEFT = 3;

bool is_silent_up(const DemoVector &v)
{
    return v.direction == UP && !v.plot;
}

bool fits_section_3(const DemoVector &v)
{
    return !v.plot && v.direction != UP;
}

uint8_t section(const DemoVector &v)
{
    return (uint8_t)(v.direction | (v.plot ? 4 : 0));
}

void repeat(std::vector<DemoVector> &path, uint8_t direction, int count)
{
    for (int i = 0; i < count; ++i)
        path.push_back({direction, false});
}

}

std::vector<DemoVector> demo_shape_path(const DemoShapeArt &art)
{
    // Bounding box of the plotted pixels.
    int top = -1, bottom = -1;
    for (int r = 0; r < art.row_count; ++r) {
        for (const char *c = art.rows[r]; *c; ++c) {
            if (*c == '#') {
                if (top < 0)
                    top = r;
                bottom = r;
            }
        }
    }
    std::vector<DemoVector> path;
    if (top < 0)
        return path;

    int x = 0;                               // pen, in art coordinates
    int y = 0;
    int start_x = -1;
    for (const char *c = art.rows[top]; *c; ++c)
        if (*c == '#' && start_x < 0)
            start_x = (int)(c - art.rows[top]);
    // From the pen to the first pixel; upward moves in pairs with a sideways
    // one pack into single bytes.
    int ups = -(art.top + top) > 0 ? -(art.top + top) : 0;
    int downs = art.top + top > 0 ? art.top + top : 0;
    int side = art.left + start_x;
    uint8_t side_direction = side < 0 ? LEFT : RIGHT;
    int sides = std::abs(side);
    while (ups >= 2 && sides >= 1) {
        path.push_back({UP, false});
        path.push_back({UP, false});
        path.push_back({side_direction, false});
        ups -= 2;
        sides -= 1;
    }
    repeat(path, UP, ups);
    repeat(path, DOWN, downs);
    repeat(path, side_direction, sides);
    x = start_x;
    y = top;

    for (int r = top; r <= bottom; ++r) {
        const char *row = art.rows[r];
        int first = -1, last = -1;
        for (int i = 0; row[i]; ++i) {
            if (row[i] == '#') {
                if (first < 0)
                    first = i;
                last = i;
            }
        }
        if (r > y) {
            repeat(path, DOWN, r - y);
            y = r;
        }
        if (first < 0)
            continue;
        // Walk the row from the nearer end.
        bool rightward = std::abs(x - first) <= std::abs(x - last);
        int from = rightward ? first : last;
        int to = rightward ? last : first;
        repeat(path, from > x ? RIGHT : LEFT, std::abs(from - x));
        x = from;
        for (;;) {
            bool plot = row[x] == '#';
            if (x == to) {
                path.push_back({DOWN, plot});
                ++y;
                break;
            }
            path.push_back({rightward ? RIGHT : LEFT, plot});
            x += rightward ? 1 : -1;
        }
    }
    return path;
}

DemoBytes demo_shape_encode(const std::vector<DemoVector> &input)
{
    // Moves after the last plot draw nothing.
    std::vector<DemoVector> v(input);
    while (!v.empty() && !v.back().plot)
        v.pop_back();

    DemoBytes bytes;
    size_t i = 0;
    while (i < v.size()) {
        uint8_t b = section(v[i++]);
        if (i < v.size()) {
            if (!is_silent_up(v[i])) {
                b |= (uint8_t)(section(v[i++]) << 3);
                if (i < v.size() && fits_section_3(v[i]))
                    b |= (uint8_t)(v[i++].direction << 6);
            } else if (i + 1 < v.size() && fits_section_3(v[i + 1])) {
                b |= (uint8_t)(v[i + 1].direction << 6);
                i += 2;
            } else if (b == 0) {
                // Two upward moves with nothing to carry them: step right
                // in section 3 and back left in the next byte.
                b = (uint8_t)(RIGHT << 6);
                ++i;
                v.insert(v.begin() + (long)i, DemoVector{LEFT, false});
            }
        }
        bytes.push_back(b);
    }
    return bytes;
}

DemoBytes demo_shape_table(const std::vector<DemoBytes> &shapes)
{
    size_t count = shapes.size();
    DemoBytes table = {(uint8_t)(count & 0xFF), (uint8_t)(count >> 8)};
    size_t offset = 2 + 2 * (count + 1);
    std::vector<size_t> offsets;
    for (const DemoBytes &shape : shapes) {
        offsets.push_back(offset);
        offset += shape.size() + 1;
    }
    offsets.push_back(offset);
    for (size_t o : offsets) {
        table.push_back((uint8_t)(o & 0xFF));
        table.push_back((uint8_t)(o >> 8));
    }
    for (const DemoBytes &shape : shapes) {
        table.insert(table.end(), shape.begin(), shape.end());
        table.push_back(0);
    }
    return table;
}

DemoBytes demo_shape_table_from_art(const std::vector<DemoShapeArt> &shapes)
{
    std::vector<DemoBytes> encoded;
    for (const DemoShapeArt &art : shapes)
        encoded.push_back(demo_shape_encode(demo_shape_path(art)));
    return demo_shape_table(encoded);
}
