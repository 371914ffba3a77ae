// Shared ground for the arena's tests: the shell's test texts plus a tag per
// arena slot ("<1126>"), a fresh character, the arena entered with the window
// up, and helpers for scripted draws and the lines the arena queued.
#pragma once

#include <climits>
#include <string>
#include <vector>

#include "endgame/arena_state.hpp"
#include "shell/commands_fixture.hpp"
#include "shell/script.hpp"

namespace arena_fixture {

using namespace commands_fixture;

constexpr float DT = 1.0f / 32;              // exact in binary

// Draws given as the floats random_float returns; each must be k / 32768.
inline void draws(const std::vector<double> &values)
{
    std::vector<int> raw;
    for (double v : values)
        raw.push_back((int)(v * 32768));
    random_script(raw.data(), (int)raw.size());
}

inline std::vector<std::string> queued()
{
    std::vector<std::string> out;
    for (int i = 0; i < console_queue_count; i++)
        out.push_back(console_queue_slots[i]);
    return out;
}

inline std::string tag(int slot) { return "<" + std::to_string(slot) + ">"; }

class Arena : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        load_texts();
        for (int slot = 117; slot <= 120; slot++)
            set_slot(slot, tag(slot).c_str());
        for (int slot = 1126; slot <= 1258; slot++)
            set_slot(slot, tag(slot).c_str());
        for (auto [slot, text] : {std::pair{90, "VIGOUR:"}, {92, "FARE:"}, {94, "DEED:"}, {96, "CASH:"}})
            set_slot(slot, text);
        new_character();
        console_init();
        reset_commands();
        scene_current = endgame_scene;
        endgame_enter();
        console_reset();                     // the entry lines are tested on their own
        random_script(nullptr, 0);
    }
    void TearDown() override
    {
        endgame_exit();
        scene_current = Scene{};
        random_script(nullptr, 0);
        reset_commands();
        console_shutdown();
        name_lists_free();
        ScreenTest::TearDown();
    }
    // The opponent awake on (ox, oy) with the player on (px, py).
    void place(int px, int py, int ox, int oy, int state = OPPONENT_FIGHTING)
    {
        player.local_x = px;
        player.local_y = py;
        opponent_x = ox;
        opponent_y = oy;
        opponent_state = state;
    }
    // One dispatcher call with this key newly pressed, then the key let go.
    bool command(int key, unsigned int character = 0)
    {
        press(key, character);
        bool took = endgame_dispatch(DT);
        release(key);
        return took;
    }
};

}
