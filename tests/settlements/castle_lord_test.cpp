// The castle's lord: the audience and its refusals, the rewards of every
// castle and continent, the quests he gives and the hit points he sells.
#include <gtest/gtest.h>

#include <limits>

#include "castle_fixture.hpp"

namespace {

using namespace castle_fixture;

using CastleLord = CastleTest;

// Each key through the real callbacks, one dispatcher call while held;
// what the last call returned.
bool keys(std::initializer_list<int> codes)
{
    // Each key goes through press, one castle_dispatch call and release. Only the last call's
    // result is returned, so for {'T','S'} the result from T is thrown away.
    bool turn = false;
    for (int key : codes) {
        press(key);
        turn = castle_dispatch(0.01f);
        release(key);
    }
    return turn;
}

// The text expected for a line queued with the "^T1" prefix in front of slot n's text.
std::string typed(int n) { return "^T1" + slot(n); }

class CastleLordAtThrone : public CastleTest {
protected:
    void SetUp() override
    {
        CastleTest::SetUp();
        player.local_x = 33;
        player.local_y = 5;
    }
};

// Every audience first queues slot 744. With hostile guards, or with the player outside the throne
// area, it ends there with a refusal, returns true and leaves the prompt as it is. At (32,7) the
// dialogue opens and dispatch returns false. Together the rows place x 31 and y 8 outside the area
// and (32,7) inside it.
TEST_F(CastleLordAtThrone, AudienceRefusals)
{
    struct Row {
        const char *what;
        int hostility;
        GridPos cell;
        std::vector<std::string> lines;
        bool turn;
        int mode;
    };
    const Row rows[] = {
        {"hostile guards", 1, {33, 5}, {slot(744), slot(745)}, true, CMD_MODE_PROMPT},
        {"west of the throne area", 0, {31, 5}, {slot(744), slot(746)}, true, CMD_MODE_PROMPT},
        {"south of it", 0, {33, 8}, {slot(744), slot(746)}, true, CMD_MODE_PROMPT},
        {"at its corner", 0, {32, 7}, {slot(744), slot(747), slot(748)}, false, CMD_MODE_DIALOG},
    };
    for (const Row &row : rows) {
        console_reset();
        // The mode is set back to the prompt because the last row leaves the dialogue open.
        cmd_mode = CMD_MODE_PROMPT;
        overworld_encounter.monster = row.hostility;
        player.local_x = row.cell.x;
        player.local_y = row.cell.y;
        EXPECT_EQ(keys({'T'}), row.turn) << row.what;
        EXPECT_EQ(queued(), row.lines) << row.what;
        EXPECT_EQ(cmd_mode, row.mode) << row.what;
        EXPECT_EQ(bottom_line(), "") << row.what << ": T writes no echo";
    }
}

// A quest word of -1 is paid on audience: the word becomes 0 and gems[q] receives the castle
// number. For castle 1 the lines depend on the continent, and continent 2 also sets
// castle_take_counter to 9. For castle 0, brawn changes by the number printed after slot 783: 20
// gains 7 and 95 gains 0.
TEST_F(CastleLordAtThrone, RewardsPerCastleAndContinent)
{
    struct Row {
        int continent, castle;
        int32_t brawn;
        std::vector<std::string> lines;     // after the audience line
        int32_t brawn_after;
        int32_t take_counter;
    };
    const std::string monster_done = "^T1" + slot(777) + "ARIN" + slot(778);
    const std::string landmark_done = "^T1" + slot(780) + "ARIN" + slot(781);
    const Row rows[] = {
        {0, 1, 20, {monster_done, typed(779), typed(761), typed(762), typed(763), typed(764), typed(765)}, 20, 0},
        {1, 1, 20, {monster_done, typed(779), typed(766), typed(767), typed(768), typed(769)}, 20, 0},
        {2, 1, 20, {monster_done, typed(779), typed(770), typed(771), typed(772)}, 20, 9},
        {3, 1, 20, {monster_done, typed(779), typed(773), typed(774), typed(775), typed(776)}, 20, 0},
        {0, 0, 20, {landmark_done, typed(782), typed(783) + "7"}, 27, 0},
        {3, 0, 95, {landmark_done, typed(782), typed(783) + "0"}, 95, 0},
    };
    for (const Row &row : rows) {
        new_character();
        player.local_x = 33;
        player.local_y = 5;
        player.stats[1] = row.brawn;
        castle_take_counter = 0;
        on_castle(row.continent, row.castle);
        // The quest word for castle c of continent q is 2q + c; for example, continent 2, castle 1
        // uses word 5.
        int word = 2 * row.continent + row.castle;
        player.quests[word] = -1;
        console_reset();
        EXPECT_TRUE(keys({'T'}));
        std::vector<std::string> want = {slot(744)};
        want.insert(want.end(), row.lines.begin(), row.lines.end());
        EXPECT_EQ(queued(), want) << row.continent << "/" << row.castle;
        EXPECT_EQ(player.quests[word], 0);
        EXPECT_EQ(player.gems[row.continent], row.castle);
        EXPECT_EQ(player.stats[1], row.brawn_after);
        EXPECT_EQ(castle_take_counter, row.take_counter);
        EXPECT_EQ(cmd_mode, CMD_MODE_PROMPT);

        // Paid once: the next audience opens the dialogue.
        console_reset();
        // The word is now 0, so the same audience pays nothing and opens the dialogue; dispatch
        // returns false.
        EXPECT_FALSE(keys({'T'}));
        EXPECT_EQ(cmd_mode, CMD_MODE_DIALOG);
        cmd_mode = CMD_MODE_PROMPT;
    }
}

// When the word is 0, S gives the quest. The first line is slot 755 with a place for castle 0, or
// slot 758 with a beast for castle 1, followed by the name and the two following slots, and the
// word becomes 1. For example, continent 2, castle 1 gives beast 30 + 10 = 40. Asking again while
// the word is 1 gives slots 753 and 754. Setting the word to -1 and calling another audience
// brings it back to 0, so the second round gives the quest again.
TEST_F(CastleLordAtThrone, QuestCycle)
{
    struct Row {
        int continent, castle;
        std::string name;
        int first;
    };
    // Castle 0's quest is the landmark (place 20q + 3), castle 1's the beast 30 + 5q.
    const Row rows[] = {{0, 0, "PLACE 3", 755}, {2, 1, "BEAST 40", 758}, {1, 0, "PLACE 23", 755}};
    for (const Row &row : rows) {
        on_castle(row.continent, row.castle);
        int word = 2 * row.continent + row.castle;
        for (int round = 0; round < 2; round++) {
            console_reset();
            EXPECT_TRUE(keys({'T', 'S'}));
            EXPECT_EQ(bottom_line(), slot(748) + "S");
            std::vector<std::string> want = {slot(744), slot(747), slot(748),
                                             typed(row.first), "^T1" + row.name, typed(row.first + 1),
                                             typed(row.first + 2)};
            EXPECT_EQ(queued(), want) << row.name;
            EXPECT_EQ(player.quests[word], 1);

            // Given already: the lord says so.
            console_reset();
            EXPECT_TRUE(keys({'T', 'S'}));
            EXPECT_EQ(queued(), (std::vector<std::string>{slot(744), slot(747), slot(748), slot(753),
                                                          slot(754)}));
            // Finished (the landmark or the dungeon sets it), then rewarded: given again.
            player.quests[word] = -1;
            console_reset();
            EXPECT_TRUE(keys({'T'}));
            EXPECT_EQ(player.quests[word], 0);
        }
    }
}

// Any answer other than S or G ends the dialogue with slot 749 and echoes the key after slot 748's
// text; Enter is echoed as '?'. No quest is given.
TEST_F(CastleLordAtThrone, OtherAnswersEndTheDialogue)
{
    for (int key : {(int)'K', (int)'5', KEY_CODE_ENTER}) {
        console_reset();
        EXPECT_TRUE(keys({'T', key}));
        EXPECT_EQ(queued().back(), slot(749));
        EXPECT_EQ(bottom_line(), slot(748) + (key == KEY_CODE_ENTER ? '?' : (char)key));
        EXPECT_EQ(cmd_mode, CMD_MODE_PROMPT);
    }
    EXPECT_EQ(player.quests[0], 0);
}

// After T and G the lord waits for a digit. A non-digit returns false and changes nothing. Digit d
// pays 10 times d coins: 9 pays 90. The hit points gained depend on that payment and on the coins
// held, as the rows show. Digit 0 is refused with slot 786, and 9 with only 80 coins is refused
// with slot 787; neither costs anything.
TEST_F(CastleLordAtThrone, HitPointsForGold)
{
    struct Row {
        int32_t coins;
        int digit;
        std::vector<std::string> lines;      // after the question
        int32_t gain;
        int32_t paid;
    };
    const auto gain = [](int n) { return std::vector<std::string>{slot(788), slot(789) + std::to_string(n) + slot(790)}; };
    const Row rows[] = {
        {100, '9', gain(242), 242, 90},       // f is the float just below 0.9
        {10000, '9', gain(135), 135, 90},     // raised to 0.5
        {10000, '8', gain(1), 1, 80},         // not raised
        {50, '5', gain(150), 150, 50},        // all the coins: f = 1
        {100, '0', {slot(786)}, 0, 0},
        {80, '9', {slot(787)}, 0, 0},
    };
    for (const Row &row : rows) {
        new_character();
        player.local_x = 33;
        player.local_y = 5;
        player.stats[STAT_COINS] = row.coins;
        console_reset();
        EXPECT_FALSE(keys({'T', 'G'}));
        EXPECT_EQ(cmd_mode, CMD_MODE_GOLD_AMOUNT);
        // The mode stays at the gold amount, so the digit pressed next is still read as the
        // answer.
        EXPECT_FALSE(keys({'K'})) << "not a digit: he waits";
        EXPECT_TRUE(keys({row.digit}));
        EXPECT_EQ(bottom_line(), slot(785) + (char)row.digit);
        std::vector<std::string> want = {slot(744), slot(747), slot(748), slot(784), slot(785)};
        want.insert(want.end(), row.lines.begin(), row.lines.end());
        EXPECT_EQ(queued(), want) << row.coins << " " << (char)row.digit;
        EXPECT_EQ(player.stats[STAT_HIT_POINTS], 100 + row.gain) << row.coins << " " << (char)row.digit;
        EXPECT_EQ(player.stats[STAT_COINS], row.coins - row.paid);
        EXPECT_EQ(cmd_mode, CMD_MODE_PROMPT);
    }
}

// On continent 3, castle 2 gives word 2*3 + 2 = 8, past the last index 7. The audience pays no
// reward and opens the dialogue (false), and S then ends it with slot 749. No word changes and
// gems[3] stays 0.
TEST_F(CastleLordAtThrone, PlaceNumberWithoutAQuestWord)
{
    // Place number 2 on continent 3 would name word 8, one past the eight.
    on_castle(3, 2);
    for (int32_t &word : player.quests)
        word = -1;
    console_reset();
    EXPECT_FALSE(keys({'T'})) << "no reward paid";
    EXPECT_TRUE(keys({'S'}));
    EXPECT_EQ(queued().back(), slot(749));
    for (int32_t word : player.quests)
        EXPECT_EQ(word, -1);
    EXPECT_EQ(player.gems[3], 0);
}

// Loadable records at their limits: hit points bought and quest items given
// stop at the type's limit; the brawn bonus from either end of its range.
TEST_F(CastleLordAtThrone, ExtremeValuesStopAtTheLimits)
{
    // Hit points already at the int32 maximum stay there after a purchase, but the 90 coins are
    // still taken.
    constexpr int32_t TOP = std::numeric_limits<int32_t>::max();
    new_character();
    player.local_x = 33;
    player.local_y = 5;
    player.stats[STAT_HIT_POINTS] = TOP;
    player.stats[STAT_COINS] = TOP;
    console_reset();
    EXPECT_FALSE(keys({'T', 'G'}));
    EXPECT_TRUE(keys({'9'}));
    EXPECT_EQ(player.stats[STAT_HIT_POINTS], TOP);
    EXPECT_EQ(player.stats[STAT_COINS], TOP - 90);

    // These rows fix both ends of the brawn change: 0 gains 9 and 119 loses 2. Castle 1 leaves
    // brawn alone.
    const struct {
        int castle;
        int32_t brawn, brawn_after;
    } rows[] = {{1, 20, 20}, {0, 0, 9}, {0, 119, 117}};
    for (const auto &row : rows) {
        new_character();
        player.local_x = 33;
        player.local_y = 5;
        player.stats[1] = row.brawn;
        // gems[2] starts at the maximum and must still hold it after the reward, whether the
        // castle is 0 or 1.
        player.gems[2] = TOP;
        on_castle(2, row.castle);
        // This is word 2*2 + castle for continent 2, marked finished so that the audience pays.
        player.quests[4 + row.castle] = -1;
        console_reset();
        EXPECT_TRUE(keys({'T'}));
        EXPECT_EQ(player.gems[2], TOP);
        EXPECT_EQ(player.stats[1], row.brawn_after);
    }
}

}
