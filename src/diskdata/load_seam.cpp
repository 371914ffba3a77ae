// Placeholder until the import and the loading screen land: an empty first scene.
#include "diskdata/diskdata.hpp"

void gamedata_free_textures() {}
const Scene loading_scene = {nullptr, nullptr, nullptr};
