// The cockpit picture and its fights: frame and panel, lines, the stars, the
// enemy's drift, aim and fire, the sight's box, the kill and the view's
// commands.
#include <gtest/gtest.h>

#include <cstring>

#include "space_fixture.hpp"

namespace {

using namespace space_fixture;

// rgb packs a pixel's first three bytes as 0xRRGGBB. written() reads the fourth byte, where 255
// marks a drawn pixel and 0 an untouched one.
uint32_t rgb(int x, int y)
{
    const uint8_t *p = cockpit_pixels[y][x];
    return (uint32_t)(p[0] << 16 | p[1] << 8 | p[2]);
}
bool written(int x, int y) { return cockpit_pixels[y][x][3] == 255; }

int written_count()
{
    int n = 0;
    for (int y = 0; y < COCKPIT_HEIGHT; y++)
        for (int x = 0; x < COCKPIT_WIDTH; x++)
            n += written(x, y);
    return n;
}

// After this every pixel is unwritten, so written_count sees only what the step under test drew.
void clear_pixels() { std::memset(cockpit_pixels, 0, sizeof cockpit_pixels); }

constexpr uint32_t WHITE = 0xFFFFFF, GREEN = 0x24B600, VIOLET = 0x9200FF, ORANGE = 0xFF5600;

using Cockpit = SpaceTest;

TEST_F(Cockpit, SetUpDrawsFrameAndPanelOverAClearedWindow)
{
    // The speck is plotted before init so the test can show that init wipes the window: (40,40)
    // must be unwritten afterwards.
    cockpit_plot(40, 40, 1, 2, 3);           // a speck from an earlier visit
    cockpit_init();
    struct Case { int x, y; uint32_t colour; };
    // The white frame runs along columns 0 and 256 and rows 0, 128 and 129. The green panel fills
    // from column 257 rightward and from row 130 down to (279,159). The inside of the window and
    // everything from row 160 down stay unwritten.
    const Case cases[] = {{0, 0, WHITE},     {256, 0, WHITE},   {0, 128, WHITE},  {256, 128, WHITE},
                          {0, 129, WHITE},   {256, 129, WHITE}, {257, 129, GREEN}, {279, 129, GREEN},
                          {257, 0, GREEN},   {279, 128, GREEN}, {0, 130, GREEN},  {279, 159, GREEN}};
    for (const Case &c : cases)
        EXPECT_EQ(rgb(c.x, c.y), c.colour) << c.x << "," << c.y;
    EXPECT_FALSE(written(40, 40));
    EXPECT_FALSE(written(255, 128));
    EXPECT_FALSE(written(0, 160));
    EXPECT_FALSE(written(279, 191));
}

TEST_F(Cockpit, LinesAreFourConnectedWithBothEnds)
{
    struct Case { int x0, y0, x1, y1; };
    const Case cases[] = {{0, 0, 5, 3}, {10, 10, 3, 12}, {7, 7, 7, 7}, {20, 5, 20, 0}, {1, 127, 128, 64}};
    for (const Case &c : cases) {
        clear_pixels();
        cockpit_line(c.x0, c.y0, c.x1, c.y1, 255, 86, 0);
        // Each step of a 4-connected line moves one pixel in x or in y, so the line covers
        // |dx|+|dy|+1 pixels. For example, (0,0) to (5,3) covers 5+3+1 = 9 pixels, and (7,7) to
        // (7,7) covers a single pixel.
        EXPECT_EQ(written_count(), std::abs(c.x1 - c.x0) + std::abs(c.y1 - c.y0) + 1) << c.x0;
        EXPECT_TRUE(written(c.x0, c.y0));
        EXPECT_TRUE(written(c.x1, c.y1));
    }
    clear_pixels();
    cockpit_fire_lasers();
    // Each beam is 191 pixels long and both cover (128,64), so 2 × 191 − 1 = 381 distinct pixels
    // are written.
    EXPECT_EQ(written_count(), 2 * 191 - 1);  // the two beams share the centre
    EXPECT_EQ(rgb(128, 64), ORANGE);
    // The shot lasts half a second. After the first 0.25 s it is still drawn; after the second it
    // is erased back to 0 and the timer stops at exactly 0, not below.
    cockpit_tick_own_shot(0.25f);
    EXPECT_EQ(rgb(128, 64), ORANGE);
    cockpit_tick_own_shot(0.25f);
    EXPECT_EQ(rgb(128, 64), 0u);
    EXPECT_EQ(cockpit_own_shot_timer, 0.0f);
}

TEST_F(Cockpit, StarsStreamFromTheVanishingPointAndAreBornAgainNearIt)
{
    for (CockpitStar &s : cockpit_stars)
        s = {128, 64};                       // on the point: they never move
    cockpit_stars[0] = {250, 64};
    cockpit_stars[1] = {200, 100};
    cockpit_warp = 2;
    const int rebirth[2] = {24576, 8192};    // 0.75, 0.25
    random_script(rebirth, 2);
    clear_pixels();
    cockpit_plot(250, 64, 255, 255, 255);
    // Star 0 is reborn from the two scripted draws, and its old pixel at (250,64) is erased. Star
    // 1's offset from the vanishing point grows by a factor of 1.2 in this 0.1 s step at warp 2:
    // from 72 to 86.4 across and from 36 to 43.2 down.
    cockpit_move_stars(0.1f);
    EXPECT_EQ(random_script_left(), 0);
    EXPECT_EQ(cockpit_stars[0].x, 136.0f);   // 128 + 24 - 16
    EXPECT_EQ(cockpit_stars[0].y, 60.0f);    // 64 + 4 - 8
    EXPECT_EQ(rgb(250, 64), 0u);
    EXPECT_EQ(rgb(136, 60), GREEN);
    EXPECT_NEAR(cockpit_stars[1].x, 214.4f, 1e-3);
    EXPECT_NEAR(cockpit_stars[1].y, 107.2f, 1e-3);
    EXPECT_EQ(rgb(214, 107), GREEN);
    EXPECT_EQ(rgb(128, 64), GREEN);          // the still ones, at an even column
    cockpit_stars[2] = {129.5f, 64};
    cockpit_move_stars(0.1f);
    // A star's colour follows its column: even column 128 is green and odd column 129 is violet.
    EXPECT_EQ(rgb(129, 64), VIOLET);
}

TEST_F(Cockpit, TheEnemyDriftsByTheLookAndWarpAndWraps)
{
    // Each case gives the look point, the warp and the start position, then where the enemy should
    // be after 0.1 s. Near the left edge it is hidden. Leaving at x 0.5 wraps it to 254.5, and
    // leaving at y 127.5 wraps it to 0.5, both hidden on that step.
    cockpit_enemy_count = 1;
    struct Case { int vx, vy; float warp, x, y, to_x, to_y; bool visible; };
    const Case cases[] = {
        {176, 64, 1, 100, 30, 99, 29, true},   // looking right sweeps it left
        {80, 64, 9, 100, 30, 100.2f, 29.8f, true},
        {128, 40, 1, 130, 64, 131, 65, true},  // looking up sweeps it down
        {128, 88, 1, 128, 100, 128, 99, true},
        {128, 64, 1, 9.5f, 100, 8.5f, 101, false},
        {128, 64, 1, 0.5f, 64, 254.5f, 64, false}, // hidden before the wrap
        {128, 64, 1, 200, 127.5f, 201, 0.5f, false},
    };
    for (const Case &c : cases) {
        cockpit_vanish_x = c.vx;
        cockpit_vanish_y = c.vy;
        cockpit_warp = c.warp;
        cockpit_enemy_x = c.x;
        cockpit_enemy_y = c.y;
        cockpit_update_enemy(0.1f);
        EXPECT_NEAR(cockpit_enemy_x, c.to_x, 1e-3) << c.x;
        EXPECT_NEAR(cockpit_enemy_y, c.to_y, 1e-3) << c.x;
        EXPECT_EQ(cockpit_enemy_visible, c.visible) << c.x;
    }
    // No enemy left: it stands still.
    cockpit_enemy_count = 0;
    // With no enemy the position stays at the last case's x of 201, even over a whole second.
    cockpit_update_enemy(1);
    EXPECT_NEAR(cockpit_enemy_x, 201, 1e-3);
}

TEST_F(Cockpit, TheSightsBoxDecidesAHit)
{
    struct Case { float x, y; bool hit; };
    // Going by the cases, a hit needs x from 121 up to but not including 134 and y from 57 up to
    // but not including 66. So 133.9 hits, 134 misses, and 120.9 and 56.9 miss.
    const Case cases[] = {{121, 57, true},  {133.9f, 65.9f, true}, {134, 60, false},
                          {125, 66, false}, {120.9f, 60, false},   {125, 56.9f, false}};
    for (const Case &c : cases) {
        cockpit_enemy_x = c.x;
        cockpit_enemy_y = c.y;
        EXPECT_EQ(cockpit_enemy_in_sight(), c.hit) << c.x << "," << c.y;
    }
}

TEST_F(Cockpit, AnEnemyInTheWindowFiresAfterOneAndAHalfSeconds)
{
    cockpit_enemy_count = 1;
    cockpit_enemy_x = 128;                   // on the centre it does not drift
    cockpit_enemy_y = 64;
    // Five frames of 0.25 s make 1.25 s, short of 1.5 s, so the shields are untouched. The sixth
    // frame reaches 1.5 s: the shot takes 321, leaving 679, and the aim time restarts.
    for (int i = 0; i < 5; i++)
        cockpit_update(0.25f);
    EXPECT_EQ(player.shields, 1000);
    cockpit_update(0.25f);
    EXPECT_EQ(player.shields, 679);
    EXPECT_EQ(cockpit_enemy_aim_time, 0.0f);
    EXPECT_EQ(queued(0), "STRUCK!");
    EXPECT_EQ(queued(1), "ORDERS? ");
    EXPECT_EQ(rgb(128, 127), ORANGE);
    // While the shot shows, the stars stand still.
    CockpitStar before = cockpit_stars[3];
    cockpit_stars[3] = {10, 10};
    cockpit_update(0.25f);
    EXPECT_EQ(cockpit_stars[3].x, 10.0f);
    cockpit_update(0.25f);
    EXPECT_EQ(rgb(128, 127), 0u);
    EXPECT_EQ(cockpit_enemy_shot_timer, 0.0f);
    cockpit_stars[3] = before;

    player.shields = 300;                    // never below 0
    // 1.4 + 0.25 passes 1.5 in a single frame, and a hit of 321 on 300 shields is held at 0.
    cockpit_enemy_aim_time = 1.4f;
    cockpit_update(0.25f);
    EXPECT_EQ(player.shields, 0);
}

TEST_F(Cockpit, TheViewTakesItsWarpFromTheVelocity)
{
    struct Case { int vx, vy; float warp; };
    // The cases match the truncated length of the velocity, never below 1. For example, √50 ≈ 7.07
    // gives 7, √2 gives 1, and a standstill still gives 1.
    const Case cases[] = {{5, 5, 7}, {1, 1, 1}, {0, 3, 3}, {0, 0, 1}, {-4, 0, 4}};
    set_code(5, 5, 2 * GALAXY_ENEMY_UNIT);
    for (const Case &c : cases) {
        // Each case starts from the prompt with the view off, so V turns the view on again and
        // recounts the two enemy units in the sector code.
        cockpit_active = false;
        cmd_mode = CMD_MODE_PROMPT;
        player.dir_x = c.vx;
        player.dir_y = c.vy;
        tap('V');
        EXPECT_TRUE(space_cmd_toggle_view());
        EXPECT_EQ(cockpit_warp, c.warp);
        EXPECT_EQ(cmd_mode, CMD_MODE_COCKPIT);
        EXPECT_EQ(cockpit_enemy_count, 2);
    }
}

TEST_F(Cockpit, TheViewStaysOnWhileAnEnemyIsLeftAndNotWhileDocked)
{
    // While docked, V only answers MOORED and the cockpit stays off.
    player.docked = 1;
    tap('V');
    EXPECT_TRUE(space_cmd_toggle_view());
    EXPECT_FALSE(cockpit_active);
    EXPECT_EQ(queued(0), "MOORED");
    player.docked = 0;

    // One enemy unit plus 81: after the kill the code reads 81, so the kill removed exactly that
    // unit.
    set_code(5, 5, GALAXY_ENEMY_UNIT + 81);
    tap('V');
    space_cmd_toggle_view();
    ASSERT_TRUE(cockpit_active);
    console_reset();
    tap('V');
    EXPECT_TRUE(space_cmd_toggle_view());
    EXPECT_TRUE(cockpit_active);
    EXPECT_EQ(line(3), "ORDERS? VIEW");
    EXPECT_EQ(queued(0), "FOE NEAR");

    // The kill empties the sector; now V leaves.
    cockpit_enemy_x = 127;
    // This position lies inside the sight box checked above.
    cockpit_enemy_y = 61;
    cockpit_enemy_visible = true;
    tap('F');
    EXPECT_TRUE(cockpit_cmd_fire());
    EXPECT_EQ(galaxy_code_here(), 81);
    EXPECT_EQ(cockpit_enemy_count, 0);
    EXPECT_FALSE(cockpit_enemy_visible);
    EXPECT_EQ(cockpit_enemy_x, 0.0f);
    EXPECT_EQ(player.fuel, 990);
    tap('V');
    space_cmd_toggle_view();
    EXPECT_FALSE(cockpit_active);
    EXPECT_EQ(cmd_mode, CMD_MODE_PROMPT);

    // A shot without an enemy in the sector never hits.
    cockpit_enemy_x = 127;
    // The count is already 0, so even a shot inside the sight box adds no experience.
    cockpit_enemy_y = 61;
    int xp = player.experience;
    tap('F');
    cockpit_cmd_fire();
    EXPECT_EQ(player.experience, xp);
}

TEST_F(Cockpit, TheTwentiethToTwentySecondKillsArePraised)
{
    struct Case { int before; bool praised; };
    // A count of 19, 20 or 21 before the shot makes this the 20th, 21st or 22nd kill and earns
    // MEDAL!. Counts of 18 and 22 do not. Each kill gives 2000 experience, counted from 0.
    const Case cases[] = {{18, false}, {19, true}, {20, true}, {21, true}, {22, false}};
    for (const Case &c : cases) {
        console_reset();
        // Three enemy units make one kill leave two, so the view stays on for the next case.
        set_code(5, 5, 3 * GALAXY_ENEMY_UNIT);
        cockpit_enemy_count = 3;
        cockpit_enemy_x = 127;
        cockpit_enemy_y = 61;
        player.ships_destroyed = c.before;
        player.experience = 0;
        tap('F');
        cockpit_cmd_fire();
        EXPECT_EQ(player.ships_destroyed, c.before + 1);
        EXPECT_EQ(player.experience, 2000);
        EXPECT_EQ(cockpit_enemy_count, 2);
        EXPECT_EQ(queued(0), "ORDERS? DOWNED!");
        EXPECT_EQ(queued(1), c.praised ? "MEDAL!" : "") << c.before;
    }
}

}
