// The lords' quests of one continent, put together from the smaller stages:
// hit points bought from the lord before each descent, the hunt retried
// after a retreat or a resurrection.
#include <cstdio>

#include "diskdata/diskdata.hpp"
#include "player.hpp"
#include "shell/shell.hpp"

namespace {

Cell place_on(int continent, int cls, int number)
{
    return world_nearest({player.world_x, player.world_y}, (uint8_t)cls, continent, number);
}

// Hit points from the lord while the coins pay for a full measure.
bool stock_up_at_lord(int continent)
{
    if (!world_walk_to(place_on(continent, TERRAIN_CASTLE, 1), 800) || !world_enter_here(castle_scene))
        return false;
    for (int i = 0; i < 3 && player.stats[STAT_COINS] >= 100; i++)
        if (!castle_buy_hit_points(9))
            return false;
    return castle_leave();
}

}

bool stage_monster_quest(int continent)
{
    const int quest = 2 * continent + 1;
    for (int attempt = 0; attempt < 8; attempt++) {
        if (!stock_up_at_lord(continent))
            return false;
        if (!world_walk_to(place_on(continent, TERRAIN_DUNGEON, -1), 800) || !world_enter_here(dungeon_scene))
            return false;
        if (dungeon_hunt(3 + 2 * continent, 5, quest, 4000))
            return true;
        if (!play_settle(2000) || !play_in(overworld_scene))
            return false;
        std::printf("[playthrough] frame %7ld  out of the dungeon without the kill (attempt %d), hp %d\n", play_frames,
                    attempt + 1, player.stats[STAT_HIT_POINTS]);
    }
    return false;
}
