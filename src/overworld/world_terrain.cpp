// The terrain lookup every overworld rule reads, and the wrapped access to
// the parked-vehicles layer.
#include "overworld/overworld_internal.hpp"

#include "diskdata/diskdata.hpp"

int32_t world_wrap(int32_t v)
{
    // In C++ a negative v keeps its sign under %: -1 % 172 is -1, which becomes 171; 172 becomes
    // 0.
    int32_t w = v % WORLD_SIZE;
    return w < 0 ? w + WORLD_SIZE : w;
}

uint8_t world_terrain_at(int32_t x, int32_t y)
{
    x = world_wrap(x);
    y = world_wrap(y);
    // For the wrapped tile (100, 90): continent 2 * 1 + 1 = 3, local row 4 and column 14.
    return world_terrain[world_continent(x, y)][y % WORLD_QUADRANT_TILES][x % WORLD_QUADRANT_TILES];
}

int world_continent(int32_t x, int32_t y)
{
    return 2 * (world_wrap(y) / WORLD_QUADRANT_TILES) + world_wrap(x) / WORLD_QUADRANT_TILES;
}

int world_continent_here()
{
    return world_continent(player.world_x, player.world_y);
}

uint8_t world_terrain_here()
{
    return world_terrain_at(player.world_x, player.world_y);
}

uint8_t &world_object_at(int32_t x, int32_t y)
{
    // Indexed row first, as [y][x].
    return world_objects[world_wrap(y)][world_wrap(x)];
}
