// Placeholder until the arena scene lands: says so on one line.
#include "scenes.hpp"

namespace {

TextObject endgame_seam_text;

void endgame_seam_enter() { text_create(&endgame_seam_text, "THE ARENA IS NOT BUILT YET"); }
void endgame_seam_update(float) { text_draw(&endgame_seam_text, 0, 92); }
void endgame_seam_exit() { text_destroy(&endgame_seam_text); }

}

const Scene endgame_scene = {endgame_seam_enter, endgame_seam_update, endgame_seam_exit};
