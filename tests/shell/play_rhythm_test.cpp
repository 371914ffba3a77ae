// The play modes' shared rhythm with a stub world and dispatcher, frame by
// frame under Xvfb: what each frame reaches, and in which order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands_fixture.hpp"
#include "scenes.hpp"

namespace {

using namespace commands_fixture;

// 1/32 s is exact in binary: 0.1 s runs out in the 4th frame, 0.15 s in the
// 5th, 5 s in the 160th.
constexpr float DT = 1.0f / 32;

std::vector<std::string> events;             // what the stub mode did this frame
int lines_per_turn;                          // the world queues this many lines
bool world_kills;                            // the world's turn kills the player
bool arena_won;

void world_turn()
{
    events.push_back("world");
    for (int i = 1; i <= lines_per_turn; i++)
        console_queuef("LINE %d", i);
    if (world_kills)
        player.stats[STAT_HIT_POINTS] = 0;
}

// What the death check does: the penalty, then a resurrection in 5 s.
void start_resurrection()
{
    events.push_back("death");
    player.stats[STAT_HIT_POINTS] = 99;
    player.food = 20;
    player_turn_taken = false;
    player_respawn_pending = true;
    cmd_action_delay = 5.0f;
}

bool overworld_death_check()
{
    if (player_is_alive())
        return false;
    start_resurrection();
    return true;
}

bool overworld_pending()
{
    if (player_respawn_pending) {
        events.push_back("moved");
        player_respawn_pending = false;
    }
    return false;
}

// A movement command: a step while UP is held, else the idle rule.
bool move(float dt)
{
    if (input_key_flags[KEY_SLOT_UP] == KEY_RELEASED)
        return cmd_idle_pass(dt);
    cmd_idle_time = 0;
    cmd_cooldown = 0.1f;
    events.push_back("step");
    return true;
}

bool dispatch(float dt)
{
    events.push_back("dispatch");
    if (cmd_cooldown_tick(dt))
        return false;
    if (cmd_mode == CMD_MODE_READY)
        return ready_dispatch();
    if (cmd_mode != CMD_MODE_PROMPT)
        return false;
    return cmd_stats() || cmd_pass() || ready_dispatch() || move(dt);
}

void draw() { events.push_back("draw"); }

void arena_turn()
{
    events.push_back("world");
    arena_won = true;
}
void last_words() { events.push_back("last words"); }
bool arena_closed() { return arena_won; }
int lines_only() { return PLAY_CONSOLE_LINES_ONLY; }

const PlayMode town_mode = {.pending = play_respawn_switch, .world_turn = world_turn,
                            .on_death = start_resurrection, .dispatch = dispatch, .draw = draw};
const PlayMode overworld_mode = {.death_check = overworld_death_check, .pending = overworld_pending,
                                 .world_turn = world_turn, .dispatch = dispatch, .draw = draw};
const PlayMode space_mode = {.dispatch = dispatch, .draw = draw, .console_style = lines_only,
                             .delay_test_only = true, .no_sheet = true, .dispatch_when_dead = true};
const PlayMode arena_mode = {.input_closed = arena_closed, .world_turn = arena_turn,
                             .on_death = last_words, .dispatch = dispatch, .draw = draw};

const PlayMode *mode;
void mode_update(float dt) { play_rhythm_update(mode, dt); }
void mode_exit() { events.push_back("exit"); }

class PlayRhythm : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        load_texts();
        new_character();
        console_init();
        reset_commands();
        lines_per_turn = 0;
        world_kills = arena_won = false;
        use(&town_mode);
    }
    void TearDown() override
    {
        reset_commands();
        scene_current = Scene{};
        console_shutdown();
        name_lists_free();
        ScreenTest::TearDown();
    }
    void use(const PlayMode *m)
    {
        mode = m;
        scene_current = Scene{nullptr, mode_update, mode_exit};
    }
    std::vector<std::string> frame()
    {
        events.clear();
        harness_step(DT);
        return events;
    }
    // Frames, among the next n, in which `what` happened.
    std::vector<int> frames_with(const std::string &what, int n)
    {
        std::vector<int> found;
        for (int i = 0; i < n; i++)
            for (const std::string &e : frame())
                if (e == what)
                    found.push_back(i);
        return found;
    }
};

