// The scene mechanism: one current scene, held as a copy of its record.
#include "engine/engine.hpp"

Scene scene_current = {nullptr, nullptr, nullptr};

void scene_switch(const Scene *next)
{
    if (scene_current.exit)
        scene_current.exit();
    scene_current = *next;
    // A field belongs to the scene that attached it; the new enter may attach its own.
    if (input_focus) {
        input_focus->active = false;
        input_focus = nullptr;
    }
    if (scene_current.enter)
        scene_current.enter();
}
