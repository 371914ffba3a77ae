// The first-person picture: from the player's cell along the facing, depth by
// depth, the corridor frames, doors, objects and the first monster, all
// placed by the view tables of the game disk.
#include "dungeon/dungeon.hpp"

#include "diskdata/diskdata.hpp"

namespace {

constexpr int SLOT_COFFIN_SEEN = 843;
constexpr int SLOT_CHEST_SEEN = 844;
constexpr int SLOT_MIMIC_SEEN = 845;
constexpr int TYPE_MIMIC = 32;               // looks like a chest
constexpr int TYPE_UNSEEN = 41;              // named, never drawn
// Depths 0..10; the far frame of depth 10 reads frame row 11.
constexpr int VIEW_DEPTHS = 11;
// Centre of the picture; side doors mirror columns as 279 - v, that is 2 * MID_X + 1 - v, and
// ceiling hatches mirror rows as 158 - v, that is 2 * MID_Y - v.
constexpr int MID_X = 139;
constexpr int MID_Y = 79;

// Screen left, right, top and bottom of the corridor's cross-section at one depth, read from
// basic_view_frames.
struct Frame {
    int l, r, t, b;
};

Frame frame(int i)
{
    const int32_t *f = basic_view_frames[i];
    return {f[0], f[1], f[2], f[3]};
}

// The raw value i cells along the facing, monster marker included; dungeon_cell_ahead strips it.
int32_t raw_ahead(int i)
{
    return dungeon_cell(player.local_x + i * player.dir_x, player.local_y + i * player.dir_y);
}

void line(int x0, int y0, int x1, int y1) { dungeon_view_line(x0, y0, x1, y1); }

void front_wall(int i, int c, const Frame &n)
{
    // Top and bottom always; a vertical edge only where the side at the previous depth is solid,
    // since an open side passage meets the wall there.
    line(n.l, n.t, n.r, n.t);
    line(n.r, n.b, n.l, n.b);
    if (dungeon_view_solid(dungeon_cell_left(i - 1)))
        line(n.l, n.t, n.l, n.b);
    if (dungeon_view_solid(dungeon_cell_right(i - 1)))
        line(n.r, n.t, n.r, n.b);
    // An open outline: left post up, lintel, right post down, placed by basic_front_doors.
    if (c == CELL_DOOR) {
        const int32_t *d = basic_front_doors[i];
        line(d[0], d[3], d[0], d[2]);
        line(d[0], d[2], d[1], d[2]);
        line(d[1], d[2], d[1], d[3]);
    }
}

void coffin(const Frame &n, const Frame &f)
{
    // The lid is placed by fractions between the near and far bottoms and the far edges: with n.b
    // = 150 and f.b = 110, a = 120, m = 130 and g = 140. Each render with a coffin in view queues
    // its line again.
    int a = (n.b + 3 * f.b) / 4, m = (f.b + n.b) / 2, g = (3 * n.b + f.b) / 4;
    int j = (7 * f.l + 3 * f.r) / 10, d = (3 * f.l + 17 * f.r) / 20;
    int e = (8 * f.l + 2 * f.r) / 10, ff = (f.l + 9 * f.r) / 10;
    line(e, a, j, f.b);
    line(j, f.b, ff, a);
    line(ff, a, ff, g);
    line(ff, g, d, n.b);
    line(d, n.b, j, n.b);
    line(j, n.b, e, g);
    line(e, g, e, a);
    line(e, a, j, m);
    line(j, m, d, m);
    line(d, m, d, n.b);
    line(j, n.b, j, m);
    line(d, m, ff, a);
    console_queuef("^1%s^0", basic_strings[SLOT_COFFIN_SEEN]);
}

void force_field(const Frame &n, const Frame &f)
{
    int x1 = (n.l + f.l) / 2, x2 = (n.r + f.r) / 2;
    int y1 = (n.t + f.t) / 2, y2 = (n.b + f.b) / 2;
    // Four bars at fifths between the midpoints of the near and far frames: with y1 = 20 and y2 =
    // 140 they fall at 116, 92, 68 and 44.
    for (int u = 1; u <= 4; u++) {
        int y = (y1 * u + y2 * (5 - u)) / 5;
        line(x1, y, x2, y);
    }
}

// One side of the corridor; xn, xf are the near and far frame columns.
void side(int i, bool solid, int xn, int xf, const Frame &n, const Frame &f)
{
    // A solid side is two slanted edges from the near column to the far one.
    if (solid) {
        line(xn, n.t, xf, f.t);
        line(xn, n.b, xf, f.b);
        return;
    }
    // An open side shows a passage: a near post except at depth 0 (the player's own cell), the far
    // frame's top and bottom across it, and a far post unless the next cell ahead is solid.
    if (i >= 1)
        line(xn, n.t, xn, n.b);
    line(xn, f.t, xf, f.t);
    line(xf, f.b, xn, f.b);
    if (!dungeon_view_solid(dungeon_cell_ahead(i + 1)))
        line(xf, f.t, xf, f.b);
}

// A door in a side wall; mirror maps the left side's columns to the right's.
void side_door(int i, bool right)
{
    const int32_t *d = basic_side_doors[i];
    auto x = [&](int v) { return right ? 279 - v : v; };
    // Table row: near and far columns, then near and far tops, then near and far bottoms.
    int n = d[0], f = d[1], tn = d[2], tf = d[3], bn = d[4], bf = d[5];
    if (i >= 1) {
        line(x(n), bn, x(n), tn);
        line(x(n), tn, x(f), tf);
    } else {
        // At depth 0 there is no near post; the top edge starts at screen column 0 (or its
        // mirror), 3 above the near top.
        line(x(0), tn - 3, x(f), tf);
    }
    line(x(f), tf, x(f), bf);
}

void hatch(int i, bool ceiling)
{
    const int32_t *h = basic_hatches[i];
    // A ceiling hatch flips each row about MID_Y, so 30 becomes 128.
    auto y = [&](int v) { return ceiling ? 158 - v : v; };
    int a = h[0], b = h[1], c2 = h[2], d = h[3], e = y(h[4]), f = y(h[5]);
    line(a, e, c2, f);
    line(c2, f, d, f);
    line(d, f, b, e);
    line(b, e, a, e);
}

void ladder(int i)
{
    const int32_t *l = basic_ladders[i];
    int p = l[0], q = l[1], s = l[2], t = l[3];
    // Facing along x, the ladder shows only as two adjacent lines at the centre column.
    if (player.dir_y == 0) {
        line(MID_X, t, MID_X, s);
        line(MID_X + 1, s, MID_X + 1, t);
        return;
    }
    line(p, t, p, s);
    line(q, s, q, t);
    // Rungs at fifths between t and s: t = 100 and s = 50 give 90, 80, 70 and 60.
    const int rungs[4] = {(4 * t + s) / 5, (3 * t + 2 * s) / 5, (2 * t + 3 * s) / 5, (4 * s + t) / 5};
    for (int y : rungs)
        line(p, y, q, y);
}

void contents(int i, int c, const Frame &n, const Frame &f)
{
    if (c == CELL_COFFIN)
        coffin(n, f);
    if (c == CELL_FORCE_FIELD)
        force_field(n, f);
    int l = dungeon_cell_left(i), r = dungeon_cell_right(i);
    side(i, dungeon_view_solid(l), n.l, f.l, n, f);
    if (l == CELL_DOOR)
        side_door(i, false);
    side(i, dungeon_view_solid(r), n.r, f.r, n, f);
    if (r == CELL_DOOR)
        side_door(i, true);
    // A down ladder and a hole both show a floor hatch; ladders also get their rails.
    if (c == CELL_LADDER_DOWN || c == CELL_HOLE)
        hatch(i, false);
    if (c == CELL_LADDER_UP)
        hatch(i, true);
    if (c == CELL_LADDER_DOWN || c == CELL_LADDER_UP)
        ladder(i);
    if (c == CELL_CHEST) {
        dungeon_view_box(i);
        console_queuef("^1%s^0", basic_strings[SLOT_CHEST_SEEN]);
    }
}

void monster_drawing(int i, int m)
{
    // 5 * ((L - 1) / 2) + m - 1 pairs levels the same way as dungeon_band_base: level 3, m = 2
    // gives slot 6.
    int slot = 5 * ((player.dungeon_level - 1) / 2) + m - 1;
    if (slot < 0 || slot >= DRAWING_SLOTS)
        return;
    const Drawing &drawing = drawing_slots[slot];
    Frame n = frame(i);
    // Depth 0 has h = 0, which flattens every point onto MID_Y.
    double h = i >= 1 ? basic_monster_y[i - 1][0] : 0;
    auto point = [&](const float *p, int *x, int *y) {
        // Negative x scales by the frame's left half-width, positive x by its right; y is centred
        // at MID_Y + h and spans 2h.
        double scale = p[0] < 0 ? MID_X - n.l : n.r - MID_X;
        *x = dungeon_view_project(MID_X, p[0], scale);
        *y = dungeon_view_project(MID_Y + h, p[1], 2 * h);
    };
    // Counts from the disk are clamped to the array sizes.
    int lines = drawing.line_count < DRAWING_LINES ? drawing.line_count : DRAWING_LINES;
    for (int li = 0; li < lines; li++) {
        const Polyline &pl = drawing.lines[li];
        int count = pl.coord_count < POLYLINE_FLOATS ? pl.coord_count : POLYLINE_FLOATS;
        if (count < 2)
            continue;
        int x, y;
        point(pl.coords, &x, &y);
        // A single coordinate pair is a dot; longer lists join consecutive pairs, and an odd
        // trailing float is ignored.
        if (count == 2) {
            dungeon_view_plot(x, y, 255, 255, 255);
            continue;
        }
        for (int k = 2; k + 1 < count; k += 2) {
            int nx, ny;
            point(pl.coords + k, &nx, &ny);
            line(x, y, nx, ny);
            x = nx;
            y = ny;
        }
    }
}

// The monster at depth i; returns false when the walk ahead ends here.
bool monster_at(int i, bool stop)
{
    // The hundreds of the raw value are the monster's slot k.
    int m = raw_ahead(i) / 100;
    // A cell whose marker was overwritten can read a number no monster has.
    if (m < 1 || m > DUNGEON_BAND)
        m = 0;
    // No monster: the walk goes on unless a front wall already stopped it.
    if (m == 0)
        return !stop;
    int type = dungeon_band_base + m;
    // A mimic draws as a chest box and the walk continues.
    if (type == TYPE_MIMIC) {
        console_queuef("^1%s^0", basic_strings[SLOT_MIMIC_SEEN]);
        dungeon_view_box(i);
        return true;
    }
    // At depth 0 the monster shares the player's cell; it is not drawn and the walk ends.
    if (i == 0 && type != TYPE_UNSEEN)
        return false;
    console_queuef("^1%s^0", monster_record(type).name);
    monster_drawing(i, m);
    // Only type 41 lets the walk continue, so the first other monster met ends it and at most one
    // of them is drawn.
    return type == TYPE_UNSEEN;
}

}

