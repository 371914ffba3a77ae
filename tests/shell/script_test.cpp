// Timed scripts on 0.25 s frames: one step per frame, waits that take at
// least a frame, and the switch step that ends its own script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/console.hpp"
#include "shell/script.hpp"

namespace {

std::vector<std::string> events;             // what the test scenes did, in order

void old_exit()
{
    events.push_back("old exit");
    script_stop();                           // as every play mode's exit does
}
void new_enter() { events.push_back("new enter"); }
void new_enter_with_script()
{
    events.push_back("new enter");
    script_start({script_step_queue("NEW SCRIPT"), script_step_wait(1.0f)});
}
void quiet_exit() { events.push_back("quiet exit"); }

const Scene old_scene = {nullptr, nullptr, old_exit};
const Scene new_scene = {new_enter, nullptr, quiet_exit};
const Scene scripting_scene = {new_enter_with_script, nullptr, quiet_exit};
const Scene careless_scene = {nullptr, nullptr, quiet_exit};   // exit leaves scripts alone

class ScriptTest : public testing::Test {
protected:
    void SetUp() override
    {
        script_stop();
        console_reset();
        scene_current = old_scene;
        events.clear();
    }
    void TearDown() override
    {
        script_stop();
        scene_current = {};
    }
};

std::vector<int> run(int frames)
{
    std::vector<int> results;
    for (int i = 0; i < frames; i++)
        results.push_back(script_update(0.25f));
    return results;
}

TEST_F(ScriptTest, NoScriptRunsAtStart)
{
    EXPECT_EQ(script_update(0.25f), 0);
}

TEST_F(ScriptTest, OneSecondWaitTakesFourFrames)
{
    script_wait(1.0f);
    EXPECT_EQ(run(6), (std::vector<int>{1, 1, 1, 1, 0, 0}));
    EXPECT_TRUE(script_steps.empty());
}

TEST_F(ScriptTest, ZeroWaitStillTakesAFrame)
{
    script_start({script_step_wait(0), script_step_wait(0)});
    EXPECT_EQ(run(3), (std::vector<int>{1, 1, 0}));
}

TEST_F(ScriptTest, WaitThenSwitchRunsTheOldExitInsideTheUpdate)
{
    script_wait_then_switch(0.5f, &new_scene);
    EXPECT_EQ(run(2), (std::vector<int>{1, 1}));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(script_update(0.25f), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"old exit", "new enter"}));
    EXPECT_EQ(scene_current.enter, new_enter);
    EXPECT_EQ(script_update(0.25f), 0);
}

// The old exit frees the running steps and the new enter starts a script of
// its own: the switch step reads nothing more and leaves the new script at
// its first step (AddressSanitizer watches the freed steps).
TEST_F(ScriptTest, SwitchLeavesTheNewScenesScriptAlone)
{
    script_start({script_step_switch(&scripting_scene), script_step_queue("OLD SCRIPT")});
    EXPECT_EQ(script_update(0.25f), 1);
    ASSERT_EQ(script_steps.size(), 2u);
    EXPECT_EQ(script_step_index, 0);
    EXPECT_EQ(script_update(0.25f), 1);
    EXPECT_STREQ(console_queue_slots[0], "NEW SCRIPT");
    EXPECT_EQ(console_queue_pending(), 1);
}

TEST_F(ScriptTest, SwitchEndsTheScriptEvenWhenTheExitDoesNotStopIt)
{
    scene_current = careless_scene;
    script_start({script_step_switch(&new_scene), script_step_queue("NEVER")});
    EXPECT_EQ(run(3), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(events, (std::vector<std::string>{"quiet exit", "new enter"}));
    EXPECT_EQ(console_queue_pending(), 0);
}

TEST_F(ScriptTest, QueueWaitReplaceTakesAFramePerStep)
{
    script_queue_wait_replace("FIRST", "SECOND", 1.0f);
    EXPECT_EQ(script_update(0.25f), 1);
    EXPECT_EQ(console_queue_pending(), 1);
    EXPECT_STREQ(console_queue_slots[0], "FIRST");
    EXPECT_EQ(run(4), (std::vector<int>{1, 1, 1, 1}));   // 0.75, 0.5, 0.25, 0.0
    EXPECT_NE(std::string(console_lines[3].chars), "SECOND");
    EXPECT_EQ(script_update(0.25f), 1);
    EXPECT_STREQ(console_lines[3].chars, "SECOND");
    EXPECT_EQ(script_update(0.25f), 0);
}

TEST_F(ScriptTest, WaitThenQueueAndUnknownKinds)
{
    ScriptStep unknown = {};
    unknown.kind = 9;
    script_start({unknown, script_step_queue("AFTER")});
    EXPECT_EQ(run(3), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(console_queue_pending(), 1);

    script_wait_then_queue("LATE", 0.25f);
    EXPECT_EQ(run(1), (std::vector<int>{1}));
    EXPECT_EQ(console_queue_pending(), 1);
    EXPECT_EQ(run(2), (std::vector<int>{1, 0}));
    EXPECT_STREQ(console_queue_slots[1], "LATE");
}

// A new script replaces the running one whole; the old steps are freed
// (LeakSanitizer would report them otherwise) and never run.
TEST_F(ScriptTest, StartingAScriptDiscardsTheRunningOne)
{
    script_start({script_step_wait(0.25f), script_step_queue("FIRST SCRIPT")});
    EXPECT_EQ(script_update(0.25f), 1);
    script_start({script_step_prompt("SECOND SCRIPT")});
    EXPECT_EQ(run(3), (std::vector<int>{1, 0, 0}));
    EXPECT_STREQ(console_lines[3].chars, "SECOND SCRIPT");
    EXPECT_EQ(console_queue_pending(), 0);
}

TEST_F(ScriptTest, StopFromALeavingSceneEndsAWait)
{
    script_wait_then_switch(5.0f, &new_scene);
    EXPECT_EQ(script_update(0.25f), 1);
    scene_switch(&careless_scene);           // a switch from elsewhere runs old_exit
    EXPECT_EQ(script_update(0.25f), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"old exit"}));
}

TEST_F(ScriptTest, StepTextsAreCutTo44Characters)
{
    const std::string long_text(60, 'Q');
    ScriptStep step = script_step_queue(long_text.c_str());
    EXPECT_EQ(std::string(step.text), long_text.substr(0, 44));
    EXPECT_EQ(step.text[44], 0);
    EXPECT_EQ(script_step_prompt("AB").text[2], 0);
}

}
