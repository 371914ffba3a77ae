// The castle's commands through its dispatcher: the reply-only keys and
// inform, take and steal in the store rooms, the drop dialogue with its
// donations, and the two cell doors.
#include <gtest/gtest.h>

#include "castle_fixture.hpp"

namespace {

using namespace castle_fixture;

using CastleCommands = CastleTest;

// One key through the real callbacks and one dispatcher call while it is held.
bool key_command(int key)
{
    // The key goes down through the real callbacks before the dispatcher runs, so the command sees
    // it held. Releasing it afterwards means the next row starts with no key down.
    press(key);
    // The dispatcher is called with a frame time of 0.01 and returns whether the command took a
    // turn; the cool-down check below shows that frame time being used.
    bool turn = castle_dispatch(0.01f);
    release(key);
    return turn;
}

TEST_F(CastleCommands, ReplyOnlyAndInform)
{
    on_castle(3, 1);                         // the name is place 20 * 3 + 1 + 1
    struct Row {
        int key;
        std::string echo;
        std::vector<std::string> lines;
        bool resets_idle;
    };
    const Row rows[] = {
        {'B', "CMD? " + slot(665), {slot(666)}, false},
        {'C', "CMD? " + slot(667), {slot(668), slot(669)}, false},
        {'E', "CMD? " + slot(693), {slot(694)}, false},
        {'F', "CMD? " + slot(695), {slot(696)}, false},
        {'O', "CMD? " + slot(715), {}, true},
        {'Q', "CMD? " + slot(717), {slot(718)}, false},
        {'X', "CMD? " + slot(801), {slot(802)}, false},
        {'I', "CMD? " + slot(707), {slot(708), "PLACE 62", slot(709)}, true},
    };
    for (const Row &row : rows) {
        // Clearing the console for each row means queued() holds only this key's lines.
        console_reset();
        // Setting the idle time to 2 first lets the check below tell a reset (0) from an untouched
        // timer (2).
        cmd_idle_time = 2;
        EXPECT_TRUE(key_command(row.key)) << (char)row.key;
        EXPECT_EQ(bottom_line(), row.echo) << (char)row.key;
        EXPECT_EQ(queued(), row.lines) << (char)row.key;
        EXPECT_FLOAT_EQ(cmd_idle_time, row.resets_idle ? 0 : 2) << (char)row.key;
        // Each of these keys takes a turn, yet game time stays at 0.
        EXPECT_FLOAT_EQ(player.game_time, 0) << (char)row.key;
    }

    // The cool-down holds every command back.
    cmd_cooldown = 0.1f;
    EXPECT_FALSE(key_command('B'));
    // The refused call still spends its frame: 0.1 minus the 0.01 frame time leaves 0.09.
    EXPECT_FLOAT_EQ(cmd_cooldown, 0.09f);
}

// Each row starts from a fresh character and a set take counter. A store room spends one take and
// queues the item or food line. With the counter at 0 the counter stays at 0. A shrine cell leaves
// the counter at 9.
TEST_F(CastleCommands, TakeFromTheStoreRooms)
{
    struct Row {
        const char *what;
        int32_t counter;
        GridPos cell;
        std::initializer_list<float> draws;
        std::vector<std::string> lines;
        int32_t counter_after;
    };
    const Row rows[] = {
        {"no takes left", 0, {20, 2}, {}, {slot(699), slot(700)}, 0},
        {"armour room", 9, {16, 0}, {0.5f}, {slot(701), "GAMBESON"}, 8},
        {"weapon room", 9, {25, 21}, {0.5f}, {slot(702), "BLOWPIPE"}, 8},
        {"food room", 9, {30, 4}, {0.9f}, {slot(703), "13" + slot(704)}, 8},
        {"a shrine is no store room", 9, {22, 6}, {}, {slot(698)}, 9},
    };
    for (const Row &row : rows) {
        // A fresh character per row keeps one row's item or food from showing up in the next row's
        // checks.
        new_character();
        console_reset();
        castle_take_counter = row.counter;
        player.local_x = row.cell.x;
        player.local_y = row.cell.y;
        // The listed values are handed out in order to the command's random draws; the check after
        // it requires every one of them to be used.
        script_draws(row.draws);
        EXPECT_TRUE(key_command('G')) << row.what;
        EXPECT_EQ(bottom_line(), "CMD? " + slot(697)) << row.what;
        EXPECT_EQ(queued(), row.lines) << row.what;
        EXPECT_EQ(castle_take_counter, row.counter_after) << row.what;
        EXPECT_EQ(random_script_left(), 0) << row.what;
        // Only the food room row raises food, from 100 to 113, which matches the "13" in its
        // queued line.
        EXPECT_EQ(player.food, row.cell.x == 30 ? 113.0f : 100.0f) << row.what;
    }
}

TEST_F(CastleCommands, StealFromTheStoreRooms)
{
    struct Row {
        const char *what;
        int type;
        int hostility;
        GridPos cell;
        std::initializer_list<float> draws;
        std::vector<std::string> lines;
    };
    const GridPos armoury = {20, 2};
    const Row rows[] = {
        {"seen at once", 1, 0, armoury, {0.81f}, {slot(738)}},
        {"hostile guards see everything", 1, 1, armoury, {0.1f}, {slot(738)}},
        {"seen at the second look", 1, 0, armoury, {0.1f, 0.81f}, {slot(738)}},
        {"a cutpurse slips past it", 4, 0, armoury, {0.1f, 0.81f, 0.5f}, {slot(739), "GAMBESON"}},
        {"weapons", 1, 0, {20, 20}, {0.1f, 0.1f, 0.0f}, {slot(740), "BATON"}},
        {"food", 1, 0, {28, 1}, {0.1f, 0.1f, 0.99f}, {slot(741), "30" + slot(742)}},
        {"nothing here", 1, 0, {10, 10}, {0.1f, 0.1f}, {slot(737)}},
    };
    for (const Row &row : rows) {
        new_character();
        console_reset();
        player.type = row.type;
        overworld_encounter.monster = row.hostility;
        player.local_x = row.cell.x;
        player.local_y = row.cell.y;
        script_draws(row.draws);
        EXPECT_TRUE(key_command('S')) << row.what;
        EXPECT_EQ(bottom_line(), "CMD? " + slot(736)) << row.what;
        EXPECT_EQ(queued(), row.lines) << row.what;
        // A row counts as caught when its first line is the one every caught row expects. Being
        // caught must then leave hostility at 1, whether it began at 0 or at 1.
        bool caught = row.lines[0] == slot(738);
        EXPECT_EQ(overworld_encounter.monster, caught ? 1 : 0) << row.what;
        EXPECT_EQ(random_script_left(), 0) << row.what;
        // The food row at x 28 raises food from 100 to 130, which matches its "30" line.
        EXPECT_EQ(player.food, row.cell.x == 28 ? 130.0f : 100.0f) << row.what;
    }
    EXPECT_EQ(castle_take_counter, 0);
}

// The drop dialogue fed key by key: a dispatcher call with each key held.
struct DropRow {
    const char *what;
    GridPos cell;
    int32_t coins;
    int32_t hit_points;
    std::vector<int> keys;
    std::initializer_list<float> draws;
    std::vector<std::string> lines;
    int32_t coins_after;
};

// Worked cases: 50 given of 100 leaves 50. 10 coins at the attribute cell leave 90, and 150 hit
// points end at 99. 9 coins leave 91 and raise nothing. Keys 0 then 7 give 7 and leave 93. 101 of
// 100 is refused and leaves the purse alone. 999999 given empties the purse.
TEST_F(CastleCommands, GoldDonations)
{
    const GridPos elsewhere = {30, 10}, attribute = {4, 7}, weapon = {26, 10}, food = {22, 15};
    const int enter = KEY_CODE_ENTER;
    const std::string given = slot(680);
    const DropRow rows[] = {
        {"elsewhere the coins are just gone", elsewhere, 100, 100, {'G', '5', '0', enter}, {}, {given}, 50},
        {"hit points 150 fall to the cap", attribute, 100, 150, {'G', '1', '0', enter}, {0.0f},
         {given, slot(681)}, 90},
        {"9 coins raise nothing", attribute, 100, 100, {'G', '9', enter}, {0.5f}, {given, slot(681)}, 91},
        {"9 coins give no weapon, but draw", weapon, 100, 100, {'G', '9', enter}, {0.99f},
         {given, slot(682)}, 91},
        {"10 coins give a weapon", weapon, 100, 100, {'G', '1', '0', enter}, {0.99f}, {given, slot(682)}, 90},
        {"food", food, 100, 100, {'G', '2', enter}, {}, {given, slot(683)}, 98},
        {"a first 0 is ignored", elsewhere, 100, 100, {'G', '0', '7', enter}, {}, {given}, 93},
        {"too few coins", elsewhere, 100, 100, {'G', '1', '0', '1', enter}, {}, {slot(679)}, 100},
        {"six digits are taken", elsewhere, 999999, 100, {'G', '9', '9', '9', '9', '9', '9', enter}, {},
         {given}, 0},
        {"a seventh digit cancels", elsewhere, 999999, 100, {'G', '1', '1', '1', '1', '1', '1', '1'}, {},
         {slot(370)}, 999999},
        {"any other choice", elsewhere, 100, 100, {'K'}, {}, {slot(367)}, 100},
    };
    for (const DropRow &row : rows) {
        new_character();
        console_reset();
        player.stats[STAT_COINS] = row.coins;
        player.stats[STAT_HIT_POINTS] = row.hit_points;
        player.local_x = row.cell.x;
        player.local_y = row.cell.y;
        script_draws(row.draws);
        // D only opens the drop dialogue and takes no turn; the dialogue's last key is what
        // returns true.
        EXPECT_FALSE(key_command('D')) << row.what;
        EXPECT_EQ(cmd_mode, CMD_MODE_DROP);
        bool turn = false;
        for (int key : row.keys)
            turn = key_command(key);
        EXPECT_TRUE(turn) << row.what;
        EXPECT_EQ(cmd_mode, CMD_MODE_PROMPT) << row.what;
        // Every row first queues the same opening line, and G rows then add one more before the
        // row's own lines.
        std::vector<std::string> want = {slot(363)};
        if (row.keys[0] == 'G')
            want.push_back(slot(369));
        want.insert(want.end(), row.lines.begin(), row.lines.end());
        EXPECT_EQ(queued(), want) << row.what;
        EXPECT_EQ(player.stats[STAT_COINS], row.coins_after) << row.what;
        EXPECT_EQ(random_script_left(), 0) << row.what;
        if (row.cell.x == attribute.x) {
            // At the attribute cell the 150 row ends at 99 hit points, and the 100 rows keep 100.
            EXPECT_EQ(player.stats[STAT_HIT_POINTS], row.hit_points == 150 ? 99 : 100) << row.what;
        }
        if (row.cell.x == weapon.x) {
            // Weapon 15 is given only in the row that leaves 90 coins, that is, where 10 coins
            // were given. The 9-coin row draws but gets nothing.
            EXPECT_EQ(player_weapon_count(15), row.coins_after == 90 ? 1 : 0) << row.what;
        }
        if (row.cell.x == food.x) {
            // The food cell turns 2 coins into food 110, up from the fresh character's 100.
            EXPECT_EQ(player.food, 110.0f) << row.what;
        }
    }
}

TEST_F(CastleCommands, WeaponAndArmourDrops)
{
    // The fixture's weapons with kind 2 renamed: kind 2 begins with DI, and no
    // kind begins with DD.
    set_list(NAME_LIST_WEAPONS, {"UNARMED", "BATON", "DISCUS", "HARPOON", "WHIP", "SCIMITAR",
                                 "TRIDENT", "SLING", "BLOWPIPE", "CROSSBOW", "MATTOCK", "JAVELIN",
                                 "KATAR", "PIKE", "BOLAS", "QUARTERSTAFF"});
    struct Row {
        const char *what;
        std::vector<int> keys;
        bool first_letter_held;              // two frames with the first letter still down
        std::vector<std::string> lines;
        std::string bottom;
    };
    // The player carries one DISCUS (with the BATON ready) and one CORSELET (worn).
    const Row rows[] = {
        {"the held D is not read twice", {'W', 'D', 'I'}, true, {slot(375), slot(378)}, slot(375) + "DI"},
        {"no such weapon", {'W', 'Z', 'Z'}, false, {slot(375), "ZZ" + slot(376)}, slot(375) + "ZZ"},
        {"a weapon not carried", {'W', 'M', 'A'}, false, {slot(375), slot(377) + "MATTOCK"}, slot(375) + "MA"},
        {"the last armour", {'A', 'C'}, false, {slot(379), slot(382)}, slot(379) + "C"},
        {"armour not carried", {'A', 'G'}, false, {slot(379), slot(381), "GAMBESON"}, slot(379) + "G"},
        {"no such armour", {'A', 'Q'}, false, {slot(379), "Q" + slot(380)}, slot(379) + "Q"},
    };
    for (const Row &row : rows) {
        new_character();
        console_reset();
        player_weapon_count(2) = 1;
        EXPECT_FALSE(key_command('D'));
        bool turn = false;
        for (size_t i = 0; i < row.keys.size(); i++) {
            press(row.keys[i]);
            turn = castle_dispatch(0.01f);
            if (i == 1 && row.first_letter_held) {
                // With D still down, a second dispatcher call must take no turn. Without this the
                // held letter would be read twice, and the name typed would not end as DI.
                EXPECT_FALSE(castle_dispatch(0.01f)) << row.what;
            }
            release(row.keys[i]);
        }
        EXPECT_TRUE(turn) << row.what;
        std::vector<std::string> lines = queued();
        // The first queued line, shared by every row, is skipped so that only the outcome is
        // compared.
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), row.lines) << row.what;
        EXPECT_EQ(bottom_line(), row.bottom) << row.what;
        EXPECT_EQ(cmd_mode, CMD_MODE_PROMPT) << row.what;
        // Whatever the outcome, the dialogue goes back to its first step and the prompt, so the
        // next D starts clean.
        EXPECT_EQ(castle_drop_step, CASTLE_DROP_CHOOSE) << row.what;
    }
    // The last of the two kinds dropped: nothing ready, nothing worn.
    new_character();
    player_weapon_count(2) = 1;
    // There is no fresh character between the weapon drop and the armour drop, so the armour drop
    // runs on the state the weapon drop left. The dispatcher's return values are not checked here.
    for (int key : {'D', 'W', 'D', 'I'})
        key_command(key);
    EXPECT_EQ(player_weapon_count(2), 0);
    EXPECT_EQ(player.weapon_ready, 0);
    for (int key : {'D', 'A', 'C'})
        key_command(key);
    EXPECT_EQ(player_armour_count(1), 0);
    EXPECT_EQ(player.armour_worn, 0);
}

