// The blinking block cursor that marks where an answer is typed. There is one
// blink for all screens: its phase runs on from one screen to the next.
#include "shell/screens.hpp"

TextObject cursor_text;
bool cursor_visible = true;
float cursor_timer = 0.0f;

void cursor_create()
{
    text_create(&cursor_text, "\x7f");
}

void cursor_draw(float dt, float x, float y)
{
    if (cursor_visible)
        text_draw_at(&cursor_text, x, y, CURSOR_Z);
    cursor_timer += dt;
    if (cursor_timer >= CURSOR_BLINK_SECONDS) {
        cursor_timer = 0.0f;
        cursor_visible = !cursor_visible;
    }
}

void cursor_destroy()
{
    text_destroy(&cursor_text);
}
