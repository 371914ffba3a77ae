// Shared ground for the castle tests: the settlement fixture with the
// castle's message slots given texts of their own ("M" and the number), an
// open castle map, every castle figure gone, and the player on a castle
// tile of our own invented world (castle n of continent q at tile (16, 12)
// of that continent).
#pragma once

#include <cstdlib>

#include "settlement_fixture.hpp"
#include "settlements/castle.hpp"

namespace castle_fixture {

using namespace settlement_fixture;

constexpr int MONSTERS = 46;

// Puts the player on castle n of continent q.
inline void on_castle(int q, int n)
{
    std::memset(world_terrain, 0, sizeof world_terrain);
    world_terrain[q][12][16] = (uint8_t)(0x40 | n);
    player.world_x = 86 * (q % 2) + 16;
    player.world_y = 86 * (q / 2) + 12;
}

class CastleTest : public SettlementTest {
protected:
    void SetUp() override
    {
        SettlementTest::SetUp();
        for (int n = 700; n < 830; n++)
            set_slot(n, slot(n).c_str());
        set_list(NAME_LIST_PLACES, {});      // frees an earlier list
        NameList &places = name_lists[NAME_LIST_PLACES];
        std::free(places.items);
        places.count = 80;
        places.items = (char **)std::calloc(80, sizeof(char *));
        for (int i = 0; i < 80; i++)
            places.items[i] = strdup(("PLACE " + std::to_string(i)).c_str());
        monster_table = (MonsterRecord *)std::calloc(MONSTERS, sizeof(MonsterRecord));
        monster_count = MONSTERS;
        for (int i = 0; i < MONSTERS; i++)
            monster_table_set(i, ("BEAST " + std::to_string(i)).c_str(), 1, 1, 1);
        settlement_is_castle = true;
        castle_thief = castle_follower = castle_lord_figure = {-1, -1};
        castle_key_kind = 0;
        castle_open_door = -1;
        castle_take_counter = 0;
        castle_drop_step = CASTLE_DROP_CHOOSE;
        castle_drop_input[0] = '\0';
        on_castle(0, 0);
    }

    void TearDown() override
    {
        monster_table_free();
        std::memset(world_terrain, 0, sizeof world_terrain);
        settlement_is_castle = false;
        SettlementTest::TearDown();
    }
};

}
