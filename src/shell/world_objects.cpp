// The parked-vehicles layer: zero at start, replaced whole by a loaded game.
#include "shell/shell.hpp"

uint8_t world_objects[WORLD_SIZE][WORLD_SIZE];
