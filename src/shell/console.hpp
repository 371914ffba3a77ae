// The console's state, shared by its output functions, its pacing and its
// drawing (and read by the tests).
#pragma once

#include "shell/shell.hpp"

constexpr int CONSOLE_TEXT_BYTES = CONSOLE_LINE_CHARS + 1;
constexpr float CONSOLE_PACE = 0.15f;        // seconds between queued messages, and per blink

struct ConsoleLine {
    TextObject text;                         // 44 glyphs, fixed at creation
    char chars[CONSOLE_TEXT_BYTES];          // the line with its mark-up
    bool flash;                              // the line holds "^F"
};

extern ConsoleLine console_lines[CONSOLE_LINES]; // 0 top, 3 bottom
extern char console_queue_slots[CONSOLE_QUEUE_SLOTS][CONSOLE_TEXT_BYTES]; // slot 0 shows next
extern int console_queue_count;
extern float console_pump_timer;             // time left before the next message may show
extern bool console_pumping;                 // on while a queued message is being delivered
extern float console_type_timer;
extern int console_type_pos;                 // next character of the typed head message
extern float console_blink_timer;
extern char console_blink_char;              // '0' or '1', written into flashing lines

extern TextObject status_labels[CONSOLE_LINES];
extern TextObject status_values[CONSOLE_LINES];

void console_reset();                        // start state: blank lines, empty queue, timers at rest
void console_tick(float dt);                 // pacing and blinking of one frame, without drawing
