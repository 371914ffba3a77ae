// The castle's lord: an audience by the throne, the reward for a finished
// quest, a new quest, or hit points sold for gold.
#include "settlements/castle.hpp"

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "overworld/overworld.hpp"

namespace {

constexpr int SLOT_AUDIENCE = 744;
constexpr int SLOT_REFUSED = 745;
constexpr int SLOT_TOO_FAR = 746;
constexpr int SLOT_OFFER = 747;              // and 748, the question
constexpr int SLOT_QUESTION = 748;
constexpr int SLOT_WAVED_AWAY = 749;
constexpr int SLOT_ALREADY = 753;            // and 754
constexpr int SLOT_LANDMARK_QUEST = 755;     // name, 756, 757
constexpr int SLOT_MONSTER_QUEST = 758;      // name, 759, 760
constexpr int SLOT_MONSTER_DONE = 777;       // name, 778; then 779
constexpr int SLOT_LANDMARK_DONE = 780;      // name, 781; then 782, 783
constexpr int SLOT_GOLD_THANKS = 784;        // and 785, the question
constexpr int SLOT_HOW_MANY_TENS = 785;
constexpr int SLOT_NOTHING = 786;
constexpr int SLOT_TOO_FEW_COINS = 787;
constexpr int SLOT_PLEASED = 788;
constexpr int SLOT_GAIN = 789;               // gain, 790

constexpr int32_t THRONE_FIRST_X = 32;
constexpr int32_t THRONE_LAST_Y = 7;
constexpr int32_t ATTRIBUTE_TOP = 99;
constexpr int32_t STORES_OPENED = 9;         // takes granted by the iron land's gem
constexpr int IRON_LAND = 2;

// Each continent's gem lines: first slot and count.
struct GemLines {
    int first, count;
};
const GemLines GEM_LINES[4] = {{761, 5}, {766, 4}, {770, 3}, {773, 4}};

// The lord's quest word, or null where the castle's place number names none
// of this continent's two (the index would reach another castle's word or
// past the eight).
int32_t *quest_word()
{
    int32_t n = castle_place_number();
    if (n != 0 && n != 1)
        return nullptr;
    return &player.quests[2 * castle_continent() + n];
}

void typed(int slot) { console_queuef("^T1%s", basic_strings[slot]); }

bool dialogue_end()
{
    cmd_end_dialog();
    return true;
}

bool lord_audience()
{
    if (!castle_key_newly_pressed(KEY_SLOT_T))
        return false;
    console_queue(basic_strings[SLOT_AUDIENCE]);
    if (settlement_guards_hostile()) {
        console_queue(basic_strings[SLOT_REFUSED]);
        return true;
    }
    if (player.local_x < THRONE_FIRST_X || player.local_y > THRONE_LAST_Y) {
        console_queue(basic_strings[SLOT_TOO_FAR]);
        audio_play_alert(1);
        return true;
    }
    if (castle_lord_reward())
        return true;
    console_queue(basic_strings[SLOT_OFFER]);
    console_queue(basic_strings[SLOT_QUESTION]);
    cmd_mode = CMD_MODE_DIALOG;
    input_last_key = 0;
    return false;
}

bool give_quest(int32_t *word)
{
    if (*word > 0) {
        console_queue(basic_strings[SLOT_ALREADY]);
        console_queue(basic_strings[SLOT_ALREADY + 1]);
        return dialogue_end();
    }
    *word = 1;
    int32_t q = castle_continent();
    int first = castle_place_number() == 1 ? SLOT_MONSTER_QUEST : SLOT_LANDMARK_QUEST;
    const char *name = castle_place_number() == 1 ? monster_record(30 + 5 * q).name
                                                  : name_list_item(NAME_LIST_PLACES, 20 * q + 3);
    typed(first);
    console_queuef("^T1%s", name);
    typed(first + 1);
    typed(first + 2);
    return dialogue_end();
}

bool lord_question(int key)
{
    console_replace_lastf("%s%c", basic_strings[SLOT_QUESTION], castle_printable(key));
    if (key == 'G') {
        console_queue(basic_strings[SLOT_GOLD_THANKS]);
        console_queue(basic_strings[SLOT_HOW_MANY_TENS]);
        input_last_key = 0;
        cmd_mode = CMD_MODE_GOLD_AMOUNT;
        return false;
    }
    int32_t *word = quest_word();
    if (key != 'S' || !word) {
        // A castle without a quest word of its own has no service to give.
        console_queue(basic_strings[SLOT_WAVED_AWAY]);
        return dialogue_end();
    }
    return give_quest(word);
}

bool lord_gold(int key)
{
    if (key < '0' || key > '9')
        return false;
    console_replace_lastf("%s%c", basic_strings[SLOT_HOW_MANY_TENS], (char)key);
    int32_t b = key - '0';
    int32_t coins = player.stats[STAT_COINS];
    if (b == 0) {
        console_queue(basic_strings[SLOT_NOTHING]);
        return dialogue_end();
    }
    if (10 * b > coins) {
        console_queue(basic_strings[SLOT_TOO_FEW_COINS]);
        audio_play_alert(1);
        return dialogue_end();
    }
    // The share of the purse, kept at float precision: 90 of 100 coins
    // give 242 rather than 243. Nine tens always buy at least 135.
    float f = (float)(10 * b) / (float)coins;
    if (b == 9 && f < 0.5f)
        f = 0.5f;
    int32_t gain = (int32_t)((double)f * b * 30);
    console_queue(basic_strings[SLOT_PLEASED]);
    console_queuef("%s%d%s", basic_strings[SLOT_GAIN], gain, basic_strings[SLOT_GAIN + 1]);
    player.stats[STAT_COINS] = util_saturating_add(player.stats[STAT_COINS], -10 * b);
    player.stats[STAT_HIT_POINTS] = util_saturating_add(player.stats[STAT_HIT_POINTS], gain);
    status_refresh();
    return dialogue_end();
}

}

bool castle_lord_reward()
{
    int32_t *word = quest_word();
    if (!word || *word >= 0)
        return false;
    *word = 0;
    int32_t q = castle_continent();
    if (castle_place_number() == 1) {
        console_queuef("^T1%s%s%s", basic_strings[SLOT_MONSTER_DONE], player.name,
                       basic_strings[SLOT_MONSTER_DONE + 1]);
        typed(SLOT_MONSTER_DONE + 2);
        for (int i = 0; i < GEM_LINES[q].count; i++)
            typed(GEM_LINES[q].first + i);
        player.gems[q] = util_saturating_add(player.gems[q], 1);
        if (q == IRON_LAND)
            castle_take_counter = STORES_OPENED;
        return true;
    }
    int32_t bonus = util_saturating_int((float)(ATTRIBUTE_TOP - (int64_t)player.stats[1]) / 10);
    player.stats[1] = util_saturating_add(player.stats[1], bonus);
    console_queuef("^T1%s%s%s", basic_strings[SLOT_LANDMARK_DONE], player.name,
                   basic_strings[SLOT_LANDMARK_DONE + 1]);
    typed(SLOT_LANDMARK_DONE + 2);
    console_queuef("^T1%s%d", basic_strings[SLOT_LANDMARK_DONE + 3], bonus);
    return true;
}

bool castle_cmd_lord()
{
    switch (cmd_mode) {
    case CMD_MODE_PROMPT:
        return lord_audience();
    case CMD_MODE_DIALOG:
        return input_last_key != 0 && lord_question(input_last_key);
    case CMD_MODE_GOLD_AMOUNT:
        return lord_gold(input_last_key);
    default:
        return false;
    }
}
