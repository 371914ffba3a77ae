// Placeholder until the title and menu land with the blinking cursor: the
// sheet's cursor draws nothing.
#include "shell/shell.hpp"

void cursor_create() {}
void cursor_draw(float, float, float) {}
void cursor_destroy() {}
