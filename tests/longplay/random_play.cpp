#include "random_play.hpp"

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "engine/gl.hpp"
#include "scenes.hpp"
#include "shell/shell.hpp"
#include "support/harness.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <malloc.h>
#include <map>
#include <random>
#include <sys/stat.h>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime; gcc ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr float FRAME_DT = 1.0f / 60.0f;
constexpr int MENU_FRAMES = 2000;            // loading and title take about 330
// A scene that has taken keys before must take one again within this many
// frames of random typing (a minute of game time; timed waits are shorter).
constexpr int INPUT_BOUND_FRAMES = 3600;
// Growth allowed from the first to the last of a segment's three heap
// windows, when it rises through all three. The GL driver's pools and
// shader-variant caches count in the same heap and grow in the first few
// thousand frames of a session, by up to 300 KB seen on the overworld (none
// of it leaked, and flat over longer runs); a leak of a few hundred bytes a
// frame still shows over a segment.
constexpr size_t HEAP_SLACK_BYTES = 512 << 10;

// Keys a player can reach: every command key, digits, Enter, Backspace,
// Escape, and letters no command uses.
const int PLAY_KEYS[] = {
    KEY_CODE_UP, KEY_CODE_DOWN, KEY_CODE_LEFT, KEY_CODE_RIGHT, KEY_CODE_ENTER, KEY_CODE_BACKSPACE,
    256 /* Escape */, ' ', 'Z', 'Q', 'I', 'G', 'O', 'D', 'R', 'W', 'A', 'S', 'C', 'B', 'X', 'F',
    'E', 'T', 'U', 'K', 'V', 'H', 'J', 'L', 'M', 'N', 'P', 'Y', '0', '1', '2', '3', '4', '5', '6',
    '7', '8', '9', '-', '.',
};

size_t heap_in_use()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// The inode of PLAYER.BIN: every save renames a new file over it.
ino_t save_inode()
{
    struct stat info;
    return stat("PLAYER.BIN", &info) == 0 ? info.st_ino : 0;
}

// What the game did with the keys during one frame: a command flag taken
// (handled or cleared), the text field's change taken, or a new scene.
struct InputWatch {
    int flags[KEY_SLOT_COUNT];
    TextInput *focus;
    bool field_changed;
    void (*update)(float);

    void before()
    {
        std::memcpy(flags, input_key_flags, sizeof flags);
        focus = input_focus;
        field_changed = input_focus && input_focus->changed;
        update = scene_current.update;
    }
    bool taken() const
    {
        for (int s = 0; s < KEY_SLOT_COUNT; s++)
            if (flags[s] == KEY_PRESSED && input_key_flags[s] != KEY_PRESSED)
                return true;
        if (field_changed && input_focus == focus && !focus->changed)
            return true;
        return input_focus != focus || scene_current.update != update;
    }
};

std::string scene_name(void (*update)(float))
{
    const std::pair<const Scene *, const char *> names[] = {
        {&loading_scene, "loading"}, {&title_scene, "title"}, {&menu_scene, "menu"},
        {&creation_scene, "creation"}, {&overworld_scene, "overworld"}, {&town_scene, "town"},
        {&castle_scene, "castle"}, {&dungeon_scene, "dungeon"}, {&space_scene, "space"},
        {&endgame_scene, "endgame"}};
    for (auto [scene, name] : names)
        if (scene->update == update)
            return name;
    return "another scene";
}

// The segment's game in its own directory, stopped and removed however the
// segment ends.
struct GameSession {
    bool up = false;
    GameSession()
    {
        harness_enter_temp_dir();
        for (const char *name : {"program.dsk", "player.dsk", "audio.bin"})
            harness_write_file(name, harness_read_file(std::string(TAVELON_DATA_DIR) + "/" + name));
        audio_test_no_device(2, 8000);
        harness_reset_play_state();          // as a fresh program: the last segment's modes and timers gone
        up = harness_game_start();
    }
    ~GameSession()
    {
        harness_game_stop();
        audio_test_no_device(0, 0);
        harness_leave_temp_dir();
    }
};

bool reach_menu()
{
    for (int f = 0; f < MENU_FRAMES && !harness_scene_is(menu_scene); f++)
        harness_step(FRAME_DT);
    return harness_scene_is(menu_scene);
}

}

// A save the game just made loads again; the game's own state is kept.
bool random_play_save_loads_again()
{
    PlayerRecord kept = player;
    static uint8_t kept_objects[WORLD_SIZE][WORLD_SIZE];
    std::memcpy(kept_objects, world_objects, sizeof kept_objects);
    testing::internal::CaptureStderr();
    int loaded = save_read();
    std::string why = testing::internal::GetCapturedStderr();
    player = kept;
    std::memcpy(world_objects, kept_objects, sizeof kept_objects);
    if (!loaded)
        ADD_FAILURE() << "a save did not load again: " << why;
    return loaded == 1;
}

