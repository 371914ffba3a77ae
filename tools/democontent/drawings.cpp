// Our 25 monster drawing slots: five BASIC subroutines per file "GRP1".."GRP5"
// at lines 10000, 11000, 12000, 13000 and 14000, each a few HPLOT lines and a
// RETURN. Points are hundredths of the figure: x from -100 (left) to 100
// (right), y from 0 (bottom) to -100 (top).
#include "democontent/democontent.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A polyline written as "x,y x,y ...".
DemoDrawing make(const char *name, std::initializer_list<const char *> polylines)
{
    // Turns each polyline string into a flat list of x, y pairs, so "-20,-100 20,-100" gives {-20,
    // -100, 20, -100}. A single pair such as "-10,-92" stays a one-point polyline, which
    // statements() writes as a lone HPLOT of a dot.
    DemoDrawing d{name, {}};
    for (const char *text : polylines) {
        std::vector<int> points;
        char *end = nullptr;
        for (const char *p = text; *p; p = end) {
            // When strtol finds no digits, end stays at p and the loop stops, so text after the
            // last number is ignored.
            long v = std::strtol(p, &end, 10);
            if (end == p)
                break;
            points.push_back((int)v);
            // strtol skips leading spaces but not commas, so both separators are stepped over
            // before the next number is read.
            while (*end == ',' || *end == ' ')
                ++end;
        }
        d.lines.push_back(points);
    }
    return d;
}

