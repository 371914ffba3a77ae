// Placeholder until the town scene lands: says so on one line.
#include "scenes.hpp"

namespace {

TextObject town_seam_text;

void town_seam_enter() { text_create(&town_seam_text, "THE TOWNS ARE NOT BUILT YET"); }
void town_seam_update(float) { text_draw(&town_seam_text, 0, 92); }
void town_seam_exit() { text_destroy(&town_seam_text); }

}

const Scene town_scene = {town_seam_enter, town_seam_update, town_seam_exit};
