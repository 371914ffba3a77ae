// A continent's two quests for a player who can pay his way: both lords'
// services taken, the landmark visited and reported, the quest monster
// killed deep in the continent's nearest dungeon, the quest item fetched.
#include <cstdio>
#include <string>

#include "diskdata/diskdata.hpp"
#include "overworld/overworld_internal.hpp"
#include "player.hpp"
#include "settlements/town.hpp"
#include "shell/shell.hpp"

namespace {

// Takes the nearest cell of class `cls` on `continent` to the player's cell. `number` is passed
// through unchanged: -1 for the town, 0 or 1 for the castles, 0 for the landmark.
Cell place_on(int continent, int cls, int number)
{
    return world_nearest({player.world_x, player.world_y}, (uint8_t)cls, continent, number);
}

bool visit_castle(int continent, int number)
{
    // The castle scene is entered only if the walk succeeds within its limit of 800.
    return world_walk_to(place_on(continent, TERRAIN_CASTLE, number), 800) && world_enter_here(castle_scene);
}

// Casts of a spell bought until `wanted` are in hand or the purse says no.
bool buy_spells(int kind, int wanted)
{
    // Stopping for lack of coins or experience counts as success. Only a failed purchase returns
    // false, so a poor player goes on with fewer casts.
    while (player_spell_count(kind) < wanted) {
        int32_t price = shop_price_spell(kind);
        // A purchase must leave `keep_coins` in the purse, and the experience is checked against
        // the same price.
        if (player.stats[STAT_COINS] < price + keep_coins || player.experience < price)
            return true;
        if (!town_buy_spell(kind))
            return false;
    }
    return true;
}

}

bool stage_provision(int level)
{
    int continent = world_continent(player.world_x, player.world_y);
    if (!world_walk_to(place_on(continent, TERRAIN_TOWN, -1), 800) || !world_enter_here(town_scene))
        return false;
    // At most five food purchases, and none once food reaches 400.
    for (int i = 0; i < 5 && player.food < 400; i++)
        if (!town_buy_food(9))
            return false;
    // The best armour the shop sells, once.
    int armour = player.game_time >= 2000 ? 4 : 3;
    // Armour is bought only while 200 coins would be left. It is then readied by the first letter
    // of its name.
    if (player.armour_worn < armour && player.stats[STAT_COINS] >= shop_price_armour(armour) + 200) {
        std::string name = name_list_item(NAME_LIST_ARMOUR, armour);
        if (!town_buy_armour(name[0]) || !play_ready('A', name.substr(0, 1).c_str()))
            return false;
    }
    // Ladder casts scale with the level, so level 4 wants 8 down and 9 up.
    if (!buy_spells(KILLING_WORD, 6) || !buy_spells(SPELL_LADDER_DOWN, level + 4) || !buy_spells(SPELL_LADDER_UP, level + 5))
        return false;
    return play_ready_spell(KILLING_WORD) && town_leave();
}

bool stage_take_quests(int continent)
{
    for (int castle = 0; castle < 2; castle++) {
        // The quests for continent c sit at 2c and 2c+1. Zero means not yet taken, and an audience
        // must set the value to 1.
        if (player.quests[2 * continent + castle] != 0)
            continue;
        if (!visit_castle(continent, castle) || !castle_audience('S') || !castle_leave())
            return false;
        if (player.quests[2 * continent + castle] != 1)
            return false;
    }
    return true;
}

bool stage_landmark(int continent)
{
    // A positive value means the landmark is still unvisited, a negative one that it is visited
    // but unreported, and zero that it is reported. A value still positive after the visit fails
    // the stage.
    if (player.quests[2 * continent] > 0) {
        Cell landmark = place_on(continent, TERRAIN_LANDMARK, 0);
        if (!world_walk_to(landmark, 800) || !world_enter_here(overworld_scene))
            return false;
    }
    if (player.quests[2 * continent] >= 0)
        return player.quests[2 * continent] == 0;
    return visit_castle(continent, 0) && castle_audience(0) && player.quests[2 * continent] == 0 && castle_leave();
}

bool stage_hunt_once(int continent, int attempt)
{
    if (!world_enter_nearest_dungeon())
        return false;
    // The hunt is on level 3+2c for monster 5. Continent 1 therefore hunts on level 5.
    if (dungeon_hunt(3 + 2 * continent, 5, 2 * continent + 1, 4000))
        return true;
    if (play_settle(2000) && harness_scene_is(overworld_scene))
        std::printf("[playthrough] frame %7ld  out of the dungeon without the kill (attempt %d), hp %d\n", play_frames,
                    attempt + 1, player.stats[STAT_HIT_POINTS]);
    return false;
}

bool stage_deep_hunt(int continent)
{
    const int quest = 2 * continent + 1;
    // Each attempt restocks for one level deeper than the hunt. A failed hunt that leaves the
    // player on the overworld allows another try.
    for (int attempt = 0; attempt < 6 && player.quests[quest] > 0; attempt++)
        if (!stage_provision(4 + 2 * continent)
            || (!stage_hunt_once(continent, attempt) && !harness_scene_is(overworld_scene)))
            return false;
    // A negative value means the kill was made. Reporting it must then raise this continent's gem
    // count.
    if (player.quests[quest] >= 0)
        return false;
    int32_t items = player.gems[continent];
    return visit_castle(continent, 1) && castle_audience(0) && player.gems[continent] > items && castle_leave();
}
