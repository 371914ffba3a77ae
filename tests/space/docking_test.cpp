// The station: the four docking lines and the near misses, the price, the
// suit, the ship left in its bay and the ships boarded from the bays.
#include <gtest/gtest.h>

#include "space_fixture.hpp"

namespace {

using namespace space_fixture;

constexpr int SX = 120, SY = 70;             // the station

class Docking : public SpaceTest {
protected:
    void SetUp() override
    {
        SpaceTest::SetUp();
        set_code(5, 5, 16 + 256);            // a station with one ship of type 16
        put_object(SPACE_OBJECT_STATION, SPACE_TYPE_STATION, SX, SY);
        // The parked ship is object 5, fourteen rows below the station with heading 0. It sits on
        // the docking line from below, which FromBelowTheOccupiedBayKnocksFirst depends on.
        put_object(5, SPACE_TYPE_SPACE_SHIP, SX, SY + 14, 0);
    }
};

TEST_F(Docking, DocksOnlyExactlyOnALine)
{
    struct Case { int dx, dy, vx, vy, heading; bool docks; };
    // The first four cases are the docking lines: (1,−13) moving down at heading 32, (0,14) moving
    // up at heading 0, (14,1) moving left at heading 48 and (−13,0) moving right at heading 16.
    // Each miss is off by exactly one thing: the heading, a column, a row, or a speed of 2. A miss
    // knocks 255 off the shields, from 1000 to 745.
    const Case cases[] = {
        {1, -13, 0, 1, 32, true},   {0, 14, 0, -1, 0, true},   {14, 1, -1, 0, 48, true},
        {-13, 0, 1, 0, 16, true},
        {1, -13, 0, 1, 0, false},   {0, -13, 0, 1, 32, false}, {1, -13, 0, 2, 32, false},
        {2, -13, 0, 1, 32, false},  {14, 0, -1, 0, 48, false}, {-13, 1, 1, 0, 16, false},
        {-12, 0, 1, 0, 16, false},
    };
    for (const Case &c : cases) {
        console_reset();
        player.docked = 0;
        player.shields = 1000;
        fly(SX + c.dx + 0.5f, SY + c.dy + 0.5f, c.vx, c.vy, c.heading);
        space_try_dock();
        EXPECT_EQ(player.docked, c.docks) << c.dx << "," << c.dy << " h" << c.heading;
        EXPECT_EQ(player.shields, c.docks ? 1000 : 745);
        // A dock changes the command mode, so each case resets it to the prompt.
        cmd_mode = CMD_MODE_PROMPT;
    }
}

TEST_F(Docking, AKnockedShipLeavesAcrossTheEdgeWithoutASecondKnock)
{
    // The knock turns the ship back, from dir_y 1 to −1. The two later calls, one on the edge
    // moving away and one outside, each cost nothing more.
    fly(SX + 0.5f, SY - 12.5f, 0, 1, 32);    // one row inside, heading down: a knock
    space_try_dock();
    EXPECT_EQ(player.shields, 745);
    EXPECT_EQ(player.dir_y, -1);
    player.ship_y = SY - 13 + 0.5f;          // on the top edge, moving away
    space_try_dock();
    EXPECT_EQ(player.shields, 745);
    player.ship_y = SY - 14 + 0.5f;          // outside the box
    space_try_dock();
    EXPECT_EQ(player.shields, 745);
}

TEST_F(Docking, FromBelowTheOccupiedBayKnocksFirst)
{
    // The parked ship of bay 5 sits on the line from below: it is met first.
    fly(SX + 0.5f, SY + 14 + 3.5f, 0, -1, 0);
    // The move carries the ship up toward row SY+14, where the parked ship waits. It is knocked,
    // losing 255, instead of docking.
    space_move_ship(1.0f / 3);
    EXPECT_EQ(player.docked, 0);
    EXPECT_EQ(player.shields, 745);
}

TEST_F(Docking, ThePriceIsFiveHundredCoins)
{
    struct Case { int coins; bool paid; };
    // 499 and 500 are the two sides of the price. At 500 the whole sum is taken, leaving 0.
    for (const Case &c : {Case{499, false}, Case{500, true}}) {
        console_reset();
        cmd_mode = CMD_MODE_PROMPT;
        player.stats[STAT_COINS] = c.coins;
        fly(SX + 1.5f, SY - 12.5f, 0, 1, 32);
        space_dock();
        EXPECT_TRUE(player.docked);
        EXPECT_EQ(player.dir_y, 0);
        EXPECT_EQ(line(2), "LOCKED ON.");
        EXPECT_EQ(line(3), "HAIL.");
        // Without the price, the coins are left alone, the mode goes back to the prompt, and the
        // POOR lines are queued.
        if (!c.paid) {
            EXPECT_EQ(player.stats[STAT_COINS], 499);
            EXPECT_EQ(cmd_mode, CMD_MODE_PROMPT);
            EXPECT_EQ(queued(0), "^T1POOR1");
            EXPECT_EQ(queued(3), "^T1POOR4");
            EXPECT_EQ(queued(4), "POOR5");
            continue;
        }
        EXPECT_EQ(player.stats[STAT_COINS], 0);
        EXPECT_EQ(cmd_mode, CMD_MODE_CHOOSE_BAY);
        EXPECT_EQ(queued(0), "PICK A BAY ");
        // The shuttle left at the docking position in the bay of its side.
        EXPECT_EQ(space_objects[7].type, SPACE_TYPE_SHUTTLE);
        EXPECT_EQ(space_objects[7].x, SX + 1);
        EXPECT_EQ(space_objects[7].y, SY - 13);
        EXPECT_EQ(space_objects[7].heading, 32);
        EXPECT_EQ(galaxy_code_here(), 16 + 256 + 64);
    }
}

TEST_F(Docking, WithoutASuitTheShipIsLostOnceTheLinesAreShown)
{
    // With no armour of kinds 4 and 5 the flag is set and BARE5 is queued, but the ship is not yet
    // lost.
    player_armour_count(4) = 0;
    player_armour_count(5) = 0;
    fly(SX + 1.5f, SY - 12.5f, 0, 1, 32);
    space_dock();
    EXPECT_TRUE(space_docked_unarmoured);
    EXPECT_EQ(queued(4), "^T1BARE5");
    EXPECT_FALSE(space_lost);
    EXPECT_EQ(player.stats[STAT_COINS], 800);

    // Kind 5 alone is enough.
    console_reset();
    // The flag is cleared by hand so that this second dock, with one item of kind 5, shows that it
    // stays clear.
    space_docked_unarmoured = false;
    player_armour_count(5) = 1;
    space_dock();
    EXPECT_FALSE(space_docked_unarmoured);
}

TEST_F(Docking, BoardingTakesABaysShipRefittedAndEmptyBaysSayTheirNumber)
{
    fly(SX + 1.5f, SY - 12.5f, 0, 1, 32);
    space_dock();
    console_reset();

    // The right bay is object slot 8 but is spoken as bay 5. An empty bay answers VACANT, returns
    // false and keeps the bay choice open.
    tap(KEY_CODE_RIGHT);                     // bay 8 is empty: named 5
    EXPECT_FALSE(space_cmd_choose_bay());
    EXPECT_EQ(line(3), "PICK A BAY BAY 5");
    EXPECT_EQ(queued(0), "RIGHT BAY");
    EXPECT_EQ(queued(1), "VACANT");
    EXPECT_EQ(queued(2), "PICK A BAY ");
    EXPECT_EQ(cmd_mode, CMD_MODE_CHOOSE_BAY);

    player.shields = 7;
    // Up picks object 7, the shuttle just parked. Boarding restores the shields to 1000 from 7,
    // takes the object's position and heading, removes the object and takes the 64 back out of the
    // code.
    tap(KEY_CODE_UP);                        // the shuttle just left, refitted
    EXPECT_TRUE(space_cmd_choose_bay());
    EXPECT_EQ(player.vehicle, VEHICLE_SHUTTLE);
    EXPECT_EQ(player.shields, 1000);
    EXPECT_EQ(player.heading, 32);
    EXPECT_EQ(player.ship_x, (float)(SX + 1));
    EXPECT_EQ(space_objects[7].type, SPACE_TYPE_NONE);
    EXPECT_EQ(galaxy_code_here(), 16 + 256);
    EXPECT_EQ(cmd_mode, CMD_MODE_PROMPT);
    EXPECT_TRUE(player.docked);

    struct Case { int type, vehicle, shields, fuel, code_unit; };
    // Each type brings its own shields and fuel: 100 and 5000 for the endgame ship, 5000 and 1000
    // for the space ship, and 1000 and 1000 for the second shuttle. Its code unit is removed,
    // leaving 16.
    const Case cases[] = {{SPACE_TYPE_ENDGAME, VEHICLE_ENDGAME, 100, 5000, 1024},
                          {SPACE_TYPE_SPACE_SHIP, VEHICLE_SPACE_SHIP, 5000, 1000, 256},
                          {SPACE_TYPE_SHUTTLE_2, VEHICLE_SHUTTLE, 1000, 1000, 4096}};
    for (const Case &c : cases) {
        set_code(5, 5, 16 + c.code_unit);
        put_object(6, c.type, SX - 14, SY, 16);
        EXPECT_TRUE(space_board_ship(6, 16));
        EXPECT_EQ(player.vehicle, c.vehicle);
        EXPECT_EQ(player.shields, c.shields);
        EXPECT_EQ(player.fuel, c.fuel);
        EXPECT_EQ(galaxy_code_here(), 16);
    }
}

}
