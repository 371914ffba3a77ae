// Placeholder until the overworld scene lands: says so on one line.
#include "scenes.hpp"

namespace {

TextObject overworld_seam_text;

void overworld_seam_enter() { text_create(&overworld_seam_text, "THE OVERWORLD IS NOT BUILT YET"); }
void overworld_seam_update(float) { text_draw(&overworld_seam_text, 35, 92); }
void overworld_seam_exit() { text_destroy(&overworld_seam_text); }

}

const Scene overworld_scene = {overworld_seam_enter, overworld_seam_update, overworld_seam_exit};
