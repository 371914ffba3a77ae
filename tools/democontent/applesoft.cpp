// A small Applesoft tokeniser for our own programs: just the statements the
// monster drawings use.
#include "democontent/democontent.hpp"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

struct Token {
    const char *word;
    uint8_t value;
};
// Longest words first, so that no keyword is cut short by another.
const Token TOKENS[] = {
    {"RETURN", 0xB1}, {"HPLOT", 0x93}, {"REM", 0xB2}, {"TO", 0xC1},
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

DemoBytes demo_applesoft_tokenise(const std::vector<std::string> &lines)
{
    DemoBytes program;
    for (const std::string &line : lines) {
        const char *text = line.c_str();
        unsigned number = 0;
        while (std::isdigit((unsigned char)*text))
            number = number * 10 + (unsigned)(*text++ - '0');
        DemoBytes body;
        tokenise_statements(text, body);
        // Link to the next line, its number, the tokens and the ending 0.
        size_t next = DEMO_BASIC_START + program.size() + 4 + body.size() + 1;
        program.push_back((uint8_t)(next & 0xFF));
        program.push_back((uint8_t)(next >> 8));
        program.push_back((uint8_t)(number & 0xFF));
        program.push_back((uint8_t)(number >> 8));
        program.insert(program.end(), body.begin(), body.end());
        program.push_back(0);
    }
    program.push_back(0);
    program.push_back(0);
    return program;
}

DemoBytes demo_applesoft_file(const DemoBytes &program)
{
    DemoBytes file(2 + program.size());
    file[0] = (uint8_t)(program.size() & 0xFF);
    file[1] = (uint8_t)((program.size() >> 8) & 0xFF);
    std::copy(program.begin(), program.end(), file.begin() + 2);
    return file;
}
