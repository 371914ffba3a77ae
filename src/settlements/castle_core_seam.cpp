// Stand-ins for the castle's side of the settlement core until the castle
// scene and its figures land: the map and the guards are the only
// obstacles, an attack finds nobody, and with no follower there is no
// reward at the west gate.
#include "settlements/settlement_sides.hpp"

#include "diskdata/diskdata.hpp"

bool castle_cell_blocked(int32_t x, int32_t y)
{
    if (!settlement_on_map(x, y))
        return false;
    for (const Guard &g : guards)
        if (g.x == x && g.y == y)
            return true;
    return castle_map[y][x] != 0;
}

void castle_attack(int32_t, int32_t) {}

void castle_exit_reward() {}
