// The castle's store rooms and shrines, and the two commands that help
// themselves from the rooms: take, which the lord allows a few times once
// a quest has earned it, and steal, which the guards may see.
#include "settlements/castle.hpp"

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "overworld/overworld.hpp"

int32_t castle_take_counter;

namespace {

constexpr int SLOT_PROMPT = 98;

struct Area {
    CastlePlace place;
    int32_t x0, x1, y0, y1;
};

const Area AREAS[] = {
    {CASTLE_ARMOUR_ROOM, 16, 25, 0, 4},
    {CASTLE_WEAPON_ROOM, 16, 25, 17, 21},
    {CASTLE_FOOD_ROOM, 27, 30, 0, 4},
    {CASTLE_ATTRIBUTE_SHRINE, 4, 11, 7, 14},
    {CASTLE_WEAPON_SHRINE, 22, 26, 6, 10},
    {CASTLE_FOOD_SHRINE, 22, 26, 11, 15},
};

// Each find is queued as a line of its own and the kind's name, or the
// amount of food as "%d%s".
void give_armour(int kind, int slot)
{
    player_armour_count(kind) = util_saturating_add(player_armour_count(kind), 1);
    console_queue(basic_strings[slot]);
    console_queue(name_list_item(NAME_LIST_ARMOUR, kind));
}

void give_weapon(int kind, int slot)
{
    player_weapon_count(kind) = util_saturating_add(player_weapon_count(kind), 1);
    console_queue(basic_strings[slot]);
    console_queue(name_list_item(NAME_LIST_WEAPONS, kind));
}

void give_food(int32_t amount, int slot)
{
    player.food += (float)amount;
    console_queue(basic_strings[slot]);
    console_queuef("%d%s", amount, basic_strings[slot + 1]);
}

}

CastlePlace castle_place_at(int32_t x, int32_t y)
{
    for (const Area &a : AREAS)
        if (x >= a.x0 && x <= a.x1 && y >= a.y0 && y <= a.y1)
            return a.place;
    return CASTLE_NOWHERE;
}

bool castle_cmd_take()
{
    if (!castle_key_newly_pressed(KEY_SLOT_G))
        return false;
    console_replace_lastf("%s%s", basic_strings[SLOT_PROMPT], basic_strings[697]);
    if (castle_take_counter <= 0) {
        console_queue(basic_strings[699]);
        console_queue(basic_strings[700]);
        return true;
    }
    switch (castle_place_at(player.local_x, player.local_y)) {
    case CASTLE_ARMOUR_ROOM:
        give_armour((int)(random_float() * 5) + 1, 701);
        break;
    case CASTLE_WEAPON_ROOM:
        give_weapon((int)(random_float() * 15) + 1, 702);
        break;
    case CASTLE_FOOD_ROOM: {
        double r = random_float();
        give_food((int32_t)(r * r * 15) + 1, 703);
        break;
    }
    default:
        console_queue(basic_strings[698]);
        return true;                         // nothing taken: the count stays
    }
    castle_take_counter -= 1;
    return true;
}

bool castle_cmd_steal()
{
    if (!castle_key_newly_pressed(KEY_SLOT_S))
        return false;
    console_replace_lastf("%s%s", basic_strings[SLOT_PROMPT], basic_strings[736]);
    // The second look is taken only while the first missed and the guards
    // are calm, and a cutpurse (type 4) always slips past it.
    bool caught = random_float() > 0.8f;
    if (!caught && settlement_guards_hostile())
        caught = true;
    if (!caught)
        caught = random_float() > 0.8f && player.type != 4;
    if (caught) {
        console_queue(basic_strings[738]);
        overworld_encounter.monster = 1;
        audio_play_alert(2);
        return true;
    }
    switch (castle_place_at(player.local_x, player.local_y)) {
    case CASTLE_ARMOUR_ROOM:
        give_armour((int)(random_float() * 5) + 1, 739);
        break;
    case CASTLE_WEAPON_ROOM:
        give_weapon((int)(random_float() * 15) + 1, 740);
        break;
    case CASTLE_FOOD_ROOM:
        give_food((int32_t)(random_float() * 30) + 1, 741);
        break;
    default:
        console_queue(basic_strings[737]);
        break;
    }
    return true;
}
