// The monsters' share of a turn: each one attacks when it stands next to the
// player, else steps toward him; four types have a special attack. Also the
// new monster that takes a dead one's place.
#include "dungeon/dungeon.hpp"

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"

namespace {

constexpr int SLOT_ATTACKED = 991;
constexpr int SLOT_MISSES = 992;
constexpr int SLOT_HITS = 993;
constexpr int SLOT_STEALS = 999;
constexpr int SLOT_ARMOUR_GONE = 1000;
constexpr int SLOT_FOOD_GONE = 1001;
constexpr int SLOT_MIND_DIM = 1002;
constexpr int PLACE_TRIES = 500;             // random pairs before the grid is scanned

int level() { return player.dungeon_level; }

void monster_step(int k)
{
    DungeonMonster &m = dungeon_monster(k);
    int dx = player.local_x - m.x, dy = player.local_y - m.y;
    int tx = m.x, ty = m.y;
    if (dx != 0)
        tx += util_sign(dx);
    else
        ty += util_sign(dy);
    // A refused step along x does not try y: the monster waits.
    if (dungeon_monster_step_refused(dungeon_cell(tx, ty)))
        return;
    dungeon_cell(m.x, m.y) -= 100 * k;
    m.x = tx;
    m.y = ty;
    dungeon_cell(tx, ty) += 100 * k;
}

bool respawn_cell_fits(int x, int y)
{
    return dungeon_cell_bare(dungeon_cell(x, y)) && x != player.local_x && y != player.local_y;
}

}

void dungeon_monsters_turn()
{
    for (int k = 1; k <= DUNGEON_BAND; k++) {
        DungeonMonster &m = dungeon_monster(k);
        if (m.absent)
            continue;
        int dx = player.local_x - m.x, dy = player.local_y - m.y;
        int d2 = dx * dx + dy * dy;
        if (d2 <= 1) {
            dungeon_monster_attack(k);
            return;                          // the first attack ends everyone's turn
        }
        if (d2 > 9 && dx != 0 && dy != 0)
            continue;
        monster_step(k);
    }
}

void dungeon_monster_attack(int k)
{
    int lv = level();
    console_queuef("%s%s", basic_strings[SLOT_ATTACKED], monster_record(dungeon_band_base + k).name);
    float r1 = random_float();
    float r2 = random_float();
    float attack = (float)(r1 * 10.0 + 3.0 * lv);
    float defence = (float)(player.stats[3] / 3.0 * r2 + 3.0 * player.armour_worn);
    if (defence > 20 || defence > attack) {
        console_queue(basic_strings[SLOT_MISSES]);
        return;
    }
    int type = dungeon_band_base + k;
    if ((type == 23 || type == 30 || type == 37 || type == 42) && dungeon_special_attack(k))
        return;
    float r3 = random_float();
    int damage = (int)(2.0 * lv + (double)(k * lv * lv) * r3);
    console_queuef("%s%d", basic_strings[SLOT_HITS], damage);
    audio_play_alert(2);
    player.stats[STAT_HIT_POINTS] -= damage;
    status_refresh();
}

int dungeon_special_attack(int k)
{
    switch (dungeon_band_base + k) {
    case 23:
        for (int w = 1; w <= WEAPON_KINDS; w++)
            if (player_weapon_count(w) > 0 && w != player.weapon_ready) {
                player_weapon_count(w)--;
                console_queuef("%s%s", basic_strings[SLOT_STEALS], name_list_item(NAME_LIST_WEAPONS, w));
                return 1;
            }
        return 0;
    case 30:
        if (player.armour_worn == 0)
            return 0;
        // A save may wear armour it holds none of; the count stays at 0.
        if (player_armour_count(player.armour_worn) > 0)
            player_armour_count(player.armour_worn)--;
        player.armour_worn = 0;
        console_queue(basic_strings[SLOT_ARMOUR_GONE]);
        return 1;
    case 37:
        player.food /= 2;
        console_queue(basic_strings[SLOT_FOOD_GONE]);
        status_refresh();
        return 1;
    case 42:
        if (random_float() < 0.5f)
            return 0;
        player.stats[6] = (int)(player.stats[6] * 0.6 + 5);
        console_queue(basic_strings[SLOT_MIND_DIM]);
        return 1;
    default:
        return 0;
    }
}

// Random cells until one is bare floor off the player's row and column. Spell
// barriers and ladders can leave no such cell, and the draws would never end:
// after PLACE_TRIES pairs the grid is scanned instead, and with none the
// respawn is skipped.
bool dungeon_place_new_monster(int *out_k)
{
    int lv = level();
    int k;
    do
        k = (int)(random_float() * 5 + 1);
    while (!dungeon_monster(k).absent);
    DungeonMonster &m = dungeon_monster(k);
    m.absent = 0;
    m.hit_points = (int)((double)(2 * k * lv * lv) * random_float() + 15);
    for (int n = 0; n < PLACE_TRIES; n++) {
        int x = (int)(random_float() * 9 + 1);
        int y = (int)(random_float() * 9 + 1);
        if (respawn_cell_fits(x, y)) {
            m.x = x;
            m.y = y;
            dungeon_cell(x, y) = 100 * k;
            *out_k = k;
            return true;
        }
    }
    for (int x = 1; x <= 9; x++)
        for (int y = 1; y <= 9; y++)
            if (respawn_cell_fits(x, y)) {
                m.x = x;
                m.y = y;
                dungeon_cell(x, y) = 100 * k;
                *out_k = k;
                return true;
            }
    m.absent = 1;
    return false;
}
