// The turn costs, the life test, the carried load and the kind accessors.
#include <gtest/gtest.h>

#include <cstring>

#include "shell/shell.hpp"

namespace {

class PlayerTest : public testing::Test {
protected:
    // Every test starts from an all-zero record; the kind-accessor test relies on this when it
    // checks at the end that every word is still zero.
    void SetUp() override { std::memset(&player, 0, sizeof player); }
};

TEST_F(PlayerTest, TravelStepCostsFollowTheVehicle)
{
    // Food and time are both measured from 10 and 0, so each expected pair is the cost itself. On
    // foot and for vehicle 1, the food cost is half the time cost: 0.5 against 1, and 6/14 against
    // 6/7. The endgame vehicle costs nothing.
    struct Case { int vehicle; float food; float time; };
    const Case cases[] = {
        {VEHICLE_ON_FOOT, 10.0f - 0.5f, 1.0f},
        {1, 10.0f - 6.0f / 14.0f, 6.0f / 7.0f},
        {VEHICLE_ENDGAME, 10.0f, 0.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.vehicle);
        player.vehicle = c.vehicle;
        player.food = 10.0f;
        player.game_time = 0.0f;
        player_spend_travel_step();
        EXPECT_FLOAT_EQ(player.food, c.food);
        EXPECT_FLOAT_EQ(player.game_time, c.time);
    }
}

TEST_F(PlayerTest, StepPassAndDungeonCosts)
{
    // In each case the food cost is a tenth of the time cost, so a pass costs five steps and a
    // dungeon step costs ten.
    struct Case { void (*spend)(); float food; float time; };
    const Case cases[] = {
        {player_spend_step, 0.01f, 0.1f},
        {player_spend_pass, 0.05f, 0.5f},
        {player_spend_dungeon_step, 0.1f, 1.0f},
    };
    for (const Case &c : cases) {
        player.food = 5.0f;
        player.game_time = 100.0f;
        c.spend();
        EXPECT_FLOAT_EQ(player.food, 5.0f - c.food);
        EXPECT_FLOAT_EQ(player.game_time, 100.0f + c.time);
    }
}

// Each cost is taken from the stored 32-bit float and stored back: five steps
// from 0.5 leave the float32 residue, and food may go below zero unclamped.
TEST_F(PlayerTest, CostsAreFloat32AndUnclamped)
{
    player.food = 0.5f;
    for (int i = 0; i < 5; i++)
        player_spend_dungeon_step();
    // The comparison is exact rather than EXPECT_FLOAT_EQ, so the exact float32 leftover is pinned
    // down.
    EXPECT_EQ(player.food, 1.4901161193847656e-08f);
    player_spend_dungeon_step();
    // One more 0.1 cost takes food from about 1.5e-08 to about -0.1, so nothing clamps it at zero.
    EXPECT_LT(player.food, -0.09f);
}

TEST_F(PlayerTest, AliveNeedsHitPointsAndFood)
{
    struct Case { int hit_points; float food; int alive; };
    // Zero and negative-zero food both count as dead, and so do zero or negative hit points. The
    // tiny float32 leftover from the test above still counts as alive.
    const Case cases[] = {
        {10, 0.0f, 0}, {10, -0.0f, 0}, {0, 50.0f, 0}, {-3, 50.0f, 0},
        {1, 0.01f, 1}, {10, 1.4901161e-08f, 1},
    };
    for (const Case &c : cases) {
        player.stats[STAT_HIT_POINTS] = c.hit_points;
        player.food = c.food;
        EXPECT_EQ(player_is_alive(), c.alive) << c.hit_points << " " << c.food;
    }
}

TEST_F(PlayerTest, EncumbranceOfANewCharacterAndItsParts)
{
    player_armour_count(1) = 1;
    player_weapon_count(1) = 2;
    player.stats[STAT_COINS] = 100;
    player.stats[1] = 15;
    // Lowering coins from 100 to 99 removes the +1 term below.
    EXPECT_EQ(player_encumbrance(), 2 + 0 + 1 - 0 - 60);

    player.stats[STAT_COINS] = 99;
    EXPECT_EQ(player_encumbrance(), 2 - 60);
    // Two of vehicle kind 3 take 40 off the total.
    player_vehicle_count(3) = 2;
    EXPECT_EQ(player_encumbrance(), 2 - 40 - 60);
    player_armour_count(5) = 2;
    player_weapon_count(15) = 1;
    // Two of armour kind 5 and one of weapon kind 15 together raise the total by 9 over the line
    // above.
    EXPECT_EQ(player_encumbrance(), 3 + 8 - 40 - 60);
}

TEST_F(PlayerTest, EncumbranceOfHugeCountsStaysInRange)
{
    // Fifteen counts at INT32_MAX would overflow int32 if summed directly; the expected result is
    // the int32 maximum itself.
    for (int kind = 1; kind <= WEAPON_KINDS; kind++)
        player_weapon_count(kind) = INT32_MAX;
    EXPECT_EQ(player_encumbrance(), INT32_MAX);
}

// Kind k of each list sits at its own word; a kind outside the list never
// reaches the neighbouring list (weapon 16 is not spell 0).
TEST_F(PlayerTest, KindAccessorsReachTheirWords)
{
    // The record is viewed as raw int32 words, so each accessor's reference can be compared with a
    // word offset. For example, spell kind 3 should be word 49 + 3 - 0 = 52.
    const int32_t *words = reinterpret_cast<const int32_t *>(&player);
    struct Case { int32_t &(*count)(int); int first; int last; int first_word; };
    const Case cases[] = {
        {player_armour_count, 1, 5, 23},
        {player_vehicle_count, 1, 6, 28},
        {player_weapon_count, 1, 15, 34},
        {player_spell_count, 0, 10, 49},
    };
    for (const Case &c : cases) {
        for (int kind = c.first; kind <= c.last; kind++)
            EXPECT_EQ(&c.count(kind), words + c.first_word + kind - c.first) << kind;
        for (int outside : {c.first - 1, c.last + 1, -1000}) {
            // A write through an out-of-range kind must read back as 0. The final loop confirms
            // that it also left no trace in the record.
            c.count(outside) = 77;
            EXPECT_EQ(c.count(outside), 0) << outside;
        }
    }
    for (int w = 0; w < PLAYER_RECORD_WORDS; w++)
        EXPECT_EQ(words[w], 0) << "word " << w;
}

}
