#include "overworld_fixture.hpp"

#include "audio/audio.hpp"
#include "shell/console.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t RATE = 48000;
constexpr uint32_t CHANNELS = 2;
constexpr float ALERT_SECONDS = 0.1f;        // one alert clip of our sound bank

// Allocates one pointer per name with calloc and gives each entry its own strdup copy; TearDown
// calls name_lists_free to release the lists.
void set_list(NameListId id, const std::vector<std::string> &names)
{
    NameList &list = name_lists[id];
    list.count = (int)names.size();
    list.items = (char **)std::calloc(names.size(), sizeof(char *));
    for (size_t i = 0; i < names.size(); i++)
        list.items[i] = strdup(names[i].c_str());
}

// For example, numbered("P", 3) gives P0, P1, P2, so a place index shows up directly in console
// text.
std::vector<std::string> numbered(const char *prefix, int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; i++)
        names.push_back(prefix + std::to_string(i));
    return names;
}

}

void OverworldTest::SetUp()
{
    ScreenTest::SetUp();
    // audio_init runs after the copy and the no-device setting, and the test stops at once if it
    // fails.
    harness_write_file("audio.bin", harness_read_file(std::string(TAVELON_DATA_DIR) + "/audio.bin"));
    audio_test_no_device(CHANNELS, RATE);
    ASSERT_TRUE(audio_init());

    // Slot 120 reads "#120", and so on for every slot. Slot 98 is then overwritten with "CMD? ",
    // which is why command echoes read like "CMD? #120".
    for (int slot = 0; slot < BASIC_STRING_SLOTS; slot++)
        std::snprintf(basic_strings[slot], BASIC_STRING_BYTES, "#%d", slot);
    std::strcpy(basic_strings[98], "CMD? ");
    basic_dump_clear();
    set_list(NAME_LIST_ATTRIBUTES, numbered("ST", 8));
    set_list(NAME_LIST_VEHICLES, numbered("V", 8));
    set_list(NAME_LIST_WEAPONS, numbered("W", 16));
    set_list(NAME_LIST_SPELLS, numbered("SP", 11));
    set_list(NAME_LIST_PLACES, numbered("P", 90));
    monster_count = 21;
    monster_table = (MonsterRecord *)std::calloc(monster_count, sizeof(MonsterRecord));
    for (int i = 0; i < monster_count; i++)
        monster_table_set(i, ("M" + std::to_string(i)).c_str(), 2.0f, 5.0f + (float)i, 0.0f);

    ow_fill_world(OW_LAND);
    std::memset(world_objects, 0, sizeof world_objects);
    player = PlayerRecord{};
    const int32_t stats[PLAYER_STATS] = {50, 20, 20, 20, 20, 20, 20, 100};
    std::memcpy(player.stats, stats, sizeof stats);
    std::strcpy(player.name, "ARIN");
    player.race = player.type = 1;
    player.food = 100;
    player.world_x = player.world_y = 40;

    // The last call reads and discards any sound made during setup, so each test's first alert
    // count starts from zero.
    ow_reset_state();
    console_init();
    console_reset();
    script_stop();
    ow_alerts_heard();
}

void OverworldTest::TearDown()
{
    // The scene's exit hook runs before the scene is cleared, so whatever it owns is released
    // before audio and the window go.
    if (scene_current.exit)
        scene_current.exit();
    scene_current = Scene{};
    overworld_free_monster_glyph();
    mesh_destroy(&overworld_player_quad);
    script_stop();
    console_shutdown();
    ow_reset_state();
    name_lists_free();
    monster_table_free();
    audio_shutdown();
    audio_test_no_device(0, 0);
    ScreenTest::TearDown();
}

void ow_reset_state() { harness_reset_play_state(); }

void ow_fill_world(uint8_t byte)
{
    std::memset(world_terrain, byte, sizeof world_terrain);
}

void ow_set_tile(int x, int y, uint8_t byte)
{
    x = world_wrap(x);
    y = world_wrap(y);
    // The wrapped world is a 2×2 grid of 86×86 continents. For example, (171, 40) gives x/86 = 1
    // and y/86 = 0, so continent 1, row 40, column 85.
    world_terrain[2 * (y / 86) + x / 86][y % 86][x % 86] = byte;
}

void ow_draws(std::initializer_list<int> values)
{
    std::vector<int> v(values);
    random_script(v.data(), (int)v.size());
}

int ow_draw_for(float r)
{
    // Scales by 32768 and rounds: 0.5 gives 16384 and 0.1 gives 3277 (from 3276.8).
    return (int)std::lround(r * 32768.0f);
}

int ow_alerts_heard()
{
    // Clips played back to back: the span from the first sounding sample to
    // the last, in clip lengths.
    constexpr uint64_t frames = 2 * RATE;
    std::vector<float> out(frames * CHANNELS);
    uint64_t done = 0;
    while (done < frames)
        done += audio_test_read(out.data() + done * CHANNELS, 256);
    long first = -1, last = -1;
    for (uint64_t i = 0; i < frames; i++)
        if (std::fabs(out[i * CHANNELS]) > 1e-6f) {
            if (first < 0)
                first = (long)i;
            last = (long)i;
        }
    if (first < 0)
        return 0;
    // The span is measured in units of 4800 frames, one alert clip. Two clips back to back span
    // about 9600 frames, which gives 2.
    return (int)std::lround((double)(last - first + 1) / (ALERT_SECONDS * RATE));
}

std::string ow_line(int i)
{
    std::string line = console_lines[i].chars;
    // On an all-space line, find_last_not_of returns npos, npos + 1 wraps to 0, and the whole line
    // is erased, so the result is "".
    line.erase(line.find_last_not_of(' ') + 1);  // a blank line is all spaces
    return line;
}

std::vector<std::string> ow_queue()
{
    // Copies the queued messages from slot 0 up to console_queue_count, oldest first.
    return std::vector<std::string>(console_queue_slots, console_queue_slots + console_queue_count);
}

void ow_press(KeySlot key) { input_key_flags[key] = KEY_PRESSED; }

bool ow_command(KeySlot key)
{
    ow_press(key);
    return overworld_dispatch(OW_DT);
}

bool ow_ready_for_a_command()
{
    // Cooldown and action delay count as finished at or below zero; every other flag must be clear
    // and the mode must be the prompt.
    return console_queue_pending() == 0 && cmd_action_delay <= 0 && cmd_cooldown <= 0 && !player_turn_taken
        && !player_respawn_pending && cmd_mode == CMD_MODE_PROMPT;
}
