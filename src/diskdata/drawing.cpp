// Monster drawings from the HPLOT statements of the programs "GRP1".."GRP5".
// Each point is written relative to the figure: x as C (centre) plus or minus
// a fraction of R or L, y as B (bottom) minus a fraction of H. The reader
// walks the tokenised lines byte by byte and never looks past the payload:
// a byte beyond it reads as 0, the end of a line with nothing after it.
#include "diskdata/applesoft.hpp"
#include "diskdata/decoders.hpp"

#include <cstdlib>
#include <cstring>

Drawing drawing_slots[DRAWING_SLOTS];
int drawing_count;

namespace {

constexpr uint32_t MIN_PAYLOAD = 256;
constexpr int MAX_NUMBER_CHARS = 6;
constexpr int DRAWING_LINE_NUMBERS[5] = {10000, 11000, 12000, 13000, 14000};

// strtod's value of the text. Plain decimals ("0.25") are worked out here:
// digits over a power of ten are both exact in a double and one division
// rounds as strtod does, at a fraction of its cost. Anything else goes to strtod.
double number_value(const char *text)
{
    double digits = 0.0, scale = 1.0;
    bool point = false;
    for (const char *p = text; *p; ++p) {
        if (*p == '.' && !point)
            point = true;
        else if (*p >= '0' && *p <= '9') {
            digits = digits * 10.0 + (*p - '0');
            if (point)
                scale *= 10.0;
        } else
            return std::strtod(text, nullptr);
    }
    return digits / scale;
}

struct Cursor {
    const uint8_t *data;
    uint32_t length;
    uint32_t at;
};

uint8_t peek(const Cursor &c, uint32_t ahead)
{
    uint64_t i = (uint64_t)c.at + ahead;
    return i < c.length ? c.data[i] : 0;
}

// Moves onto the next byte equal to wanted; false when the payload ends first.
bool skip_to(Cursor &c, uint8_t wanted)
{
    while (c.at < c.length && c.data[c.at] != wanted)
        ++c.at;
    return c.at < c.length;
}

// Moves onto the end of the current point: TO, ":" or the 0 ending the line
// (or the end of the payload, which reads as 0).
void skip_to_point_end(Cursor &c)
{
    while (c.at < c.length) {
        uint8_t b = c.data[c.at];
        if (b == APPLESOFT_TOKEN_TO || b == ':' || b == 0)
            return;
        ++c.at;
    }
}

// Takes the next slot, or null when all are used.
Drawing *next_slot()
{
    if (drawing_count >= DRAWING_SLOTS)
        return nullptr;
    return &drawing_slots[drawing_count++];
}

void pass_slot()
{
    if (drawing_count < DRAWING_SLOTS)
        ++drawing_count;
}

}

float drawing_parse_coordinate(const uint8_t *text, uint32_t length, uint32_t *position)
{
    if (!text || !position || *position >= length)
        return 0.0f;
    Cursor c{text, length, *position};
    uint8_t variable = peek(c, 0);
    uint8_t op = peek(c, 1);
    uint8_t operand = peek(c, 2);
    float sign = op == APPLESOFT_TOKEN_MINUS ? -1.0f : 1.0f;

    if (op == APPLESOFT_TOKEN_TO || op == ',' || op == ':' || op == 0) {
        *position += 1;
        return 0.0f;
    }
    if ((variable == 'C' && op == APPLESOFT_TOKEN_PLUS && operand == 'R')
        || (variable == 'C' && op == APPLESOFT_TOKEN_MINUS && operand == 'L')
        || (variable == 'B' && op == APPLESOFT_TOKEN_MINUS && operand == 'H')) {
        *position += 3;
        return variable == 'C' && op == APPLESOFT_TOKEN_PLUS ? 1.0f : -1.0f;
    }
    if (operand == 'R' || operand == 'H') {   // as written: C-R and C+H read as 0
        *position += 2;
        return 0.0f;
    }

    // A number up to the times token, read as "0" followed by its characters
    // so that ".5" is 0.5.
    char number[MAX_NUMBER_CHARS + 2] = "0";
    int n = 0;
    uint32_t times = 0;
    bool found = false;
    for (uint32_t i = c.at + 2; i < length && n <= MAX_NUMBER_CHARS; ++i) {
        if (text[i] == APPLESOFT_TOKEN_TIMES) {
            times = i;
            found = true;
            break;
        }
        if (n < MAX_NUMBER_CHARS)
            number[1 + n] = (char)text[i];
        ++n;
    }
    number[1 + (n < MAX_NUMBER_CHARS ? n : MAX_NUMBER_CHARS)] = 0;
    // Beyond the limit (no times token within six characters) the value is
    // what those characters give and the reader stays on the number, so the
    // statement's own comma is still found.
    *position = found ? times + 1 : c.at + 2;
    return (float)(sign * number_value(number));
}

