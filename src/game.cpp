// Start-up, the frame loop and shut-down, in the order the subsystems need:
// the window and font first, the game data imported by the first scene
// before any frame, and the imported textures freed while GL still exists.
#include "game.hpp"

#include "audio/audio.hpp"
#include "diskdata/diskdata.hpp"
#include "engine/engine.hpp"
#include "shell/shell.hpp"

#include <cstdint>
#include <ctime>

int game_startup()
{
    if (!window_init())
        return 0;
    if (!window_load_font()) {
        window_shutdown();
        return 0;
    }
    audio_init();                            // silent when it fails
    audio_play_bell();
    scene_switch(&loading_scene);            // imports all game data in its enter
    random_seed((uint32_t)std::time(nullptr));
    console_init();
    return 1;
}

void game_step(float dt)
{
    window_clear();
    if (scene_current.update)
        scene_current.update(dt);
    input_frame_done();
}

void game_run()
{
    // The clock counts from the window system's start, so the first dt holds
    // the whole start-up, import included.
    double last = 0.0;
    while (!window_should_close()) {
        window_poll_events();
        game_step(window_frame_dt(window_time(), &last));
        window_swap();
    }
}

void game_shutdown()
{
    if (scene_current.exit)
        scene_current.exit();
    scene_current = Scene{};
    audio_shutdown();
    console_shutdown();
    gamedata_free_textures();
    window_shutdown();
    monster_table_free();
    name_lists_free();
}
