// Placeholder until the space scene lands: says so on one line.
#include "scenes.hpp"

namespace {

TextObject space_seam_text;

void space_seam_enter() { text_create(&space_seam_text, "SPACE FLIGHT IS NOT BUILT YET"); }
void space_seam_update(float) { text_draw(&space_seam_text, 0, 92); }
void space_seam_exit() { text_destroy(&space_seam_text); }

}

const Scene space_scene = {space_seam_enter, space_seam_update, space_seam_exit};
