/*
 * Starts the game, runs its frames and shuts down; exit code 1 when start-up fails.
 */
#include "game.hpp"

int main()
{
    if (!game_startup())
        return 1;
    game_run();
    game_shutdown();
    return 0;
}
