// Placeholder until the overworld lands: an empty scene.
#include "overworld/overworld.hpp"

const Scene overworld_scene = {nullptr, nullptr, nullptr};
