// The console's queue, pacing, typewriter and blink on a fixed frame time,
// without a window: the lines' texts are read from the console's own state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/console.hpp"

namespace {

// 1/32 s is exact in binary: 0.15 s is reached after 5 frames, 0.075 s after 3.
constexpr float DT = 1.0f / 32;

std::string line(int i) { return console_lines[i].chars; }
std::string bottom() { return line(CONSOLE_LINES - 1); }

struct Change {
    int frame;
    std::string bottom;
    bool operator==(const Change &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Change &c)
{
    return out << c.frame << ":'" << c.bottom << "'";
}

// Runs frames from frame 0 and notes every frame in which the bottom line changed.
std::vector<Change> run_frames(int frames, std::vector<int> *pending = nullptr)
{
    std::vector<Change> changes;
    std::string last = bottom();
    for (int frame = 0; frame < frames; frame++) {
        console_tick(DT);
        if (bottom() != last)
            changes.push_back({frame, last = bottom()});
        if (pending)
            pending->push_back(console_queue_pending());
    }
    return changes;
}

class ConsoleTest : public testing::Test {
protected:
    void SetUp() override { console_reset(); }
};

TEST_F(ConsoleTest, StartsBlankAndPrintScrolls)
{
    EXPECT_EQ(line(0), std::string(44, ' '));
    console_print("ONE");
    console_print("TWO");
    EXPECT_EQ(line(1), std::string(44, ' '));
    EXPECT_EQ(line(2), "ONE");
    EXPECT_EQ(bottom(), "TWO");
    for (const char *text : {"3", "4", "5"})
        console_print(text);
    EXPECT_EQ(line(0), "TWO");
}

TEST_F(ConsoleTest, QueueShowsOneMessageEveryPaceAndDropsTheTwentyFirst)
{
    for (int i = 1; i <= 21; i++)
        console_queuef("M%d", i);
    EXPECT_EQ(console_queue_pending(), 20);
    console_print("DROPPED TOO");
    EXPECT_EQ(console_queue_pending(), 20);

    std::vector<Change> expected;
    for (int i = 1; i <= 20; i++)
        expected.push_back({5 * (i - 1), "M" + std::to_string(i)});
    EXPECT_EQ(run_frames(200), expected);
    EXPECT_EQ(console_queue_pending(), 0);
    EXPECT_EQ(line(0), "M17");
}

TEST_F(ConsoleTest, PrintWaitsBehindQueuedMessagesAndReplaceDoesNot)
{
    console_queue("A");
    console_queue("B");
    console_queue("C");
    console_print("D");
    EXPECT_EQ(console_queue_pending(), 4);
    console_replace_last("NOW");
    EXPECT_EQ(bottom(), "NOW");
    EXPECT_EQ(console_queue_pending(), 4);
    EXPECT_EQ(run_frames(40), (std::vector<Change>{{0, "A"}, {5, "B"}, {10, "C"}, {15, "D"}}));
    EXPECT_EQ(line(0), "A");
}

// The pump's clock runs only while messages wait: after a quiet spell the
// next message still waits out the pace that was left.
TEST_F(ConsoleTest, PaceCountsOnlyFramesWithMessagesWaiting)
{
    console_queue("FIRST");
    EXPECT_EQ(run_frames(20), (std::vector<Change>{{0, "FIRST"}}));
    console_queue("LATER");
    EXPECT_EQ(run_frames(20), (std::vector<Change>{{4, "LATER"}}));
}

TEST_F(ConsoleTest, EveryOutputCutsAt44Characters)
{
    const std::string fifty = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    const std::string cut = fifty.substr(0, 44);
    console_print(fifty.c_str());
    EXPECT_EQ(bottom(), cut);
    console_printf("%s", fifty.c_str());
    EXPECT_EQ(line(2), cut);
    console_replace_last(("X" + fifty).c_str());
    EXPECT_EQ(bottom(), ("X" + fifty).substr(0, 44));
    console_replace_lastf("%s%s", "Y", fifty.c_str());
    EXPECT_EQ(bottom(), ("Y" + fifty).substr(0, 44));
    console_queue(fifty.c_str());
    console_queuef("%s!", fifty.c_str());
    EXPECT_EQ(std::string(console_queue_slots[0]), cut);
    EXPECT_EQ(std::string(console_queue_slots[1]), cut);
    EXPECT_EQ(run_frames(10), (std::vector<Change>{{0, cut}}));   // shown twice, same text
}

struct TypeCase {
    const char *name;
    const char *message;
    std::vector<Change> changes;             // bottom line, then "NEXT" queued behind
    int leaves_queue;                        // frame in which the typed message is gone
};

// Typed messages: each step waits 0.15 s divided by the digit (5 or 3 frames
// here) and the pump has already counted the frame that reached the message.
TEST_F(ConsoleTest, TypewriterSteps)
{
    const TypeCase cases[] = {
        {"digit 1", "^T1ABCDE",
         {{4, "A"}, {9, "AB"}, {14, "ABC"}, {19, "ABCD"}, {24, "ABCDE"}, {34, "NEXT"}}, 29},
        {"digit 2", "^T2XYZ", {{2, "X"}, {5, "XY"}, {8, "XYZ"}, {16, "NEXT"}}, 11},
        {"bare", "^T1", {{9, "NEXT"}}, 4},
        {"digit 0 types as 1", "^T0AB", {{4, "A"}, {9, "AB"}, {19, "NEXT"}}, 14},
        {"a letter types as 1", "^TxAB", {{4, "A"}, {9, "AB"}, {19, "NEXT"}}, 14},
    };
    for (const TypeCase &c : cases) {
        SCOPED_TRACE(c.name);
        console_reset();
        console_print("BEFORE");
        console_queue(c.message);
        console_queue("NEXT");
        std::vector<int> pending;
        EXPECT_EQ(run_frames(60, &pending), c.changes);
        EXPECT_EQ(pending[c.leaves_queue - 1], 2);
        EXPECT_EQ(pending[c.leaves_queue], 1);
        if (c.changes.size() > 1) {
            EXPECT_EQ(line(1), "BEFORE");    // the typed text went onto a new line
        }
    }
}

TEST_F(ConsoleTest, TypedMessageWaitsItsTurnInTheQueue)
{
    console_queue("FIRST");
    console_queue("^T1AB");
    EXPECT_EQ(run_frames(20), (std::vector<Change>{{0, "FIRST"}, {9, "A"}, {14, "AB"}}));
}

// Flashing lines flip the digit after "^F" every 0.15 s, all together; the
// first blink turns the inverse word normal.
TEST_F(ConsoleTest, FlashingLinesBlinkTogether)
{
    console_print("^F^1WORD^0 REST");
    console_print("PLAIN ^1TEXT^0");
    console_print("END^F");
    console_print("^F^1GO^0");
    EXPECT_TRUE(console_lines[0].flash);
    EXPECT_FALSE(console_lines[1].flash);

    std::vector<std::string> first, last;
    for (int frame = 0; frame < 15; frame++) {
        console_tick(DT);
        first.push_back(line(0));
        last.push_back(bottom());
    }
    const std::string normal = "^F^0WORD^0 REST", inverse = "^F^1WORD^0 REST";
    for (int frame = 0; frame < 15; frame++) {
        const std::string &expected = frame < 4 ? inverse : frame < 9 ? normal : frame < 14 ? inverse : normal;
        EXPECT_EQ(first[frame], expected) << frame;
        EXPECT_EQ(last[frame].substr(3, 1), expected.substr(3, 1)) << frame;
    }
    EXPECT_EQ(line(1), "PLAIN ^1TEXT^0");
    EXPECT_EQ(line(2), "END^F");
}

TEST_F(ConsoleTest, ClearBlanksTheLinesAndDropsTheQueue)
{
    console_print("^F^1X");
    console_queue("WAITING");
    console_clear();
    EXPECT_EQ(console_queue_pending(), 0);
    EXPECT_EQ(bottom(), std::string(44, ' '));
    EXPECT_FALSE(console_lines[3].flash);
    EXPECT_TRUE(run_frames(10).empty());
}

}
