// Character creation on the demo disks: the ability rule, race and type on
// their digit, the name, the confirmation, and the two mends (no dead end,
// a held Enter acts once).
#include "screens_support.hpp"

#include "diskdata/diskdata.hpp"
#include "engine/gl.hpp"
#include "shell/screens.hpp"

#include <array>
#include <cstring>

namespace {

using Creation = ScreensTest;
using Abilities = std::array<int, CREATION_ABILITIES>;

Abilities abilities()
{
    // The abilities are stats[1] to stats[CREATION_ABILITIES]; stats[0] is skipped.
    Abilities a{};
    for (int i = 0; i < CREATION_ABILITIES; i++)
        a[i] = player.stats[i + 1];
    return a;
}

void answer_all(const std::vector<const char *> &answers)
{
    for (const char *a : answers)
        answer(a);
}

std::string cells(const char *text, int n)  // how n cells show the text: cut, or padded
{
    // For example, cells("abcdefgh", 7) gives "abcdefg" and cells("ab", 4) gives "ab  ".
    std::string s = std::string(text).substr(0, (size_t)n);
    return s + std::string((size_t)n - s.size(), ' ');
}

std::string ability_cells(int i)             // ability i (1..6) as the screen shows it
{
    // Ability 1 sits at y = 40, the row where the cursor starts, and each later ability is 8
    // pixels lower.
    return screen_at(182, 32 + 8 * i, 2);
}

TEST_F(Creation, AbilityValuesAreTestedAgainstTheirRangeAndThePointsLeft)
{
    struct Row {
        const char *what;
        std::vector<const char *> answers;   // the last one is the one looked at
        int step, points;
        Abilities stats;
        int alerts;                          // heard after the last answer
    };
    // Abilities 1 to 5 must lie in 10..20 and stay below the points left. With 11 left, 11 is
    // refused and 10 passes. The sixth may exceed both, so 25 against 5 leaves -20. An empty sixth
    // answer counts as 0. Three alerts mark each refusal.
    const Row rows[] = {
        {"9 refused", {"9"}, 0, 90, {}, 3},
        {"21 refused", {"21"}, 0, 90, {}, 3},
        {"empty refused", {""}, 0, 90, {}, 3},
        {"20 of 90", {"20"}, 1, 70, {20}, 0},
        {"11 of 11 refused", {"20", "20", "20", "19", "11"}, 4, 11, {20, 20, 20, 19}, 3},
        {"10 of 11", {"20", "20", "20", "19", "10"}, 5, 1, {20, 20, 20, 19, 10}, 0},
        {"15 of 15 refused", {"20", "20", "20", "15", "15"}, 4, 15, {20, 20, 20, 15}, 3},
        {"six of 15 use all", {"15", "15", "15", "15", "15", "15"}, 6, 0, {15, 15, 15, 15, 15, 15}, 0},
        {"ability 6 of 25 with 5 left", {"20", "20", "20", "15", "10", "25"}, 6, -20,
         {20, 20, 20, 15, 10, 25}, 0},
        {"ability 6 empty is 0", {"15", "15", "15", "15", "15", ""}, 6, 15, {15, 15, 15, 15, 15, 0}, 0},
        // No fifth ability could pass with 10 points left: the screen starts over.
        {"four of 20 start over", {"20", "20", "20", "20"}, 0, 90, {}, 0},
    };
    start_creation();
    for (const Row &row : rows) {
        // Switching to the scene restarts creation for every row, and the first frame draws the
        // screen.
        scene_switch(&creation_scene);
        harness_step(SCREENS_DT);
        for (size_t i = 0; i + 1 < row.answers.size(); i++)
            answer(row.answers[i]);
        // This read clears the alert count, so only the last answer's alerts are compared.
        alerts_heard();
        answer(row.answers.back());
        EXPECT_EQ(alerts_heard(), row.alerts) << row.what;
        EXPECT_EQ(creation_step, row.step) << row.what;
        EXPECT_EQ(creation_points, row.points) << row.what;
        EXPECT_EQ(abilities(), row.stats) << row.what;
        // The input buffer is emptied after every answer, whether it was accepted or refused.
        EXPECT_EQ(creation_input.length, 0) << row.what;
    }

    // The last row started over: points, values and cursor as at the start.
    EXPECT_EQ(screen_at(224, 24, 2), "90");
    for (int i = 1; i <= CREATION_ABILITIES; i++)
        EXPECT_EQ(ability_cells(i), "  ") << i;
    EXPECT_EQ(creation_cursor_x, 182);
    EXPECT_EQ(creation_cursor_y, 40);
}

TEST_F(Creation, ScreenShowsWhatIsTypedAndThePointsCutToTwoCharacters)
{
    start_creation();
    answer_all({"20", "20", "20", "15", "10"});
    key_in("2");
    // The digit is typed without Enter, so the frame draws the echo while the field is still open.
    // The cursor has moved one 7-pixel cell.
    harness_step(SCREENS_DT);                // the echo is drawn before the field is read
    EXPECT_EQ(screen_at(182, 80, 1), "2") << "the echo of the sixth ability";
    EXPECT_EQ(creation_cursor_x, 182 + 7);
    key_in("5");
    // 25 against the 5 points left drives the points to -20.
    harness_tap(KEY_CODE_ENTER, SCREENS_DT);
    harness_step(SCREENS_DT);
    // -20 in a 3-byte buffer is "-2".
    EXPECT_EQ(screen_at(224, 24, 2), "-2");
    const char *shown[] = {"20", "20", "20", "15", "10", "25"};
    for (int i = 1; i <= CREATION_ABILITIES; i++)
        EXPECT_EQ(ability_cells(i), shown[i - 1]) << i;
    // After the sixth ability the cursor waits at the race field.
    EXPECT_EQ(creation_cursor_x, 133);
    EXPECT_EQ(creation_cursor_y, 96);

    // The fixed words of the screen.
    EXPECT_EQ(screen_at(70, 8, (int)std::strlen(basic_strings[27])), basic_strings[27]);
    for (int i : {1, 6}) {
        const char *name = name_list_item(NAME_LIST_ATTRIBUTES, i);
        EXPECT_EQ(screen_at(77, 32 + 8 * i, (int)std::strlen(name)), name);
    }
    const char *race_caption = name_list_item(NAME_LIST_ATTRIBUTES, 8);
    EXPECT_EQ(screen_at(98, 96, (int)std::strlen(race_caption)), race_caption);
    // Race captions are cut to 7 characters and type captions to 8, each behind its digit and a
    // dash.
    std::string race4 = std::string("4-") + std::string(name_list_item(NAME_LIST_RACES, 4)).substr(0, 7);
    EXPECT_EQ(screen_at(70, 176, (int)race4.size()), race4);
    std::string type2 = std::string("2-") + std::string(name_list_item(NAME_LIST_TYPES, 2)).substr(0, 8);
    EXPECT_EQ(screen_at(140, 160, (int)type2.size()), type2);
}

TEST_F(Creation, RaceAndTypeAreTakenOnTheirDigitAndAddTheirBonuses)
{
    struct Row {
        const char *keys;                    // typed one a frame at the race step
        int race, type;
        Abilities stats;                     // from six abilities of 15
    };
    // Digits with no race, such as 7 and 0 in "7042", are dropped. The first valid digit picks the
    // race and the next picks the type.
    const Row rows[] = {
        {"7042", 4, 2, {10, 15, 15, 15, 35, 15}},
        {"31", 3, 1, {30, 25, 15, 15, 15, 15}},
        {"13", 1, 3, {15, 15, 15, 15, 15, 30}},
        {"24", 2, 4, {15, 30, 15, 15, 15, 15}},
    };
    start_creation();
    for (const Row &row : rows) {
        scene_switch(&creation_scene);
        answer_all({"15", "15", "15", "15", "15", "15"});
        for (const char *k = row.keys; *k; k++) {
            char key[2] = {*k, 0};
            alerts_heard();
            key_in(key);
            EXPECT_EQ(alerts_heard(), 0) << row.keys << ": a dropped digit is silent";
        }
        harness_step(SCREENS_DT);
        EXPECT_EQ(player.race, row.race) << row.keys;
        EXPECT_EQ(player.type, row.type) << row.keys;
        EXPECT_EQ(abilities(), row.stats) << row.keys;
        EXPECT_EQ(creation_step, CREATION_STEP_NAME) << row.keys;
        // The name step takes letters as well as digits, into a 16-byte field.
        EXPECT_FALSE(creation_input.digits_only);
        EXPECT_EQ(creation_input.capacity, 16);
        EXPECT_EQ(screen_at(133, 96, 7), cells(name_list_item(NAME_LIST_RACES, row.race), 7));
        EXPECT_EQ(screen_at(133, 104, 7), cells(name_list_item(NAME_LIST_TYPES, row.type), 7));
        // The cursor now waits on the name row.
        EXPECT_EQ(creation_cursor_y, 112);
    }
    // The ability texts follow the bonuses.
    EXPECT_EQ(ability_cells(2), "30");
}

TEST_F(Creation, NameMustBeginWithALetterAndIsStoredZeroPadded)
{
    start_creation();
    answer_all({"15", "15", "15", "15", "15", "15"});
    key_in("3");
    key_in("1");
    ASSERT_EQ(creation_step, CREATION_STEP_NAME);

    // A name starting with a digit is refused. The buffer and the stored name stay empty.
    answer("9lives");
    EXPECT_EQ(creation_step, CREATION_STEP_NAME);
    EXPECT_EQ(creation_input.length, 0);
    EXPECT_EQ(std::string(player.name, sizeof player.name), std::string(16, '\0'));
    EXPECT_EQ(screen_at(133, 112, 6), "      ");

    // Longer than the field, then shortened: 15 at most, nothing stale after.
    key_in("abcdefghijklmnopqrst");
    EXPECT_EQ(std::string(player.name), "abcdefghijklmno");
    // Twelve backspaces leave "abc". The bytes after it go back to zero rather than keeping the
    // old letters.
    for (int i = 0; i < 12; i++)
        harness_tap(KEY_CODE_BACKSPACE, SCREENS_DT);
    harness_step(SCREENS_DT);
    EXPECT_EQ(std::string(player.name, sizeof player.name), std::string("abc") + std::string(13, '\0'));
    EXPECT_EQ(screen_at(133, 112, 5), "abc  ");
    EXPECT_EQ(creation_cursor_x, 133 + 3 * 7);

    // Enter alone accepts the name already typed and moves the cursor to the confirmation
    // question.
    answer("");
    EXPECT_EQ(creation_step, CREATION_STEP_CONFIRM);
    EXPECT_STREQ(player.name, "abc");
    EXPECT_EQ(creation_cursor_x, 203);
    EXPECT_EQ(creation_cursor_y, 128);
    // Nothing covers the question.
    harness_step(SCREENS_DT);
    EXPECT_EQ(screen_at(70, 128, (int)std::strlen(basic_strings[30])), basic_strings[30]);
}

TEST_F(Creation, AnythingButYAtTheConfirmationStartsOver)
{
    start_creation();
    for (const char *key : {"n", "\n"}) {
        // These answers use all 90 points: 20 + 4 * 15 + 10.
        answer_all({"20", "15", "15", "15", "15", "10"});
        key_in("2");
        key_in("3");
        answer("Kell");
        ASSERT_EQ(creation_step, CREATION_STEP_CONFIRM);
        if (key[0] == '\n') {
            // A bare Enter is sent as a key tap, because it carries no letter to type.
            harness_tap(KEY_CODE_ENTER, SCREENS_DT);
        } else {
            key_in(key);
        }
        harness_step(SCREENS_DT);
        EXPECT_TRUE(harness_scene_is(creation_scene));
        EXPECT_EQ(creation_step, 0);
        EXPECT_EQ(creation_points, 90);
        const PlayerRecord blank{};
        // Starting over clears the whole player record, byte for byte.
        EXPECT_EQ(std::memcmp(&player, &blank, sizeof player), 0);
        EXPECT_EQ(screen_at(224, 24, 2), "90");
        EXPECT_EQ(ability_cells(1), "  ");
        // The race, type and name fields are blank: 7 + 7 + 4 cells.
        EXPECT_EQ(screen_at(133, 96, 7) + screen_at(133, 104, 7) + screen_at(133, 112, 4),
                  std::string(18, ' '));
    }
}

TEST_F(Creation, HeldEnterActsOnce)
{
    start_creation();
    answer_all({"15", "15", "15", "15"});
    // The fifth ability is typed but not entered, so the first Enter press takes it and leaves the
    // sixth field empty.
    key_in("15");
    harness_key(KEY_CODE_ENTER, GLFW_PRESS);
    harness_step(SCREENS_DT);
    // The repeats must not submit the empty sixth field as 0.
    for (int i = 0; i < 6; i++) {
        harness_key(KEY_CODE_ENTER, GLFW_REPEAT);
        harness_step(SCREENS_DT);
    }
    EXPECT_EQ(creation_step, CREATION_STEP_ABILITY_6) << "a repeat took ability 6 as 0";
    harness_key(KEY_CODE_ENTER, GLFW_RELEASE);
    harness_step(SCREENS_DT);
    // After the release, 30 is taken for ability 6 even though only 15 points are left.
    answer("30");
    EXPECT_EQ(creation_step, CREATION_STEP_RACE);
    EXPECT_EQ(player.stats[6], 30);

    // Race 1, type 1 and the name are typed. At the confirmation, anything but y would start over,
    // so the repeats must not act there.
    key_in("1");
    key_in("1");
    key_in("Tam");
    harness_key(KEY_CODE_ENTER, GLFW_PRESS);
    harness_step(SCREENS_DT);
    for (int i = 0; i < 6; i++) {
        harness_key(KEY_CODE_ENTER, GLFW_REPEAT);
        harness_step(SCREENS_DT);
    }
    EXPECT_EQ(creation_step, CREATION_STEP_CONFIRM) << "a repeat restarted the finished screen";
    harness_key(KEY_CODE_ENTER, GLFW_RELEASE);
    // The y confirms the character, and the scene returns to the title.
    key_in("y");
    EXPECT_TRUE(harness_scene_is(title_scene));
}

// A disk without the variable dump leaves every name list empty: the words
// are blank and the steps still run.
using CreationWithoutLists = ScreenTest;

TEST_F(CreationWithoutLists, WordsAreBlankAndTheStepsRun)
{
    // With the lists freed, every caption is empty, but race and type are still stored.
    name_lists_free();
    scene_switch(&creation_scene);
    harness_step(SCREENS_DT);
    answer_all({"15", "15", "15", "15", "15", "15"});
    key_in("4");
    key_in("2");
    harness_step(SCREENS_DT);
    EXPECT_EQ(creation_step, CREATION_STEP_NAME);
    EXPECT_EQ(player.race, 4);
    EXPECT_EQ(player.type, 2);
    // The caption cells are blank: 10 for the first attribute row and 7 for the race field.
    EXPECT_EQ(screen_at(77, 40, 10) + screen_at(133, 96, 7), std::string(17, ' '));
    // The race line keeps its digit and dash even with no name after them.
    EXPECT_EQ(screen_at(70, 176, 2), "4-");
    const Scene none{};
    scene_switch(&none);                     // frees the screen's texts
}

}
