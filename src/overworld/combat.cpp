// The fighting commands of the overworld (attack, cast, fire) and the kill
// with its reward.
#include "overworld/overworld_internal.hpp"

#include <algorithm>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"

namespace {

// Both go into cmd_action_delay; attack and fire set it before anything else, even when no group
// is there to hit.
constexpr float BLOW_DELAY = 1.5f;           // after an attack or a shot
constexpr float SPELL_DELAY = 4.0f;

const MonsterRecord &group() { return monster_record(overworld_encounter.monster); }

// Callers pass -1 after the last member dies or after spell 10, and 0 when a prayer drives the
// group off; either leaves overworld_group_present false.
void group_leaves(int monster)
{
    overworld_encounter.monster = monster;
    overworld_monster_shown = false;
}

// The subtraction saturates, so a huge damage cannot wrap the hit points positive;
// overworld_check_kill then takes at most one member.
void wound_group(int damage)
{
    audio_play_alert(3);
    overworld_encounter.hit_points = util_saturating_add(overworld_encounter.hit_points, -(int64_t)damage);
    overworld_check_kill();
}

// Weapons 8 to 11 are guns: they deal nothing in melee but add to spell 3's damage.
bool is_gun(int w) { return w >= 8 && w <= 11; }

void attack_group()
{
    int w = player.weapon_ready;
    int type = overworld_encounter.monster;
    console_queuef("^F^1%s^0", group().name);
    // Monster types 9 and below, and 12, cannot be hurt by weapons 6 and below, 11 or 13: a
    // message and no roll.
    if ((type <= 9 || type == 12) && (w <= 6 || w == 11 || w == 13)) {
        console_queue(basic_strings[128]);
        return;
    }
    const char *weapon = name_list_item(NAME_LIST_WEAPONS, w);
    console_queuef("%.15s%s", basic_strings[129], weapon);
    if (is_gun(w)) {
        console_queuef("%.10s%.19s", weapon, basic_strings[135]);
        audio_play_alert(1);
        return;
    }
    // In 64 bits, so that two large stats cannot overflow their sum.
    int64_t a1 = player.stats[1], a2 = player.stats[2];
    float a = 20.0f * random_float() + (float)(a1 + a2) / 5.0f + (float)w;
    int t = util_saturating_int(group().strength + 10.0f);
    // A hit when a beats strength + 10 or simply exceeds 20. With stats 30 and 20, weapon 3 and a
    // draw of 0.5, a = 10 + 10 + 3 = 23, a hit whatever the strength; damage is then 1 + trunc(33
    // * draw).
    if (a > (float)t || a > 20.0f) {
        int damage = util_saturating_add(util_saturating_int((float)(a1 + w) * random_float()), 1);
        console_queuef("%.5s%.10s%d", basic_strings[131], basic_strings[132], damage);
        wound_group(damage);
    } else {
        console_queue(basic_strings[130]);
    }
}

void cast_prayer()
{
    console_queuef("^T1%.27s", basic_strings[148]);
    // k is 1, 2 or 3, since random_float stays below 1. A 1 with no group present falls through to
    // the hit-point test.
    int k = (int)(3.0f * random_float() + 1.0f);
    int &hp = player.stats[STAT_HIT_POINTS];
    if (k == 1 && overworld_group_present()) {
        console_queue(basic_strings[149]);
        group_leaves(0);
        // Coins are taken only above 20, so a purse of 20 or less stays as it is.
        if (player.stats[STAT_COINS] > 20)
            player.stats[STAT_COINS] -= 20;
    } else if (k <= 2 && hp <= 9) {
        hp = 10;
        console_queue(basic_strings[150]);
    } else if (player.food < 10.0f) {
        player.food = 10.0f;
        console_queue(basic_strings[150]);
    } else {
        console_queue(basic_strings[152]);
    }
    status_refresh();
}

}

// Returns false, touching nothing, when overworld_key_taken declines slot A.
bool overworld_cmd_attack()
{
    if (!overworld_key_taken(KEY_SLOT_A))
        return false;
    cmd_action_delay = BLOW_DELAY;
    console_replace_lastf("%.11s^F^1%.12s^0", basic_strings[98], basic_strings[126]);
    if (overworld_group_present())
        attack_group();
    else
        console_queue(basic_strings[127]);
    return true;
}

