// The galaxy: sector codes drawn from a fixed seed, the current sector's
// objects placed at random apart from each other, the step to the next
// sector after a hyperjump, and the long-range scan.
#include "space/space.hpp"

#include <cmath>

#include "diskdata/diskdata.hpp"
#include "shell/shell.hpp"

// Keeps the galaxy as a grid of sector codes, stored minus GALAXY_CODE_BIAS; galaxy_code adds the
// bias back and gives 0 outside the grid. A code holds base-4 digits read by galaxy_digit: digit 0
// the star, 1 the planet count, 2 the station, 3 to 6 the parked ships by type, and 7 the enemies.
// galaxy_generate fills the inner sectors from galaxy_start_codes with a fixed seed.
// galaxy_populate_sector turns the current code into space_objects entries, redrawing random spots
// until the spacing holds, and then places the ship clear of them all. galaxy_change_here edits
// the current code as ships dock, board or die.
int32_t galaxy_sectors[GALAXY_SIZE][GALAXY_SIZE];
// A roll from 1 to 10 picks one of these for each inner sector.
const int32_t galaxy_start_codes[10] = {81, 49152, 17681, 49152, 0, 49152, 49152, 49152, 0, 49152};

namespace {

constexpr int SLOT_SCAN_WORD = 1031;
constexpr int SLOT_SCAN_HEADING = 1032;
// Minimum distances when placing planets, the station and the ship.
constexpr float PLANET_SPACING = 45;
constexpr float STATION_SPACING = 30;
constexpr float SHIP_SPACING = 30;

// Bay entries 5..8: offset from the station and the heading that faces it.
struct Bay {
    int dx, dy, heading;
};
// Indexed by bay entry minus SPACE_FIRST_BAY; each bay sits 14 pixels from the station on one
// side.
constexpr Bay BAYS[4] = {{0, 14, 0}, {-14, 0, 16}, {0, -14, 32}, {14, 0, 48}};

bool far_from(const SpaceObject &o, int first, int last, int self, float spacing)
{
    // The object's own entry is skipped; self -1 skips none, which suits spots that are not yet
    // stored.
    for (int e = first; e <= last; e++)
        if (e != self && space_distance(&o.x, &space_objects[e].x) < spacing)
            return false;
    return true;
}

void place_apart(SpaceObject &o, int self, float spacing)
{
    // Retries with no limit until the spot clears entries 0 to 3.
    do {
        o.x = space_random_x();
        o.y = space_random_y();
    } while (!far_from(o, 0, 3, self, spacing));
}

void set_object(int entry, int type, int x, int y, int heading)
{
    SpaceObject &o = space_objects[entry];
    mesh_destroy(&o.mesh);
    o.type = type;
    o.x = x;
    o.y = y;
    o.heading = heading;
    space_make_sprite(type, &o.mesh);
}

void fill_bays(int code)
{
    const SpaceObject &station = space_objects[SPACE_OBJECT_STATION];
    int bay = SPACE_FIRST_BAY;
    for (int digit = 3; digit <= 6; digit++) {
        int type = digit == 6 ? SPACE_TYPE_SHUTTLE_2 : digit + 12;
        // Bays fill in digit order: 2 in digit 3 and 1 in digit 5 give two ships of type 15, then
        // one of type 17.
        for (int n = galaxy_digit(digit, code); n > 0; n--, bay++) {
            if (bay > SPACE_LAST_BAY)
                continue;                    // still counted in the code
            const Bay &b = BAYS[bay - SPACE_FIRST_BAY];
            set_object(bay, type, station.x + b.dx, station.y + b.dy, b.heading);
        }
    }
}

char scan_char(int code)
{
    // Shows the first thing found, in this order: enemies, a station, planets, a star, else a
    // dash.
    if (galaxy_digit(7, code) > 0)
        return '^';
    if (galaxy_digit(2, code) > 0)
        return 'B';
    if (galaxy_digit(1, code) > 0)
        return 'O';
    if (galaxy_digit(0, code) > 0)
        return '*';
    return '-';
}

int wrap_sector(int v)
{
    // Sector coordinates wrap within 1 to 9: 0 goes to 9, and 10 goes to 1.
    if (v <= 0)
        return 9;
    if (v > 9)
        return 1;
    return v;
}

}

int galaxy_digit(int power, int code)
{
    // Digit k is the code divided by 4 to the k, cut, then taken mod 4. Code 27 gives digit 0 = 3,
    // digit 1 = 2, digit 2 = 1.
    double unit = std::pow(4.0, power);
    return (int)std::trunc(code / unit) - 4 * (int)std::trunc(code / (unit * 4));
}

int galaxy_code(int x, int y)
{
    // Sectors off the grid read as 0, so the scan's edges show a dash.
    if (x < 0 || x >= GALAXY_SIZE || y < 0 || y >= GALAXY_SIZE)
        return 0;
    return galaxy_sectors[x][y] + GALAXY_CODE_BIAS;
}

int galaxy_code_here()
{
    return galaxy_code(player.local_x, player.local_y);
}

void galaxy_change_here(int delta)
{
    int x = player.local_x, y = player.local_y;
    if (x >= 0 && x < GALAXY_SIZE && y >= 0 && y < GALAXY_SIZE)
        galaxy_sectors[x][y] += delta;
}

