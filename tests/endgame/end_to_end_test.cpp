// The last minutes of a game on the demo disks, through the real start-up,
// the real key callbacks and the screen read back: a saved hero holding the
// four quest items is continued from the menu where the endgame craft stands,
// boards it and so enters the arena, walks to the item, takes it, fights the
// final opponent with a spell and a weapon, and sees the closing lines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "endgame/arena_state.hpp"
#include "shell/script.hpp"
#include "support/harness.hpp"

namespace {

constexpr float DT = 1.0f / 32;

class EndgameEndToEnd : public DemoGameTest {};

std::string screen_at(int x, int y, int cells) { return screen_text(harness_read_screen(), x, y, cells); }

std::string console_row(int row, const char *text)
{
    return screen_at(0, 160 + 8 * row, (int)std::strlen(text));
}

// Frames until the arena waits for a command again: lines shown, no script,
// no delay, the world's turn done and the spark over.
void settle()
{
    for (int i = 0; i < 4000; i++) {
        if (!player_turn_taken && console_queue_pending() == 0 && script_steps.empty() &&
            cmd_action_delay <= 0 && cmd_cooldown <= 0 && !endgame_spark_active() && i > 0)
            return;
        harness_step(DT);
    }
    FAIL() << "the arena never came to rest";
}

void key(int code)
{
    harness_tap(code, DT);
    settle();
}

// A hero with the four quest items, on foot where the endgame craft stands, (3, 3).
void write_save()
{
    player = PlayerRecord{};
    const int32_t stats[PLAYER_STATS] = {100, 20, 20, 20, 20, 20, 20, 100};
    std::memcpy(player.stats, stats, sizeof stats);
    player.race = 1;
    player.type = 2;                         // never fails a spell
    std::strcpy(player.name, "MAREN");
    player.food = 500;
    player.world_x = player.world_y = 3;
    player.weapon_ready = 15;
    player_weapon_count(15) = 1;
    player.spell_ready = 3;
    player_spell_count(3) = 1;
    for (int32_t &gem : player.gems)
        gem = 1;
    std::memset(world_objects, 0, sizeof world_objects);
    world_objects[3][3] = VEHICLE_ENDGAME;
    save_write();
    player = PlayerRecord{};
}

TEST_F(EndgameEndToEnd, FromTheMenuToTheClosingLines)
{
    write_save();
    ASSERT_TRUE(harness_game_start());
    for (int i = 0; i < 100 && !harness_scene_is(menu_scene); i++)
        harness_step(0.25f);
    ASSERT_TRUE(harness_scene_is(menu_scene));
    harness_type("2");
    harness_step(0.25f);
    ASSERT_TRUE(harness_scene_is(overworld_scene));
    // The fight below is worked out for abilities no save can hold: given
    // after the load.
    const int32_t strong[PLAYER_STATS] = {100, 2000, 100, 50, 50, 600, 600, 100};
    std::memcpy(player.stats, strong, sizeof strong);
    for (int32_t gem : player.gems)
        EXPECT_EQ(gem, 1);

    // Boarding the craft leaves the keys to nobody; its lines, then the arena.
    harness_step(0.25f);
    harness_tap('B', DT);
    EXPECT_EQ(cmd_mode, CMD_MODE_ENDGAME_BOARDED);
    EXPECT_EQ(player.vehicle, VEHICLE_ENDGAME);
    bool farewell = false;
    for (int i = 0; i < 4000 && !harness_scene_is(endgame_scene); i++) {
        harness_step(0.25f);
        farewell = farewell || console_row(3, basic_strings[1254]) == basic_strings[1254];
    }
    ASSERT_TRUE(harness_scene_is(endgame_scene));
    EXPECT_TRUE(farewell);
    EXPECT_EQ(cmd_mode, CMD_MODE_PROMPT);
    settle();
    EXPECT_EQ(console_row(0, basic_strings[1257]), basic_strings[1257]);
    EXPECT_EQ(console_row(2, basic_strings[1258]), basic_strings[1258]);
    EXPECT_EQ(console_row(3, basic_strings[98]), basic_strings[98]);
    EXPECT_EQ(screen_at(203, 160, 5), basic_strings[90]);  // the status panel
    EXPECT_EQ(harness_read_screen().pixel(0, 0), 0x0092FFu); // the backdrop's frame

    // Seven turns asleep, then it wakes as the hero comes near the item and
    // steps toward him (spark on (4, 2), no cast); again after the take. The
    // flame's fail draw is its damage draw; the flight's spark; the attack's
    // roll, target and damage.
    std::vector<int> draws(7, 0);
    for (int d : {0, 0, 0, 0, 0, 0, 16384, 0, 0, 16384, 0, 0})
        draws.push_back(d);
    random_script(draws.data(), (int)draws.size());
    for (int i = 0; i < 8; i++)
        key(KEY_CODE_RIGHT);
    EXPECT_EQ(player.local_x, 13);
    EXPECT_EQ(player.local_y, 5);
    EXPECT_EQ(opponent_state, OPPONENT_FIGHTING);
    EXPECT_EQ(opponent_x, 15);
    EXPECT_EQ(opponent_y, 5);

    key('G');
    EXPECT_FALSE(endgame_item_present());
    EXPECT_EQ(player.stats[STAT_HIT_POINTS], 25);
    EXPECT_EQ(opponent_x, 14);

    // The flame: 600 of its 1000; it flees east. Then the bow brings it down.
    key('C');
    EXPECT_EQ(opponent_hit_points, 400);
    EXPECT_EQ(opponent_state, OPPONENT_FLEEING);
    EXPECT_EQ(opponent_x, 15);
    key('A');
    EXPECT_EQ(opponent_hit_points, 0);
    EXPECT_EQ(random_script_left(), 0);

    // Its fall, then the victory at the next turn and the closing lines.
    EXPECT_TRUE(arena_won);
    for (int row = 0; row < 4; row++)
        EXPECT_EQ(console_row(row, basic_strings[1139 + row]), basic_strings[1139 + row]);
    EXPECT_EQ(screen_at(203, 160, 7), "       ");
    EXPECT_TRUE(harness_scene_is(endgame_scene));
}

}
