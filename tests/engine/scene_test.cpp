// Scene switching: exit, install, field detach and enter, in that order, also
// from inside the old scene's update.
#include "engine/engine.hpp"
#include "game.hpp"
#include "support/harness.hpp"

#include <string>
#include <vector>

namespace {
std::vector<std::string> scene_log;
TextInput scene_b_field;
bool scene_a_switches = false;

void a_enter() { scene_log.push_back("A.enter"); }
void a_exit() { scene_log.push_back("A.exit"); }
void b_enter()
{
    scene_log.push_back(std::string("B.enter focus=") + (input_focus ? "set" : "null"));
    scene_b_field = TextInput{};
    scene_b_field.active = true;
    scene_b_field.capacity = 10;
    input_focus = &scene_b_field;
}
void b_update(float dt) { scene_log.push_back("B.update " + std::to_string(dt)); }
void b_exit() { scene_log.push_back("B.exit"); }

const Scene scene_b = {b_enter, b_update, b_exit};

void a_update(float dt)
{
    scene_log.push_back("A.update " + std::to_string(dt));
    if (scene_a_switches) {
        scene_switch(&scene_b);
        scene_log.push_back("A.update goes on");
    }
}

const Scene scene_a = {a_enter, a_update, a_exit};
const Scene scene_empty = {nullptr, nullptr, nullptr};
}

TEST_F(ScreenTest, SceneSwitchRunsExitInstallDetachEnterInOrder)
{
    scene_log.clear();
    scene_a_switches = false;
    TextInput old_field = {};
    old_field.active = true;
    input_focus = &old_field;

    scene_switch(&scene_a);                  // first switch: no exit to call
    EXPECT_FALSE(old_field.active);
    EXPECT_EQ(input_focus, nullptr);
    harness_step(0.25f);
    scene_switch(&scene_a);                  // the current scene again: exit, then enter
    scene_a_switches = true;
    harness_step(0.5f);                      // A switches to B inside its update
    EXPECT_EQ(input_focus, &scene_b_field);  // B's enter attached it after the detach
    harness_step(0.125f);
    scene_switch(&scene_b);                  // B's own field is detached, then re-attached
    scene_switch(&scene_empty);
    EXPECT_FALSE(scene_b_field.active);
    EXPECT_EQ(input_focus, nullptr);
    harness_step(1.0f);                      // null pointers are skipped

    const std::vector<std::string> want = {
        "A.enter",
        "A.update 0.250000",
        "A.exit", "A.enter",
        "A.update 0.500000", "A.exit", "B.enter focus=null", "A.update goes on",
        "B.update 0.125000",
        "B.exit", "B.enter focus=null",
        "B.exit",
    };
    EXPECT_EQ(scene_log, want);
    EXPECT_EQ(scene_current.enter, nullptr);
}
