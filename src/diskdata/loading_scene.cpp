// The first screen: the disk check and the import run in its enter, before
// the first frame; the outcome stays on one centred line. After a complete
// import the title follows two seconds later; otherwise the line stays.
#include "diskdata/diskdata.hpp"

#include <cstdio>
#include <cstring>

float loading_timer = 0.0f;

namespace {

void loading_enter()
{
    if (gamedata_validate()) {
        gamedata_load();
        // An import that could not get its buffers must not leave the
        // banner up as if it had worked.
        if (!gamedata_loaded) {
            std::snprintf(loading_message, sizeof loading_message, "%s", GAMEDATA_NO_MEMORY_MESSAGE);
            text_destroy(&loading_text);
            text_create(&loading_text, loading_message);
        }
    }
    loading_timer = 2.0f;
}

void loading_update(float dt)
{
    int x = (WINDOW_SCREEN_WIDTH - GLYPH_WIDTH * (int)std::strlen(loading_message)) / 2;
    text_draw(&loading_text, (float)x, 96.0f);
    if (loading_timer > 0.0f && gamedata_loaded) {
        loading_timer -= dt;
        if (loading_timer <= 0.0f)
            scene_switch(&title_scene);
    }
}

void loading_exit()
{
    text_destroy(&loading_text);
}

}

const Scene loading_scene = {loading_enter, loading_update, loading_exit};
