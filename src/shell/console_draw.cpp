// The console's GL side: its text objects and background, created once at
// start and drawn by every play mode at the bottom of the screen.
#include "shell/console.hpp"

#include "diskdata/diskdata.hpp"

namespace {

constexpr float CONSOLE_TOP = WINDOW_SCREEN_HEIGHT - 32;   // the four lines fill the bottom 32 pixels
constexpr float CONSOLE_BACKGROUND_Z = 2;
constexpr float CONSOLE_LINE_Z = 3;
constexpr float STATUS_Z = 4;                        // in front of the lines' far end
constexpr float STATUS_LABEL_X = 203;
constexpr float STATUS_VALUE_X = 238;
// Basic string slots of the four status labels, one per console line.
const int STATUS_LABEL_SLOTS[CONSOLE_LINES] = {90, 92, 94, 96};

Mesh console_background;
unsigned int console_background_texture;
Mat4 console_background_model;

void console_draw_line(int i, float x, float y0)
{
    // Lines sit 8 pixels apart, four filling the 32-pixel panel.
    text_draw_at(&console_lines[i].text, x, y0 + 8 * i, CONSOLE_LINE_Z);
}

}

void console_init()
{
    static const uint8_t black[4] = {0, 0, 0, 255};
    console_background_texture = texture_create(1, 1, black);
    mesh_create_rect(&console_background, WINDOW_SCREEN_WIDTH, 32, 0, 0, 1, 1);
    mat4_identity(&console_background_model);
    mat4_set_translation(&console_background_model, 0, CONSOLE_TOP, CONSOLE_BACKGROUND_Z);
    for (int i = 0; i < CONSOLE_LINES; i++) {
        text_create(&status_labels[i], basic_strings[STATUS_LABEL_SLOTS[i]]);
        // Values start as five blanks until status_refresh fills them in.
        text_create(&status_values[i], "     ");
    }
    // The line texts are created only after console_reset has filled chars with blanks, so each is
    // 44 glyphs wide.
    console_reset();
    for (ConsoleLine &line : console_lines)
        text_create(&line.text, line.chars);
    status_refresh();
}

void console_shutdown()
{
    mesh_destroy(&console_background);
    texture_destroy(console_background_texture);
    console_background_texture = 0;
    for (int i = 0; i < CONSOLE_LINES; i++) {
        text_destroy(&status_labels[i]);
        text_destroy(&status_values[i]);
        text_destroy(&console_lines[i].text);
    }
}

// A nonzero show_status also draws the status labels and values over the right end of the lines.
void console_update(float dt, int show_status)
{
    // The panel follows the camera, so it stays on screen when a mode scrolls.
    float camera_x = camera_get_x(&window_camera);
    float camera_y = camera_get_y(&window_camera);
    // Pacing runs before drawing, so a message delivered this frame shows in this frame.
    console_tick(dt);
    mat4_set_translation(&console_background_model, camera_x, camera_y + CONSOLE_TOP,
                         CONSOLE_BACKGROUND_Z);
    mesh_draw(&console_background, console_background_texture, &console_background_model,
              camera_get_view_projection(&window_camera));

    // Truncated to whole pixels, the same as the sheet's text.
    float x = (float)(int)camera_x;
    float y0 = (float)(int)(camera_y + CONSOLE_TOP);
    for (int i = 0; i < CONSOLE_LINES; i++) {
        console_draw_line(i, x, y0);
        if (show_status) {
            text_draw_at(&status_labels[i], x + STATUS_LABEL_X, y0 + 8 * i, STATUS_Z);
            text_draw_at(&status_values[i], x + STATUS_VALUE_X, y0 + 8 * i, STATUS_Z);
        }
    }
}

// Draws only the lines: no background, no status and no pacing step.
void console_draw_lines()
{
    float x = (float)(int)camera_get_x(&window_camera);
    float y0 = (float)(int)(camera_get_y(&window_camera) + CONSOLE_TOP);
    for (int i = 0; i < CONSOLE_LINES; i++)
        console_draw_line(i, x, y0);
}