using Events = std::vector<std::string>;

TEST_F(PlayRhythm, ATurnLetsTheWorldActThenThePromptThenTheDispatcher)
{
    player_turn_taken = true;
    EXPECT_EQ(frame(), (Events{"world", "dispatch", "draw"}));
    EXPECT_EQ(console_line(3), "CMD? ");
    EXPECT_FALSE(player_turn_taken);
    EXPECT_EQ(frame(), (Events{"dispatch", "draw"}));
}

TEST_F(PlayRhythm, ThePromptWaitsBehindTheWorldsLinesAndSoDoesInput)
{
    lines_per_turn = 3;
    player_turn_taken = true;
    EXPECT_EQ(frame(), (Events{"world", "dispatch", "draw"}));
    // One message every 0.15 s: the prompt is the fourth, shown 15 frames on.
    EXPECT_EQ(frames_with("dispatch", 16), (std::vector<int>{15}));
    EXPECT_EQ(console_line(0), "LINE 1");
    EXPECT_EQ(console_line(2), "LINE 3");
    EXPECT_EQ(console_line(3), "CMD? ");
}

TEST_F(PlayRhythm, TheDelayEndsInAFrameThatActsTheCoolDownInOneThatDoesNot)
{
    press(KEY_CODE_UP);
    cmd_action_delay = 0.1f;
    // The delay runs down before the test: input in its 4th frame. The step's
    // 0.1 s cool-down runs out in the 4th frame after, which takes no command.
    EXPECT_EQ(frames_with("step", 14), (std::vector<int>{3, 8, 13}));
}

TEST_F(PlayRhythm, TheSheetTakesWholeFramesAndTheTurnFollowsItsClose)
{
    press('Z', 'z');
    EXPECT_EQ(frame(), (Events{"dispatch", "draw"}));
    EXPECT_TRUE(sheet_is_open);
    EXPECT_TRUE(player_turn_taken);
    release('Z');
    for (int i = 0; i < 12; i++)
        EXPECT_EQ(frame(), Events{});
    Screen s = harness_read_screen();
    EXPECT_EQ(screen_text(s, 0, 0, 12), "SAGA OF ARIN");
    EXPECT_EQ(screen_text(s, 0, 184, 4), "UP/D");  // the sheet's footer, no console over it

    press('Q', 'q');
    EXPECT_EQ(frame(), Events{});            // the closing frame is the sheet's
    EXPECT_EQ(input_key_flags[KEY_SLOT_Q], KEY_RELEASED);
    release('Q');
    EXPECT_EQ(frame(), (Events{"world", "dispatch", "draw"}));
    EXPECT_EQ(console_line(3), "CMD? ");
}

TEST_F(PlayRhythm, FiveSecondsWithoutACommandPassATurn)
{
    EXPECT_EQ(frames_with("world", 160), std::vector<int>{});
    EXPECT_TRUE(player_turn_taken);          // the 160th frame reached 5 s
    EXPECT_EQ(console_line(3), "CMD? WAIT");
    EXPECT_FLOAT_EQ(player.food, 99.95f);
    EXPECT_FLOAT_EQ(player.game_time, 0.5f);
    EXPECT_EQ(frame(), (Events{"world", "dispatch", "draw"}));

    // A step resets the timer, and it stands still while the cool-down runs.
    press(KEY_CODE_UP);
    frame();
    release(KEY_CODE_UP);
    for (int i = 0; i < 4; i++)
        frame();
    EXPECT_EQ(cmd_idle_time, 0.0f);
    frame();
    EXPECT_EQ(cmd_idle_time, DT);
}

