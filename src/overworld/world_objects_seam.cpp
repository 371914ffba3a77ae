// Placeholder until the world map lands: the parked-vehicles layer the save
// file keeps.
#include "overworld/overworld.hpp"

uint8_t world_objects[WORLD_SIZE][WORLD_SIZE];