int dungeon_cell_ahead(int i)
{
    return raw_ahead(i) % 100;
}

int dungeon_cell_left(int i)
{
    // Left is the facing turned to (dir_y, -dir_x): facing (0, 1) from (1, 1), left at depth 0 is
    // (2, 1) and right is (0, 1).
    int x = player.local_x + i * player.dir_x + player.dir_y;
    int y = player.local_y + i * player.dir_y - player.dir_x;
    return dungeon_cell(x, y) % 100;
}

int dungeon_cell_right(int i)
{
    int x = player.local_x + i * player.dir_x - player.dir_y;
    int y = player.local_y + i * player.dir_y + player.dir_x;
    return dungeon_cell(x, y) % 100;
}

void dungeon_view_box(int i)
{
    // Shrinks with depth by integer division: depth 0 gives a, b, c = 20, 10, 30, depth 1 gives
    // 10, 5, 15; the box stands on that depth's frame bottom.
    int n = i + 1, a = 20 / n, b = 10 / n, c = 30 / n;
    int yb = basic_view_frames[i][3];
    line(MID_X - a, yb, MID_X - a, yb - a);
    line(MID_X - a, yb - a, MID_X + a, yb - a);
    line(MID_X + a, yb - a, MID_X + a, yb);
    line(MID_X + a, yb, MID_X - a, yb);
    // After the front square, the top and right faces, set up and to the right to suggest depth.
    line(MID_X - a, yb - a, MID_X - b, yb - c);
    line(MID_X - b, yb - c, MID_X + c, yb - c);
    line(MID_X + c, yb - c, MID_X + c, yb - b);
    line(MID_X + c, yb - b, MID_X + a, yb);
    line(MID_X + a, yb - a, MID_X + c, yb - c);
}

void dungeon_view_render()
{
    dungeon_view_clear();
    bool stop = false;
    for (int i = 0; i < VIEW_DEPTHS; i++) {
        int c = dungeon_cell_ahead(i);
        Frame n = frame(i), f = frame(i + 1);
        // Depth 0 is the player's cell and never draws a front wall.
        if (i >= 1 && dungeon_view_solid(c)) {
            front_wall(i, c, n);
            stop = true;
        }
        // Past a front wall nothing more of the corridor is drawn, but the monster check still
        // runs at that depth.
        if (!stop)
            contents(i, c, n, f);
        if (!monster_at(i, stop))
            break;
    }
    dungeon_view_dirty = true;
    // Runs last, after every line, since it colours pixels by their final neighbours.
    dungeon_view_fringes();
}
