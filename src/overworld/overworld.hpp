// Overworld: the world map of four continents and the vehicles parked on it,
// movement, encounters and the overworld scene.
#pragma once

#include <cstdint>

#include "engine/engine.hpp"

constexpr int WORLD_SIZE = 172;              // tiles per side; the world wraps

// The vehicle kind parked on each tile, [y][x]; 0 none. Saved with the player.
extern uint8_t world_objects[WORLD_SIZE][WORLD_SIZE];

extern const Scene overworld_scene;          // the world map
