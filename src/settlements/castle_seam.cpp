// Placeholder until the castle scene lands: says so on one line.
#include "scenes.hpp"

namespace {

TextObject castle_seam_text;

void castle_seam_enter() { text_create(&castle_seam_text, "THE CASTLES ARE NOT BUILT YET"); }
void castle_seam_update(float) { text_draw(&castle_seam_text, 0, 92); }
void castle_seam_exit() { text_destroy(&castle_seam_text); }

}

const Scene castle_scene = {castle_seam_enter, castle_seam_update, castle_seam_exit};
