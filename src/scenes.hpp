// Every scene of the game, declared once. A lower floor names a higher one's
// scene through this header (the loading screen's next scene, the menu's
// continue target, the overworld's enter command); each scene's own file
// defines its record.
#pragma once

#include "engine/engine.hpp"

extern const Scene loading_scene;            // disk check and import report (diskdata)
extern const Scene title_scene;              // the title picture (shell)
extern const Scene menu_scene;               // the main menu (shell)
extern const Scene creation_scene;           // character creation (shell)
extern const Scene overworld_scene;          // the world map (overworld)
extern const Scene town_scene;               // a town (settlements)
extern const Scene castle_scene;             // a castle (settlements)
extern const Scene dungeon_scene;            // a dungeon (dungeon)
extern const Scene space_scene;              // space flight (space)
extern const Scene endgame_scene;            // the final arena (endgame)
