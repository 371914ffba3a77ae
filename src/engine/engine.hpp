// Engine core: the window and frame loop, scenes, keyboard input, drawing
// primitives, bitmap-font text and the random generator. Everything that
// touches GLFW or GL lives behind this header.
#pragma once

#include <cstdint>

// --- Scenes -----------------------------------------------------------------
// A screen of the game: enter when it becomes current, update once per frame
// (advances and draws), exit when it is left. Any pointer may be null.
struct Scene {
    void (*enter)();
    void (*update)(float dt);
    void (*exit)();
};

extern Scene scene_current;                  // copy of the installed record
void scene_switch(const Scene *next);        // old exit, install, detach field, new enter

// --- Random numbers -----------------------------------------------------------
int random_next();                           // 0..32767, like rand()
void random_seed(uint32_t seed);             // like srand(); same seed, same sequence
float random_float();                        // random_next() / 32768, in [0, 1)
void random_script(const int *values, int count); // tests: return these values first
int random_script_left();                    // tests: scripted values not yet taken

// --- Utilities --------------------------------------------------------------
int util_sign(int v);                        // 1, -1 or 0
int util_file_exists(const char *path);      // 1 for a regular file that opens for reading
