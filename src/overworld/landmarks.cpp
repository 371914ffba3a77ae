// The landmarks: their names and texts, the quests they complete and the
// reward of a visit that is not a repeat of the last one.
#include "overworld/overworld_internal.hpp"

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"

int32_t overworld_last_landmark = -1;

namespace {

constexpr int LANDMARKS = 8;
constexpr int WEAPON_REWARD = 0;             // in place of an attribute

struct Landmark {
    int first_slot, last_slot;
    int attribute;                           // 1..6, or WEAPON_REWARD
};
constexpr Landmark LANDMARK_TEXTS[LANDMARKS] = {
    {272, 273, 6}, {274, 275, 2}, {276, 283, 5}, {284, 285, WEAPON_REWARD},
    {290, 294, 3}, {295, 297, 4}, {298, 299, 3}, {300, 301, 3},
};

void queue_spoken(const char *text) { console_queuef("^T2%.27s", text); }

void reward_weapon()
{
    for (int k = 1; k <= WEAPON_KINDS; k++)
        if (player_weapon_count(k) <= 0) {
            player_weapon_count(k) = 1;
            queue_spoken(basic_strings[288]);
            queue_spoken(name_list_item(NAME_LIST_WEAPONS, k));
            queue_spoken(basic_strings[289]);
            return;
        }
    queue_spoken(basic_strings[286]);
}

// At most 9, and never past 99; above 108 the gain is negative, as the
// game always had it.
void reward_attribute(int i)
{
    int gain = (int)((99 - (int64_t)player.stats[i]) / 10);
    console_queuef("^T2%.15s+%d", name_list_item(NAME_LIST_ATTRIBUTES, i), gain);
    player.stats[i] = util_saturating_add(player.stats[i], gain);
    status_refresh();
}

}

void overworld_visit_landmark()
{
    uint8_t byte = world_terrain_here();
    int n = byte & 15;
    int q = world_continent_here();
    int l = 2 * q + n;
    console_queue(name_list_item(NAME_LIST_PLACES, 20 * q + n + 3));
    // Only place numbers 0 and 1 have texts and a quest; a higher one has its name.
    if (l >= LANDMARKS)
        return;
    if (n == 0 && player.quests[l] > 0) {
        player.quests[l] = -1;
        queue_spoken(basic_strings[271]);
        audio_play_alert(2);
    }
    const Landmark &mark = LANDMARK_TEXTS[l];
    for (int slot = mark.first_slot; slot <= mark.last_slot; slot++)
        queue_spoken(basic_strings[slot]);
    if (l == overworld_last_landmark) {
        queue_spoken(basic_strings[286]);
        return;
    }
    overworld_last_landmark = l;
    if (mark.attribute == WEAPON_REWARD)
        reward_weapon();
    else
        reward_attribute(mark.attribute);
}
