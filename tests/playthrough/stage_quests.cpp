// The lords' quests of one continent, put together from the smaller stages:
// hit points bought from the lord before each descent, the hunt retried
// after a retreat or a resurrection.
#include <algorithm>
#include <string>

#include "diskdata/diskdata.hpp"
#include "overworld/overworld_internal.hpp"
#include "player.hpp"
#include "settlements/town.hpp"
#include "shell/shell.hpp"

namespace {

Cell place_on(int continent, int cls, int number)
{
    return world_nearest({player.world_x, player.world_y}, (uint8_t)cls, continent, number);
}

}

int32_t keep_coins = 0;

// Hit points from the lord while the coins pay for a full measure.
bool stage_stock_up(int continent)
{
    if (!world_walk_to(place_on(continent, TERRAIN_CASTLE, 1), 800) || !world_enter_here(castle_scene))
        return false;
    for (int i = 0; i < 3 && player.stats[STAT_COINS] >= 100 + keep_coins; i++)
        if (!castle_buy_hit_points(9))
            return false;
    return castle_leave();
}

bool stage_heal()
{
    int tens = std::min<int32_t>(9, (player.stats[STAT_COINS] - keep_coins) / 10);
    if (player.stats[STAT_HIT_POINTS] >= 80 || tens < 1)
        return true;
    int continent = world_continent(player.world_x, player.world_y);
    return world_walk_to(place_on(continent, TERRAIN_CASTLE, 1), 800) && world_enter_here(castle_scene)
        && castle_buy_hit_points(tens) && castle_leave();
}

namespace {

// Three for the first continent's quest; beyond it the deeper levels' other monsters take some too.
int words_wanted() { return world_continent(player.world_x, player.world_y) == 0 ? 3 : 6; }

bool can_buy_word()
{
    int32_t price = shop_price_spell(KILLING_WORD);
    // On the first continent the first word at any price, more only while
    // the lord's hit points stay paid for; beyond it words come first.
    bool first = world_continent(player.world_x, player.world_y) == 0;
    int32_t spare = first && player_spell_count(KILLING_WORD) > 0 ? 100 : 0;
    return player_spell_count(KILLING_WORD) < words_wanted() && player.stats[STAT_COINS] >= price + keep_coins + spare
        && player.experience >= price;
}

}

bool stage_equip()
{
    bool armed = player.weapon_ready >= 2;
    bool fed = player.food >= 80;
    if (armed && fed && !can_buy_word())
        return true;
    Cell town = world_nearest({player.world_x, player.world_y}, TERRAIN_TOWN,
                              world_continent(player.world_x, player.world_y), -1);
    if (!world_walk_to(town, 800) || !world_enter_here(town_scene))
        return false;
    if (!fed && player.stats[STAT_COINS] >= shop_price_food() && !town_buy_food(9))
        return false;
    if (!armed && !town_buy_best_weapon())
        return false;
    while (can_buy_word())
        if (!town_buy_spell(KILLING_WORD))
            return false;
    if (player_spell_count(KILLING_WORD) > 0 && player.spell_ready != KILLING_WORD
        && !play_ready('S', std::string(1, name_list_item(NAME_LIST_SPELLS, KILLING_WORD)[0]).c_str()))
        return false;
    return town_leave();
}

bool stage_reach_continent(int continent)
{
    if (world_continent(player.world_x, player.world_y) == continent)
        return true;
    keep_coins = shop_price_vehicle(3) + 10;
    const int here = world_continent(player.world_x, player.world_y);
    bool paid = stage_earn_coins(shop_price_vehicle(3) + 120)
        && (player.stats[STAT_HIT_POINTS] >= 300 || stage_stock_up(here));
    keep_coins = 0;
    return paid && stage_sail_to(continent);
}

bool stage_monster_quest(int continent)
{
    for (int attempt = 0; attempt < 8; attempt++) {
        if (!stage_reach_continent(continent) || !stage_equip() || !stage_stock_up(continent))
            return false;
        if (player.stats[STAT_HIT_POINTS] < dungeon_strength_needed(3 + 2 * continent)) {
            // Too weak to go down: upper-level kills pay for the lord's hit points.
            if (!stage_earn_coins(player.stats[STAT_COINS] + 150))
                return false;
            continue;
        }
        if (stage_hunt_once(continent, attempt))
            return true;
        if (!harness_scene_is(overworld_scene))
            return false;
    }
    return false;
}
