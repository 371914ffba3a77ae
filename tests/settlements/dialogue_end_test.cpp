// The key that gives a dialogue its last answer, still held when the prompt
// comes back, starts no command of its own; pressed again, it does.
#include <gtest/gtest.h>

#include "castle_fixture.hpp"

namespace {

using namespace castle_fixture;

using DialogueEnd = CastleTest;

bool dispatch() { return settlement_is_castle ? castle_dispatch(0.01f) : town_dispatch(0.01f); }

// A call of the dispatcher in which some command acted.
bool acted()
{
    console_reset();
    cmd_cooldown = 0;
    GridPos at = {player.local_x, player.local_y};
    bool turn = dispatch();
    return turn || cmd_mode != CMD_MODE_PROMPT || !queued().empty() || bottom_line() != ""
        || player.local_x != at.x || player.local_y != at.y;
}

TEST_F(DialogueEnd, TheLastAnswersKeyStartsNothingUntilPressedAgain)
{
    struct Row {
        const char *dialogue;
        bool castle;
        GridPos at;
        std::vector<int> keys;               // the last one stays held as the dialogue ends
    };
    const Row rows[] = {
        {"shop: a sale refused, S held (steal)", false, {6, 5}, {'T', 'S'}},
        {"shop: armour bought by letter, C held", false, {6, 15}, {'T', 'B', 'C'}},
        {"town drop: a weapon by two letters, A held (attack)", false, {20, 10}, {'D', 'W', 'B', 'A'}},
        {"town drop: never mind, I held (inform)", false, {20, 10}, {'D', 'I'}},
        {"attack direction: an arrow held (move)", false, {20, 10}, {'A', KEY_CODE_LEFT}},
        {"castle drop: a weapon by two letters, I held (inform)", true, {20, 10}, {'D', 'W', 'D', 'I'}},
        {"castle attack direction: an arrow held (move)", true, {20, 10}, {'A', KEY_CODE_DOWN}},
        {"lord: a quest given, S held (steal)", true, {33, 5}, {'T', 'S'}},
        {"lord: waved away, I held (inform)", true, {33, 5}, {'T', 'I'}},
    };
    town_map[4][6] = 3;                      // the stables' counter
    town_map[14][6] = 5;                     // the armourer's
    for (const Row &row : rows) {
        SCOPED_TRACE(row.dialogue);
        new_character();
        reset_commands();
        shop_step = SHOP_STEP_COUNTER;
        player.quests[0] = 0;
        overworld_encounter.monster = 0;     // a steal of an earlier row leaves the guards hostile
        settlement_is_castle = row.castle;
        player.local_x = row.at.x;
        player.local_y = row.at.y;

        for (size_t i = 0; i < row.keys.size(); i++) {
            press(row.keys[i]);
            dispatch();
            ASSERT_TRUE(i > 0 || cmd_mode != CMD_MODE_PROMPT) << "the dialogue opens";
            if (i + 1 < row.keys.size())
                release(row.keys[i]);
        }
        // A few calls more: some dialogues end a step after the last answer.
        for (int i = 0; i < 3 && cmd_mode != CMD_MODE_PROMPT; i++)
            dispatch();
        int held = row.keys.back();
        ASSERT_EQ(cmd_mode, CMD_MODE_PROMPT);
        EXPECT_EQ(input_key_flags[input_key_slot(held)], KEY_RELEASED);
        EXPECT_FALSE(acted());
        EXPECT_FALSE(acted());

        release(held);
        press(held);
        EXPECT_TRUE(acted());
        release(held);
        shop_step = SHOP_STEP_COUNTER;
        town_drop_step = DROP_STEP_CHOOSE;
        castle_drop_step = CASTLE_DROP_CHOOSE;
    }
}

}
