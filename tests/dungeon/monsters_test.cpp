// The monsters' turn: who attacks, who steps and where, the attack's hit
// test at its boundaries, and the four special attacks.
#include "dungeon_fixture.hpp"

namespace {

using namespace dungeon_fixture;
using MonsterTest = DungeonTest;

TEST_F(MonsterTest, StepsTowardThePlayer)
{
    struct Case { const char *what; int px, mx, my, block_x, block_y, block; int to_x, to_y; };
    const Case cases[] = {
        {"diagonal: along x", 5, 6, 6, 0, 0, 0, 5, 6},
        {"seven away in the row", 1, 8, 5, 0, 0, 0, 7, 5},
        {"three away in a straight line", 5, 8, 5, 0, 0, 0, 7, 5},
        {"offset (2, 2)", 5, 7, 7, 0, 0, 0, 6, 7},
        {"offset (3, 1) stays", 5, 8, 6, 0, 0, 0, 8, 6},
        {"x refused by a wall: no y step", 5, 7, 6, 6, 6, CELL_WALL, 7, 6},
        {"x refused by a trap", 5, 7, 6, 6, 6, CELL_TRAP, 7, 6},
        {"x refused by a force field", 5, 7, 6, 6, 6, CELL_FORCE_FIELD, 7, 6},
        {"a door lets it through", 5, 7, 6, 6, 6, CELL_DOOR, 6, 6},
        {"a chest lets it through", 5, 7, 6, 6, 6, CELL_CHEST, 6, 6},
    };
    for (const Case &c : cases) {
        open_level();
        place_player(c.px, 5, 0, 1);
        if (c.block)
            dungeon_cell(c.block_x, c.block_y) = c.block;
        put_monster(2, c.mx, c.my);
        int from = dungeon_cell(c.mx, c.my);
        int to = dungeon_cell(c.to_x, c.to_y);
        dungeon_monsters_turn();
        EXPECT_EQ(dungeon_monster(2).x, c.to_x) << c.what;
        EXPECT_EQ(dungeon_monster(2).y, c.to_y) << c.what;
        if (c.to_x != c.mx || c.to_y != c.my) {
            EXPECT_EQ(dungeon_cell(c.mx, c.my), from - 200) << c.what;
            EXPECT_EQ(dungeon_cell(c.to_x, c.to_y), to + 200) << c.what;
        }
        EXPECT_EQ(console_queue_count, 0) << c.what;
    }
}

// A monster in the way refuses the step as well; the first attack ends the turn.
TEST_F(MonsterTest, FirstAttackEndsTheTurn)
{
    put_monster(1, 7, 5);
    put_monster(2, 6, 5);                    // blocks monster 1, and attacks
    put_monster(3, 5, 4);                    // next to the player too, but after 2
    put_monster(4, 5, 9);                    // would step, but the turn has ended
    player.stats[3] = 0;
    player.armour_worn = 0;
    script({draw_of(0.5), draw_of(0.5), draw_of(0.5)});
    dungeon_monsters_turn();
    EXPECT_EQ(random_script_left(), 0);
    EXPECT_EQ(dungeon_monster(1).x, 7);      // refused by monster 2, before the attack
    EXPECT_EQ(dungeon_monster(4).y, 9);
    EXPECT_EQ(queued(), (std::vector<std::string>{"[991]BEAST22", "[993]3"})); // int(2 + 2 * 0.5)
    EXPECT_EQ(player.stats[STAT_HIT_POINTS], 97);
}

TEST_F(MonsterTest, AttackHitsOnlyWhenDefenceIsNotAbove)
{
    struct Case { const char *what; int level, hardiness, armour; double r1, r2; bool hit; };
    const Case cases[] = {
        {"equal values hit", 1, 30, 1, 0.5, 0.5, true},      // 8 against 5 + 3
        {"a hair above misses", 1, 30, 1, 0.5, 0.5 + 1.0 / 32768, false},
        {"defence 20 against more hits", 9, 30, 5, 0.5, 0.5, true},
        {"defence above 20 always misses", 9, 63, 1, 0.5, 0.875, false}, // 18.375 + 3 against 32
    };
    for (const Case &c : cases) {
        open_level(c.level);
        place_player(5, 5, 0, 1);
        put_monster(1, 5, 6);
        player.stats[3] = c.hardiness;
        player.armour_worn = c.armour;
        player.stats[STAT_HIT_POINTS] = 500;
        console_reset();
        script({draw_of(c.r1), draw_of(c.r2), 0});
        dungeon_monster_attack(1);
        EXPECT_EQ(random_script_left(), c.hit ? 0 : 1) << c.what;
        std::vector<std::string> lines = queued();
        ASSERT_EQ(lines.size(), 2u) << c.what;
        EXPECT_EQ(lines[1].substr(0, 5), c.hit ? "[993]" : "[992]") << c.what;
        EXPECT_EQ(player.stats[STAT_HIT_POINTS], c.hit ? 500 - 2 * c.level : 500) << c.what;
    }
}

// Each special type with and without what it takes; the draws show whether
// the ordinary damage followed.
TEST_F(MonsterTest, SpecialAttacks)
{
    struct Case {
        const char *what; int level, k;
        std::vector<int> draws;              // after the two of the hit test
        std::string line;
        int hit_points;
    };
    const Case cases[] = {
        {"23 steals the first weapon not readied", 1, 3, {}, "[999]BATON", 100},
        {"23 with only the readied weapon", 1, 3, {0}, "[993]2", 98},
        {"30 destroys the worn armour", 3, 5, {}, "[1000]", 100},
        {"30 with no armour worn", 3, 5, {0}, "[993]6", 94},
        {"37 halves the food", 7, 2, {}, "[1001]", 100},
        {"42 dims the mind", 9, 2, {16384}, "[1002]", 100},
        {"42 fails below 0.5, then damage", 9, 2, {16383, 0}, "[993]18", 82},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        new_character();
        open_level(c.level);
        place_player(5, 5, 0, 1);
        put_monster(c.k, 5, 6);
        player.stats[3] = 0;
        player.stats[6] = 10;
        player.weapon_ready = 3;
        player_weapon_count(3) = 1;
        if (std::string(c.what) == "23 steals the first weapon not readied")
            player_weapon_count(1) = 2;
        else
            player_weapon_count(1) = 0;
        player.armour_worn = std::string(c.what) == "30 with no armour worn" ? 0 : 1;
        console_reset();
        std::vector<int> draws = {draw_of(0.999), 0};
        draws.insert(draws.end(), c.draws.begin(), c.draws.end());
        script(draws);
        dungeon_monster_attack(c.k);
        EXPECT_EQ(random_script_left(), 0);
        std::vector<std::string> lines = queued();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], c.line);
        EXPECT_EQ(player.stats[STAT_HIT_POINTS], c.hit_points);
    }
    // What the last kinds took, checked on fresh rolls.
    open_level(1);
    put_monster(3, 5, 6);
    player_weapon_count(1) = 2;
    player_weapon_count(2) = 1;
    player.weapon_ready = 1;
    script({draw_of(0.999), 0});
    dungeon_monster_attack(3);
    EXPECT_EQ(player_weapon_count(1), 2);    // the readied weapon is never stolen
    EXPECT_EQ(player_weapon_count(2), 0);
}

