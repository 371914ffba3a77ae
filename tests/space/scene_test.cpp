// The space scene frame by frame: the draws of the entry, input held back by
// the queue, the hyperjump's course, and what a command or a loss in one
// frame may not carry into the next.
#include <gtest/gtest.h>

#include <vector>

#include "overworld/overworld.hpp"
#include "space_fixture.hpp"

namespace {

using namespace space_fixture;

constexpr float DT = 0.25f;

class SpaceScene : public SpaceTest {
protected:
    void enter()
    {
        scene_switch(&space_scene);
        frames(4);                           // the greeting and the prompt are shown
        ASSERT_EQ(console_queue_pending(), 0);
    }
    void settle()
    {
        for (int i = 0; i < 40 && console_queue_pending() > 0; i++)
            frames(1);
    }
};

TEST_F(SpaceScene, EntryTakesTheStarsFirstThenTheFixedGalaxyAndHome)
{
    std::vector<int> stars(28);
    for (int i = 0; i < 28; i++)
        stars[i] = 1000 * (i + 1);
    random_script(stars.data(), 28);
    cockpit_active = true;                   // left on by an earlier visit
    cockpit_hyperjump_state = 2;
    player.ship_x = 77;
    scene_switch(&space_scene);
    EXPECT_EQ(random_script_left(), 0);
    EXPECT_EQ(cockpit_stars[0].x, 1000 / 32768.0f * 255);
    EXPECT_EQ(cockpit_stars[13].y, 28000 / 32768.0f * 127);
    EXPECT_FALSE(cockpit_active);
    EXPECT_EQ(cockpit_hyperjump_state, 0);
    EXPECT_EQ(galaxy_code(5, 4), 17681);
    EXPECT_EQ(player.local_x, 5);

    SpaceObject home[9];
    std::memcpy(home, space_objects, sizeof home);
    float ship_x = player.ship_x;
    space_exit();
    random_next();                           // the second launch gives the same home
    scene_switch(&space_scene);
    for (int e = 0; e < 9; e++) {
        EXPECT_EQ(space_objects[e].type, home[e].type);
        EXPECT_EQ(space_objects[e].x, home[e].x);
        EXPECT_EQ(space_objects[e].y, home[e].y);
    }
    EXPECT_EQ(player.ship_x, ship_x);
    EXPECT_EQ(queued(0), "THE VOID OPENS.");
    EXPECT_EQ(queued(1), "ORDERS? ");
}

TEST_F(SpaceScene, NoKeyActsAndTheShipStandsWhileLinesWait)
{
    scene_switch(&space_scene);
    player.dir_x = 1;
    float x = player.ship_x;
    tap(KEY_CODE_RIGHT);
    frames(1);
    EXPECT_EQ(player.ship_x, x);
    EXPECT_EQ(player.heading, 48);
    settle();
    frames(1);
    EXPECT_EQ(player.heading, 0);
    EXPECT_NE(player.ship_x, x);
}

TEST_F(SpaceScene, TheViewTurnedOnStopsTheShipInTheSameFrame)
{
    enter();
    for (int e = 0; e < 9; e++)
        space_clear_object(e);
    put_object(SPACE_OBJECT_STATION, SPACE_TYPE_STATION, 120, 70);
    fly(121.5f, 70 - 12.5f - 0.75f, 0, 1, 32);  // one motion step from the docking line
    tap('V');
    frames(1);
    EXPECT_TRUE(cockpit_active);
    EXPECT_FALSE(player.docked);
    EXPECT_EQ(player.ship_y, 70 - 12.5f - 0.75f);
}

TEST_F(SpaceScene, TheJumpStartsInTheFrameOfHAndNothingElseActsDuringIt)
{
    enter();
    player.dir_y = -1;                        // toward the sector above
    tap('V');
    frames(1);
    settle();
    frames(1);
    ASSERT_EQ(cmd_mode, CMD_MODE_COCKPIT);
    int fuel = player.fuel;
    tap('H');
    tap('F');
    frames(1);
    EXPECT_EQ(cmd_mode, CMD_MODE_HYPERJUMP);
    EXPECT_EQ(cockpit_warp, 1.25f);           // the first step in the frame of H
    EXPECT_EQ(player.fuel, fuel - 100);       // F waited
    EXPECT_EQ(cockpit_own_shot_timer, 0.0f);
    EXPECT_EQ(line(2), "ORDERS? LEAP");
    tap('V');
    int frame = 1;
    while (cmd_mode == CMD_MODE_HYPERJUMP && frame < 200) {
        frames(1);
        frame++;
    }
    // 8 s up, 5 s held, 4 s down at 4 frames a second.
    EXPECT_EQ(frame, 32 + 20 + 16);
    EXPECT_EQ(player.local_y, 4);
    EXPECT_EQ(player.local_x, 5);
    EXPECT_EQ(cockpit_enemy_count, 1);
    EXPECT_EQ(cockpit_warp, 1.0f);
    EXPECT_TRUE(cockpit_active);
    EXPECT_EQ(line(3), "ORDERS? ");
}

TEST_F(SpaceScene, AHeldDigitSetsTheWarpEveryFrameAndKeepsTheOthersOut)
{
    enter();
    tap('V');
    frames(1);
    settle();
    frames(1);
    tap('H');
    press('5');                               // the last key pressed
    frames(3);
    EXPECT_EQ(cockpit_warp, 5.0f);
    EXPECT_EQ(cmd_mode, CMD_MODE_COCKPIT);
    release('5');
    press('0');
    frames(2);
    EXPECT_EQ(cmd_mode, CMD_MODE_HYPERJUMP);  // H was still held and unhandled
}

TEST_F(SpaceScene, TheUnarmouredLossRunsOnceAndNoPromptFollowsIt)
{
    enter();
    player_armour_count(4) = 0;
    for (int e = 0; e < 9; e++)
        space_clear_object(e);
    put_object(SPACE_OBJECT_STATION, SPACE_TYPE_STATION, 120, 70);
    fly(121.5f, 70 - 12.5f - 0.75f, 0, 0, 32);
    tap(KEY_CODE_UP);                         // a turn in the frame that docks
    frames(1);
    ASSERT_TRUE(player.docked);
    ASSERT_TRUE(space_docked_unarmoured);
    ASSERT_TRUE(player_turn_taken);
    settle();
    harness_step(DT);                         // the frame of the loss draws the console
    ASSERT_TRUE(space_lost);
    EXPECT_EQ(line(3), " ");
    EXPECT_EQ(line(0), std::string(9, ' ') + "VESKA IS GONE");
    Screen s = harness_read_screen();
    EXPECT_EQ(screen_text(s, 0, 168, 7), "ADRIFT.");
    console_replace_last("MARK");
    frames(5);
    EXPECT_EQ(line(3), "MARK");
}

TEST_F(SpaceScene, ALossInTheCockpitEndsInputAndPrintsNoPrompt)
{
    enter();
    set_code(5, 5, GALAXY_HOME_CODE + GALAXY_ENEMY_UNIT);
    tap('V');
    frames(1);
    settle();
    frames(1);
    cockpit_enemy_x = 128;
    cockpit_enemy_y = 64;
    cockpit_enemy_aim_time = 1.4f;
    player.shields = 200;
    press('7');                               // a turn every frame
    frames(1);
    ASSERT_TRUE(space_lost);
    frames(3);
    EXPECT_EQ(line(3), " ");
    EXPECT_EQ(console_queue_pending(), 0);
    // Only the console lines are drawn from now on.
    harness_step(DT);
    Screen s = harness_read_screen();
    EXPECT_EQ(s.pixel(0, 0), 0u);
    EXPECT_EQ(screen_text(s, 0, 176, 13), std::string(9, ' ') + "FIN.");
}

TEST_F(SpaceScene, TheCockpitShowsItsPictureAndLandingLeavesForTheWorld)
{
    enter();
    tap('V');
    frames(1);
    settle();
    harness_step(DT);
    Screen s = harness_read_screen();
    EXPECT_EQ(s.pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(s.pixel(270, 40), 0x24B600u);
    EXPECT_EQ(s.pixel(270, 129), 0x24B600u);
    tap('V');
    harness_step(DT);
    settle();
    ASSERT_FALSE(cockpit_active);

    const SpaceObject &planet = space_objects[1];
    ASSERT_EQ(planet.type, SPACE_TYPE_PLANET);
    fly(planet.x + 0.5f, planet.y - 16.5f, 0, 0, 32);
    tap(KEY_CODE_UP);
    for (int i = 0; i < 4; i++)
        frames(1);
    EXPECT_EQ(script_update(0), 1);
    for (int i = 0; i < 6 && scene_current.enter == space_scene.enter; i++)
        harness_step(DT);
    EXPECT_EQ(scene_current.enter, overworld_scene.enter);
    // The world parks the returning shuttle on the tile and the player steps out.
    EXPECT_EQ(player.vehicle, VEHICLE_ON_FOOT);
    EXPECT_EQ(world_object_at(player.world_x, player.world_y), VEHICLE_SHUTTLE);
}

}
