// Our four continents: an island with a wavy coast on each, a mountain ridge
// with passes, patches of rough land, a lake, and the places. Everything is
// computed from the tile position, so a test can ask for any tile.
#include "demodisks/demodisks.hpp"

namespace {

constexpr uint8_t WATER = 0x00;
constexpr uint8_t LAND = 0x10;
constexpr uint8_t ROUGH = 0x20;
constexpr uint8_t MOUNTAIN = 0x30;
constexpr uint8_t CASTLE = 0x40;
constexpr uint8_t LANDMARK = 0x50;
constexpr uint8_t TOWN = 0x60;
constexpr uint8_t DUNGEON = 0x70;

// 0, 1, 2, 1, 0, ...: the coast moves in and out by up to two tiles.
int wave(int v)
{
    static const int STEPS[4] = {0, 1, 2, 1};
    return STEPS[(v / 5) % 4];
}

int west_coast(int y, int c) { return 4 + wave(y + 3 * c); }
int east_coast(int y, int c) { return 59 - wave(y + 7 + c); }
int north_coast(int x, int c) { return 4 + wave(x + 11 + c); }
int south_coast(int x, int c) { return 59 - wave(x + 2 * c); }

bool on_island(int c, int x, int y)
{
    return x >= west_coast(y, c) && x <= east_coast(y, c) && y >= north_coast(x, c) && y <= south_coast(x, c);
}

struct Place {
    int x, y;
    uint8_t kind;
    int number;
};

// The places of continent c; the towns lie on the coast, the last one on the east.
std::vector<Place> places(int c)
{
    std::vector<Place> list = {
        {16, 12, CASTLE, 0}, {44, 14, CASTLE, 1},
        {28, 8, LANDMARK, 0}, {52, 40, LANDMARK, 1},
        {10, 30, DUNGEON, 0}, {20, 44, DUNGEON, 1}, {30, 52, DUNGEON, 2}, {44, 50, DUNGEON, 3},
        {54, 24, DUNGEON, 4}, {36, 20, DUNGEON, 5}, {24, 26, DUNGEON, 6}, {12, 48, DUNGEON, 7},
    };
    const int town_rows[DEMO_TOWNS - 1] = {10, 18, 26, 34, 42, 50};
    for (int n = 0; n < DEMO_TOWNS - 1; n++)
        list.push_back({west_coast(town_rows[n], c), town_rows[n], TOWN, n});
    list.push_back({east_coast(36, c), 36, TOWN, DEMO_TOWNS - 1});
    return list;
}

uint8_t ground(int c, int x, int y)
{
    // Continent 0 has a cape at the north-west corner, where the endgame
    // vehicle is parked on (3, 3), and open land around (40, 40), where a
    // new character starts.
    if (c == 0 && x >= 2 && x <= 6 && y >= 2 && y <= 6)
        return LAND;
    if (c == 0 && x >= 38 && x <= 42 && y >= 38 && y <= 42)
        return LAND;
    if (!on_island(c, x, y))
        return WATER;
    if (x >= 30 + c && x <= 35 + c && y >= 43 && y <= 47)
        return WATER;                                   // a lake
    int ridge_y = 20 + c + (x - 12) * 10 / 38;
    if (x >= 12 && x <= 50 && y == ridge_y && x % 9 != 4)
        return MOUNTAIN;                                // with a pass every nine tiles
    if ((x * 3 + y * 5 + c * 7) % 11 < 2)
        return ROUGH;
    return LAND;
}

}

uint8_t demo_terrain(int continent, int x, int y)
{
    if (continent < 0 || continent > 3 || x < 0 || x >= DEMO_CONTINENT_TILES || y < 0
        || y >= DEMO_CONTINENT_TILES)
        return WATER;
    for (const Place &p : places(continent))
        if (p.x == x && p.y == y)
            return (uint8_t)(p.kind | p.number);
    return ground(continent, x, y);
}

DemoBytes demo_continent(int continent)
{
    DemoBytes tiles;
    for (int y = 0; y < DEMO_CONTINENT_TILES; y++)
        for (int x = 0; x < DEMO_CONTINENT_TILES; x++)
            tiles.push_back(demo_terrain(continent, x, y));
    return tiles;
}