// Indexed [file - 1][position - 1]. The {} slots have no lines, which is how demo_drawing tells
// that a position has no drawing.
const DemoDrawing DRAWINGS[5][5] = {
    {   // "GRP1"
        make("grave warden", {"-20,-100 20,-100 20,-80 -20,-80 -20,-100", "0,-80 0,-35",
                              "-60,-45 -40,-70 40,-70 60,-45", "-25,-60 25,-60", "-20,-50 20,-50",
                              "-40,0 0,-35 40,0", "-10,-92", "10,-92"}),
        make("gnawling", {"-80,0 -60,-30 0,-40 50,-30 80,-10 60,0 -80,0", "-80,-5 -100,-25 -95,-40",
                          "40,-35 45,-50 55,-33", "62,-18"}),
        make("filchwing", {"-100,-70 -60,-40 -30,-60 0,-45 30,-60 60,-40 100,-70",
                           "100,-70 50,-85 0,-45", "0,-45 -50,-85 -100,-70", "0,-45 0,-20",
                           "-5,-52", "5,-52"}),
        make("sump mould", {"-90,0 -80,-25 -50,-40 -20,-35 0,-50 30,-40 70,-35 90,-15 100,0 -90,0",
                            "-30,-20", "20,-25", "-60,-10 -40,-15"}),
        make("ash adder", {"-100,0 -60,-20 -20,0 20,-20 60,0 80,-30 70,-60 40,-70 30,-55",
                           "30,-55 55,-50 70,-60", "58,-64"}),
    },
    {   // "GRP2"
        make("pale centipede", {"-80,-10 -60,-30 -20,-35 20,-35 60,-30 80,-10 -80,-10",
                                "-70,-10 -80,0", "-40,-10 -45,0", "0,-10 0,0", "40,-10 45,0",
                                "70,-10 80,0", "80,-20 100,-40", "80,-20 100,-10"}),
        make("knocker", {"-30,-100 -20,-80", "30,-100 20,-80", "-20,-80 20,-80 25,-60 -25,-60 -20,-80",
                         "0,-60 0,-30", "-50,-45 50,-45", "-30,0 0,-30 30,0", "-8,-72", "8,-72"}),
        make("crate gnasher", {"-70,0 70,0 70,-50 -70,-50 -70,0", "-70,-50 -60,-75 60,-75 70,-50",
                               "-10,-40 10,-40 10,-25 -10,-25 -10,-40", "-50,-50 -40,-60 -30,-50 -20,-60 -10,-50"}),
        make("cave satyr", {"-60,-100 -40,-75 40,-75 60,-100", "-40,-75 -40,-55 40,-55 40,-75",
                            "0,-55 -50,-45 -70,-20", "0,-55 50,-45 70,-20", "0,-55 0,-25",
                            "-35,0 0,-25 35,0", "-15,-66", "15,-66"}),
        {},   // empty: the rust marquis shows only its name
    },
    {   // "GRP3"
        make("staring bulb", {"-80,-50 -40,-80 40,-80 80,-50 40,-20 -40,-20 -80,-50",
                              "-20,-50 0,-65 20,-50 0,-35 -20,-50", "0,-50", "0,-20 0,0"}),
        {},   // passed over by the game
        make("hollow strider", {"-25,-100 25,-100 25,-75 -25,-75 -25,-100", "0,-75 0,-35",
                                "0,-65 -70,-60", "0,-65 70,-60", "-30,0 0,-35 30,0", "-10,-90", "10,-90"}),
        make("mourning veil", {"-40,-100 40,-100 60,-70 60,0 40,-15 20,0 0,-15 -20,0 -40,-15 -60,0 -60,-70 -40,-100",
                               "-20,-80", "20,-80", "-15,-55 15,-55"}),
        make("silk matron", {"-20,-60 20,-60 30,-40 20,-20 -20,-20 -30,-40 -20,-60",
                             "-25,-50 -70,-70 -100,-30", "-30,-40 -80,-40 -100,0", "-25,-30 -60,-10 -80,0",
                             "25,-50 70,-70 100,-30", "30,-40 80,-40 100,0", "25,-30 60,-10 80,0",
                             "-8,-50", "8,-50"}),
    },
    {   // "GRP4"
        make("slate hulk", {"-30,-100 30,-100 40,-80 -40,-80 -30,-100", "-40,-80 -50,-30 50,-30 40,-80",
                            "-50,-70 -90,-30 -80,-10", "50,-70 90,-30 80,-10", "-40,0 -30,-30",
                            "40,0 30,-30", "-12,-90", "12,-90"}),
        make("mildew monk", {"0,-100 -50,-60 -70,0 70,0 50,-60 0,-100", "-20,-75 20,-75",
                             "-60,-40 -100,-55", "60,-40 100,-55"}),
        make("boulder lug", {"-20,-100 20,-100 20,-85 -20,-85 -20,-100", "-60,-85 60,-85 50,-40 -50,-40 -60,-85",
                             "-60,-85 -80,-40 -70,-30", "60,-85 80,-40 70,-30", "-40,0 -30,-40",
                             "40,0 30,-40", "-30,-40 30,-40"}),
        make("cinder skink", {"-30,-100 30,-100 40,-85 -30,-85", "-30,-85 -30,-100", "0,-85 0,-30",
                              "0,-30 50,-15 100,0", "-50,-70 0,-75 50,-70", "-30,0 0,-30 30,0"}),
        make("hexwright", {"0,-100 -25,-70 25,-70 0,-100", "-15,-70 -15,-60 15,-60 15,-70",
                           "0,-60 -45,0 45,0 0,-60", "60,-100 60,0", "60,-80 20,-45", "-5,-65", "5,-65"}),
    },
    {   // "GRP5"
        {},   // passed over by the game
        make("babble brute", {"-60,-100 -20,-100 -20,-80 -60,-80 -60,-100",
                              "20,-100 60,-100 60,-80 20,-80 20,-100", "-40,-80 -50,-30 50,-30 40,-80 -40,-80",
                              "-50,-70 -80,-20", "50,-70 80,-20", "-40,0 -25,-30", "40,0 25,-30"}),
        make("slag drake", {"-100,0 -60,-40 -20,-40 20,-60 40,-90 70,-100 100,-90 70,-80 50,-60",
                            "50,-60 40,-30 60,0", "-20,-40 -10,0", "20,-60 0,-95 -30,-70 -20,-40",
                            "85,-93"}),
        make("ashen regent", {"-30,-100 -20,-90 -10,-100 0,-90 10,-100 20,-90 30,-100 30,-80 -30,-80 -30,-100",
                              "-25,-80 -25,-60 25,-60 25,-80", "0,-60 -40,0 40,0 0,-60",
                              "-60,-55 60,-55", "-10,-70", "10,-70"}),
        make("pyre tyrant", {"-40,-100 -20,-80 0,-100 20,-80 40,-100", "-40,-100 -50,-60 -30,-30 30,-30 50,-60 40,-100",
                             "-30,-30 -60,0", "30,-30 60,0", "-100,-80 -50,-60", "100,-80 50,-60",
                             "-15,-65", "15,-65", "-20,-45 0,-40 20,-45"}),
    },
};

// Each position's subroutine starts at its own base, and its lines step by 10 from there. A
// drawing therefore has 100 source lines, or 200 statements, before it would reach the next base.
const int LINE_NUMBERS[5] = {10000, 11000, 12000, 13000, 14000};

// Writes 1..99 hundredths as a decimal with one trailing zero dropped: 50 gives ".5" and 5 gives
// ".05". Callers handle 0 and ±100 themselves, so ".00" never reaches the trim.
std::string fraction(int hundredths)
{
    char text[8];
    std::snprintf(text, sizeof text, ".%02d", hundredths);
    size_t n = std::strlen(text);
    if (text[n - 1] == '0')
        text[n - 1] = 0;
    return text;
}

// Positive x scales R and negative x scales L, so 35 gives "C+.35*R" and -40 gives "C-.4*L". The
// extremes ±100 and 0 are written without a product, which keeps the lines short.
std::string x_text(int x)
{
    if (x == 0)
        return "C";
    if (x == 100)
        return "C+R";
    if (x == -100)
        return "C-L";
    return x > 0 ? "C+" + fraction(x) + "*R" : "C-" + fraction(-x) + "*L";
}

