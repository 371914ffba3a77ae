// Flying in a sector: turns, thrust and retro with their fuel, the motion
// step's wrap, knocks, parked ships, the star, the refusal without fuel.
#include <gtest/gtest.h>

#include "space_fixture.hpp"

namespace {

using namespace space_fixture;

using Flight = SpaceTest;

// Launches each ship type from a docked cockpit start. Entering space sets shields and fuel by
// vehicle, turns the nose to 48, undocks, puts the ship at x 5 and returns to the prompt. It also
// clears a flame left over from the last flight. space_commands_exit closes each round so the next
// enter starts fresh.
TEST_F(Flight, LaunchValuesDependOnTheShipAndNoFlameIsLeft)
{
    struct Case { int vehicle, shields, fuel; };
    const Case cases[] = {{VEHICLE_SHUTTLE, 1000, 1000}, {VEHICLE_ENDGAME, 1000, 1500},
                          {VEHICLE_SPACE_SHIP, 2000, 1000}};
    for (const Case &c : cases) {
        player.vehicle = c.vehicle;
        player.docked = 1;
        cmd_mode = CMD_MODE_COCKPIT;
        space_flame_timer = 0.05f;           // the last flight's thrust onto the planet
        space_commands_enter();
        EXPECT_EQ(space_flame_timer, 0.0f);
        EXPECT_EQ(player.shields, c.shields);
        EXPECT_EQ(player.fuel, c.fuel);
        EXPECT_EQ(player.heading, 48);
        EXPECT_EQ(player.docked, 0);
        EXPECT_EQ(player.ship_x, 5.0f);
        EXPECT_EQ(cmd_mode, CMD_MODE_PROMPT);
        space_commands_exit();
    }
}

// Headings run 0..63 in steps of 16, so port from 0 wraps to 48 and starboard from 48 wraps to 0.
// Each turn costs 2 fuel (10 to 8) and puts out any flame; the echo is checked only where the case
// gives one.
TEST_F(Flight, TurnsWrapAndCostTwo)
{
    struct Case { int key, from, to; const char *echo; };
    const Case cases[] = {{KEY_CODE_LEFT, 0, 48, "ORDERS? PORT"}, {KEY_CODE_LEFT, 32, 16, nullptr},
                          {KEY_CODE_RIGHT, 48, 0, "ORDERS? STARBOARD"},
                          {KEY_CODE_RIGHT, 16, 32, nullptr}};
    for (const Case &c : cases) {
        player.heading = c.from;
        player.fuel = 10;
        space_flame_timer = 0.05f;
        tap(c.key);
        EXPECT_TRUE(space_cmd_turn());
        EXPECT_EQ(player.heading, c.to);
        EXPECT_EQ(player.fuel, 8);
        EXPECT_EQ(space_flame_timer, 0.0f);
        if (c.echo) {
            EXPECT_EQ(line(3), c.echo);
        }
    }
    // The last tap was consumed inside the loop, so a further call finds no press.
    EXPECT_FALSE(space_cmd_turn());          // the press was taken
}

// Each velocity component is clamped to -5..5. Thrust at heading 16 takes vx 4 to 5, but from vx 5
// it stays at 5 and still costs 5 fuel (100 to 95). Heading 0 points up (dy -1) and heading 32
// down, and retro pushes against the nose.
TEST_F(Flight, ThrustAndRetroMoveOneUnitWithinFive)
{
    struct Case { int key, heading, vx, vy, to_vx, to_vy; };
    const Case cases[] = {
        {KEY_CODE_UP, 0, 0, 0, 0, -1},   {KEY_CODE_UP, 16, 4, 0, 5, 0},
        {KEY_CODE_UP, 16, 5, 2, 5, 2},   {KEY_CODE_UP, 32, 0, 3, 0, 4},
        {KEY_CODE_UP, 48, -5, 0, -5, 0}, {KEY_CODE_DOWN, 0, 0, 0, 0, 1},
        {KEY_CODE_DOWN, 16, 0, 0, -1, 0}, {KEY_CODE_DOWN, 32, 0, -5, 0, -5},
        {KEY_CODE_DOWN, 48, 2, 0, 3, 0},
    };
    for (const Case &c : cases) {
        fly(100, 100, c.vx, c.vy, c.heading);
        player.fuel = 100;
        tap(c.key);
        EXPECT_TRUE(c.key == KEY_CODE_UP ? space_cmd_thrust() : space_cmd_retro());
        EXPECT_EQ(player.dir_x, c.to_vx) << c.heading;
        EXPECT_EQ(player.dir_y, c.to_vy) << c.heading;
        EXPECT_EQ(player.fuel, 95);          // also when clamped
    }
    // The flame sits behind the nose; the fuel stops at 0.
    fly(100, 100, 0, 0, 16);
    // Three units are less than one thrust's cost of 5, so the fuel ends at 0 and not at -2. The
    // flame is placed 8 pixels behind a nose at heading 16.
    player.fuel = 3;
    tap(KEY_CODE_UP);
    space_cmd_thrust();
    EXPECT_EQ(space_flame_dx, -8);
    EXPECT_EQ(space_flame_dy, 0);
    EXPECT_EQ(space_flame_timer, 0.075f);
    EXPECT_EQ(player.fuel, 0);
    EXPECT_EQ(line(3), "ORDERS? BURN");
}

// Thrust while docked prints BURN and then BUMP on the next line. It takes a quarter plus five off
// the shields (1000 - 250 - 5 = 745) and leaves the ship still. The turn leaves the heading at 32,
// and retro undocks and backs away, up (dy -1) from a nose that points down.
TEST_F(Flight, WhileDockedTurnAndThrustKnockAfterTheirEchoAndRetroLeaves)
{
    fly(100, 100, 0, 0, 32);
    player.docked = 1;
    tap(KEY_CODE_UP);
    EXPECT_TRUE(space_cmd_thrust());
    EXPECT_EQ(line(2), "ORDERS? BURN");
    EXPECT_EQ(line(3), "BUMP!");
    EXPECT_EQ(player.shields, 745);
    EXPECT_EQ(player.dir_y, 0);
    tap(KEY_CODE_LEFT);
    EXPECT_TRUE(space_cmd_turn());
    EXPECT_EQ(player.heading, 32);
    EXPECT_EQ(player.fuel, 1000);
    tap(KEY_CODE_DOWN);
    EXPECT_TRUE(space_cmd_retro());
    EXPECT_EQ(player.docked, 0);
    EXPECT_EQ(player.dir_y, -1);
}

TEST_F(Flight, MotionWrapsAtTheSectorsBounds)
{
    struct Case { float x, y; int vx, vy; float to_x, to_y; };
    const Case cases[] = {{264.5f, 50, 1, 0, 15, 50}, {15.5f, 50, -1, 0, 265, 50},
                          {50, 149.5f, 0, 1, 50, 10}, {50, 10.5f, 0, -1, 50, 150},
                          {100, 100, 2, -1, 101.5f, 99.25f}};
    for (const Case &c : cases) {
        fly(c.x, c.y, c.vx, c.vy, 0);
        space_move_ship(0.25f);
        EXPECT_EQ(player.ship_x, c.to_x);
        EXPECT_EQ(player.ship_y, c.to_y);
    }
    // A still ship tests nothing, even on a star.
    put_object(0, SPACE_TYPE_STAR, 100, 100);
    fly(100, 100, 0, 0, 0);
    space_move_ship(0.25f);
    EXPECT_FALSE(space_lost);
}

// A knock reverses each velocity component to a unit step, so (3, -2) becomes (-1, 1). With 3
// shields, a quarter truncates to 0 and the 5 takes them to -2. Below zero the ship is lost, the
// lost mode is set and the closing lines replace the console.
TEST_F(Flight, KnocksTakeAQuarterAndFiveAndTurnTheShipBack)
{
    fly(100, 100, 3, -2, 0);
    space_collision();
    EXPECT_EQ(player.shields, 745);
    EXPECT_EQ(player.dir_x, -1);
    EXPECT_EQ(player.dir_y, 1);
    EXPECT_EQ(line(3), "BUMP!");
    EXPECT_FALSE(space_lost);
    player.shields = 3;
    space_collision();
    EXPECT_EQ(player.shields, -2);
    EXPECT_TRUE(space_lost);
    EXPECT_EQ(cmd_mode, CMD_MODE_SHIP_LOST);
    // The closing lines: the name roughly centred, then the three others.
    EXPECT_EQ(line(0), std::string(9, ' ') + "VESKA IS GONE");
    EXPECT_EQ(line(1), "ADRIFT.");
    EXPECT_EQ(line(2), std::string(9, ' ') + "FIN.");
    EXPECT_EQ(line(3), " ");
}

// The shuttle 14 pixels ahead knocks again at each half-second step while the ship is near it, so
// several knocks add up until the shields are gone.
TEST_F(Flight, AParkedShipKnocksAtEveryStepWhileNear)
{
    put_object(5, SPACE_TYPE_SHUTTLE, 110, 100);
    fly(96, 100, 1, 0, 16);
    int knocks = 0;
    for (int i = 0; i < 40 && !space_lost; i++) {
        int before = player.shields;
        space_move_ship(0.5f);
        knocks += player.shields < before;
    }
    EXPECT_TRUE(space_lost);
    EXPECT_GE(knocks, 5);
}

// The star is reached before the shuttle only 3 pixels away is tested: the ship is lost with its
// shields untouched and no BUMP line.
TEST_F(Flight, TheStarEndsTheTestSoALaterShipCannotKnock)
{
    put_object(0, SPACE_TYPE_STAR, 100, 100);
    put_object(6, SPACE_TYPE_SHUTTLE, 104, 100);
    fly(101, 100, 1, 0, 16);
    space_move_ship(0.1f);
    EXPECT_TRUE(space_lost);
    EXPECT_EQ(player.shields, 1000);
    EXPECT_EQ(line(3), " ");
}

// The shuttle meeting the planet starts a script that is still running after half of its
// one-second wait; an endgame ship on the same course is lost instead.
TEST_F(Flight, ThePlanetLandsOnlyTheShuttle)
{
    put_object(1, SPACE_TYPE_PLANET, 100, 100);
    fly(110, 100, -1, 0, 48);
    space_move_ship(0.1f);
    EXPECT_FALSE(space_lost);
    EXPECT_EQ(script_update(0.5f), 1);       // the one-second wait runs

    script_stop();
    player.vehicle = VEHICLE_ENDGAME;
    fly(110, 100, -1, 0, 48);
    space_move_ship(0.1f);
    EXPECT_TRUE(space_lost);
}

// With no fuel the key is refused once: its echo and message are shown and input_last_key is
// cleared, but the held flag stays. So a second check finds nothing, and thrust still acts on the
// held key, changing direction without burning fuel.
TEST_F(Flight, NoFuelRefusesEachPressOnceAndLeavesTheKeysFlags)
{
    player.fuel = 0;
    press(KEY_CODE_UP);
    EXPECT_EQ(input_last_key, KEY_CODE_UP);
    EXPECT_TRUE(space_check_fuel());
    EXPECT_EQ(line(3), "ORDERS? DRY");
    EXPECT_EQ(queued(0), "NO FUEL LEFT");
    EXPECT_EQ(input_last_key, 0);
    EXPECT_EQ(input_key_flags[KEY_SLOT_UP], KEY_PRESSED);
    EXPECT_FALSE(space_check_fuel());
    EXPECT_TRUE(space_cmd_thrust());         // the held key's command, for nothing
    EXPECT_EQ(player.fuel, 0);
    EXPECT_EQ(player.dir_y, -1);
}

// B prints the entry of the vehicle list at the player's vehicle value (6 here reads SKIFF). For
// the space ship's value, past the seven entries, the name is left blank. The list is emptied at
// the end so no other test sees these static arrays.
TEST_F(Flight, BNamesTheShipAndReadsNoEntryPastTheList)
{
    name_lists[NAME_LIST_VEHICLES] = NameList{};
    static char foot[] = "FEET", shuttle[] = "SKIFF";
    static char *items[7] = {foot, foot, foot, foot, foot, foot, shuttle};
    name_lists[NAME_LIST_VEHICLES] = NameList{items, 7};
    tap('B');
    EXPECT_TRUE(space_cmd_key_b());
    EXPECT_EQ(line(3), "ORDERS? SHIP: SKIFF");
    EXPECT_EQ(queued(0), "ALREADY ABOARD");
    player.vehicle = VEHICLE_SPACE_SHIP;
    tap('B');
    space_cmd_key_b();
    EXPECT_EQ(line(3), "ORDERS? SHIP: ");
    name_lists[NAME_LIST_VEHICLES] = NameList{};
}

}