bool overworld_cmd_cast()
{
    if (!overworld_key_taken(KEY_SLOT_C))
        return false;
    int s = player.spell_ready;
    const char *spell = name_list_item(NAME_LIST_SPELLS, s);
    console_queuef("%.15s%.15s", basic_strings[145], spell);
    int &charges = player_spell_count(s);
    // A refused cast keeps its charge and sets no delay.
    if (s > 0 && charges <= 0) {
        console_queue(basic_strings[146]);
        console_queuef("%.15s%.15s", spell, basic_strings[147]);
        return true;
    }
    charges = util_saturating_add(charges, -1); // spell 0 is never refused and goes below 0
    if (s == 0) {
        cast_prayer();
    } else if ((s == 3 || s == 10) && !overworld_group_present()) {
        console_queue(basic_strings[153]);
    } else if (s == 3) {
        console_queuef("^T1%.27s", basic_strings[154]);
        int w = player.weapon_ready;
        // For example, stat 5 of 25 with gun 9 ready gives 12 + 18 = 30.
        int damage = player.stats[5] / 2 + (is_gun(w) ? 2 * w : 0);
        console_queuef("%.10s%.10s%d", basic_strings[155], basic_strings[156], damage);
        wound_group(damage);
    } else if (s == 10) {
        console_queuef("^T1%.27s", basic_strings[159]);
        group_leaves(-1);
    } else {
        // Useless out here, spent all the same.
        console_queue(basic_strings[160]);
        console_queue(basic_strings[161]);
        audio_play_alert(1);
    }
    cmd_action_delay = SPELL_DELAY;
    return true;
}

bool overworld_cmd_fire()
{
    if (!overworld_key_taken(KEY_SLOT_F))
        return false;
    cmd_action_delay = BLOW_DELAY;
    int v = player.vehicle;
    // Only vehicles 4 and 5 carry a gun; any other vehicle gives slot 168's line and ends after
    // the delay.
    int gun_slot = v == 4 ? 166 : v == 5 ? 167 : 168;
    console_replace_lastf("%.15s%.15s", basic_strings[98], basic_strings[gun_slot]);
    if (gun_slot == 168)
        return true;
    if (!overworld_group_present()) {
        console_printf("%.15s%.15s", basic_strings[98], basic_strings[169]);
        return true;
    }
    console_queuef("%.15s%.15s", basic_strings[170], group().name);
    // A draw above 0.8 misses, about one shot in five.
    if (random_float() > 0.8f) {
        console_queue(basic_strings[171]);
        return true;
    }
    // For example, vehicle 5 and a draw of 0.5 give trunc(25) + 30 = 55.
    int damage = (int)(10.0f * random_float() * (float)v) + 30;
    overworld_encounter.hit_points = util_saturating_add(overworld_encounter.hit_points, -(int64_t)damage);
    console_queuef("%.18s%d", basic_strings[172], damage);
    audio_play_alert(3);
    overworld_check_kill();
    return true;
}

// A member at exactly 0 hit points fights on.
void overworld_check_kill()
{
    // One member dies per call, however far below 0 the hit points went.
    Encounter &e = overworld_encounter;
    if (e.hit_points >= 0)
        return;
    float strength = group().strength;
    e.count -= 1;
    // The monster table comes from the user's disk and may hold a negative
    // strength: a kill never takes experience or coins away, or a save of
    // them would be refused by the loader.
    int32_t held = player.experience;
    player.experience = std::max(held, util_saturating_int((float)held + std::max(0.0f, 5.0f * strength)));
    // For example, strength 10 and a draw of 0.5 give experience +50 and gold 10 + 20 = 30; gold
    // is never below 0.
    int gold = std::max(0, util_saturating_add(util_saturating_int(4.0f * strength * random_float()), 10));
    player.stats[STAT_COINS] = util_saturating_add(player.stats[STAT_COINS], gold);
    console_queuef("%.15s+%d", basic_strings[134], gold);
    audio_play_alert(3);
    if (e.count <= 0) {
        group_leaves(-1);
        overworld_free_monster_glyph();
    } else {
        // The next member's hit points are 5 + trunc(20 * r1 + r2 * r2 * g), with g rising with
        // game_time in steps of 1000.
        float r1 = random_float();
        float r2 = random_float();
        float g = (float)util_saturating_int(player.game_time / 1000.0f);
        e.hit_points = util_saturating_add(util_saturating_int(20.0f * r1 + r2 * r2 * g), 5);
    }
    status_refresh();
}
