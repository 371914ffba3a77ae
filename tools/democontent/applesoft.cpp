// A small Applesoft tokeniser for our own programs: just the statements the
// monster drawing files use.
#include "democontent/democontent.hpp"

#include <cctype>
#include <cstring>

namespace {

struct Token {
    const char *word;
    uint8_t value;
};
// Longest words first, so that no keyword is cut short by another.
const Token TOKENS[] = {
    {"RETURN", 0xB1}, {"HPLOT", 0x93}, {"PRINT", 0xBA}, {"REM", 0xB2}, {"TO", 0xC1},
    {"+", 0xC8}, {"-", 0xC9}, {"*", 0xCA},
};

void tokenise_statements(const char *text, DemoBytes &out)
{
    while (*text) {
        if (*text == ' ') {
            ++text;
            continue;
        }
        if (*text == '"') {                  // a literal stands as written
            out.push_back((uint8_t)*text++);
            while (*text && *text != '"')
                out.push_back((uint8_t)*text++);
            if (*text)
                out.push_back((uint8_t)*text++);
            continue;
        }
        const Token *match = nullptr;
        for (const Token &t : TOKENS)
            if (std::strncmp(text, t.word, std::strlen(t.word)) == 0) {
                match = &t;
                break;
            }
        if (!match) {
            out.push_back((uint8_t)*text++);
            continue;
        }
        out.push_back(match->value);
        text += std::strlen(match->word);
        if (match->value == 0xB2)            // REM keeps the rest of the line
            while (*text)
                out.push_back((uint8_t)*text++);
    }
}

}

BasicLine demo_basic_line(const std::string &source)
{
    const char *text = source.c_str();
    unsigned number = 0;
    while (std::isdigit((unsigned char)*text))
        number = number * 10 + (unsigned)(*text++ - '0');
    BasicLine line{(uint16_t)number, {}};
    tokenise_statements(text, line.tokens);
    return line;
}

DemoBytes demo_applesoft_tokenise(const std::vector<std::string> &lines)
{
    std::vector<BasicLine> tokenised;
    for (const std::string &source : lines)
        tokenised.push_back(demo_basic_line(source));
    return diskwriter_basic_lines(tokenised);
}
