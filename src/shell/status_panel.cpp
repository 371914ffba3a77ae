// The status panel: four captions and four numbers at the right of the
// console's rows.
#include "shell/console.hpp"

#include <cstdio>

#include "diskdata/diskdata.hpp"

TextObject status_labels[CONSOLE_LINES];
TextObject status_values[CONSOLE_LINES];

namespace {

constexpr int STATUS_CAPTION_EXPERIENCE = 94;
constexpr int STATUS_CAPTION_COINS = 96;
constexpr int STATUS_CAPTION_SHIELDS = 1070;
constexpr int STATUS_CAPTION_FUEL = 1072;

bool status_space_labels;                    // rows 2 and 3 show the space captions

void status_set_value(int row, int32_t value)
{
    // "%d" cut to 6 characters as a 7-byte buffer would hold it; the text
    // object shows the first 5.
    char text[12];
    if (value > 99999)
        std::snprintf(text, sizeof text, "*****");
    else
        std::snprintf(text, sizeof text, "%d", value);
    text[6] = 0;
    text_set(&status_values[row], text);
}

// Truncated toward zero; a save may hold up to 1e15 rations, past int's range.
int32_t status_food()
{
    return util_saturating_int(player.food);
}

void status_set_labels(int experience_slot, int coins_slot)
{
    text_set(&status_labels[2], basic_strings[experience_slot]);
    text_set(&status_labels[3], basic_strings[coins_slot]);
}

}

void status_refresh()
{
    if (status_space_labels) {
        status_set_labels(STATUS_CAPTION_EXPERIENCE, STATUS_CAPTION_COINS);
        status_space_labels = false;
    }
    status_set_value(0, player.stats[STAT_HIT_POINTS]);
    status_set_value(1, status_food());
    status_set_value(2, player.experience);
    status_set_value(3, player.stats[STAT_COINS]);
}

void status_refresh_space()
{
    status_set_value(0, player.stats[STAT_HIT_POINTS]);
    status_set_value(1, status_food());
    status_set_value(2, player.shields);
    status_set_value(3, player.fuel);
}

void status_set_space_labels()
{
    status_set_labels(STATUS_CAPTION_SHIELDS, STATUS_CAPTION_FUEL);
    status_space_labels = true;
}
