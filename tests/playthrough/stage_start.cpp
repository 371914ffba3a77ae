// Before play: the menu, the creation screen and the continue.
#include "player.hpp"
#include "shell/shell.hpp"
#include "support/harness.hpp"

bool stage_create_character(const char *name)
{
    if (!play_wait_scene(menu_scene))
        return false;
    play_step();
    play_type("1");
    if (!play_wait_scene(creation_scene, 10))
        return false;
    play_step();
    // The first five within the points; the sixth is taken as typed, and a
    // high one makes every shop cheap.
    for (const char *value : {"20", "20", "20", "15", "10", "99"}) {
        play_type(value);
        play_tap(KEY_CODE_ENTER);
    }
    play_type("3");                          // race
    play_step();
    play_type("3");                          // type: the one who may buy every spell
    play_step();
    play_type(name);
    play_tap(KEY_CODE_ENTER);
    play_type("Y");
    return play_wait_scene(title_scene, 20) && play_wait_scene(menu_scene);
}

bool stage_continue()
{
    play_step();
    play_type("2");
    if (!play_wait_scene(overworld_scene, 10))
        return false;
    return play_settle();
}