PlayReport random_play(const PlayStart &start, uint32_t seed, int frames)
{
    std::printf("longplay: start %s seed %u frames %d\n", start.name, seed, frames);
    std::fflush(stdout);
    const std::string replay = std::string("start ") + start.name + ", seed " + std::to_string(seed);
    PlayReport report;
    GameSession game;
    if (!game.up) {
        ADD_FAILURE() << "the game did not start (" << replay << ")";
        return report;
    }
    random_seed(seed);
    std::mt19937 keys(seed);
    if (!reach_menu()) {
        ADD_FAILURE() << "no menu after " << MENU_FRAMES << " frames (" << replay << ")";
        return report;
    }
    ino_t inode = save_inode();              // the saves the game makes are checked, not the placed one
    for (const char *c = start.typed; c && *c; c++) {
        if (*c == '\n')
            harness_tap(KEY_CODE_ENTER, FRAME_DT);
        else {
            char text[2] = {*c, 0};
            harness_type(text);
        }
        harness_step(FRAME_DT);
    }
    if (start.place) {
        if (!start.place()) {
            ADD_FAILURE() << "no place for the save (" << replay << ")";
            return report;
        }
        save_write();
        inode = save_inode();
        harness_type("2");
        harness_step(FRAME_DT);
        if (start.scene)
            scene_switch(start.scene);
    }

    std::vector<std::pair<int, int>> held;   // key, frames until its release
    std::map<void (*)(float), int> waiting;  // frames since each scene last took a key; -1 never
    // The heap's high-water mark per scene in each half: scenes hold
    // different amounts, so only a scene against itself shows growth.
    std::map<void (*)(float), size_t> heap_windows[3]; // per scene, the high mark of each window
    InputWatch watch;
    for (int f = 0; f < frames; f++) {
        // About one key every four frames, held for up to half a second.
        if (keys() % 4 == 0) {
            int key = PLAY_KEYS[keys() % std::size(PLAY_KEYS)];
            if (std::none_of(held.begin(), held.end(), [&](auto &h) { return h.first == key; })) {
                harness_key(key, GLFW_PRESS);
                if (key >= 32 && key < 127)
                    harness_char((unsigned)key);
                held.push_back({key, 1 + (int)(keys() % 30)});
            }
        }
        // Mostly a steady frame rate, now and then a long frame.
        float dt = keys() % 200 == 0 ? 0.5f : FRAME_DT;
        watch.before();
        harness_step(dt);
        report.frames++;

        auto it = waiting.try_emplace(watch.update, -1).first;
        if (watch.taken())
            it->second = 0;
        else if (it->second >= 0 && ++it->second > INPUT_BOUND_FRAMES) {
            ADD_FAILURE() << scene_name(watch.update) << " took no key for " << INPUT_BOUND_FRAMES
                          << " frames, at frame " << f << " (" << replay << ")";
            return report;
        }
        for (auto &h : held)
            if (--h.second == 0)
                harness_key(h.first, GLFW_RELEASE);
        std::erase_if(held, [](auto &h) { return h.second <= 0; });

        ino_t now = save_inode();
        if (now != inode && now != 0) {
            inode = now;
            if (!random_play_save_loads_again()) {
                ADD_FAILURE() << "at frame " << f << " (" << replay << ")";
                return report;
            }
            report.saves++;
        }
        // The heap is sampled with no key held, the same quiet state each time.
        if (held.empty() && f >= frames / 4) {
            size_t &high = heap_windows[std::min(2, (f - frames / 4) * 4 / frames)][scene_current.update];
            high = std::max(high, heap_in_use());
        }
    }
    // A leak keeps the heap rising through all three windows; the driver's
    // pools grow once, by a few hundred kilobytes, and then stay.
    for (auto [update, last] : heap_windows[2]) {
        auto first = heap_windows[0].find(update), middle = heap_windows[1].find(update);
        if (first == heap_windows[0].end() || middle == heap_windows[1].end())
            continue;
        report.heap_first = std::max(report.heap_first, first->second);
        report.heap_second = std::max(report.heap_second, last);
        if (last > first->second + HEAP_SLACK_BYTES && middle->second > first->second && last > middle->second)
            ADD_FAILURE() << "the heap grew from " << first->second << " through " << middle->second << " to "
                          << last << " bytes in " << scene_name(update) << " (" << replay << ")";
    }
    for (auto [update, since] : waiting)
        if (since < 0)
            report.scenes_without_input.push_back(scene_name(update));
    return report;
}
