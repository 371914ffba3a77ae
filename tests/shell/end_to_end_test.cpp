// The first minutes of a game on the demo disks, through the real start-up,
// the real key callbacks and the screen read back: loading screen, title,
// menu, a character made and saved, the title again, and the character
// continued from the menu.
#include "screens_support.hpp"

#include "diskdata/diskdata.hpp"
#include "scenes.hpp"
#include "shell/screens.hpp"

#include <cstring>

namespace {

using EndToEnd = ScreensTest;

// The save file as its layout gives it, word by word, independent of the record type.
struct SaveImage {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(118708, 0);

    SaveImage()
    {
        std::memcpy(bytes.data(), "--TAVELONMARCH--", 16);
        std::memcpy(bytes.data() + 17, "v0.1.0", 6);
    }
    void word(int w, int32_t v) { std::memcpy(bytes.data() + 28 + 4 * w, &v, 4); }
    void word_float(int w, float v) { std::memcpy(bytes.data() + 28 + 4 * w, &v, 4); }
    void name(const char *text) { std::memcpy(bytes.data() + 28 + 40, text, std::strlen(text)); }
};

std::string menu_choice_line()
{
    return screen_at(0, 128, (int)std::strlen(basic_strings[7]));
}

TEST_F(EndToEnd, MakeACharacterThenContinueIt)
{
    start_game();

    // The loading screen reports the disk check, then the title follows 2 s later.
    harness_step(SCREENS_DT);
    int length = (int)std::strlen(loading_message);
    ASSERT_GT(length, 0);
    EXPECT_EQ(screen_at((280 - 7 * length) / 2, 96, length), loading_message);
    EXPECT_STREQ(loading_message, GAMEDATA_BANNER);
    harness_step(SCREENS_DT, 7);
    ASSERT_TRUE(harness_scene_is(title_scene));
    harness_step(SCREENS_DT);
    EXPECT_TRUE(screen_is_title());

    // The menu after 3 s of title.
    harness_step(SCREENS_DT, 11);
    ASSERT_TRUE(harness_scene_is(menu_scene));
    harness_step(SCREENS_DT);
    EXPECT_EQ(menu_choice_line(), basic_strings[7]);

    // No save yet: the note, until a letter.
    key_in("2");
    harness_step(SCREENS_DT);
    EXPECT_EQ(screen_at(74, 96, 19), "NO SAVED GAME FOUND");
    key_in("x");
    harness_step(SCREENS_DT);
    EXPECT_EQ(menu_choice_line(), basic_strings[7]);

    // 3 blocks the menu until Backspace; then 1 opens creation.
    key_in("3");
    key_in("1");
    EXPECT_TRUE(harness_scene_is(menu_scene));
    harness_tap(KEY_CODE_BACKSPACE, SCREENS_DT);
    key_in("1");
    ASSERT_TRUE(harness_scene_is(creation_scene));
    harness_step(SCREENS_DT);
    EXPECT_EQ(screen_at(70, 8, (int)std::strlen(basic_strings[27])), basic_strings[27]);
    EXPECT_EQ(screen_at(224, 24, 2), "90");

    // A whole character, with refusals along the way.
    struct Answer { const char *typed; int alerts; };
    const Answer answers[] = {{"9", 3}, {"21", 3}, {"18", 0}, {"17", 0}, {"16", 0},
                              {"25", 3}, {"15", 0}, {"12", 0}, {"14", 0}};
    for (const Answer &a : answers) {
        answer(a.typed);
        EXPECT_EQ(alerts_heard(), a.alerts) << a.typed;
    }
    EXPECT_EQ(screen_at(224, 24, 2), "-2");
    key_in("7");                             // no such race
    EXPECT_EQ(creation_step, CREATION_STEP_RACE);
    key_in("2");
    key_in("3");
    answer("7up");                           // a name must begin with a letter
    EXPECT_EQ(creation_step, CREATION_STEP_NAME);
    answer("Brannoc");
    ASSERT_EQ(creation_step, CREATION_STEP_CONFIRM);
    EXPECT_EQ(screen_at(133, 112, 7), "Brannoc");
    key_in("y");

    // Saved with the starting values; the title returns.
    SaveImage want;
    const int32_t stats[8] = {100, 18, 17 + 5, 16, 15, 12, 14 + 10, 100};
    for (int w = 0; w < 8; w++)
        want.word(w, stats[w]);
    want.word(8, 2);
    want.word(9, 3);
    want.name("Brannoc");
    want.word_float(14, 100.0f);
    want.word(15, 40);
    want.word(16, 40);
    want.word(17, 1);
    want.word(20, 1);                        // armour kind 1 worn
    want.word(21, 1);                        // weapon kind 1 ready
    want.word(23, 1);                        // one armour of kind 1
    want.word(34, 2);                        // two weapons of kind 1
    std::vector<uint8_t> saved = harness_read_file("PLAYER.BIN");
    ASSERT_EQ(saved.size(), want.bytes.size());
    for (size_t i = 0; i < saved.size(); i++)
        ASSERT_EQ(saved[i], want.bytes[i]) << "byte " << i;

    ASSERT_TRUE(harness_scene_is(title_scene));
    harness_step(SCREENS_DT);
    EXPECT_TRUE(screen_is_title());
    harness_step(SCREENS_DT, 11);
    ASSERT_TRUE(harness_scene_is(menu_scene));
    harness_step(SCREENS_DT);

    // 2 now loads the character and leaves for the overworld.
    std::memset(&player, 0, sizeof player);
    key_in("2");
    EXPECT_TRUE(harness_scene_is(overworld_scene));
    EXPECT_EQ(std::memcmp(&player, want.bytes.data() + 28, sizeof player), 0);
    EXPECT_FALSE(menu_input.active);
}

}