int drawing_find_line(const uint8_t *payload, uint32_t length, int line_number)
{
    if (!payload)
        return -1;
    uint8_t low = (uint8_t)(line_number & 0xFF);
    uint8_t high = (uint8_t)((line_number >> 8) & 0xFF);
    for (uint32_t i = 0; i + 3 < length; ++i)
        if (payload[i] == low && payload[i + 1] == high && payload[i + 2] == APPLESOFT_TOKEN_HPLOT)
            return (int)i;
    return -1;
}

void drawing_parse_hplot(const uint8_t *payload, uint32_t length, int line_number)
{
    if (!payload || length < MIN_PAYLOAD)
        return;
    int found = drawing_find_line(payload, length, line_number);
    if (found < 0)
        return;
    Drawing *drawing = next_slot();
    if (!drawing)
        return;
    std::memset(drawing, 0, sizeof *drawing);

    Cursor c{payload, length, (uint32_t)found + 3};
    int line = 0;
    int k = 0;
    float last_x = 0.0f, last_y = 0.0f;
    for (;;) {
        Polyline *poly = &drawing->lines[line];
        if (k + 2 > POLYLINE_FLOATS)
            break;                           // the point limit: the rest is dropped
        float x = drawing_parse_coordinate(c.data, c.length, &c.at);
        if (!skip_to(c, ','))
            break;
        ++c.at;
        float y = drawing_parse_coordinate(c.data, c.length, &c.at);
        poly->coords[k] = x;
        poly->coords[k + 1] = y;
        k += 2;
        last_x = x;
        last_y = y;

        skip_to_point_end(c);
        uint8_t end = peek(c, 0);
        if (end == APPLESOFT_TOKEN_TO) {
            if (!skip_to(c, 'C'))
                break;
            continue;
        }
        // End of a statement (":") or of the line (0): another HPLOT goes on
        // with a new polyline, RETURN or anything else ends the drawing.
        uint32_t next = end == ':' ? 1 : 5;
        if (peek(c, next) != APPLESOFT_TOKEN_HPLOT || line + 1 >= DRAWING_LINES)
            break;
        poly->coord_count = k;
        ++line;
        k = 0;
        poly = &drawing->lines[line];
        c.at += end == ':' ? 2 : 6;
        if (peek(c, 0) == APPLESOFT_TOKEN_TO) {  // HPLOT TO goes on from the last point
            poly->coords[0] = last_x;
            poly->coords[1] = last_y;
            k = 2;
            if (end == ':')
                ++c.at;
            else if (!skip_to(c, 'C'))
                break;
        } else if (end != ':' && !skip_to(c, 'C')) {
            break;
        }
    }
    drawing->lines[line].coord_count = k;
    drawing->line_count = line + 1;
}

void drawing_default_frame()
{
    static const float frame[10] = {-1, 0, 1, 0, 1, -1, -1, -1, -1, 0};
    Drawing *drawing = next_slot();
    if (!drawing)
        return;
    std::memset(drawing, 0, sizeof *drawing);
    std::memcpy(drawing->lines[0].coords, frame, sizeof frame);
    drawing->lines[0].coord_count = 10;
    drawing->line_count = 1;
}

void drawing_load_file(const uint8_t *image, const char *file_name)
{
    FileData *file = disk_read_file(image, file_name);
    if (!file)
        return;
    drawing_load_payload(file_name, file->data, file->length);
    disk_file_free(file);
}

void drawing_load_payload(const char *file_name, const uint8_t *data, uint32_t length)
{
    uint32_t size = 0;
    const uint8_t *payload = disk_strip_binary_header(data, length, &size);
    if (!payload || size < MIN_PAYLOAD)
        return;
    // The fourth character of the name picks the file's exceptions.
    char which = file_name && std::strlen(file_name) >= 4 ? file_name[3] : 0;
    for (int m = 0; m < 5; ++m) {
        if ((which == '5' && m == 0) || (which == '3' && m == 1))
            pass_slot();
        else if (which == '2' && m == 4)
            drawing_default_frame();
        else
            drawing_parse_hplot(payload, size, DRAWING_LINE_NUMBERS[m]);
    }
}
