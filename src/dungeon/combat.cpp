// The player's blow along the facing, and what follows when a monster is
// hurt or killed: the respawn elsewhere, experience, the lord's quest, gold.
#include "dungeon/rules.hpp"

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"

namespace {

// Indices into basic_strings for the blow's messages. SLOT_CANNOT_USE and SLOT_CANNOT_USE_END go
// on either side of the weapon name, and SLOT_EXPERIENCE and SLOT_EXPERIENCE_END go on either side
// of the number.
constexpr int SLOT_ATTACK = 868;
constexpr int SLOT_CANNOT_USE = 869;
constexpr int SLOT_CANNOT_USE_END = 870;
constexpr int SLOT_STONE = 871;
constexpr int SLOT_OUT_OF_REACH = 872;
constexpr int SLOT_SWING = 873;
constexpr int SLOT_MISS = 874;
constexpr int SLOT_HIT = 875;
constexpr int SLOT_SLAIN = 876;
constexpr int SLOT_EXPERIENCE = 913;
constexpr int SLOT_EXPERIENCE_END = 914;
constexpr int SLOT_QUEST_DONE = 915;
// An attack roll of 20 or more lands whatever the defence roll is.
constexpr int ALWAYS_HITS = 20;

// Monster k of the current level is of type dungeon_band_base + k, so its record is looked up by
// that sum.
const char *monster_name(int k) { return monster_record(dungeon_band_base + k).name; }

// The first monster within reach along the facing, 0 when none (*stone when
// something solid stopped the blow first).
int blow_target(int reach, bool *stone)
{
    *stone = false;
    // Checks the cells from distance 1 out to reach. The first cell that stops a blow ends the
    // search, so a monster behind a door is never struck.
    for (int d = 1; d <= reach; d++) {
        int32_t v = dungeon_cell(player.local_x + d * player.dir_x, player.local_y + d * player.dir_y);
        if (dungeon_blow_stopped(v)) {
            *stone = true;
            return 0;
        }
        // A monster cell holds its base code plus 100 * k, so v / 100 recovers k; a value of 207
        // gives monster 2.
        if (dungeon_blow_target(v))
            return v / 100;
    }
    return 0;
}

}

int dungeon_weapon_reach(int weapon)
{
    // Weapons 4, 8, 9 and 10 cannot be used here. Weapons 7, 12, 14 and 15 reach 9 cells, and
    // every other index reaches only the adjacent cell.
    switch (weapon) {
    case 4: case 8: case 9: case 10:
        return 0;
    case 7: case 12: case 14: case 15:
        return 9;
    default:
        return 1;
    }
}

int dungeon_cmd_attack()
{
    // Returns 0 only when A was not pressed. A refusal, a stopped blow and a miss all still return
    // 1 and take the turn.
    if (!dungeon_take_key(KEY_SLOT_A))
        return 0;
    dungeon_echo(SLOT_ATTACK);
    script_wait(0.6f);
    int w = player.weapon_ready;
    const char *weapon = name_list_item(NAME_LIST_WEAPONS, w);
    int reach = dungeon_weapon_reach(w);
    if (reach == 0) {
        console_queuef("%s%s", basic_strings[SLOT_CANNOT_USE], weapon);
        console_queue(basic_strings[SLOT_CANNOT_USE_END]);
        return 1;
    }
    bool stone;
    int k = blow_target(reach, &stone);
    if (stone || k == 0) {
        console_queue(basic_strings[stone ? SLOT_STONE : SLOT_OUT_OF_REACH]);
        return 1;
    }
    console_queue(monster_name(k));
    console_queuef("%s%s", basic_strings[SLOT_SWING], weapon);
    float r1 = random_float();
    float r2 = random_float();
    // The attack is (stats[2] / 4 + w) * r1, with integer division first. With stats[2] 40, w 3
    // and r1 0.5 it is 6.
    int attack = (int)((player.stats[2] / 4 + w) * r1);
    // With k 2, band base 26 and level 3, (26 - 20) / 3 is 2, so the defence is 4 * r2 + 3.
    int defence = (int)((k + (dungeon_band_base - 20) / 3) * r2 + player.dungeon_level);
    // A miss needs both tests to fail, so an attack of 20 or more hits even below the defence.
    if (attack < defence && attack < ALWAYS_HITS) {
        console_queue(basic_strings[SLOT_MISS]);
        return 1;
    }
    float r3 = random_float();
    int brawn = player.stats[1] / 5;
    // Damage is brawn + (brawn + 3w) * r3. With stats[1] 25 and w 3, brawn is 5, and r3 0.5 gives
    // 12.
    dungeon_monster_hit(k, (int)((brawn + 3 * w) * r3 + brawn));
    return 1;
}

void dungeon_monster_hit(int k, int damage)
{
    console_queuef("%s%d", basic_strings[SLOT_HIT], damage);
    audio_play_alert(3);
    DungeonMonster &m = dungeon_monster(k);
    m.hit_points -= damage;
    if (m.hit_points >= 0)
        return;                              // at exactly 0 it lives on
    m.absent = 1;
    console_queuef("%s%s", monster_name(k), basic_strings[SLOT_SLAIN]);
    // Taking away 100 * k removes only the monster's marker and leaves the base code under it.
    dungeon_cell(m.x, m.y) -= 100 * k;
    audio_play_alert(3);
    dungeon_monster_killed(k);
}

void dungeon_monster_killed(int k)
{
    int lv = player.dungeon_level;
    int replacement;
    // The replacement monster is placed before the experience and the gold are dealt with.
    dungeon_place_new_monster(&replacement);

    // With level 3 and k 2 the gain is 3 + r * 30, so it runs from 3 up to 32.
    int e = (int)(random_float() * (double)(lv * k * 5) + lv);
    player.experience = util_saturating_add(player.experience, e);
    // The same gain goes into the visit's tally, which climbing out of level 1 doubles and adds to
    // hit points.
    dungeon_visit_experience = util_saturating_add(dungeon_visit_experience, e);
    console_queuef("%s%d%s", basic_strings[SLOT_EXPERIENCE], e, basic_strings[SLOT_EXPERIENCE_END]);
    status_refresh();

    // The continent follows from the depth alone, whatever dungeon this is.
    if (k == 5 && dungeon_band_base > 20) {
        // Band base 30 gives c = 1 and quest entry 3. Negating a positive entry marks it done, so
        // the message comes only once.
        int c = dungeon_band_base / 5 - 5;
        if (player.quests[2 * c + 1] > 0) {
            player.quests[2 * c + 1] = -player.quests[2 * c + 1];
            console_queue(basic_strings[SLOT_QUEST_DONE]);
            script_wait(2.0f);
            audio_play_alert(2);
        }
    }
    dungeon_find_gold();
}