TEST_F(PlayRhythm, SpaceHeldPassesEveryCoolDown)
{
    press(' ', ' ');
    // A pass in frame 0, the 0.3 s cool-down out in frame 10, the next pass in 11.
    EXPECT_EQ(frames_with("world", 13), (std::vector<int>{1, 12}));
    EXPECT_EQ(console_line(2), "CMD? WAIT");   // the pass line, then the prompt
    EXPECT_EQ(console_line(3), "CMD? ");
}

TEST_F(PlayRhythm, NoCommandInTheFrameADeathCheckStartsAResurrection)
{
    world_kills = true;
    player_turn_taken = true;
    input_key_flags[KEY_SLOT_Z] = KEY_PRESSED;   // a key held through the death lines
    EXPECT_EQ(frame(), (Events{"world", "death", "draw"}));
    EXPECT_FALSE(sheet_is_open);
    EXPECT_EQ(input_key_flags[KEY_SLOT_Z], KEY_PRESSED);

    // After the 5 s delay the town goes to the overworld, drawing nothing.
    EXPECT_EQ(frames_with("exit", 160), (std::vector<int>{159}));
    EXPECT_EQ(events, Events{"exit"});
    EXPECT_EQ(scene_current.update, overworld_scene.update);
}

TEST_F(PlayRhythm, TheOverworldChecksDeathBeforeInputAndMovesThePlayerAfterTheDelay)
{
    use(&overworld_mode);
    player.food = 0;
    input_key_flags[KEY_SLOT_Z] = KEY_PRESSED;
    EXPECT_EQ(frame(), (Events{"death", "draw"}));
    EXPECT_EQ(frames_with("moved", 160), (std::vector<int>{159}));
    EXPECT_EQ(events, (Events{"moved", "dispatch", "draw"}));
    EXPECT_TRUE(sheet_is_open);              // the player lives again and commands work
}

void next_enter() { events.push_back("enter"); }
void next_update(float) {}
const Scene next_scene = {next_enter, next_update, nullptr};

// The frame whose script switches away runs the old mode's exit inside the
// input test: nothing of that mode is drawn any more, the console still is.
TEST_F(PlayRhythm, TheFrameAScriptLeavesInDrawsOnlyTheConsole)
{
    script_wait_then_switch(0.0f, &next_scene);
    EXPECT_EQ(frame(), (Events{"draw"}));     // the wait takes its frame
    float blink = console_blink_timer;
    EXPECT_EQ(frame(), (Events{"exit", "enter"}));
    EXPECT_EQ(scene_current.update, next_update);
    EXPECT_EQ(console_blink_timer, blink + DT);
}

TEST_F(PlayRhythm, SpaceTestsTheDelayOnlyAndDispatchesForTheDead)
{
    use(&space_mode);
    cmd_action_delay = 0.5f;
    EXPECT_EQ(frames_with("dispatch", 40), std::vector<int>{});
    EXPECT_EQ(cmd_action_delay, 0.5f);
    cmd_action_delay = 0;
    player.stats[STAT_HIT_POINTS] = 0;
    sheet_is_open = true;                    // no sheet in space
    player_turn_taken = true;
    EXPECT_EQ(frame(), (Events{"dispatch", "draw"}));
    EXPECT_EQ(console_line(3), "CMD? ");
}

TEST_F(PlayRhythm, TheArenaTakesNoInputAfterItsVictoryAndNoCommandFromTheDead)
{
    use(&arena_mode);
    player_turn_taken = true;
    EXPECT_EQ(frame(), (Events{"world", "dispatch", "draw"}));
    EXPECT_NE(console_line(3), "CMD? ");     // the victory brings no prompt
    EXPECT_EQ(frame(), (Events{"draw"}));

    arena_won = false;
    world_kills = true;
    player_turn_taken = true;
    static const PlayMode deadly_arena = {.input_closed = arena_closed, .world_turn = world_turn,
                                          .on_death = last_words, .dispatch = dispatch,
                                          .draw = draw};
    use(&deadly_arena);
    EXPECT_EQ(frame(), (Events{"world", "last words", "draw"}));
    EXPECT_EQ(frame(), (Events{"draw"}));
}

}
