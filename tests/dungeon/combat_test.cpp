// The player's blow, a monster's wounds and death with what follows it, and
// every spell once.
#include "dungeon_fixture.hpp"

#include <algorithm>

namespace {

using namespace dungeon_fixture;
using CombatTest = DungeonTest;

// Sets the A key flag to pressed and then runs the attack command, the same order the dispatcher
// uses, and returns what the command returns.
int attack() { tap_flag(KEY_SLOT_A); return dungeon_cmd_attack(); }
// Same as attack(), with the C key flag and the cast command.
int cast() { tap_flag(KEY_SLOT_C); return dungeon_cmd_cast(); }

// The player stands at (1, 5) facing +x, and each case lays its cells eastward from x = 2. Each
// case checks which lines the blow queues: a refusal, a blocked path, a swing that finds nothing
// in reach, or a swing at the monster.
TEST_F(CombatTest, ReachAndWhatStopsTheBlow)
{
    struct Case { const char *what; int weapon; std::vector<int> cells; std::vector<std::string> lines; };
    // These are the lines when weapon 7 reaches the monster and misses. On level 1, open_level
    // sets the band to 5 * int(0.5 + 0.5) + 15 = 20, so slot 1 is named from record 21, BEAST21.
    const std::vector<std::string> sling_miss = {"BEAST21", "[873]SLING", "[874]"};
    const Case cases[] = {
        {"weapon 4 is refused", 4, {100}, {"[869]WHIP", "[870]"}},
        {"weapon 8 is refused", 8, {100}, {"[869]BLOWPIPE", "[870]"}},
        {"no weapon reaches one cell", 0, {100}, {"BEAST21", "[873]UNARMED", "[874]"}},
        {"weapon 1 does not reach two", 1, {0, 100}, {"[872]"}},
        {"weapon 7 over a passage and a trap", 7, {0, CELL_TRAP, 100}, sling_miss},
        {"past a hole, ladders, a chest and a coffin", 7,
         {CELL_HOLE, CELL_LADDER_DOWN, CELL_LADDER_UP, CELL_CHEST, CELL_COFFIN, 100}, sling_miss},
        {"not through a door", 7, {0, CELL_DOOR, 100}, {"[871]"}},
        {"not through a secret door", 7, {CELL_SECRET_DOOR, 100}, {"[871]"}},
        {"not through a force field", 7, {CELL_FORCE_FIELD, 100}, {"[871]"}},
        {"a wall", 1, {CELL_WALL}, {"[871]"}},
        {"the border stops the longest reach", 15, {}, {"[871]"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // open_level rebuilds the room and clears every monster slot, so no case sees cells or
        // monsters left by the one before.
        open_level();
        place_player(1, 5, 1, 0);
        for (size_t i = 0; i < c.cells.size(); i++)
            dungeon_cell(2 + (int)i, 5) = c.cells[i];
        // The monster slot is written directly rather than through put_monster, because the cell
        // already holds 100 and put_monster would add another 100 to it.
        for (size_t i = 0; i < c.cells.size(); i++)
            if (c.cells[i] == 100)
                dungeon_monster(1) = DungeonMonster{0, 2 + (int)i, 5, 50};
        player.weapon_ready = c.weapon;
        console_reset();
        script_stop();
        script({0, 0});                      // a miss when a target is found
        // The command returns 1 in every case, whether it is refused, blocked or swung.
        EXPECT_EQ(attack(), 1);
        EXPECT_EQ(queued(), c.lines);
    }
}

// Hit or miss is read from the draws left over. A hit spends the third, damage draw, and a miss
// leaves it unused.
TEST_F(CombatTest, HitRoll)
{
    struct Case { const char *what; int deftness, weapon, band, level, k; double r1, r2; bool hit; };
    const Case cases[] = {
        {"3 against 1 hits", 20, 1, 20, 1, 1, 0.5, 0.5, true},
        {"equal values hit", 20, 1, 20, 1, 3, 0.5, 0.75, true},
        {"3 against 5 misses", 20, 1, 20, 1, 5, 0.5, 0.99, false},
        {"deftness divided first", 23, 1, 20, 2, 5, 0.999, 0.999, false}, // 5 against 6
        {"the band divided first", 28, 1, 25, 3, 1, 0.5, 0.75, true},     // 4 against int(2 * 0.75 + 3)
        {"19 against more misses", 80, 1, 60, 10, 1, 0.93, 0.999, false}, // against 23
        {"20 always hits", 80, 1, 60, 10, 1, 0.96, 0.999, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open_level(c.level);
        // Set after open_level so that each case's band, not the level's default, goes into the
        // roll.
        dungeon_band_base = c.band;
        place_player(5, 5, 0, 1);
        // The 1000 hit points keep any blow from killing the monster, so the damage can be read
        // straight off its hit points.
        put_monster(c.k, 5, 6, 1000);
        player.stats[2] = c.deftness;
        player.stats[1] = 15;
        player.weapon_ready = c.weapon;
        console_reset();
        // r1 and r2 feed the hit roll. The 0.5 draw is taken only on a hit and gives the damage.
        script({draw_of(c.r1), draw_of(c.r2), draw_of(0.5)});
        attack();
        EXPECT_EQ(random_script_left(), c.hit ? 0 : 1);
        EXPECT_EQ(dungeon_monster(c.k).hit_points, c.hit ? 1000 - 6 : 1000); // int(6 * 0.5 + 3)
        EXPECT_EQ(queued().back(), c.hit ? "[875]6" : "[874]");
    }
}

TEST_F(CombatTest, WoundsDeathAndWhatFollows)
{
    // Monster slot 1 is put one cell ahead of the player with 6 hit points, so a 6-point wound
    // leaves it at exactly 0.
    put_monster(1, 5, 6, 6);
    dungeon_monster_hit(1, 6);
    EXPECT_EQ(dungeon_monster(1).absent, 0); // at exactly 0 it lives on
    EXPECT_EQ(dungeon_cell(5, 6), 100);

    // The counters are set before the killing blow so that each gain can be read. The monster's 3
    // experience raises 10 to 13 and the visit's 4 to 7, and the 9 coins from the "[916]9[917]"
    // line take the purse from 0 to 9.
    console_reset();
    player.experience = 10;
    player.stats[STAT_COINS] = 0;
    dungeon_visit_experience = 4;
    script({pick(0, 5), 0, pick(4, 9), pick(2, 9), pick(2, 9), pick(4, 9), pick(2, 9), pick(2, 9),
            draw_of(0.5), 0});
    // slot 1 again, 15 hit points; (5, 3) is the player's column, (3, 5) his row, then (3, 3)
    dungeon_monster_hit(1, 1);
    // Every scripted draw is used: the respawn's slot pick, its rejected positions, the hit-point
    // draw and the trailing 0.
    EXPECT_EQ(random_script_left(), 0);
    // The dead monster's marker is taken off its cell. The respawn lands at (3, 3), away from the
    // player's row and column.
    EXPECT_EQ(dungeon_cell(5, 6), 0);
    EXPECT_EQ(dungeon_cell(3, 3), 100);
    EXPECT_EQ(dungeon_monster(1).absent, 0);
    EXPECT_EQ(dungeon_monster(1).hit_points, 15);
    EXPECT_EQ(queued(), (std::vector<std::string>{"[875]1", "BEAST21[876]", "[913]3[914]", "[916]9[917]"}));
    EXPECT_EQ(player.experience, 13);
    EXPECT_EQ(dungeon_visit_experience, 7);
    EXPECT_EQ(player.stats[STAT_COINS], 9);
}

// Killing slot 5 clears one quest word to -1: word 1 on level 3 and word 7 on level 10. It also
// queues "[915]" once. On level 1 no word changes.
TEST_F(CombatTest, FifthMonsterFulfilsTheQuestOfItsDepth)
{
    struct Case { int level, quest_word; bool done; };
    for (Case c : {Case{3, 1, true}, Case{10, 7, true}, Case{1, -1, false}}) {
        open_level(c.level);
        place_player(5, 5, 0, 1);
        // Every word starts at 1, so only the word that the kill targets can show -1.
        for (int i = 0; i < 8; i++)
            player.quests[i] = 1;
        console_reset();
        script_stop();
        dungeon_monster_killed(5);           // slot 5 is free: the respawn takes it
        for (int i = 0; i < 8; i++)
            EXPECT_EQ(player.quests[i], i == c.quest_word ? -1 : 1) << c.level << " word " << i;
        std::vector<std::string> lines = queued();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "[915]"), c.done ? 1 : 0) << c.level;
    }
    // A quest not given stays as it is.
    open_level(3);
    // With word 1 at 0, the same level-3 kill leaves it at 0, so only a word holding 1 is
    // fulfilled.
    player.quests[1] = 0;
    dungeon_monster_killed(5);
    EXPECT_EQ(player.quests[1], 0);
}

// Force fields on every free cell used to make the respawn's draws endless.
TEST_F(CombatTest, RespawnWithNowhereToStandIsSkipped)
{
    // Every cell off the player's row and column gets a force field, which leaves the respawn no
    // cell it may use.
    for (int x = 1; x <= 9; x++)
        for (int y = 1; y <= 9; y++)
            if (x != 5 && y != 5)
                dungeon_cell(x, y) = CELL_FORCE_FIELD;
    // At 0 hit points, one point of damage kills monster slot 2.
    put_monster(2, 5, 6, 0);
    dungeon_monster_hit(2, 1);
    // All five slots are still absent afterwards, so the respawn placed nothing. The call returned
    // rather than drawing without end.
    for (int k = 1; k <= 5; k++)
        EXPECT_EQ(dungeon_monster(k).absent, 1) << k;
    EXPECT_EQ(dungeon_cell(5, 6), 0);
}

// Each case puts one cell under the player at (5, 5) and one ahead at (5, 6). It then casts with a
// count of 1 and checks the queued lines, both cells afterwards, and that the count was spent.
TEST_F(CombatTest, EverySpell)
{
    struct Case {
        const char *what; int spell, level, under, ahead;
        std::vector<int> draws;              // after the success roll
        std::vector<std::string> lines;
        int under_after, ahead_after;
    };
    const Case cases[] = {
        {"spell 0", 0, 2, 0, 0, {}, {"PENANCE [883]"}, 0, 0},
        {"coffin opened", 1, 2, CELL_COFFIN, 0, {0}, {"GLOAMING [884]", "[885]", "[916]9[917]"}, 0, 0},
        {"no coffin", 1, 2, CELL_CHEST, 0, {}, {"GLOAMING [884]", "[887]"}, CELL_CHEST, 0},
        {"chest opened", 2, 2, CELL_CHEST, 0, {draw_of(0.5)}, {"RUSTWORD [888]", "[889]", "[916]27[917]"}, 0, 0},
        {"no chest", 2, 2, CELL_COFFIN, 0, {}, {"RUSTWORD [888]", "[891]"}, CELL_COFFIN, 0},
        {"missile past a force field", 3, 2, 0, CELL_FORCE_FIELD, {}, {"PYRE [892]", "[875]16"}, 0, CELL_FORCE_FIELD},
        {"missile stopped by a trap", 3, 2, 0, CELL_TRAP, {}, {"PYRE [892]", "[893]"}, 0, CELL_TRAP},
        {"missile stopped by a door", 3, 2, 0, CELL_DOOR, {}, {"PYRE [892]", "[893]"}, 0, CELL_DOOR},
        {"missile hits at once", 3, 2, 0, 100, {}, {"PYRE [892]", "[875]16"}, 0, 100},
        {"sight", 4, 2, 0, 0, {}, {"FARSIGHT [895]", "[896]"}, 0, 0},
        {"ladder down", 5, 9, 0, 0, {}, {"LODESTONE [897]", "[899]"}, CELL_LADDER_DOWN, 0},
        {"no ladder down on level 10", 5, 10, 0, 0, {}, {"LODESTONE [897]", "[898]"}, 0, 0},
        {"ladder up", 6, 2, CELL_HOLE, 0, {}, {"LANTERN [900]", "[901]"}, CELL_LADDER_UP, 0},
        {"teleport", 7, 2, 0, 0, {pick(1, 5), pick(3, 5)},
         {"HUSH [902]", "[903]"}, 0, 0},
        {"barrier raised", 8, 2, 0, 0, {}, {"ECHO [904]", "[906]"}, 0, CELL_FORCE_FIELD},
        {"barrier refused by a door", 8, 2, 0, CELL_DOOR, {}, {"ECHO [904]", "[905]"}, 0, CELL_DOOR},
        {"barrier refused by a monster", 8, 2, 0, 100, {}, {"ECHO [904]", "[905]"}, 0, 100},
        {"barrier removed", 9, 2, 0, CELL_FORCE_FIELD, {}, {"VEIL [907]", "[909]"}, 0, 0},
        {"no barrier", 9, 2, 0, CELL_DOOR, {}, {"VEIL [907]", "[908]"}, 0, CELL_DOOR},
        {"unmade", 10, 2, 0, 100, {pick(1, 5), 0, pick(2, 9), pick(2, 9), 0, 0},
         {"DUSKFALL [910]", "BEAST21[912]", "[913]2[914]", "[916]9[917]"}, 0, 0},
        {"nothing to unmake", 10, 2, 0, CELL_DOOR, {}, {"DUSKFALL [910]", "[911]"}, 0, CELL_DOOR},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open_level(c.level);
        place_player(5, 5, 0, 1);
        dungeon_cell(5, 5) = c.under;
        dungeon_cell(5, 6) = c.ahead;
        // The monster is written directly because the cell ahead already holds its marker 100.
        if (c.ahead == 100)
            dungeon_monster(1) = DungeonMonster{0, 5, 6, 50};
        // A monster at (5, 8) gives the missile a target beyond the cell under test, so each case
        // shows whether that cell stops the missile.
        if (c.ahead == CELL_FORCE_FIELD || c.ahead == CELL_TRAP || c.ahead == CELL_DOOR)
            put_monster(1, 5, 8);            // two cells further
        player.stats[5] = 10;
        // In CastCounts, stats[6] = 25 means success up to 0.75. Here stats[6] is 0, so the
        // leading 0 draw always succeeds.
        player.stats[6] = 0;
        player.stats[STAT_COINS] = 0;
        player.spell_ready = c.spell;
        player_spell_count(c.spell) = 1;
        console_reset();
        script_stop();
        // Each case's own draws follow the success-roll draw of 0.
        std::vector<int> draws = {0};
        draws.insert(draws.end(), c.draws.begin(), c.draws.end());
        script(draws);
        EXPECT_EQ(cast(), 1);
        EXPECT_EQ(random_script_left(), 0);
        EXPECT_EQ(queued(), c.lines);
        EXPECT_EQ(dungeon_cell(5, 5), c.under_after);
        EXPECT_EQ(dungeon_cell(5, 6), c.ahead_after);
        // Every successful cast spends one count, 1 to 0, spell 0 included.
        EXPECT_EQ(player_spell_count(c.spell), 0);
    }
}

TEST_F(CombatTest, TeleportLandsOnABareRoom)
{
    dungeon_cell(5, 5) = CELL_COFFIN;
    dungeon_cell(3, 7) = CELL_CHEST;
    player.spell_ready = 7;
    player_spell_count(7) = 1;
    player.stats[6] = 0;
    // The success draw is followed by x, y pairs that land on odd cells, 2n + 1: (2, 2) gives (5,
    // 5) with a coffin, (1, 3) gives (3, 7) with a chest, and (3, 0) gives the bare (7, 1).
    script({0, pick(2, 5), pick(2, 5), pick(1, 5), pick(3, 5), pick(3, 5), pick(0, 5)});
    // (5, 5) holds a coffin, (3, 7) a chest, then (7, 1)
    cast();
    EXPECT_EQ(random_script_left(), 0);
    EXPECT_EQ(player.local_x, 7);
    EXPECT_EQ(player.local_y, 1);
    // The facing set up by the fixture, (0, 1), is kept through the teleport.
    EXPECT_EQ(player.dir_y, 1);

    // Every room closed by barriers: the draws end and the player stays, without the arrival line.
    for (int x = 1; x <= 9; x += 2)
        for (int y = 1; y <= 9; y += 2)
            dungeon_cell(x, y) = CELL_FORCE_FIELD;
    player_spell_count(7) = 1;
    console_reset();
    // Only the success draw is scripted, so the search for a free cell runs out of draws.
    script({0});
    cast();
    EXPECT_EQ(player.local_x, 7);
    EXPECT_EQ(player.local_y, 1);
    EXPECT_EQ(queued(), std::vector<std::string>{"HUSH [902]"});
}

TEST_F(CombatTest, CastCounts)
{
    player.spell_ready = 4;
    player.stats[6] = 25;                    // a real division: succeeds up to 0.75
    struct Step { int count_before; std::vector<int> draws; std::string line; int count_after; };
    // A draw of 0.625 is under the 0.75 line and succeeds. One step above 0.75 fails, and the
    // failure still spends the count.
    const Step steps[] = {
        {0, {}, "[879]FARSIGHT[880]", 0},    // none left: nothing used up
        {1, {draw_of(0.625)}, "FARSIGHT [895]", 0},
        {1, {draw_of(0.75) + 1}, "FARSIGHT [882]", 0}, // a failed spell is spent
    };
    for (const Step &s : steps) {
        player_spell_count(4) = s.count_before;
        console_reset();
        script(s.draws);
        cast();
        EXPECT_EQ(random_script_left(), 0);
        EXPECT_EQ(queued().front(), s.line);
        EXPECT_EQ(player_spell_count(4), s.count_after);
    }
    // Spell 0 is cast whatever its count, which goes below 0.
    player.spell_ready = 0;
    player_spell_count(0) = 0;
    // A draw of 0 passes the roll. A count of 0 does not stop spell 0, and casting takes the count
    // down to -1.
    script({0});
    cast();
    EXPECT_EQ(player_spell_count(0), -1);
    // Type 2 never fails, but the roll is still drawn.
    player.type = 2;
    player.spell_ready = 4;
    player_spell_count(4) = 1;
    console_reset();
    // 32767 is the highest draw, well past the 0.75 line that applies with stats[6] = 25, yet type
    // 2 still succeeds and the draw is used up.
    script({32767});
    cast();
    EXPECT_EQ(random_script_left(), 0);
    EXPECT_EQ(queued().front(), "FARSIGHT [895]");
}

// A level made under the player can put a monster on his cell; a spell
// ladder keeps its marker, so the cell is a ladder again once it is gone,
// and K climbs it while the monster is still there.
TEST_F(CombatTest, SpellLadderUnderAMonsterOnThePlayersCell)
{
    struct Case { int spell; bool kill_first; int new_level; const char *line; };
    const Case cases[] = {
        {5, true, 3, "[934]3"}, {5, false, 3, "[934]3"},
        {6, true, 1, "[928]1"}, {6, false, 1, "[928]1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "spell " << c.spell << (c.kill_first ? ", monster gone" : ""));
        open_level(2);
        place_player(5, 5, 0, 1);
        // Monster slot 3 stands on the player's own cell with 0 hit points, so the cell reads as
        // floor plus 300.
        put_monster(3, 5, 5, 0);
        player.spell_ready = c.spell;
        player_spell_count(c.spell) = 1;
        script({0});
        cast();
        int ladder = c.spell == 5 ? CELL_LADDER_DOWN : CELL_LADDER_UP;
        // The ladder is written under the marker, so the cell holds 300 plus the ladder code.
        EXPECT_EQ(dungeon_cell(5, 5), 300 + ladder);
        if (c.kill_first) {
            // One point kills the 0-point monster. Removing its marker leaves the bare ladder
            // code.
            dungeon_monster_hit(3, 1);
            EXPECT_EQ(dungeon_cell(5, 5), ladder);
        }
        console_reset();
        script_stop();
        tap_flag(KEY_SLOT_K);
        EXPECT_EQ(dungeon_cmd_climb(), 1);
        // Spell 5's ladder leads down from 2 to 3 and spell 6's ladder leads up to 1, whether or
        // not the monster is still there.
        EXPECT_EQ(player.dungeon_level, c.new_level);
        EXPECT_EQ(queued().front(), c.line);
    }
}

}
