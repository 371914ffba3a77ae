// The console's lines and queue and the functions that write to them; none of
// them draws.
#include "shell/console.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstring>

ConsoleLine console_lines[CONSOLE_LINES];
char console_queue_slots[CONSOLE_QUEUE_SLOTS][CONSOLE_TEXT_BYTES];
int console_queue_count;
float console_pump_timer;
bool console_pumping;
float console_type_timer;
// Index 3 is the first character after the "^T" and its digit; console_reset returns it here.
int console_type_pos = 3;
float console_blink_timer;
char console_blink_char = '0';

namespace {

// Forty-four spaces; the static_assert ties its size to a full line plus terminator.
const char CONSOLE_BLANK[] = "                                            ";
static_assert(sizeof CONSOLE_BLANK == CONSOLE_TEXT_BYTES);

// The first 44 characters, zero-filled to 45 bytes.
void console_copy(char *to, const char *text)
{
    // Capped at 44, so longer text is cut: a 50-character message keeps its first 44, and the
    // memset leaves byte 44 as the terminator.
    std::size_t length = strnlen(text, CONSOLE_LINE_CHARS);
    std::memcpy(to, text, length);
    std::memset(to + length, 0, CONSOLE_TEXT_BYTES - length);
}

void console_set_line(int i, const char *text)
{
    ConsoleLine &line = console_lines[i];
    console_copy(line.chars, text);
    // The flag is worked out again from each new text, so a line that loses its "^F" stops
    // blinking.
    line.flash = std::strstr(line.chars, "^F") != nullptr;
    text_set(&line.text, line.chars);
}

}

void console_reset()
{
    for (int i = 0; i < CONSOLE_LINES; i++)
        console_set_line(i, CONSOLE_BLANK);
    std::memset(console_queue_slots, 0, sizeof console_queue_slots);
    console_queue_count = 0;
    console_pump_timer = 0;
    console_pumping = false;
    console_type_timer = 0;
    console_type_pos = 3;
    console_blink_timer = 0;
    console_blink_char = '0';
}

int console_queue_pending()
{
    return console_queue_count;
}

void console_queue(const char *text)
{
    // A full queue drops the new message without a word.
    if (console_queue_count >= CONSOLE_QUEUE_SLOTS)
        return;
    console_copy(console_queue_slots[console_queue_count], text);
    console_queue_count++;
}

void console_print(const char *text)
{
    // Behind waiting messages, so that lines keep their order.
    if (console_queue_count > 0 && !console_pumping) {
        console_queue(text);
        return;
    }
    // Each line takes the one below it, with its flash flag, and the bottom line gets the new
    // text.
    for (int i = 0; i + 1 < CONSOLE_LINES; i++) {
        ConsoleLine &line = console_lines[i];
        std::memcpy(line.chars, console_lines[i + 1].chars, CONSOLE_TEXT_BYTES);
        line.flash = console_lines[i + 1].flash;
        text_set(&line.text, line.chars);
    }
    console_set_line(CONSOLE_LINES - 1, text);
}

void console_replace_last(const char *text)
{
    // Rewrites the bottom line without scrolling, so a typed message can grow in place.
    console_set_line(CONSOLE_LINES - 1, text);
}

void console_clear_queue()
{
    if (console_queue_count == 0)
        return;
    console_queue_count = 0;
    std::memset(console_queue_slots, 0, sizeof console_queue_slots);
}

void console_clear()
{
    for (int i = 0; i < CONSOLE_LINES; i++)
        console_set_line(i, CONSOLE_BLANK);
    console_clear_queue();
}

namespace {

// The formatted variants write into 45 bytes: at most 44 characters reach the line.
void console_format(void (*write)(const char *), const char *format, va_list args)
{
    // vsnprintf cuts the result to 44 characters, and console_copy then caps it again.
    char text[CONSOLE_TEXT_BYTES];
    std::vsnprintf(text, sizeof text, format, args);
    write(text);
}

}

void console_queuef(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    console_format(console_queue, format, args);
    va_end(args);
}

void console_printf(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    console_format(console_print, format, args);
    va_end(args);
}

void console_replace_lastf(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    console_format(console_replace_last, format, args);
    va_end(args);
}
