// The eleven spells as the dungeon knows them, cast with C.
#include "dungeon/rules.hpp"

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"

namespace {

constexpr int SLOT_CAST = 878;
constexpr int SLOT_NONE_LEFT = 879;
constexpr int SLOT_NONE_LEFT_END = 880;
constexpr int SLOT_FAILS = 882;
constexpr int TYPE_NEVER_FAILS = 2;
constexpr int MISSILE_RANGE = 5;
constexpr int TELEPORT_TRIES = 500;          // random pairs before the rooms are scanned

// The announcement of each spell, then its lines.
constexpr int ANNOUNCE[SPELL_KINDS] = {883, 884, 888, 892, 895, 897, 900, 902, 904, 907, 910};

const char *spell_name(int s) { return name_list_item(NAME_LIST_SPELLS, s); }

void say(int slot) { console_queue(basic_strings[slot]); }

void announce(int s) { console_queuef("%s %s", spell_name(s), basic_strings[ANNOUNCE[s]]); }

void open_object(int cell, int opened, int nothing, bool alert)
{
    if (dungeon_cell_under() != cell) {
        say(nothing);
        return;
    }
    say(opened);
    dungeon_cell_under() = CELL_FLOOR;
    dungeon_find_gold();
    if (alert)
        audio_play_alert(3);
}

void missile()
{
    for (int d = 1; d <= MISSILE_RANGE; d++) {
        int32_t v = dungeon_cell(player.local_x + d * player.dir_x, player.local_y + d * player.dir_y);
        if (dungeon_missile_target(v)) {
            dungeon_monster_hit(v / 100, player.stats[5] / 2 + 11);
            return;
        }
        if (dungeon_missile_stopped(v)) {
            say(893);
            return;
        }
    }
    say(894);
}

// A level made under the player may have put a monster on his cell; the
// ladder keeps its marker, or the cell would go negative once it moves.
void ladder_under(int code)
{
    int32_t &cell = dungeon_cell_under();
    cell = code + cell / 100 * 100;
}

bool teleport_cell(int x, int y) { return dungeon_cell_bare(dungeon_cell(x, y)); }

// Random rooms until one is bare floor. Barriers and spell ladders can fill
// every room, and the draws would never end: after TELEPORT_TRIES pairs the
// rooms are scanned, and with none the player stays where he is.
bool teleport()
{
    for (int n = 0; n < TELEPORT_TRIES; n++) {
        int x = (int)(random_float() * 5) * 2 + 1;
        int y = (int)(random_float() * 5) * 2 + 1;
        if (teleport_cell(x, y)) {
            player.local_x = x;
            player.local_y = y;
            return true;
        }
    }
    for (int x = 1; x <= 9; x += 2)
        for (int y = 1; y <= 9; y += 2)
            if (teleport_cell(x, y)) {
                player.local_x = x;
                player.local_y = y;
                return true;
            }
    return false;
}

void unmake()
{
    int32_t &ahead = dungeon_cell_in_front();
    if (!dungeon_missile_target(ahead)) {
        say(911);
        return;
    }
    int k = ahead / 100;
    console_queuef("%s%s", monster_record(dungeon_band_base + k).name, basic_strings[912]);
    dungeon_monster(k).absent = 1;
    ahead -= 100 * k;
    dungeon_monster_killed(k);
}

void effect(int s)
{
    if (s != 7)
        announce(s);
    switch (s) {
    case 1:
        open_object(CELL_COFFIN, 885, 887, true);
        break;
    case 2:
        open_object(CELL_CHEST, 889, 891, false);
        break;
    case 3:
        missile();
        break;
    case 4:
        say(896);
        break;
    case 5:
        if (player.dungeon_level >= DUNGEON_LEVELS) {
            say(898);
        } else {
            say(899);
            ladder_under(CELL_LADDER_DOWN);
        }
        break;
    case 6:
        say(901);
        ladder_under(CELL_LADDER_UP);
        break;
    case 7: {
        bool moved = teleport();             // with nowhere to go the player stays
        announce(s);
        if (moved)
            say(903);
        break;
    }
    case 8:
        if (dungeon_cell_bare(dungeon_cell_in_front())) {
            dungeon_cell_in_front() = CELL_FORCE_FIELD;
            say(906);
        } else {
            say(905);
        }
        break;
    case 9:
        if (dungeon_cell_in_front() == CELL_FORCE_FIELD) {
            dungeon_cell_in_front() = CELL_FLOOR;
            say(909);
        } else {
            say(908);
        }
        break;
    case 10:
        unmake();
        break;
    default:
        break;
    }
}

}

int dungeon_cmd_cast()
{
    if (!dungeon_take_key(KEY_SLOT_C))
        return 0;
    dungeon_echo(SLOT_CAST);
    int s = player.spell_ready;            // a kind outside 0..10 owns no casts
    if (s != 0 && player_spell_count(s) < 1) {
        console_queuef("%s%s%s", basic_strings[SLOT_NONE_LEFT], spell_name(s), basic_strings[SLOT_NONE_LEFT_END]);
        return 1;
    }
    // Used up before the roll: a failed spell is spent.
    player_spell_count(s) = util_saturating_add(player_spell_count(s), -1);
    float r = random_float();                // drawn even for the type that never fails
    if (r > player.stats[6] / 100.0 + 0.5 && player.type != TYPE_NEVER_FAILS) {
        console_queuef("%s %s", spell_name(s), basic_strings[SLOT_FAILS]);
        return 1;
    }
    effect(s);
    return 1;
}
