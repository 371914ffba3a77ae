// Game shell: the player record and save file, the message console and status
// panel, timed scripts, the screens before play and the commands the play
// modes share.
#pragma once

#include "engine/engine.hpp"

extern const Scene title_scene;              // the title picture, then the menu

void console_init();                         // creates the console lines and status panel
void console_shutdown();                     // frees them
