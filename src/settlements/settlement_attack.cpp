// The attack command of towns and castles: A, the direction question, and
// the range of the ready weapon.
#include "settlements/settlement_sides.hpp"

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "overworld/overworld.hpp"

namespace {

constexpr int SLOT_PROMPT = 98;
constexpr int SLOT_ATTACK = 342;
constexpr int SLOT_WHICH_WAY = 343;

// Weapons below 6, and weapon 12, reach one cell; every other weapon reaches five. For example,
// with weapon 7 ready the search below looks up to five cells ahead.
int32_t attack_range()
{
    int32_t w = player.weapon_ready;
    return w < 6 || w == 12 ? 1 : 5;
}

}

// This runs over two frames. In prompt mode, a new A press echoes the command, clears the last key
// and switches to the direction question, returning false so that later handlers still run. In
// direction mode, it waits for a key.
bool settlement_cmd_attack()
{
    if (cmd_mode == CMD_MODE_PROMPT) {
        if (input_key_flags[KEY_SLOT_A] != KEY_PRESSED)
            return false;
        input_key_flags[KEY_SLOT_A] = KEY_HANDLED;
        cmd_idle_time = 0;
        console_replace_lastf("%s%s", basic_strings[SLOT_PROMPT], basic_strings[SLOT_ATTACK]);
        input_last_key = 0;
        cmd_mode = CMD_MODE_ATTACK_DIRECTION;
        return false;
    }
    // A zero last key means nothing has been pressed since the question was asked.
    if (cmd_mode != CMD_MODE_ATTACK_DIRECTION || input_last_key == 0)
        return false;
    const SettlementArrow *arrow = settlement_held_arrow();
    if (!arrow) {
        // A key that is not an arrow repeats the question and leaves the mode unchanged.
        console_queue(basic_strings[SLOT_WHICH_WAY]);
        return false;
    }
    // The first blocked cell in range is the target, so a wall or a figure
    // shields whoever stands behind it; with none, the neighbour is.
    int32_t x = player.local_x + arrow->dx;
    int32_t y = player.local_y + arrow->dy;
    for (int32_t i = 1; i <= attack_range(); i++) {
        int32_t cx = player.local_x + i * arrow->dx;
        int32_t cy = player.local_y + i * arrow->dy;
        // The search stops once it passes the last row.
        if (cy > SETTLEMENT_LAST_Y)
            break;
        if (settlement_cell_blocked(cx, cy)) {
            x = cx;
            y = cy;
            break;
        }
    }
    // The dialogue closes whether or not the blow lands.
    settlement_resolve_attack(x, y);
    cmd_end_dialog();
    return true;
}

void settlement_resolve_attack(int32_t x, int32_t y)
{
    if (settlement_is_castle)
        castle_attack(x, y);
    else
        town_attack(x, y);
}

// Each term is widened to 64 bits before it is added. With stats[2] 100, weapon 5, code 10 and a
// town offset of 45, v is 90, so the blow hits when random_float() * 90 reaches 50. Damage is
// (stats[1] + weapon) / 2 scaled by a second roll, plus one.
bool settlement_strike(const SettlementBlow &blow, int name_slot, int code, int32_t *damage)
{
    console_replace_lastf("%s%s", basic_strings[SLOT_PROMPT], basic_strings[SLOT_ATTACK]);
    console_queue(basic_strings[name_slot]);
    float v = (float)((int64_t)player.stats[2] + player.weapon_ready + 3 * code - blow.offset);
    if (random_float() * v < 50.0f) {
        console_queue(basic_strings[blow.miss_slot]);
        return false;
    }
    // Any hit turns the guards hostile, whatever the target.
    overworld_encounter.monster = 1;
    *damage = util_saturating_int((float)((int64_t)player.stats[1] + player.weapon_ready) / 2 * random_float() + 1);
    console_queuef("%s%d", basic_strings[blow.hit_slot], *damage);
    audio_play_alert(3);
    return true;
}