void galaxy_generate()
{
    // Every sector starts at -bias, which reads back as code 0.
    for (auto &column : galaxy_sectors)
        for (int32_t &element : column)
            element = -GALAXY_CODE_BIAS;
    // The fixed seed gives the same galaxy on every generate.
    random_seed(GALAXY_SEED);
    for (int x = 2; x <= 8; x++)
        for (int y = 2; y <= 8; y++) {
            // Only sectors 2 to 8 on each axis get a code; d runs from 1 to 10, and a second roll
            // then empties about 40% of them again.
            int d = (int)(random_float() * 10 + 1);
            galaxy_sectors[x][y] = galaxy_start_codes[d - 1] - GALAXY_CODE_BIAS;
            if (random_float() < 0.4)
                galaxy_sectors[x][y] = -GALAXY_CODE_BIAS;
        }
    galaxy_sectors[GALAXY_HOME][GALAXY_HOME] = GALAXY_HOME_CODE - GALAXY_CODE_BIAS;
}

void galaxy_populate_sector()
{
    int code = galaxy_code_here();
    // Every entry is cleared before the new sector is placed.
    for (int e = 0; e <= SPACE_LAST_BAY; e++)
        space_clear_object(e);

    if (galaxy_digit(0, code) == 1) {
        int x = space_random_x();
        int y = space_random_y();
        set_object(0, SPACE_TYPE_STAR, x, y, 0);
    }
    for (int i = 1; i <= galaxy_digit(1, code); i++) {
        // Each planet is created at -15,-15 and then moved. Cleared entries sit there, at least 45
        // pixels from any random spot on each axis, so they never block a placement.
        set_object(i, SPACE_TYPE_PLANET, -15, -15, 0);
        place_apart(space_objects[i], i, PLANET_SPACING);
    }
    if (galaxy_digit(2, code) > 0) {
        SpaceObject spot{};
        // The station's spot is tried in a scratch object and checked against entries 0 to 3, none
        // skipped.
        place_apart(spot, -1, STATION_SPACING);
        set_object(SPACE_OBJECT_STATION, SPACE_TYPE_STATION, spot.x, spot.y, 0);
        fill_bays(code);
    }
    // The ship goes last, at least 30 pixels from every entry, bays included.
    do {
        player.ship_x = (float)space_random_x();
        player.ship_y = (float)space_random_y();
        space_ship_point.x = (int32_t)player.ship_x;
        space_ship_point.y = (int32_t)player.ship_y;
    } while (!far_from(space_ship_point, 0, SPACE_LAST_BAY, -1, SHIP_SPACING));
}

void space_arrive_sector()
{
    // Moves one sector along each velocity sign; an axis with velocity 0 stays put.
    player.local_x += util_sign(player.dir_x);
    player.local_y += util_sign(player.dir_y);
    player.dir_x = player.dir_y = 0;
    player.local_x = wrap_sector(player.local_x);
    player.local_y = wrap_sector(player.local_y);
    cockpit_enemy_count = galaxy_digit(7, galaxy_code_here());
}

bool space_cmd_scan()
{
    if (!space_take_key(KEY_SLOT_I))
        return false;
    space_echo(SLOT_SCAN_WORD);
    console_queue(basic_strings[SLOT_SCAN_HEADING]);
    // Three rows of three sectors centred on the player; the fourth byte of each line stays 0 to
    // end it.
    for (int r = 1; r <= 3; r++) {
        char line[4] = {};
        for (int c = 1; c <= 3; c++)
            line[c - 1] = scan_char(galaxy_code(player.local_x - 2 + c, player.local_y - 2 + r));
        console_queue(line);
    }
    return true;
}

int space_random_x()
{
    // Random spots have x from 30 to 249 and y from 30 to 129.
    return (int)(random_float() * 220 + 30);
}

int space_random_y()
{
    return (int)(random_float() * 100 + 30);
}

float space_distance(const int32_t *a, const int32_t *b)
{
    float dx = (float)(a[0] - b[0]);
    float dy = (float)(a[1] - b[1]);
    return std::sqrt(dx * dx + dy * dy);
}

void space_make_sprite(int cell, Mesh *sprite)
{
    const ImageRecord &atlas = gamedata_images[IMAGE_SPACE_SHAPES];
    // Sprites take the 15 by 15 middle of a cell, 5 pixels in from its corner, pivoted at 7,7.
    float left = (float)(cell % 8 * SPACE_ATLAS_CELL + 5);
    float top = (float)(cell / 8 * SPACE_ATLAS_CELL + 5);
    mesh_create_rect_pivot(sprite, 7, 7, 15, 15, hires_image_texcoord(left, atlas.width),
                           hires_image_texcoord(top, atlas.height),
                           hires_image_texcoord(left + 15, atlas.width),
                           hires_image_texcoord(top + 15, atlas.height));
}

void space_clear_object(int entry)
{
    SpaceObject &o = space_objects[entry];
    mesh_destroy(&o.mesh);
    o.type = SPACE_TYPE_NONE;
    // Cleared entries wait at -15,-15, off the field.
    o.x = o.y = -15;
    o.heading = 0;
}
