#include "game.hpp"

int game_startup() { return 1; }
void game_shutdown() {}
