// The console's clockwork: queued messages one every 0.15 seconds, typed
// messages character by character, flashing lines every 0.15 seconds.
#include "shell/console.hpp"

#include <cstring>

namespace {

void console_queue_pop()
{
    std::memmove(console_queue_slots[0], console_queue_slots[1],
                 sizeof console_queue_slots - sizeof console_queue_slots[0]);
    std::memset(console_queue_slots[CONSOLE_QUEUE_SLOTS - 1], 0, CONSOLE_TEXT_BYTES);
    console_queue_count--;
}

// One step of a message that starts with "^T" and a digit: the digit divides
// the step time; anything but 1..9 counts as 1, since 0 would stall the queue.
void console_type_step(float dt)
{
    const char *message = console_queue_slots[0];
    int speed = message[2] >= '1' && message[2] <= '9' ? message[2] - '0' : 1;
    console_type_timer += dt;
    if (console_type_timer < CONSOLE_PACE / (float)speed)
        return;
    console_type_timer = 0;

    int length = (int)std::strlen(message);
    if (console_type_pos < length) {
        char shown[CONSOLE_TEXT_BYTES] = {};
        std::memcpy(shown, message + 3, console_type_pos - 2);
        if (console_type_pos == 3)
            console_print(shown);
        else
            console_replace_last(shown);
        console_type_pos++;
        return;
    }
    console_type_pos = 3;
    console_pump_timer = CONSOLE_PACE;
    console_queue_pop();
}

// The timer runs only in frames in which messages wait: the first message of
// the run shows at once, every later one 0.15 seconds of such frames after
// the one before it.
void console_pace(float dt)
{
    if (console_queue_count > 0) {
        console_pump_timer -= dt;
        if (console_pump_timer <= 0) {
            console_pumping = true;
            if (std::strstr(console_queue_slots[0], "^T")) {
                console_type_step(dt);
            } else {
                console_print(console_queue_slots[0]);
                console_queue_pop();
                console_type_timer = 0;
                console_type_pos = 3;
                console_pump_timer = CONSOLE_PACE;
            }
        }
    }
    console_pumping = false;
}

// Rewrites the video digit after the first "^F" that has two characters
// after it, in every flashing line at once.
void console_blink(float dt)
{
    console_blink_timer += dt;
    if (console_blink_timer < CONSOLE_PACE)
        return;
    for (ConsoleLine &line : console_lines) {
        if (!line.flash)
            continue;
        for (char *mark = std::strstr(line.chars, "^F"); mark; mark = std::strstr(mark + 1, "^F")) {
            if (mark[2] && mark[3]) {
                mark[3] = console_blink_char;
                text_set(&line.text, line.chars);
                break;
            }
        }
    }
    console_blink_timer = 0;
    console_blink_char = console_blink_char == '0' ? '1' : '0';
}

}

void console_tick(float dt)
{
    console_pace(dt);
    console_blink(dt);
}
