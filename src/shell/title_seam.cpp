// Placeholder until the title picture and menu land: an empty scene.
#include "shell/shell.hpp"

const Scene title_scene = {nullptr, nullptr, nullptr};