// y runs from 0 down to -100, as in the drawings: -45 gives "B-.45*H" and -100 gives "B-H".
std::string y_text(int y)
{
    if (y == 0)
        return "B";
    if (y == -100)
        return "B-H";
    return "B-" + fraction(-y) + "*H";
}

// Point i sits at line[2i] (x) and line[2i + 1] (y).
std::string point_text(const std::vector<int> &line, size_t i)
{
    return x_text(line[2 * i]) + "," + y_text(line[2 * i + 1]);
}

// One HPLOT statement per polyline; one that starts where the previous one
// ended goes on from it with HPLOT TO.
std::vector<std::string> statements(const DemoDrawing &d)
{
    // For example, filchwing's second polyline starts at 100,-70, where its first one ended. It
    // becomes "HPLOT TO C+.5*R,B-.85*H TO C,B-.45*H".
    std::vector<std::string> out;
    for (size_t l = 0; l < d.lines.size(); ++l) {
        const std::vector<int> &line = d.lines[l];
        size_t first = 0;
        std::string s = "HPLOT ";
        // Only polylines with two or more points can chain. A one-point dot that repeated the last
        // point would otherwise become a bare "HPLOT TO".
        if (l > 0 && line.size() >= 4) {
            const std::vector<int> &prev = d.lines[l - 1];
            if (prev[prev.size() - 2] == line[0] && prev.back() == line[1]) {
                s += "TO ";
                first = 1;
            }
        }
        // " TO " goes before every point written except the first.
        for (size_t i = first; i < line.size() / 2; ++i)
            s += (i > first ? " TO " : "") + point_text(line, i);
        out.push_back(s);
    }
    return out;
}

}

// Returns null outside 1..5 on either argument and for slots with no lines. Callers therefore see
// the empty positions and the out-of-range ones in the same way.
const DemoDrawing *demo_drawing(int file, int position)
{
    if (file < 1 || file > 5 || position < 1 || position > 5)
        return nullptr;
    const DemoDrawing *d = &DRAWINGS[file - 1][position - 1];
    return d->lines.empty() ? nullptr : d;
}

std::vector<std::string> demo_drawing_source(int file)
{
    std::vector<std::string> source;
    for (int m = 1; m <= 5; ++m) {
        const DemoDrawing *d = demo_drawing(file, m);
        if (!d)
            continue;
        // Two statements to a line, so both the ":" and the new-line forms occur.
        std::vector<std::string> list = statements(*d);
        int number = LINE_NUMBERS[m - 1];
        // Statements are paired; with an odd count, the last one stands alone on its line.
        for (size_t i = 0; i < list.size(); i += 2, number += 10) {
            std::string line = std::to_string(number) + " " + list[i];
            if (i + 1 < list.size())
                line += ":" + list[i + 1];
            source.push_back(line);
        }
        // After the loop, number is already one step past the last statement line, so RETURN takes
        // the next free number.
        source.push_back(std::to_string(number) + " RETURN");
    }
    return source;
}

DemoBytes demo_drawing_file(int file, const std::vector<std::string> &extra_lines)
{
    // The game also reads these files for quoted strings, so the only quote
    // bytes may be those of the literals asked for: a remark in the first
    // line is lengthened until no link or length byte happens to be one.
    std::vector<std::string> source = extra_lines;
    // Extra lines come before the drawings, so their numbers must stay below 10000 to keep the
    // file in line order.
    std::vector<std::string> drawings = demo_drawing_source(file);
    source.insert(source.end(), drawings.begin(), drawings.end());
    // Tokenising keeps string literals as they stand. The quote characters in the source are
    // therefore exactly the quote bytes the result may contain.
    size_t literal_quotes = 0;
    for (const std::string &line : source)
        for (char c : line)
            literal_quotes += c == '"';
    // Each added space in the remark shifts every later line by one byte, which changes all the
    // link bytes that follow. The first padding from 0 to 255 that yields exactly the expected
    // quote count is used. If none does, an empty vector comes back.
    for (int pad = 0; pad < 256; ++pad) {
        std::vector<std::string> lines = {"1 REM DRAWINGS" + std::string((size_t)pad, ' ')};
        lines.insert(lines.end(), source.begin(), source.end());
        DemoBytes bytes = diskwriter_applesoft_file(demo_applesoft_tokenise(lines));
        size_t quotes = 0;
        // Counts over every byte returned, not just the tokens, so any bytes the file wrapper adds
        // are checked as well.
        for (uint8_t b : bytes)
            quotes += b == '"';
        if (quotes == literal_quotes)
            return bytes;
    }
    return {};
}
