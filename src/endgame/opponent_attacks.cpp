// The opponent's melee and magic against the player, with their draws in
// the order the rules take them.
#include "endgame/arena_state.hpp"
#include "endgame/opponent.hpp"

#include <cmath>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "shell/shell.hpp"

namespace {

// Indices into basic_strings for each message the attacks queue; wound appends the damage number
// right after its slot's text.
constexpr int SLOT_PARRY = 1227;
constexpr int SLOT_HIT = 1228;
constexpr int SLOT_BOLT = 1229;
constexpr int SLOT_BOLT_HITS = 1230;
constexpr int SLOT_RESIST = 1231;
constexpr int SLOT_CURSE = 1232;
constexpr int SLOT_CURSE_HITS = 1233;
constexpr int SLOT_CURSE_FAILS = 1234;
constexpr int SLOT_DRAIN = 1235;
constexpr int SLOT_DRAIN_FAILS = 1236;
constexpr int SLOT_DRAIN_HITS = 1237;

// Returns a reference, so wound and the damage formulas read and write the player's hit points in
// place.
int32_t &hit_points() { return player.stats[STAT_HIT_POINTS]; }

void wound(int slot, int32_t damage)
{
    // The damage is widened to 64 bits before negation, and the sum is held at the int32 limits
    // instead of wrapping.
    hit_points() = util_saturating_add(hit_points(), -(int64_t)damage);
    console_queuef("%s%d", basic_strings[slot], damage);
    audio_play_alert(2);
    status_refresh();
}

// Attributes 2 and 6 may each turn it aside; a third draw gives the damage.
void magic_bolt()
{
    console_queue(basic_strings[SLOT_BOLT]);
    // Each check passes when a draw times 100 exceeds the attribute, so an attribute of 100 or
    // more always resists. The second and third draws are taken only if the checks before them
    // pass. With 1000 hit points the damage is 2..101.
    if (random_float() * 100 > player.stats[2] && random_float() * 100 > player.stats[6])
        wound(SLOT_BOLT_HITS, (int32_t)(random_float() * 100 + (float)hit_points() / 500));
    else
        console_queue(basic_strings[SLOT_RESIST]);
}

void magic_curse()
{
    console_queue(basic_strings[SLOT_CURSE]);
    // The curse lands only on a draw above 0.7.
    if (!(random_float() > 0.7f)) {
        console_queue(basic_strings[SLOT_CURSE_FAILS]);
        return;
    }
    console_queue(basic_strings[SLOT_CURSE_HITS]);
    audio_play_alert(2);
    // The product in double: a float 0.9 would turn 10 into 8.
    for (int i = 1; i <= 6; i++)
        player.stats[i] = (int32_t)(player.stats[i] * 0.9);
}

void magic_drain()
{
    console_queue(basic_strings[SLOT_DRAIN]);
    // A draw below 0.7 fails. The damage is a second draw times a twentieth of current hit points,
    // so 200 hit points give 0..9.
    if (random_float() < 0.7f) {
        console_queue(basic_strings[SLOT_DRAIN_FAILS]);
        return;
    }
    wound(SLOT_DRAIN_HITS, (int32_t)(random_float() * ((float)hit_points() / 20)));
}

}

float opponent_distance()
{
    int32_t dx = player.local_x - opponent_x;
    int32_t dy = player.local_y - opponent_y;
    // Distance in cells. A diagonal neighbour gives about 1.41, under the 1.5 melee limit in
    // endgame_opponent_fight.
    return std::sqrt((float)(dx * dx + dy * dy));
}

void opponent_melee()
{
    float t = random_float() * 300;
    // The three attributes are summed in 64 bits, and each unit of armour_worn adds 2. Stats of
    // 30, 30 and 30 with armour 5 give a parry of 40, which beats a draw of 0..300 about 13 times
    // in 100.
    float parry = (float)((int64_t)player.stats[1] + player.stats[2] + player.stats[3]) / 3
                + 2 * player.armour_worn;
    if (parry > t) {
        console_queue(basic_strings[SLOT_PARRY]);
        return;
    }
    // 0..19 plus a twenty-fifth of current hit points, so 500 hit points give 20..39.
    wound(SLOT_HIT, (int32_t)(random_float() * 20 + (float)hit_points() / 25));
}

void opponent_magic()
{
    // The draw lies in [1, 4), so truncation gives 1, 2 or 3, each about a third of the time.
    switch ((int)(random_float() * 3 + 1)) {
    case 1:
        magic_bolt();
        break;
    case 2:
        magic_curse();
        break;
    default:
        magic_drain();
        break;
    }
}
