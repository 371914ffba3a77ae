// The ready dialog under tables of typed answers: what is readied, which
// line answers, and which answers take a turn. Keys go through the real
// callbacks; the dialog runs one dispatcher call per frame, without a window.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "commands_fixture.hpp"

namespace {

using namespace commands_fixture;

class ReadyDialog : public testing::Test {
protected:
    void SetUp() override
    {
        load_texts();
        new_character();
        reset_commands();
    }
    void TearDown() override
    {
        reset_commands();
        ready_no_key_down = input_no_key_down;
        name_lists_free();
    }
};

int turns;                                   // answers that took a turn so far

void frame() { turns += ready_dispatch() ? 1 : 0; }

// One key: pressed (a letter also types its character) for a frame, then let
// go for a frame. R, W, A and S are read from their flags, letters from the field.
void tap(char c)
{
    int key = std::toupper((unsigned char)c);
    press(key, (unsigned char)c);
    frame();
    release(key);
    frame();
}

// A whole exchange, then frames with no key until the dialog has closed.
void answer(const char *keys)
{
    turns = 0;
    for (const char *k = keys; *k; k++)
        tap(*k);
    for (int i = 0; i < 3; i++)
        frame();
}

struct Case {
    const char *keys;
    int turns;
    int weapon, armour, spell;               // expected after the exchange
    const char *above, *bottom;              // the console's last two lines
};

TEST_F(ReadyDialog, AnswersReadyWhatIsOwnedAndRefuseTheRest)
{
    const Case cases[] = {
        // Weapons: two letters; found or not, the answer is a turn.
        {"RWBA", 1, 1, 1, 0, "WEAPON: BA", "READIED: BATON"},
        {"rwba", 1, 1, 1, 0, "WEAPON: BA", "READIED: BATON"},
        {"RWQU", 1, 15, 1, 0, "WEAPON: QU", "READIED: QUARTERSTAFF"},
        {"RWUN", 1, 0, 1, 0, "WEAPON: UN", "READIED: UNARMED"},
        {"RWSI", 1, 1, 1, 0, "WEAPON: SI", "NOT OWNED: SICKLE"},
        {"RWQZ", 1, 1, 1, 0, "WEAPON: QZ", "QZ IS NO WEAPON"},
        // Armour: one letter; one that names no armour takes no turn.
        {"RAG", 1, 1, 3, 0, "ARMOUR: G", "WEARING: GAMBESON"},
        {"RAV", 1, 1, 5, 0, "ARMOUR: V", "WEARING: VEILWEAVE"},
        {"RAU", 1, 1, 0, 0, "ARMOUR: U", "WEARING: UNCLAD"},
        {"RAD", 1, 1, 1, 0, "ARMOUR: D", "NOT OWNED: DRAKE HIDE"},
        {"RAQ", 0, 1, 1, 0, "ARMOUR: Q", "Q IS NO ARMOUR"},
        // Spells: L and P take a second letter.
        {"RSLU", 1, 1, 1, 6, "SPELL: LU", "SPELL SET: LANTERN"},
        {"RSLD", 1, 1, 1, 0, "SPELL: LD", "LACKING: LODESTONE"},
        {"RSLX", 1, 1, 1, 0, "SPELL: LX", "NO SUCH SPELL"},
        {"RSPJ", 1, 1, 1, 3, "SPELL: PJ", "SPELL SET: PYRE"},
        {"RSPR", 1, 1, 1, 0, "SPELL: PR", "SPELL SET: PENANCE"},
        {"RSPX", 1, 1, 1, 0, "SPELL: PX", "NO SUCH SPELL"},
        {"RSV", 1, 1, 1, 9, "SPELL: ", "SPELL SET: VEIL"},
        {"RSG", 1, 1, 1, 0, "SPELL: ", "LACKING: GLOAMING"},
        {"RSQ", 1, 1, 1, 0, "WEAPON, ARMOUR OR SPELL?", "SPELL: Q UNKNOWN"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        new_character();
        player.armour_worn = 1;
        player_weapon_count(15) = 1;
        player_armour_count(3) = 1;
        player_armour_count(5) = 1;
        player_spell_count(6) = 2;
        player_spell_count(3) = 1;
        player_spell_count(9) = 1;
        reset_commands();

        answer(c.keys);
        EXPECT_EQ(turns, c.turns);
        EXPECT_EQ(player.weapon_ready, c.weapon);
        EXPECT_EQ(player.armour_worn, c.armour);
        EXPECT_EQ(player.spell_ready, c.spell);
        EXPECT_EQ(console_line(2), c.above);
        EXPECT_EQ(console_line(3), c.bottom);
        EXPECT_EQ(cmd_mode, CMD_MODE_PROMPT);
        EXPECT_EQ(ready_step, READY_IDLE);
        EXPECT_EQ(input_focus, nullptr);
    }
}

TEST_F(ReadyDialog, OpeningTakesNoTurnAndOnlyAnAnswerLeaves)
{
    console_print("");
    answer("R");
    EXPECT_EQ(turns, 0);
    EXPECT_EQ(console_line(2), "CMD? READY");
    EXPECT_EQ(console_line(3), "WEAPON, ARMOUR OR SPELL?");
    EXPECT_EQ(cmd_mode, CMD_MODE_READY);

    answer("QZX");                           // no answer to the question: it stays
    EXPECT_EQ(ready_step, READY_ASK_KIND);
    EXPECT_EQ(cmd_mode, CMD_MODE_READY);
    answer("WBA");
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(cmd_mode, CMD_MODE_PROMPT);
}

TEST_F(ReadyDialog, WaitsForEveryKeyUpBeforeEachAnswer)
{
    answer("RW");
    press('B', 'B');
    frame();                                 // B is the first letter
    press('X', 'X');                         // typed while D is still down
    for (int i = 0; i < 5; i++)
        frame();
    EXPECT_STREQ(ready_letters, "B");
    release('X');
    release('B');
    frame();                                 // all up: the stray X is dropped
    EXPECT_EQ(ready_input.length, 0);
    answer("A");
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(console_line(3), "READIED: BATON");

    // The dialog closes only in a frame with no key down.
    answer("RW");
    tap('B');
    press('A', 'A');
    frame();
    EXPECT_EQ(ready_step, READY_WEAPON);
    for (int i = 0; i < 5; i++)
        frame();
    EXPECT_EQ(ready_step, READY_WEAPON);     // the answer waits for the key to come up
    release('A');
    frame();
    EXPECT_EQ(ready_step, READY_CLOSING);
    frame();
    EXPECT_EQ(cmd_mode, CMD_MODE_PROMPT);
}

TEST_F(ReadyDialog, OpensOnlyOnAFreshR)
{
    input_key_flags[KEY_SLOT_R] = KEY_HANDLED;
    frame();
    EXPECT_EQ(ready_step, READY_IDLE);
    input_key_flags[KEY_SLOT_R] = KEY_PRESSED;
    input_key_flags[KEY_SLOT_Q] = KEY_PRESSED;
    frame();
    EXPECT_EQ(ready_step, READY_ASK_KIND);
    EXPECT_EQ(input_key_flags[KEY_SLOT_Q], KEY_RELEASED); // every other key dropped
}

}
