// The player's attack on a castle cell: who stands there, the hit roll, the
// damage and what felling the figure brings.
#include "settlements/castle.hpp"

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "overworld/overworld.hpp"

namespace {

// Indexes into basic_strings: the name slots tell settlement_strike which figure is struck, the
// others are printed here directly.
constexpr int SLOT_GUARD = 347;
constexpr int SLOT_LORD = 651;
constexpr int SLOT_THIEF = 653;
constexpr int SLOT_FOLLOWER = 656;
constexpr int SLOT_MISS = 657;               // also: nobody there
constexpr int SLOT_HIT = 658;
constexpr int SLOT_FALLS = 659;
constexpr int SLOT_KEY_DROPS = 660;

enum Who { NOBODY, GUARD, FOLLOWER, THIEF, LORD };

// One candidate on the attacked cell; guard points into guards only for GUARD and is null for
// every other kind.
struct Target {
    Who who;
    int code;                                // enters the hit roll
    int name_slot;
    Guard *guard;
};

bool at(const GridPos &p, int32_t x, int32_t y) { return p.x == x && p.y == y; }

// Later matches override earlier ones: guard, follower, thief, lord.
Target find_target(int32_t x, int32_t y)
{
    // Off the map nothing is searched and the result is NOBODY; the guard loop stops at the first
    // guard on the cell, whose code is 32 plus its index, so guard 2 rolls with 34.
    Target t{NOBODY, 0, 0, nullptr};
    if (!settlement_on_map(x, y))
        return t;
    for (int i = 0; i < GUARD_COUNT; i++)
        if (guards[i].x == x && guards[i].y == y) {
            t = {GUARD, 32 + i, SLOT_GUARD, &guards[i]};
            break;
        }
    if (at(castle_follower, x, y))
        t = {FOLLOWER, 41, SLOT_FOLLOWER, nullptr};
    if (at(castle_thief, x, y))
        t = {THIEF, 38, SLOT_THIEF, nullptr};
    if (at(castle_lord_figure, x, y))
        t = {LORD, 31, SLOT_LORD, nullptr};
    return t;
}

// Parks the figure at (-1, -1), where its turn function and find_target no longer see it, and adds
// experience without overflowing.
void fell(GridPos *figure, int32_t experience)
{
    *figure = {-1, -1};
    player.experience = util_saturating_add(player.experience, experience);
    console_queue(basic_strings[SLOT_FALLS]);
}

}

void castle_attack(int32_t x, int32_t y)
{
    Target t = find_target(x, y);
    if (t.who == LORD)
        overworld_encounter.monster = 1;     // raising a hand to him is enough
    if (t.who == NOBODY) {
        console_queue(basic_strings[SLOT_MISS]);
        return;
    }
    int32_t damage = 0;
    // A failed strike leaves every figure as it was and skips the status refresh; on success
    // damage holds what the strike dealt.
    if (!settlement_strike({70, SLOT_MISS, SLOT_HIT}, t.name_slot, t.code, &damage))
        return;
    switch (t.who) {
    case THIEF:
        castle_thief = {-1, -1};
        player.experience = util_saturating_add(player.experience, 30);
        // The cast truncates, so a draw of 0.3 gives 1.6, key 1 for door 0, and 0.7 gives 2.4, key
        // 2 for door 1.
        castle_key_kind = (int32_t)(2 * random_float() + 1);
        console_queue(basic_strings[SLOT_FALLS]);
        console_queue(basic_strings[SLOT_KEY_DROPS]);
        audio_play_alert(3);
        break;
    case FOLLOWER:
        fell(&castle_follower, 10);
        break;
    case LORD: {
        double r = random_float();
        // The damage is ignored here: with a stat of 80 the lord falls only when r cubed exceeds
        // 0.625, r above about 0.855.
        if ((double)player.stats[2] * (r * r * r) > 50) {
            fell(&castle_lord_figure, 10000);
            audio_play_alert(3);
        }
        break;
    }
    case GUARD:
        // Guards alone keep hit points; one at zero or below leaves the map for 50 experience,
        // with no falls message.
        t.guard->hit_points -= damage;
        if (t.guard->hit_points <= 0) {
            t.guard->x = t.guard->y = -1;
            player.experience = util_saturating_add(player.experience, 50);
        }
        break;
    case NOBODY:
        break;
    }
    status_refresh();
}
