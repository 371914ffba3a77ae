// The player's attack and cast against the final opponent, with their draws
// in the order the rules take them.
#include "endgame/arena_state.hpp"
#include "endgame/arena_commands.hpp"

#include <cmath>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "shell/shell.hpp"

namespace {

constexpr int SLOT_PROMPT = 98;
constexpr int SLOT_ATTACK = 1128;
constexpr int SLOT_SWING = 1129;
constexpr int SLOT_WEAPON_REFUSED = 1130;
constexpr int SLOT_MISS = 1131;
constexpr int SLOT_TOO_FAR = 1132;
constexpr int SLOT_HIT = 1133;
constexpr int SLOT_CAST = 1145;
constexpr int SLOT_NO_CHARGES = 1146;
constexpr int SLOT_SPELL_FAILS = 1147;
constexpr int SLOT_OUT_OF_RANGE = 1148;
constexpr int SLOT_NOTHING = 1149;
constexpr int SLOT_NO_USE = 1150;
constexpr int SLOT_FLAME = 1151;
constexpr int SLOT_SHIFTED = 1152;
constexpr int SLOT_BLOCKED = 1153;
constexpr int SLOT_FIELD_RISES = 1154;
constexpr int SLOT_NO_FIELD = 1155;
constexpr int SLOT_FIELD_FALLS = 1156;
constexpr int SLOT_ENDING_WORD = 1157;       // and the two after it
constexpr float ACTION_DELAY = 0.75f;
constexpr int CASTER_TYPE = 2;               // never fails a spell

bool weapon_refused(int w) { return w == 4 || w == 8 || w == 9 || w == 10; }
bool weapon_reaches_far(int w) { return w == 7 || w == 12 || w == 14 || w == 15; }

bool any_open_cell_free()
{
    for (int x = 1; x <= 16; x++)
        for (int y = 1; y <= 8; y++)
            if (endgame_cell_is_free(x, y))
                return true;
    return false;
}

// Spell 7. Draws as written once a free cell exists; with none, the draws
// would never end, so the player stays where he is.
void shift_player()
{
    if (!any_open_cell_free())
        return;
    int32_t x, y;
    do {
        x = (int32_t)(random_float() * 17 + 1);
        y = (int32_t)(random_float() * 9 + 1);
    } while (!endgame_cell_is_free(x, y));
    player.local_x = x;
    player.local_y = y;
}

// Spells 8 and 9 act on the player's neighbour toward the opponent.
void toward_opponent(int32_t *x, int32_t *y)
{
    *x = player.local_x + util_sign(opponent_x - player.local_x);
    *y = player.local_y + util_sign(opponent_y - player.local_y);
}

void spell_effect(int s, float r)
{
    int32_t x, y;
    switch (s) {
    case 1: case 2: case 4: case 5: case 6:
        console_queue(basic_strings[SLOT_NO_USE]);
        break;
    case 3: {
        // The damage reuses the draw of the failure test.
        int32_t damage = (int32_t)(r * (float)((int64_t)player.stats[5] + player.stats[6]));
        console_queuef("%s%d", basic_strings[SLOT_FLAME], damage);
        endgame_opponent_damage(damage);
        audio_play_alert(3);
        break;
    }
    case 7:
        shift_player();
        console_queue(basic_strings[SLOT_SHIFTED]);
        break;
    case 8:
        toward_opponent(&x, &y);
        if (!endgame_cell_is_free(x, y)) {
            console_queue(basic_strings[SLOT_BLOCKED]);
        } else {
            endgame_set_cell(x, y, ARENA_FIELD);
            console_queue(basic_strings[SLOT_FIELD_RISES]);
        }
        break;
    case 9:
        toward_opponent(&x, &y);
        if (arena_map[x * ARENA_HEIGHT + y] != ARENA_FIELD) {
            console_queue(basic_strings[SLOT_NO_FIELD]);
        } else {
            endgame_set_cell(x, y, ARENA_FREE);
            console_queue(basic_strings[SLOT_FIELD_FALLS]);
        }
        break;
    case 10:
        // Kept: the word of ending feeds the opponent, even one that is down.
        for (int i = 0; i < 3; i++)
            console_queue(basic_strings[SLOT_ENDING_WORD + i]);
        opponent_hit_points = util_saturating_add(opponent_hit_points, opponent_hit_points);
        cmd_action_delay = 2.0f;
        break;
    default:
        console_queue(basic_strings[SLOT_NOTHING]);
        break;
    }
}

}

bool endgame_cmd_attack()
{
    if (!arena_letter(KEY_SLOT_A))
        return false;
    cmd_action_delay = ACTION_DELAY;
    endgame_opponent_wake();
    arena_echo(SLOT_ATTACK);
    int w = player.weapon_ready;
    console_queuef("%s%s", basic_strings[SLOT_SWING], name_list_item(NAME_LIST_WEAPONS, w));
    if (weapon_refused(w)) {
        console_queue(basic_strings[SLOT_WEAPON_REFUSED]);
        audio_play_alert(1);
        return true;
    }
    double reach = weapon_reaches_far(w) ? 4.0 : 1.5;
    float r = random_float();
    int32_t c = (int32_t)((float)((int64_t)player.stats[1] + player.stats[2]) / 2 * r + (float)w * 3);
    int32_t t = (int32_t)(random_float() * 100 + 50);
    // Kept: the roll comes first, so a foe out of reach may be missed instead.
    if (t > c && c < 70) {
        console_queue(basic_strings[SLOT_MISS]);
        return true;
    }
    int32_t dx = player.local_x - opponent_x;
    int32_t dy = player.local_y - opponent_y;
    if (std::sqrt((double)(dx * dx + dy * dy)) > reach) {
        console_queue(basic_strings[SLOT_TOO_FAR]);
        return true;
    }
    r = random_float();
    int32_t damage = (int32_t)(r * ((float)player.stats[1] / 5 + (float)w * 3) + (float)player.stats[1] / 5);
    console_queuef("%s%d", basic_strings[SLOT_HIT], damage);
    audio_play_alert(3);
    endgame_opponent_damage(damage);
    return true;
}

bool endgame_cmd_cast()
{
    if (!arena_letter(KEY_SLOT_C))
        return false;
    int s = player.spell_ready;
    cmd_action_delay = ACTION_DELAY;
    console_replace_lastf("%s%s%s", basic_strings[SLOT_PROMPT], basic_strings[SLOT_CAST],
                          name_list_item(NAME_LIST_SPELLS, s));
    if (s != 0 && player_spell_count(s) <= 0) {
        console_queue(basic_strings[SLOT_NO_CHARGES]);
        audio_play_alert(1);
        return true;
    }
    endgame_opponent_wake();
    float r = random_float();
    if (r < 0.3f && player.type != CASTER_TYPE) {
        console_queue(basic_strings[SLOT_SPELL_FAILS]);
        return true;
    }
    int32_t dx = opponent_x - player.local_x;
    int32_t dy = opponent_y - player.local_y;
    if (std::sqrt((float)(dx * dx + dy * dy)) > 6.0f) {
        console_queue(basic_strings[SLOT_OUT_OF_RANGE]);
        return true;
    }
    // Spell 0 too: its count may go below 0, and stops at the int32 floor.
    player_spell_count(s) = util_saturating_add(player_spell_count(s), -1);
    spell_effect(s, r);
    return true;
}
