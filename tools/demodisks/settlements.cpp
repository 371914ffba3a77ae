// The town and castle maps, made from the same layouts as their pictures so
// that every wall on the screen is a blocked cell of the map.
#include "demodisks/demodisks.hpp"

uint8_t demo_settlement_cell(char c)
{
    switch (c) {
    case '#': case '^': case 'T': return 1;
    case '~': return 2;
    case 'D': return 9;
    default: return c >= '3' && c <= '8' ? (uint8_t)(c - '0') : 0;
    }
}

DemoBytes demo_settlement_map(const char *const layout[DEMO_MAP_HEIGHT])
{
    // Stored column by column, as the game reads it.
    DemoBytes map;
    for (int x = 0; x < DEMO_MAP_WIDTH; x++)
        for (int y = 0; y < DEMO_MAP_HEIGHT; y++)
            map.push_back(demo_settlement_cell(layout[y][x]));
    return map;
}
