// The shops' prices and the town's level. Every price is worked out in
// double, left to right as the formula stands, and truncated toward zero:
// float arithmetic, or exact fractions, would be a coin off in places
// (weapon 15 at 96 is 122, spell 9 at 80 is 26).
#include "settlements/town.hpp"

#include "overworld/overworld.hpp"

namespace {

double lore() { return player.stats[6]; }

}

int32_t shop_price_vehicle(int32_t n) { return util_saturating_int((200 - lore()) / 80 * ((4.0 * n) * (4.0 * n))); }
int32_t shop_price_spell(int32_t n) { return util_saturating_int((200 - (double)player.stats[5]) / 200 * n * 5); }
int32_t shop_price_armour(int32_t n) { return util_saturating_int((200 - lore()) / 200 * 50 * n); }
int32_t shop_price_weapon(int32_t n) { return util_saturating_int((200 - lore()) / 200 * ((double)n * n) + 5); }
int32_t shop_price_food() { return util_saturating_int(5 - lore() / 20); }

// Above 50 shrewdness (stats entry 4) the shop pays more than it asks.
int32_t shop_offer(int32_t price) { return util_saturating_int((double)player.stats[4] / 50 * price); }

int32_t shop_tech_level()
{
    int32_t e = util_saturating_int((double)player.game_time / 1500 + 1);
    if (e > 5)
        e = 5;
    if ((world_terrain_here() & 0x0F) % 2 == 0)
        e += 1;
    return e;
}
