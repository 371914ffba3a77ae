// Placeholder until the dungeon scene lands: says so on one line.
#include "scenes.hpp"

namespace {

TextObject dungeon_seam_text;

void dungeon_seam_enter() { text_create(&dungeon_seam_text, "THE DUNGEONS ARE NOT BUILT YET"); }
void dungeon_seam_update(float) { text_draw(&dungeon_seam_text, 0, 92); }
void dungeon_seam_exit() { text_destroy(&dungeon_seam_text); }

}

const Scene dungeon_scene = {dungeon_seam_enter, dungeon_seam_update, dungeon_seam_exit};