TEST_F(MonsterTest, SpecialAttackEffects)
{
    open_level(3);                           // band 25: monster 5 is type 30
    player.armour_worn = 2;
    player_armour_count(2) = 1;
    EXPECT_EQ(dungeon_special_attack(5), 1);
    EXPECT_EQ(player.armour_worn, 0);
    EXPECT_EQ(player_armour_count(2), 0);

    // A save may wear armour it holds none of; eaten, the count stays at 0
    // and the next save still loads.
    player.armour_worn = 2;
    EXPECT_EQ(dungeon_special_attack(5), 1);
    EXPECT_EQ(player.armour_worn, 0);
    EXPECT_EQ(player_armour_count(2), 0);
    ASSERT_EQ(save_write(), 1);
    EXPECT_EQ(save_read(), 1);

    open_level(7);                           // band 35: monster 2 is type 37
    player.food = 51;
    EXPECT_EQ(dungeon_special_attack(2), 1);
    EXPECT_FLOAT_EQ(player.food, 25.5f);

    open_level(9);                           // band 40: monster 2 is type 42
    for (auto [before, after] : {std::pair{10, 11}, std::pair{12, 12}, std::pair{30, 23}}) {
        player.stats[6] = before;
        script({16384});
        EXPECT_EQ(dungeon_special_attack(2), 1);
        EXPECT_EQ(player.stats[6], after) << before;
    }
    EXPECT_EQ(dungeon_special_attack(1), 0); // type 41 has none
}

}
