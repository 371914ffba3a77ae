// Saves at the edges of what the game can write, continued from the menu on
// the demo disks and played by keys through the real callbacks: each is
// either refused by the loader or played without a wrapped value (and, in the
// sanitizer build, without a report). The group is kept in front so the
// attack, the kill's reward and the next member's hit points all run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "engine/gl.hpp"
#include "overworld/overworld_internal.hpp"
#include "overworld_fixture.hpp"

namespace {

// One harness step is a twentieth of a second, so the 400-step wait for the menu below is also at
// most 20 seconds.
constexpr float DT = 1.0f / 20;
constexpr int PLAY_FRAMES = 400;             // 20 seconds of play
// The int32 limits, written into record fields to push the loader and the game's arithmetic to
// their edges.
constexpr int32_t TOP = std::numeric_limits<int32_t>::max();
constexpr int32_t BOTTOM = std::numeric_limits<int32_t>::min();

// A plain character on (40, 40), on foot, weapon kind 1 in hand.
PlayerRecord plain_character()
{
    // Value-initialised, so every field not set here is zero. The name bytes after the six copied
    // letters stay zero, so the name ends without a copied terminator.
    PlayerRecord r{};
    // Copied into stats in order. The cases below reach these by index (1 to 6) or by the STAT_
    // names.
    const int32_t stats[PLAYER_STATS] = {500, 20, 20, 20, 20, 20, 20, 50};
    std::memcpy(r.stats, stats, sizeof stats);
    r.race = 1;
    r.type = 1;
    std::memcpy(r.name, "TAMSIN", 6);
    r.food = 500.0f;
    r.world_x = r.world_y = 40;
    r.experience = 1;
    r.armour_worn = 1;
    r.weapon_ready = 1;
    r.armour_count[0] = 1;
    r.weapon_count[0] = 1;
    return r;
}

// One named change to the plain character, and whether the loader is expected to accept the save
// it produces.
struct ExtremeSave {
    const char *name;
    std::function<void(PlayerRecord &)> change;
    bool loads;
};

// Every case starts from a fresh plain_character(). The first ten are expected to load and the
// last nine to be refused.
const ExtremeSave EXTREME_SAVES[] = {
    {"coins and experience at the top", [](PlayerRecord &r) { r.stats[STAT_COINS] = r.experience = TOP; }, true},
    {"hit points at the top", [](PlayerRecord &r) { r.stats[STAT_HIT_POINTS] = TOP; }, true},
    {"every count at the top", [](PlayerRecord &r) {
         // A generic lambda, so the same code fills arrays of any element type with TOP.
         auto fill = [](auto &counts) { std::fill(std::begin(counts), std::end(counts), TOP); };
         fill(r.armour_count);
         fill(r.vehicle_count);
         fill(r.weapon_count);
         fill(r.spell_count);
         fill(r.gems);
         // Slot 0 goes back to 0 because a positive spell 0 count is a refused case, and this case
         // is meant to load.
         r.spell_count[0] = 0;
         r.ships_destroyed = TOP;
     }, true},
    {"spell 0 cast at the bottom", [](PlayerRecord &r) { r.spell_count[0] = BOTTOM; }, true},
    {"spell 3 ready, abilities at the top", [](PlayerRecord &r) {
         // Abilities 1 to 6 at 119 load, while stats[1] at the int32 maximum is refused.
         for (int i = 1; i <= 6; i++)
             r.stats[i] = 119;
         r.spell_ready = 3;
         r.spell_count[3] = TOP;
     }, true},
    {"abilities at 0", [](PlayerRecord &r) {
         for (int i = 1; i <= 6; i++)
             r.stats[i] = 0;
     }, true},
    {"game time at the top", [](PlayerRecord &r) { r.game_time = 1.0e8f; }, true},
    {"food at the top", [](PlayerRecord &r) { r.food = 1.0e15f; }, true},
    {"food just above 0", [](PlayerRecord &r) { r.food = std::numeric_limits<float>::denorm_min(); }, true},
    {"the endgame vehicle", [](PlayerRecord &r) { r.vehicle = VEHICLE_ENDGAME; }, true},
    // What no game writes.
    {"game time near the float maximum", [](PlayerRecord &r) { r.game_time = 3.0e38f; }, false},
    {"abilities at the int32 maximum", [](PlayerRecord &r) { r.stats[1] = r.stats[2] = TOP; }, false},
    {"abilities at the int32 minimum", [](PlayerRecord &r) { r.stats[3] = BOTTOM; }, false},
    {"the space ship on the world map", [](PlayerRecord &r) { r.vehicle = VEHICLE_SPACE_SHIP; }, false},
    {"coins below 0", [](PlayerRecord &r) { r.stats[STAT_COINS] = -1; }, false},
    {"experience at the int32 minimum", [](PlayerRecord &r) { r.experience = BOTTOM; }, false},
    {"a count below 0", [](PlayerRecord &r) { r.weapon_count[3] = -1; }, false},
    {"spell 0 owned", [](PlayerRecord &r) { r.spell_count[0] = 1; }, false},
    {"a dead character", [](PlayerRecord &r) { r.stats[STAT_HIT_POINTS] = 0; }, false},
};

// No word has wrapped past its type's limit.
void expect_nothing_wrapped()
{
    EXPECT_GE(player.stats[STAT_HIT_POINTS], 0);
    EXPECT_GE(player.stats[STAT_COINS], 0);
    EXPECT_GE(player.experience, 0);
    for (int k = 1; k <= ARMOUR_KINDS; k++)
        EXPECT_GE(player_armour_count(k), 0) << "armour " << k;
    for (int k = 1; k <= WEAPON_KINDS; k++)
        EXPECT_GE(player_weapon_count(k), 0) << "weapon " << k;
    // Spell 0 is bounded from above because the loader accepts 0 or BOTTOM there; a wrap would
    // show up as a positive value.
    EXPECT_LE(player_spell_count(0), 0);
    for (int s = 1; s < SPELL_KINDS; s++)
        EXPECT_GE(player_spell_count(s), 0) << "spell " << s;
    // The group's hit points may go below zero on an overkill, but not as far as a wrapped
    // negative value would.
    EXPECT_GE(overworld_encounter.hit_points, -100000);
}

class ExtremeSaveTest : public DemoGameTest {
protected:
    // Audio runs with no device, two channels at 8000 Hz, before the base fixture's game is used.
    void SetUp() override
    {
        DemoGameTest::SetUp();
        audio_test_no_device(2, 8000);
        ow_reset_state();
    }
    void TearDown() override
    {
        // The no-device setting is cleared and play state reset after the base teardown, so the
        // next test starts from rest.
        DemoGameTest::TearDown();
        audio_test_no_device(0, 0);
        ow_reset_state();
    }
};

TEST_F(ExtremeSaveTest, EachIsRefusedOrPlayedWithoutWrapping)
{
    // Steps for at most 400 frames until the demo reaches its menu; every case is then continued
    // from that menu.
    ASSERT_TRUE(harness_game_start());
    for (int f = 0; f < 400 && !harness_scene_is(menu_scene); f++)
        harness_step(DT);
    ASSERT_TRUE(harness_scene_is(menu_scene));
    for (const ExtremeSave &c : EXTREME_SAVES) {
        SCOPED_TRACE(c.name);
        PlayerRecord record = plain_character();
        c.change(record);
        // Parked objects are cleared so the written file holds no vehicles. save_write must report
        // 1.
        player = record;
        std::memset(world_objects, 0, sizeof world_objects);
        ASSERT_EQ(save_write(), 1);
        // The state and the player are wiped before continuing, so any values seen afterwards can
        // only have come from the file.
        ow_reset_state();
        std::memset(&player, 0, sizeof player);
        scene_switch(&menu_scene);
        harness_step(DT);

        // stderr is captured around the "2" key so a refused save's message can be checked.
        testing::internal::CaptureStderr();
        harness_type("2");
        harness_step(DT);
        std::string complaint = testing::internal::GetCapturedStderr();
        if (!c.loads) {
            EXPECT_TRUE(harness_scene_is(menu_scene));
            // rfind with position 0 is a prefix test: it returns 0 only when the captured text
            // begins with the refusal line.
            EXPECT_EQ(complaint.rfind("Invalid save file format or version\n", 0), 0u);
            harness_type("X");                 // the note goes
            harness_step(DT);
            continue;
        }
        ASSERT_TRUE(harness_scene_is(overworld_scene));
        // The loaded record must match the written one byte for byte.
        EXPECT_EQ(std::memcmp(&player, &record, sizeof player), 0);

        // The first world's turn rolls a group from the saved game time.
        random_seed(7);
        harness_tap(' ', DT);
        std::mt19937 keys(11);
        const int play_keys[] = {'A', 'A', 'A', 'C', 'F', ' ', 'Z', KEY_CODE_LEFT, KEY_CODE_RIGHT,
                                 KEY_CODE_UP, KEY_CODE_DOWN, 'B', 'X'};
        int kills = 0;
        for (int f = 0; f < PLAY_FRAMES && harness_scene_is(overworld_scene); f++) {
            // While the sheet is open, a space tap is sent instead of a command key.
            if (sheet_is_open) {
                harness_tap(' ', DT);
                continue;
            }
            // With no group present, on about half the frames the group {15, 0, 3} is placed, so
            // combat keeps happening.
            if (!overworld_group_present() && keys() % 2 == 0)
                overworld_encounter = {15, 0, 3};
            // The group size is recorded before the step. A kill is counted when the monster
            // became -1 or the count fell.
            int members = overworld_group_present() ? overworld_encounter.count : 0;
            if (ow_ready_for_a_command())
                harness_tap(play_keys[keys() % std::size(play_keys)], DT);
            else
                harness_step(DT);
            if (members > 0 && (overworld_encounter.monster == -1 || overworld_encounter.count < members))
                kills++;
        }
        // Each case that loads must score at least one kill within 400 frames before its values
        // are checked for wrapping.
        EXPECT_GT(kills, 0);
        expect_nothing_wrapped();
    }
}

}
