// The start-up order, one frame of the loop and the shut-down order of the
// whole game; main runs them, tests drive them frame by frame.
#pragma once

int game_startup();                          // 1 when the game is ready to run frames
void game_shutdown();
