// Stealing at the town's counters: armour, a weapon or food, unless the
// shopkeeper or the guards catch the thief.
#include "settlements/town.hpp"

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "overworld/overworld.hpp"

namespace {

constexpr int SLOT_REACH = 408;
constexpr int SLOT_NOTHING = 409;
constexpr int SLOT_CAUGHT = 410;
constexpr int SLOT_ARMOUR_TAKEN = 411;
constexpr int SLOT_WEAPON_TAKEN = 412;
constexpr int SLOT_FOOD_TAKEN = 413;         // and 414 after the amount
constexpr int32_t COUNTER_ROW = 17;

enum Counter { COUNTER_NONE, COUNTER_ARMOUR, COUNTER_WEAPONS, COUNTER_FOOD };

// The front row of each shop's area; the food shop's counter is the same row of its area.
Counter counter_here()
{
    int32_t x = player.local_x;
    if (player.local_y != COUNTER_ROW)
        return COUNTER_NONE;
    if (x >= 4 && x <= 8)
        return COUNTER_ARMOUR;
    if (x >= 12 && x <= 15)
        return COUNTER_WEAPONS;
    if (x >= 22 && x <= 26)
        return COUNTER_FOOD;
    return COUNTER_NONE;
}

bool caught()
{
    if (random_float() > 0.85f || overworld_encounter.monster > 0)
        return true;
    return random_float() > 0.7f && player.type != 4;
}

}

// Leaves the idle timer running.
bool town_cmd_steal()
{
    if (!town_key_newly_pressed(KEY_SLOT_S))
        return false;
    console_queue(basic_strings[SLOT_REACH]);
    Counter counter = counter_here();
    if (counter == COUNTER_NONE) {
        console_queue(basic_strings[SLOT_NOTHING]);
        return true;
    }
    if (caught()) {
        console_queue(basic_strings[SLOT_CAUGHT]);
        audio_play_alert(4);
        overworld_encounter.monster = 1;
        return true;
    }
    float r = random_float();
    if (counter == COUNTER_ARMOUR) {
        int kind = (int)(r * r * 5 + 1);
        console_queuef("%s%s", basic_strings[SLOT_ARMOUR_TAKEN], name_list_item(NAME_LIST_ARMOUR, kind));
        player_armour_count(kind) = util_saturating_add(player_armour_count(kind), 1);
    } else if (counter == COUNTER_WEAPONS) {
        int kind = (int)(r * r * r * 15 + 1);
        console_queuef("%s%s", basic_strings[SLOT_WEAPON_TAKEN], name_list_item(NAME_LIST_WEAPONS, kind));
        player_weapon_count(kind) = util_saturating_add(player_weapon_count(kind), 1);
    } else {
        int amount = (int)(r * 30 + 1);
        console_queuef("%s%d%s", basic_strings[SLOT_FOOD_TAKEN], amount, basic_strings[SLOT_FOOD_TAKEN + 1]);
        player.food += (float)amount;
    }
    return true;
}
