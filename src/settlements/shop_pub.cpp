// The pub's talk after a drink: a robbery when the player has drunk too
// much with the wanderer beside him, else now and then a tip.
#include "settlements/town.hpp"

#include <cmath>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"

namespace {

constexpr int SLOT_ROBBED = 543;             // then 544, 545
constexpr int SLOT_WHISPERS = 506;
constexpr float ROBBER_REACH = 1.5f;

struct Tip {
    int first_slot, lines;
};
// Tips 1..10; the tenth is the long one.
const Tip TIPS[10] = {{507, 5}, {512, 1}, {513, 5}, {518, 1}, {518, 1},
                      {519, 2}, {521, 3}, {524, 1}, {524, 1}, {525, 17}};

void typed(const char *text) { console_queuef("^T1%s", text); }

bool wanderer_beside()
{
    if (town_wanderer.x < 0)
        return false;
    int32_t dx = player.local_x - town_wanderer.x, dy = player.local_y - town_wanderer.y;
    return std::sqrt((float)(dx * dx + dy * dy)) <= ROBBER_REACH;
}

void robbed()
{
    typed(player.name);
    typed(basic_strings[SLOT_ROBBED]);
    audio_play_alert(2);
    player.stats[STAT_COINS] = 0;
    player.stats[5] -= 1;
    if (player.stats[5] <= 4)
        player.stats[5] = 5;
    status_refresh();
    typed(basic_strings[SLOT_ROBBED + 1]);
    typed(basic_strings[SLOT_ROBBED + 2]);
}

}

bool shop_pub_talk()
{
    town_pub_drinks += 1;
    bool drunk = town_pub_drinks > player.stats[3] / 5 || town_pub_drinks > player.stats[5] / 5;
    if (drunk && wanderer_beside()) {
        robbed();
    } else if (random_float() <= 0.7f) {
        console_queue(basic_strings[SLOT_WHISPERS]);
        int t = (int)(random_float() * 10 + 1);
        if (t == 10)
            audio_play_alert(3);
        const Tip &tip = TIPS[t - 1];
        for (int i = 0; i < tip.lines; i++)
            typed(basic_strings[tip.first_slot + i]);
        script_wait(1.0f);
    }
    shop_dialog_end();
    return true;
}