// Cell 33,17 opens with key 1 as door 0. Keys 2 and 0 are refused there. Cell 37,17 opens with key
// 2 as door 1 and refuses key 1. Cell 36,17 opens nothing with any key.
TEST_F(CastleCommands, CellDoors)
{
    struct Row {
        GridPos cell;
        int32_t key;
        std::vector<std::string> lines;
        int32_t open_after;
    };
    const Row rows[] = {
        {{33, 17}, 1, {slot(795)}, 0},
        {{33, 17}, 2, {slot(793), slot(794)}, -1},
        {{33, 17}, 0, {slot(793), slot(794)}, -1},
        {{37, 17}, 2, {slot(798)}, 1},
        {{37, 17}, 1, {slot(796), slot(797)}, -1},
        {{36, 17}, 2, {slot(792)}, -1},
    };
    for (const Row &row : rows) {
        console_reset();
        // Resetting the open door to -1 for each row shows whether this row's key opened anything.
        castle_open_door = -1;
        castle_key_kind = row.key;
        player.local_x = row.cell.x;
        player.local_y = row.cell.y;
        // U takes the turn even when the door stays shut.
        EXPECT_TRUE(key_command('U'));
        EXPECT_EQ(bottom_line(), "CMD? " + slot(791));
        EXPECT_EQ(queued(), row.lines) << row.cell.x << " key " << row.key;
        EXPECT_EQ(castle_open_door, row.open_after) << row.cell.x << " key " << row.key;
    }
}

}
