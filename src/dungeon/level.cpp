// The level grid and its generator: walls and openings from the entrance's
// seed, objects, ladders and monsters from the game time's.
#include "dungeon/dungeon.hpp"

#include <cmath>
#include <cstring>

// Each value is a cell code in its last two digits plus 100 times the slot k of a monster standing
// there, so 305 reads as code 5 with monster 3; it is indexed x * DUNGEON_SIZE + y through
// dungeon_cell.
int32_t dungeon_cells[DUNGEON_SIZE * DUNGEON_SIZE];
// Reached through dungeon_monster as dungeon_band_base + k; generating a level clears the whole
// array.
DungeonMonster dungeon_monsters[DUNGEON_MONSTER_SLOTS];
// Recomputed from the level by dungeon_place_monsters; levels 1 and 2 give 20, levels 3 and 4 give
// 25.
int32_t dungeon_band_base = 20;

namespace {

// Set back to CELL_WALL on each outside lookup, so anything written through that reference is lost
// at the next one.
int32_t dungeon_outside;                     // what a lookup beyond the grid reads

// Truncates toward zero: with a draw of 0.45, draw_int(20, 1) gives int(10.0) = 10.
int draw_int(float scale, float offset)
{
    return (int)(random_float() * scale + offset);
}

// Draws 1-2 give floor, 3-8 a secret door and 9-18 a door; 19 gives a hole and 20 a trap, but only
// up to level 9, and deeper both are floor.
int opening_code(int c, int level)
{
    if (c <= 2)
        return CELL_FLOOR;
    if (c <= 8)
        return CELL_SECRET_DOOR;
    if (c <= 18)
        return CELL_DOOR;
    if (level > 9)
        return CELL_FLOOR;
    return c == 19 ? CELL_HOLE : CELL_TRAP;
}

// Uses 40 draws in a fixed order (two passes over four wall lines and five gaps each), so the same
// seed rebuilds the same walls; reordering the loops changes every dungeon.
void lay_walls(int level)
{
    std::memset(dungeon_cells, 0, sizeof dungeon_cells);
    for (int a = 0; a < DUNGEON_SIZE; a++) {
        dungeon_cell(a, 0) = dungeon_cell(a, 10) = CELL_WALL;
        dungeon_cell(0, a) = dungeon_cell(10, a) = CELL_WALL;
    }
    for (int a = 2; a <= 8; a += 2)
        for (int b = 1; b <= 9; b++)
            dungeon_cell(a, b) = dungeon_cell(b, a) = CELL_WALL;
    // Pass 0 sets the gaps in the walls at even x, pass 1 those at even y; each gap cell lies
    // between two rooms.
    for (int pass = 0; pass < 2; pass++)
        for (int a = 2; a <= 8; a += 2)
            for (int b = 1; b <= 9; b += 2) {
                int code = opening_code(draw_int(20, 1), level);
                if (pass == 0)
                    dungeon_cell(a, b) = code;
                else
                    dungeon_cell(b, a) = code;
            }
}

// One object per level number, each on a wall-gap cell (one coordinate twice a draw, the other
// bumped to odd), replacing the opening there; a later object on the same cell overwrites an
// earlier one.
void lay_objects(int level)
{
    for (int n = 1; n <= level; n++) {
        int ox = draw_int(4, 1) * 2;
        int oy = draw_int(4, 1) * 2;
        if (random_float() > 0.5f)
            oy++;
        else
            ox++;
        int kind = draw_int(3, 5);
        // A kind of 7 becomes a force field; 5 and 6 are stored as drawn.
        dungeon_cell(ox, oy) = kind == 7 ? CELL_FORCE_FIELD : kind;
    }
}

void lay_ladders(int level)
{
    // Up and down swap between (7,3) and (3,7) with the level's parity, so a down ladder on one
    // level sits at the same coordinates as the up ladder of the next.
    bool odd = level % 2 == 1;
    dungeon_cell(7, 3) = odd ? CELL_LADDER_UP : CELL_LADDER_DOWN;
    dungeon_cell(3, 7) = odd ? CELL_LADDER_DOWN : CELL_LADDER_UP;
    // The last level loses whatever ladder (7,3) held.
    if (level == DUNGEON_LEVELS)
        dungeon_cell(7, 3) = CELL_FLOOR;
    // Level 1 trades its (7,3) up ladder for an up ladder on the start cell (1,1).
    if (level == 1) {
        dungeon_cell(1, 1) = CELL_LADDER_UP;
        dungeon_cell(7, 3) = CELL_FLOOR;
    }
}

}

// Returns a reference so callers can both read and write; outside the grid it hands back the
// scratch dungeon_outside, which reads as wall and absorbs writes.
int32_t &dungeon_cell(int x, int y)
{
    if (x < 0 || x >= DUNGEON_SIZE || y < 0 || y >= DUNGEON_SIZE) {
        dungeon_outside = CELL_WALL;
        return dungeon_outside;
    }
    return dungeon_cells[x * DUNGEON_SIZE + y];
}

