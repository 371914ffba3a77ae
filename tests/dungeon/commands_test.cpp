// The dungeon's movement and object commands and its dispatcher, called the
// way the dispatcher calls them: a key flag set to pressed, then the command.
#include "dungeon_fixture.hpp"

#include "diskdata/diskdata.hpp"

namespace {

using namespace dungeon_fixture;
using CommandTest = DungeonTest;

// Marks the key slot as pressed and then runs the command, the order the dispatcher uses, and
// returns the command's result.
int press_and(int slot, int (*command)())
{
    tap_flag(slot);
    return command();
}

TEST_F(CommandTest, BlockedStepTakesNoTurn)
{
    struct Case { const char *what; int value; };
    // "monster on a door" is the cell value 304. A monster marker blocks the step whatever cell
    // lies under it.
    for (const Case &c : {Case{"wall", CELL_WALL}, Case{"force field", CELL_FORCE_FIELD},
                          Case{"monster", 100}, Case{"monster on a door", 304}}) {
        open_level();
        place_player(5, 5, 0, 1);
        dungeon_cell(5, 6) = c.value;
        console_reset();
        // game_time is set to 10 so that an unchanged value afterwards shows no turn was charged.
        player.game_time = 10;
        EXPECT_EQ(press_and(KEY_SLOT_UP, dungeon_cmd_forward), 0) << c.what;
        EXPECT_EQ(player.local_y, 5) << c.what;
        EXPECT_EQ(player.game_time, 10) << c.what;
        EXPECT_EQ(cmd_cooldown, 0) << c.what;
        EXPECT_EQ(console_line(2), "CMD? [859]") << c.what; // printed under the echo, not queued
        EXPECT_EQ(console_line(3), "[860]") << c.what;
        EXPECT_EQ(console_queue_count, 0) << c.what;
    }
    // Cells outside the grid count as blocked at both ends, x = -1 and y = 11.
    EXPECT_TRUE(dungeon_is_blocked(-1, 5));
    EXPECT_TRUE(dungeon_is_blocked(5, 11));
}

TEST_F(CommandTest, StepsThroughDoorsAndSecretDoors)
{
    // A door, a secret door, a hole and a chest can all be stepped onto. Each step adds 1 to game
    // time, takes 0.1 food and sets a cooldown of 0.1.
    for (int code : {CELL_DOOR, CELL_SECRET_DOOR, CELL_HOLE, CELL_CHEST}) {
        open_level();
        place_player(5, 5, 1, 0);
        dungeon_cell(6, 5) = code;
        player.game_time = 10;
        player.food = 50;
        cmd_cooldown = 0;
        EXPECT_EQ(press_and(KEY_SLOT_UP, dungeon_cmd_forward), 1) << code;
        EXPECT_EQ(player.local_x, 6) << code;
        EXPECT_FLOAT_EQ(player.game_time, 11) << code;
        EXPECT_FLOAT_EQ(player.food, 49.9f) << code;
        EXPECT_FLOAT_EQ(cmd_cooldown, 0.1f) << code;
    }
}

TEST_F(CommandTest, TrapTakesTheGrapnelOrThePlayer)
{
    // The fixture faces the player +y from (5, 5), so the trap lies on the step.
    dungeon_cell(5, 6) = CELL_TRAP;
    player_weapon_count(4) = 1;
    EXPECT_EQ(press_and(KEY_SLOT_UP, dungeon_cmd_forward), 1);
    // The single grapnel is used up instead of a fall: the level stays 1, the player stands on the
    // trap, and no draw is spent.
    EXPECT_EQ(player_weapon_count(4), 0);
    EXPECT_EQ(player.dungeon_level, 1);
    EXPECT_EQ(player.local_y, 6);
    EXPECT_EQ(queued(), (std::vector<std::string>{"[862]", "[863]"}));
    EXPECT_EQ(random_script_left(), 0);

    // Off and on again, with no grapnel left: the fall.
    player.local_y = 5;
    console_reset();
    script_stop();
    player.dungeon_level = 2;
    player.world_x = 40;
    player.world_y = 40;
    player.game_time = 321.0f;
    player.stats[STAT_HIT_POINTS] = 100;
    script({draw_of(0.5)});
    EXPECT_EQ(press_and(KEY_SLOT_UP, dungeon_cmd_forward), 1);
    EXPECT_EQ(player.stats[STAT_HIT_POINTS], 100 - 12); // int(0.5 * 2 * 10 + 2)
    EXPECT_EQ(queued(), (std::vector<std::string>{"[864]", "[934]3"}));
    EXPECT_EQ(player.dungeon_level, 3);
    EXPECT_EQ(player.local_x, 5);
    EXPECT_EQ(player.local_y, 6);
    EXPECT_FLOAT_EQ(player.game_time, 322.0f);
    // The new level was made before the step's time was charged.
    std::vector<int> fallen(dungeon_cells, dungeon_cells + DUNGEON_SIZE * DUNGEON_SIZE);
    player.game_time = 321.0f;
    dungeon_generate_level();
    EXPECT_EQ(fallen, std::vector<int>(dungeon_cells, dungeon_cells + DUNGEON_SIZE * DUNGEON_SIZE));
}

TEST_F(CommandTest, InspectOpensWhatIsHidden)
{
    struct Case { int before, after; };
    // A trap opens to a hole and a secret door to a door. A door, the marked value 303 and a wall
    // stay as they are. The cell is rewritten before each press, with no new level between cases.
    for (Case c : {Case{CELL_TRAP, CELL_HOLE}, Case{CELL_SECRET_DOOR, CELL_DOOR},
                   Case{CELL_DOOR, CELL_DOOR}, Case{303, 303}, Case{CELL_WALL, CELL_WALL}}) {
        dungeon_cell(5, 6) = c.before;
        EXPECT_EQ(press_and(KEY_SLOT_I, dungeon_cmd_inspect), 1);
        EXPECT_EQ(dungeon_cell(5, 6), c.after) << c.before;
    }
}

TEST_F(CommandTest, Climbing)
{
    struct Case {
        const char *what; int level, cell, dx, dy;
        int new_level; std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"nothing to climb", 3, CELL_FLOOR, 0, 1, 3, {"[926]"}},
        {"a monster's marker is no ladder", 3, CELL_FLOOR + 100, 0, 1, 3, {"[926]"}},
        {"a ladder shared with a monster", 3, CELL_LADDER_UP + 100, 0, 1, 2, {"[928]2"}},
        {"a ladder faced along x", 3, CELL_LADDER_DOWN, 1, 0, 3, {"[927]"}},
        {"a hole in any facing", 3, CELL_HOLE, -1, 0, 4, {"[934]4"}},
        {"down a ladder", 9, CELL_LADDER_DOWN, 0, -1, 10, {"[934]10"}},
        {"up a ladder", 2, CELL_LADDER_UP, 0, 1, 1, {"[928]1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open_level(c.level);
        // The player stands on the cell under test at (3, 3). The facing matters for ladders: one
        // faced along x is refused with "[927]", while a hole is used in any facing.
        place_player(3, 3, c.dx, c.dy);
        dungeon_cell(3, 3) = c.cell;
        console_reset();
        script_stop();
        EXPECT_EQ(press_and(KEY_SLOT_K, dungeon_cmd_climb), 1);
        EXPECT_EQ(player.dungeon_level, c.new_level);
        EXPECT_EQ(queued(), c.lines);
        // Climbing leaves the x position and the facing alone. Only the level changes.
        EXPECT_EQ(player.local_x, 3);
        EXPECT_EQ(player.dir_x, c.dx);
    }
}

TEST_F(CommandTest, ClimbingOutDoublesTheVisitsExperience)
{
    // The ladder up sits on level 1 from the fixture, so climbing it reaches level 0.
    dungeon_cell(1, 1) = CELL_LADDER_UP;
    place_player(1, 1, 0, 1);
    dungeon_visit_experience = 15;
    player.stats[STAT_HIT_POINTS] = 40;
    EXPECT_EQ(press_and(KEY_SLOT_K, dungeon_cmd_climb), 1);
    EXPECT_EQ(player.dungeon_level, 0);
    // Twice the visit's 15 experience is added to hit points: 40 + 30 = 70. The figure appears in
    // the "[929]30[930]" line.
    EXPECT_EQ(player.stats[STAT_HIT_POINTS], 70);
    EXPECT_EQ(queued(), (std::vector<std::string>{"[928]0", "[929]30[930]", ""}));
}

TEST_F(CommandTest, Coffins)
{
    struct Case {
        const char *what; int ahead; std::vector<int> draws;
        int under; int ahead_after; int coins;
        std::vector<std::string> lines;
    };
    // Starting from 100 coins, gold adds 13 or 9. When a monster climbs out, the cell ahead
    // becomes 400, the marker of slot 4 on floor, and the coffin stays.
    const Case cases[] = {
        {"a low first draw gives gold", 0, {draw_of(0.25), draw_of(0.5)}, CELL_FLOOR, 0, 113, {"[916]13[917]"}},
        {"a wall ahead gives gold", CELL_WALL, {draw_of(0.75), 0}, CELL_FLOOR, CELL_WALL, 109, {"[916]9[917]"}},
        {"a monster ahead gives gold", 200, {draw_of(0.75), 0}, CELL_FLOOR, 200, 109, {"[916]9[917]"}},
        {"a high second draw gives gold", 0, {draw_of(0.5), draw_of(0.875), 0}, CELL_FLOOR, 0, 109, {"[916]9[917]"}},
        {"a monster climbs out", 0, {draw_of(0.5), draw_of(0.5), pick(3, 5), draw_of(0.5)},
         CELL_COFFIN, 400, 100, {"[942]"}},
        {"no free slot in six picks", 0, {draw_of(0.5), draw_of(0.5), 0, 0, 0, 0, 0, 0}, CELL_COFFIN, 0, 100, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open_level();
        place_player(5, 5, 0, 1);
        dungeon_cell(5, 5) = CELL_COFFIN;
        dungeon_cell(5, 6) = c.ahead;
        // Only the case with no lines fills slot 1, at (8, 8). Each of its six zero picks then
        // chooses slot 1, and the coffin opens to nothing.
        if (c.lines.empty())
            put_monster(1, 8, 8);            // the only pick, 1, is taken
        player.stats[STAT_COINS] = 100;
        console_reset();
        script(c.draws);
        EXPECT_EQ(press_and(KEY_SLOT_O, dungeon_cmd_open_coffin), 1);
        EXPECT_EQ(random_script_left(), 0);
        EXPECT_EQ(dungeon_cell(5, 5), c.under);
        EXPECT_EQ(dungeon_cell(5, 6), c.ahead_after);
        EXPECT_EQ(player.stats[STAT_COINS], c.coins);
        EXPECT_EQ(queued(), c.lines);
    }
    // The monster from the coffin: slot 4 at the cell ahead, int(2 * 4 * 0.5 + 15) hit points.
    open_level();
    place_player(5, 5, 0, 1);
    dungeon_cell(5, 5) = CELL_COFFIN;
    script({draw_of(0.5), draw_of(0.5), pick(3, 5), draw_of(0.5)});
    tap_flag(KEY_SLOT_O);
    dungeon_cmd_open_coffin();
    EXPECT_EQ(dungeon_monster(4).absent, 0);
    EXPECT_EQ(dungeon_monster(4).x, 5);
    EXPECT_EQ(dungeon_monster(4).y, 6);
    EXPECT_EQ(dungeon_monster(4).hit_points, 19);

    console_reset();
    // On a chest rather than a coffin, the command still returns 1 and queues "[941]".
    dungeon_cell(5, 5) = CELL_CHEST;
    EXPECT_EQ(press_and(KEY_SLOT_O, dungeon_cmd_open_coffin), 1);
    EXPECT_EQ(queued(), std::vector<std::string>{"[941]"});
}

TEST_F(CommandTest, Chests)
{
    struct Case { const char *what; int type, deftness; std::vector<int> draws; bool trapped; };
    // Deftness 25 puts the needle's line at 0.25. A draw of exactly 0.25 opens the chest and one
    // step below springs it. Deftness 50 is never trapped. Type 4 skips the needle draw, so only
    // the coin draw is used.
    const Case cases[] = {
        {"a low draw springs the needle", 1, 20, {draw_of(0.25)}, true},
        {"a real division: 0.25 against 0.25 opens", 1, 25, {draw_of(0.25), 0}, false},
        {"just below the line", 1, 25, {draw_of(0.25) - 1}, true},
        {"deftness 50 is never trapped", 1, 50, {0, 0}, false},
        {"type 4 draws no needle", 4, 0, {0}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open_level(3);
        place_player(5, 5, 0, 1);
        dungeon_cell(5, 5) = CELL_CHEST;
        player.type = c.type;
        player.stats[2] = c.deftness;
        player.stats[STAT_HIT_POINTS] = 50;
        player.stats[STAT_COINS] = 0;
        console_reset();
        script(c.draws);
        EXPECT_EQ(press_and(KEY_SLOT_U, dungeon_cmd_open_chest), 1);
        EXPECT_EQ(random_script_left(), 0);
        EXPECT_EQ(dungeon_cell(5, 5), c.trapped ? CELL_CHEST : CELL_FLOOR);
        // A sprung needle costs 3 hit points and leaves the chest shut. Opening it pays 9 coins
        // and leaves floor.
        EXPECT_EQ(player.stats[STAT_HIT_POINTS], c.trapped ? 47 : 50);
        EXPECT_EQ(player.stats[STAT_COINS], c.trapped ? 0 : 9);
        EXPECT_EQ(queued(), std::vector<std::string>{c.trapped ? "[975]" : "[916]9[917]"});
    }
    // The last case opened its chest, so the cell is floor and the command answers "[974]".
    console_reset();
    EXPECT_EQ(press_and(KEY_SLOT_U, dungeon_cmd_open_chest), 1);
    EXPECT_EQ(queued(), std::vector<std::string>{"[974]"});
}

// The echo and the idle pass print the whole prompt, unlike the shared commands.
TEST_F(CommandTest, EchoKeepsALongPrompt)
{
    // Slot 98 is the prompt and slot 99 is the idle text. Both are long enough to show whether the
    // line is cut.
    set_slot(98, "WHAT NOW, TRAVELLER? ");
    set_slot(99, "REST");
    EXPECT_EQ(press_and(KEY_SLOT_LEFT, dungeon_cmd_turn), 1);
    EXPECT_EQ(console_line(3), "WHAT NOW, TRAVELLER? [866]");
    // At 1/32 of a second per frame, the 160 frames expected below are 5 seconds of idle before
    // the pass takes a turn.
    float dt = 1.0f / 32;
    int turns = 0, frames = 0;
    while (turns == 0 && frames < 1000) {
        turns += dungeon_idle_pass(dt);
        frames++;
    }
    EXPECT_EQ(frames, 160);
    EXPECT_EQ(console_line(3), "WHAT NOW, TRAVELLER? REST");
}

TEST_F(CommandTest, TurnsAndTheDispatcher)
{
    struct Case { int slot; int dx, dy; };
    // From a facing of (0, 1), LEFT turns to (1, 0), RIGHT to (-1, 0) and DOWN to (0, -1).
    for (Case c : {Case{KEY_SLOT_LEFT, 1, 0}, Case{KEY_SLOT_RIGHT, -1, 0}, Case{KEY_SLOT_DOWN, 0, -1}}) {
        place_player(5, 5, 0, 1);
        cmd_cooldown = 0;
        tap_flag(c.slot);
        EXPECT_EQ(dungeon_dispatch(0.01f), 1);
        EXPECT_EQ(player.dir_x, c.dx);
        EXPECT_EQ(player.dir_y, c.dy);
        EXPECT_FLOAT_EQ(cmd_cooldown, 0.1f);
        // Held, the key turns no more.
        cmd_cooldown = 0;
        EXPECT_EQ(dungeon_dispatch(0.01f), 0);
        EXPECT_EQ(player.dir_y, c.dy);
        // The key is released so the next case's tap counts as a fresh press.
        input_key_flags[c.slot] = KEY_RELEASED;
    }

    // B comes before UP; the step waits for a fresh press, and an arrow held does not step again.
    cmd_cooldown = 0;
    cmd_idle_time = 3;
    place_player(5, 5, 0, 1);
    // With B and UP both pressed, the first dispatch runs B, which echoes "[877]" and resets the
    // idle time. The second dispatch runs UP and steps to y = 6. The third finds UP still held and
    // does not step.
    tap_flag(KEY_SLOT_B);
    tap_flag(KEY_SLOT_UP);
    EXPECT_EQ(dungeon_dispatch(0.01f), 1);
    EXPECT_EQ(console_line(3), "CMD? [877]");
    EXPECT_EQ(cmd_idle_time, 0);
    EXPECT_EQ(dungeon_dispatch(0.01f), 1);
    EXPECT_EQ(player.local_y, 6);
    cmd_cooldown = 0;
    EXPECT_EQ(dungeon_dispatch(0.01f), 0);
    EXPECT_EQ(player.local_y, 6);

    // Q answers, and nothing is taken while another dialog owns the keys.
    cmd_cooldown = 0;
    console_reset();
    tap_flag(KEY_SLOT_Q);
    EXPECT_EQ(dungeon_dispatch(0.01f), 1);
    EXPECT_EQ(queued(), (std::vector<std::string>{"[945]", "[946]"}));
    // In drop mode the dispatcher takes no key, so a fresh B returns 0.
    cmd_mode = CMD_MODE_DROP;
    tap_flag(KEY_SLOT_B);
    EXPECT_EQ(dungeon_dispatch(0.01f), 0);
}

}
