// The galaxy's codes, the placement of a sector's objects, the arrival after
// a jump and the long-range scan.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "space_fixture.hpp"

namespace {

using namespace space_fixture;

// Our generator's galaxy, row by row (y 2..8), columns x 2..8.
constexpr int SNAPSHOT[7][7] = {
    {81, 49152, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 81},
    {0, 81, 49152, 17681, 49152, 49152, 49152},
    {0, 17681, 49152, 1301, 0, 49152, 0},
    {0, 17681, 49152, 49152, 49152, 81, 0},
    {49152, 49152, 17681, 49152, 17681, 0, 0},
    {49152, 17681, 49152, 0, 49152, 49152, 0},
};

// A draw that makes random_float() return v.
int draw(float v) { return (int)(v * 32768); }

// x, then y, for space_random_x and space_random_y.
std::vector<int> at(int x, int y)
{
    // Inverts the placement mapping, taking x = 30 + 220·f and y = 30 + 100·f. The +0.5 keeps the
    // truncated draw from landing one below: at(100, 80) draws 10500 for x, and 10500/32768 · 220
    // + 30 ≈ 100.5, which truncates to 100.
    return {draw((x - 30 + 0.5f) / 220), draw((y - 30 + 0.5f) / 100)};
}

// Concatenates the draw lists in the order given, which must be the order placement consumes them.
std::vector<int> join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

void script(const std::vector<int> &values) { random_script(values.data(), (int)values.size()); }

using Galaxy = SpaceTest;

// galaxy_digit reads base-4 digit number power. For example 1301 = 1 + 4 + 16 + 256 + 1024 gives
// digits 1,1,1,0,1,1, and 49152 = 3·4^7 has digit 7 equal to 3.
TEST(GalaxyDigit, ReadsBase4Digits)
{
    struct Case { int power, code, digit; };
    const Case cases[] = {{0, 1301, 1}, {1, 1301, 1}, {2, 1301, 1}, {3, 1301, 0}, {4, 1301, 1},
                          {5, 1301, 1}, {7, 49152, 3}, {6, 49152, 0}, {7, 17681, 1},
                          {4, 17681, 1}, {5, 17681, 1}, {3, 81, 1}, {0, 0, 0}, {7, 65535, 3}};
    for (const Case &c : cases)
        EXPECT_EQ(galaxy_digit(c.power, c.code), c.digit) << c.power << " of " << c.code;
}

// Whatever draws came before (0, 7 or 1000), the galaxy comes out the same. The border is all
// zeros, home has its fixed code, and every other sector holds one of galaxy_start_codes, matching
// SNAPSHOT at [y-2][x-2].
TEST_F(Galaxy, IsTheSameFixedGalaxyWhateverWasDrawnBefore)
{
    for (int extra : {0, 7, 1000}) {
        for (int i = 0; i < extra; i++)
            random_next();
        galaxy_generate();
        std::set<int> allowed(std::begin(galaxy_start_codes), std::end(galaxy_start_codes));
        for (int x = 0; x < GALAXY_SIZE; x++)
            for (int y = 0; y < GALAXY_SIZE; y++) {
                int code = galaxy_code(x, y);
                bool inner = x >= 2 && x <= 8 && y >= 2 && y <= 8;
                if (!inner) {
                    EXPECT_EQ(code, 0) << x << "," << y;
                    continue;
                }
                if (x == GALAXY_HOME && y == GALAXY_HOME) {
                    EXPECT_EQ(code, GALAXY_HOME_CODE);
                } else {
                    EXPECT_TRUE(allowed.count(code)) << code;
                }
                EXPECT_EQ(code, SNAPSHOT[y - 2][x - 2]) << x << "," << y << " after " << extra;
            }
    }
}

// With seed 45 the home sector places its objects apart. Bay 5 sits 14 below the station and bay 6
// sits 14 to its left with heading 16. The planet is at least 45 from the star, the station at
// least 30 from both, and the ship point at least 30 from every object.
TEST_F(Galaxy, HomeSectorHasItsObjectsApartAndTheShipClear)
{
    galaxy_generate();
    random_seed(45);
    galaxy_populate_sector();
    const SpaceObject *o = space_objects;
    EXPECT_EQ(o[0].type, SPACE_TYPE_STAR);
    EXPECT_EQ(o[1].type, SPACE_TYPE_PLANET);
    EXPECT_EQ(o[2].type, SPACE_TYPE_NONE);
    EXPECT_EQ(o[4].type, SPACE_TYPE_STATION);
    EXPECT_EQ(o[5].type, SPACE_TYPE_SPACE_SHIP);
    EXPECT_EQ(o[6].type, SPACE_TYPE_ENDGAME);
    EXPECT_EQ(o[7].type, SPACE_TYPE_NONE);
    EXPECT_EQ(o[5].x, o[4].x);
    EXPECT_EQ(o[5].y, o[4].y + 14);
    EXPECT_EQ(o[6].x, o[4].x - 14);
    EXPECT_EQ(o[6].heading, 16);
    EXPECT_GE(space_distance(&o[1].x, &o[0].x), 45);
    for (int e : {0, 1})
        EXPECT_GE(space_distance(&o[4].x, &o[e].x), 30);
    for (int e = 0; e <= 8; e++)
        if (o[e].type != SPACE_TYPE_NONE) {
            EXPECT_GE(space_distance(&space_ship_point.x, &o[e].x), 30) << e;
        }
    EXPECT_EQ(space_ship_point.x, (int)player.ship_x);

    // The same seed gives the same places.
    SpaceObject first[SPACE_OBJECTS];
    std::memcpy(first, space_objects, sizeof first);
    random_seed(45);
    galaxy_populate_sector();
    for (int e = 0; e < 9; e++) {
        EXPECT_EQ(space_objects[e].x, first[e].x);
        EXPECT_EQ(space_objects[e].y, first[e].y);
    }
}

// Each rejected spot costs a redraw, and all eight draws are used. The planet refuses 20 and 40
// from the star but takes 50, the station refuses 20 from the planet, and the ship point refuses
// 10 from the station. The shuttle in bay 5 needs no draw and lands at 110 + 14 = 124.
TEST_F(Galaxy, PlacementRedrawsUntilFarEnough)
{
    // Star, one planet, a station with one ship of type 15: 81 + 4.
    set_code(5, 5, 85);
    script(join({at(100, 80),                // star
                 at(120, 80), at(140, 80),   // planet: 20, then 40 away, both refused
                 at(150, 80),                // 50 away
                 at(170, 80), at(100, 110),  // station: 20 from the planet, then clear
                 at(100, 100), at(40, 40)}));// ship: 10 from the station, then clear
    galaxy_populate_sector();
    EXPECT_EQ(random_script_left(), 0);
    EXPECT_EQ(space_objects[1].x, 150);
    EXPECT_EQ(space_objects[4].x, 100);
    EXPECT_EQ(space_objects[4].y, 110);
    EXPECT_EQ(space_objects[5].type, SPACE_TYPE_SHUTTLE);
    EXPECT_EQ(space_objects[5].y, 124);
    EXPECT_EQ(player.ship_x, 40.0f);
    EXPECT_EQ(player.ship_y, 40.0f);
}

// Without star or planet only the station and the ship point draw. The bays 5..8 fill in digit
// order with headings 0, 16, 32 and 48. The fifth ship finds no bay but its count stays in the
// code; ships with no station place nothing.
TEST_F(Galaxy, BaysTakeFourShipsInDigitOrderAndNeedAStation)
{
    // Digit 0 of 2 (no star), a station, ships 2 x 15, 1 x 16, 1 x 17, 1 x 19.
    set_code(5, 5, 2 + 16 + 2 * 64 + 256 + 1024 + 4096);
    script(join({at(100, 80), at(200, 40)}));
    galaxy_populate_sector();
    EXPECT_EQ(random_script_left(), 0);
    EXPECT_EQ(space_objects[0].type, SPACE_TYPE_NONE);
    const int types[4] = {SPACE_TYPE_SHUTTLE, SPACE_TYPE_SHUTTLE, SPACE_TYPE_SPACE_SHIP,
                          SPACE_TYPE_ENDGAME};
    for (int b = 0; b < 4; b++) {
        EXPECT_EQ(space_objects[5 + b].type, types[b]) << b;
        EXPECT_EQ(space_objects[5 + b].heading, 16 * b);
    }
    EXPECT_EQ(galaxy_code_here() & 4096, 4096);  // the fifth ship stays counted

    // Ships without a station make nothing.
    set_code(5, 5, 3 * 64 + 256);
    script(at(100, 80));
    galaxy_populate_sector();
    for (int e = 0; e <= 8; e++)
        EXPECT_EQ(space_objects[e].type, SPACE_TYPE_NONE) << e;
}

// The local sector moves by the sign of each velocity component, wrapping within 1..9 (9 + 1
// becomes 1, 1 - 5 becomes 9), and the velocity is zeroed. The enemy count comes from the arrival
// code: digit 7 of 49152 + 81 is 3, so only the (6, 4) arrival finds three.
TEST_F(Galaxy, ArrivalGoesOneSectorAlongTheVelocityAndWraps)
{
    struct Case { int x, y, vx, vy, to_x, to_y; };
    const Case cases[] = {{9, 9, 1, 1, 1, 1}, {5, 5, 3, -2, 6, 4}, {5, 5, 0, 0, 5, 5},
                          {1, 4, -5, 0, 9, 4}};
    set_code(6, 4, 49152 + 81);
    for (const Case &c : cases) {
        player.local_x = c.x;
        player.local_y = c.y;
        player.dir_x = c.vx;
        player.dir_y = c.vy;
        space_arrive_sector();
        EXPECT_EQ(player.local_x, c.to_x);
        EXPECT_EQ(player.local_y, c.to_y);
        EXPECT_EQ(player.dir_x, 0);
        EXPECT_EQ(player.dir_y, 0);
        EXPECT_EQ(cockpit_enemy_count, c.to_x == 6 ? 3 : 0);
    }
}

// One scan per press: the echo, CHART:, then three rows of the sectors at y - 1..y + 1, each x -
// 1..x + 1. From (1, 1) only (2, 2) is set, bottom right. In the table the middle character is the
// ship's own sector, showing which symbol each code wins.
TEST_F(Galaxy, ScanShowsTheNineSectorsAroundTheShip)
{
    galaxy_generate();
    press('I');
    EXPECT_TRUE(space_cmd_scan());
    EXPECT_FALSE(space_cmd_scan());          // once per press
    EXPECT_EQ(line(3), "ORDERS? LOOK");
    EXPECT_EQ(queued(0), "CHART:");
    EXPECT_EQ(queued(1), "^^^");             // y 4: enemies in 4, 5 and 6
    EXPECT_EQ(queued(2), "^B-");
    EXPECT_EQ(queued(3), "^^^");

    console_reset();
    player.local_x = player.local_y = 1;
    set_code(2, 2, 17681 - 16384);           // the station outranks the star once the enemy is gone
    release('I');
    press('I');
    EXPECT_TRUE(space_cmd_scan());
    EXPECT_EQ(queued(1), "---");
    EXPECT_EQ(queued(2), "---");
    EXPECT_EQ(queued(3), "--B");

    struct Case { int code; char shown; };
    const Case cases[] = {{1301, 'B'}, {4 + 2, 'O'}, {1, '*'}, {256, '-'}, {49152, '^'}};
    for (const Case &c : cases) {
        console_reset();
        set_code(1, 1, c.code);
        release('I');
        press('I');
        space_cmd_scan();
        EXPECT_EQ(queued(2)[1], c.shown) << c.code;
    }
}

}
