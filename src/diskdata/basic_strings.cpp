// Message texts from the string literals of the game's BASIC programs. The
// slot numbers the rest of the game uses follow from these exact rules, odd
// ones included, so the walks below keep the original program's quirks.
#include "diskdata/diskdata.hpp"
#include "diskdata/applesoft.hpp"

#include <charconv>
#include <cstdio>
#include <cstring>

char basic_strings[BASIC_STRING_SLOTS][BASIC_STRING_BYTES];
int basic_string_count = 0;

namespace {

constexpr uint8_t QUOTE = 34;
constexpr uint8_t BEL = 7;
constexpr uint32_t SLOT_CHARS = BASIC_STRING_BYTES - 1;

// Reads byte i of a body whose end counts as its terminating zero.
uint8_t body_byte(const uint8_t *t, uint32_t n, uint32_t i)
{
    return i < n ? t[i] : 0;
}

void set_slot(const uint8_t *text, uint32_t length)
{
    char *slot = basic_strings[basic_string_count];
    std::memcpy(slot, text, length);
    slot[length] = 0;
}

// Traces the slot as "<prefix><number>] '<text>'" and moves on. The trace is
// made by hand: printf's formatting was a large part of the whole import.
void close_slot(const char *prefix)
{
    char line[96];
    size_t n = std::strlen(prefix);
    std::memcpy(line, prefix, n);
    n = (size_t)(std::to_chars(line + n, line + sizeof line, basic_string_count).ptr - line);
    const char *text = basic_strings[basic_string_count];
    size_t length = std::strlen(text);
    line[n++] = ']';
    line[n++] = ' ';
    line[n++] = '\'';
    std::memcpy(line + n, text, length);
    n += length;
    line[n++] = '\'';
    line[n++] = '\n';
    std::fwrite(line, 1, n, stdout);
    basic_string_count++;
}

} // namespace

void basic_line_strings(const uint8_t *t, uint32_t n)
{
    bool pending = false;
    uint32_t i = 0;
    while (i < n) {
        // The table is full: further literals are dropped.
        if (basic_string_count >= BASIC_STRING_SLOTS)
            return;
        if (t[i] != QUOTE) {
            const void *quote = std::memchr(t + i, QUOTE, n - i);
            if (!quote)
                return;
            i = (uint32_t)((const uint8_t *)quote - t);
        }
        uint32_t s = i + 1;
        bool leading_bels = false;
        while (body_byte(t, n, s) == BEL) {
            s++;
            leading_bels = true;
        }
        const void *closing = s < n ? std::memchr(t + s, QUOTE, n - s) : nullptr;
        if (!closing)
            return; // an unclosed literal ends the line
        uint32_t q = (uint32_t)((const uint8_t *)closing - t);
        uint32_t end = s;
        while (end < q && t[end] != BEL)
            end++;
        uint32_t length = end - s;
        i = q + 1;

        if (length == 0 || length > SLOT_CHARS) {
            if (leading_bels) {
                basic_strings[basic_string_count][0] = 0;
                basic_string_count++;
            }
            continue;
        }
        if (pending) {
            char *slot = basic_strings[basic_string_count];
            uint32_t have = (uint32_t)std::strlen(slot);
            if (have + length <= SLOT_CHARS) {
                std::memcpy(slot + have, t + s, length);
                slot[have + length] = 0;
                close_slot("Appended to string: [");
                pending = false;
                continue; // closed even when another "+" follows
            }
            // Too long to append: the literal is dropped, the slot keeps its text.
        } else {
            set_slot(t + s, length);
        }
        if (body_byte(t, n, q + 1) == APPLESOFT_TOKEN_PLUS) {
            pending = true;
        } else {
            close_slot("Extracted string: [");
            pending = false;
        }
    }
}

void basic_program_data_strings(const uint8_t *data, uint32_t length)
{
    // The walk starts at the DOS length word, taking it for the first link,
    // so the first body begins with the first line's number bytes.
    uint32_t i = 0;
    while (data && i + 4 <= length) {
        uint32_t link = data[i] | (data[i + 1] << 8);
        i += 4;
        const void *zero = i < length ? std::memchr(data + i, 0, length - i) : nullptr;
        uint32_t end = zero ? (uint32_t)((const uint8_t *)zero - data) : (i < length ? length : i);
        if (end > i)
            basic_line_strings(data + i, end - i);
        i = end < length ? end + 1 : end;
        if (link == 0)
            break;
    }
}

void basic_quote_run_data_strings(const uint8_t *data, uint32_t length)
{
    // Each quote closes one stretch and opens the next, so k quotes give
    // k - 1 slots, the program text between two literals included.
    for (uint32_t i = 0; data && i + 1 < length; i++) {
        if (data[i] != QUOTE)
            continue;
        const void *next = std::memchr(data + i + 1, QUOTE, length - i - 1);
        if (!next)
            return;
        if (basic_string_count >= BASIC_STRING_SLOTS)
            return;
        uint32_t stretch = (uint32_t)((const uint8_t *)next - data) - i - 1;
        // A stretch longer than a slot keeps its first 40 bytes.
        set_slot(data + i + 1, stretch < SLOT_CHARS ? stretch : SLOT_CHARS);
        close_slot("Extracted string: [");
    }
}

void basic_program_strings(const uint8_t *image, const char *name)
{
    FileData *file = disk_read_file(image, name);
    if (file)
        basic_program_data_strings(file->data, file->length);
    disk_file_free(file);
}

void basic_quote_run_strings(const uint8_t *image, const char *name)
{
    FileData *file = disk_read_file(image, name);
    if (file)
        basic_quote_run_data_strings(file->data, file->length);
    disk_file_free(file);
}
