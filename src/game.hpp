// The start-up order, one frame of the loop and the shut-down order of the
// whole game; main runs them, tests drive them frame by frame.
#pragma once

int game_startup();                          // 1 when the game is ready to run frames
void game_step(float dt);                    // a frame's clear, scene update and input_frame_done; no events, no swap
void game_run();                             // the frame loop, until the window is asked to close
void game_shutdown();                        // current scene's exit, then everything in reverse