// No range check here; k is an offset inside the level's band, so k = 2 on level 3 gives slot 27.
DungeonMonster &dungeon_monster(int k)
{
    return dungeon_monsters[dungeon_band_base + k];
}

uint32_t dungeon_layout_seed(int world_x, int world_y, int level)
{
    // Depends only on the entrance and the level, so a return rebuilds the same walls. World (90,
    // 10), level 2: q = 1, sum = 1 + 64 + 2560 + 131072 = 133697, result 4294833598.
    int q = 2 * (world_y / 86) + world_x / 86;
    uint32_t sum = (uint32_t)q + 16u * (uint32_t)(world_x % 86) + 256u * (uint32_t)(world_y % 86) +
                   65536u * (uint32_t)level;
    return ~sum;
}

// Defined for any float: the negated time is held inside the 64-bit range
// before the conversion (saved and played times lie far inside it).
uint32_t dungeon_time_seed(float game_time)
{
    double t = -(double)game_time;
    int64_t whole;
    if (std::isnan(t))
        whole = 0;
    else if (t >= 9223372036854775807.0)
        whole = INT64_MAX;
    else if (t <= -9223372036854775808.0)
        whole = INT64_MIN;
    else
        whole = (int64_t)t;
    // Keeps the low 32 bits: a time of 1234.7 gives -1234, then 4294966062.
    return (uint32_t)(uint64_t)whole;
}

void dungeon_generate_level()
{
    int level = player.dungeon_level;
    // Cleared first so no monster of the previous level keeps a slot.
    std::memset(dungeon_monsters, 0, sizeof dungeon_monsters);
    // Only the walls come from the layout seed; everything after uses the time seed, so objects,
    // ladders and monsters differ on a revisit.
    random_seed(dungeon_layout_seed(player.world_x, player.world_y, level));
    lay_walls(level);
    random_seed(dungeon_time_seed(player.game_time));
    lay_objects(level);
    // After the objects, so none can close the gap beside the start cell (1,1).
    dungeon_cell(1, 2) = CELL_FLOOR;
    lay_ladders(level);
    // Last, so monsters only take cells still bare floor after walls, objects and ladders.
    dungeon_place_monsters();
}

void dungeon_place_monsters()
{
    int level = player.dungeon_level;
    // 5 * int(level / 2 + 0.5) + 15: level 3 gives 5 * 2 + 15 = 25 and level 4 gives 5 * int(2.5)
    // + 15 = 25, so each pair of levels shares a band.
    dungeon_band_base = 5 * (int)(level / 2.0 + 0.5) + 15;
    // Slots 0..DUNGEON_BAND start absent; the draws below never fill slot 0.
    for (int k = 0; k <= DUNGEON_BAND; k++)
        dungeon_monster(k).absent = 1;
    for (int n = 0; n < 3; n++) {
        int k;
        // Redraws until the slot is free, so the three monsters get distinct slots.
        do
            k = draw_int(5, 1);
        while (!dungeon_monster(k).absent);
        DungeonMonster &m = dungeon_monster(k);
        m.absent = 0;
        // int(k * L^2 * r + 10): k = 3, level 2, r = 0.5 gives 16.
        m.hit_points = (int)((double)(k * level * level) * random_float() + 10);
        int x, y;
        do {
            x = draw_int(9, 1);
            y = draw_int(9, 1);
        } while (!dungeon_cell_bare(dungeon_cell(x, y)));
        m.x = x;
        m.y = y;
        // The marker replaces the floor value whole; a moving monster later adds and subtracts 100
        // * k instead.
        dungeon_cell(x, y) = 100 * k;
    }
}

// --- Who asks what of a cell ----------------------------------------------------------

bool dungeon_view_solid(int32_t value)
{
    // Drops the monster marker, so 302 counts as code 2.
    int code = value % 100;
    return code == CELL_WALL || code == CELL_SECRET_DOOR || code == CELL_DOOR;
}

bool dungeon_is_blocked(int x, int y)
{
    if (x < 0 || x >= DUNGEON_SIZE || y < 0 || y >= DUNGEON_SIZE)
        return true;
    int32_t v = dungeon_cell(x, y);
    // Raw value: any monster marker is above 9 and blocks.
    return v == CELL_WALL || v > 9;
}

bool dungeon_monster_step_refused(int32_t value)
{
    // Every monster marker is above 20, so a monster never steps onto another's cell.
    return value == CELL_WALL || value == CELL_FORCE_FIELD || value == CELL_TRAP || value > 20;
}

bool dungeon_blow_stopped(int32_t value)
{
    return value == CELL_WALL || value == CELL_SECRET_DOOR || value == CELL_DOOR ||
           value == CELL_FORCE_FIELD;
}

bool dungeon_blow_target(int32_t value) { return value > 19; }

bool dungeon_missile_stopped(int32_t value)
{
    return value == CELL_WALL || value == CELL_TRAP || value == CELL_SECRET_DOOR || value == CELL_DOOR;
}

bool dungeon_missile_target(int32_t value) { return value > 20; }

// Exact match, so a cell holding a monster marker is never bare.
bool dungeon_cell_bare(int32_t value) { return value == CELL_FLOOR; }
