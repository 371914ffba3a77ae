// Writes font.bin from our own glyph table (glyphs.txt): a 128 by 128 RGBA
// image with the 7 by 8 cells of codes 32 to 127 from the top, 18 to a row,
// and their inverse copies 64 pixel rows lower. Cells are opaque (white ink
// on black), so text hides what lies under it; the rest is transparent.
//
// Usage: tavelon_fontgen glyphs.txt font.bin
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
constexpr int IMAGE_SIZE = 128;
constexpr int CELL_W = 7, CELL_H = 8, CELLS_PER_ROW = 18;
constexpr int FIRST_CODE = 32, CODE_COUNT = 96;
constexpr int INVERSE_OFFSET = 64;

[[noreturn]] void fail(int line, const std::string &msg)
{
    std::fprintf(stderr, "fontgen: glyphs.txt line %d: %s\n", line, msg.c_str());
    std::exit(1);
}

// glyph rows by code - FIRST_CODE; each 8 strings of 7 '#' or '.'
std::vector<std::vector<std::string>> read_glyphs(const char *path)
{
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "fontgen: cannot open %s\n", path);
        std::exit(1);
    }
    std::vector<std::vector<std::string>> glyphs(CODE_COUNT);
    std::string line;
    // block_code is the code of the first cell in the current '@' block, and block_row counts the
    // glyph rows read since that line; -1 means no block has started yet, so glyph rows before the
    // first '@' are rejected.
    int line_no = 0, block_code = -1, block_row = 0;
    while (std::getline(in, line)) {
        line_no++;
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '@') {
            // When a new '@' line starts, the previous block must have exactly 8 rows. A block
            // with too many rows is caught at its ninth row instead.
            if (block_code >= 0 && block_row != CELL_H)
                fail(line_no, "previous block has fewer than 8 rows");
            // The number after '@' is the code of the leftmost cell. atoi gives 0 for text that is
            // not a number, and the range check then rejects the block's first row.
            block_code = std::atoi(line.c_str() + 1);
            block_row = 0;
            continue;
        }
        if (block_code < 0 || block_row >= CELL_H)
            fail(line_no, "glyph row outside a block");
        std::istringstream cells(line);
        std::string cell;
        // Cells on one line belong to consecutive codes, so "@65" followed by lines of three cells
        // defines codes 65, 66 and 67 row by row.
        int code = block_code;
        while (cells >> cell) {
            if (cell.size() != CELL_W || cell.find_first_not_of("#.") != std::string::npos)
                fail(line_no, "a glyph row is 7 of '#' or '.'");
            if (code < FIRST_CODE || code >= FIRST_CODE + CODE_COUNT)
                fail(line_no, "code out of range");
            std::vector<std::string> &g = glyphs[code - FIRST_CODE];
            // A glyph must already hold exactly block_row rows, so a code defined in two blocks
            // fails here.
            if ((int)g.size() != block_row)
                fail(line_no, "code " + std::to_string(code) + " defined twice or rows missing");
            g.push_back(cell);
            code++;
        }
        block_row++;
    }
    // Each of the 96 codes must end with all 8 rows.
    for (int i = 0; i < CODE_COUNT; i++)
        if ((int)glyphs[i].size() != CELL_H)
            fail(line_no, "code " + std::to_string(FIRST_CODE + i) + " is missing");
    return glyphs;
}

void put(std::vector<unsigned char> &image, int x, int y, bool white)
{
    // Pixels are 4 bytes each, row-major and 128 wide, so x=7, y=1 lands at byte (128+7)*4 = 540.
    unsigned char *p = &image[((std::size_t)y * IMAGE_SIZE + x) * 4];
    p[0] = p[1] = p[2] = white ? 255 : 0;
    p[3] = 255;
}
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tavelon_fontgen glyphs.txt font.bin\n");
        return 1;
    }
    std::vector<std::vector<std::string>> glyphs = read_glyphs(argv[1]);
    // The buffer starts zero-filled, so every pixel that put never touches stays transparent
    // black.
    std::vector<unsigned char> image((std::size_t)IMAGE_SIZE * IMAGE_SIZE * 4, 0);
    for (int i = 0; i < CODE_COUNT; i++) {
        // 18 cells of 7 pixels fill 126 of the 128 columns; index 20 (code 52) lands at x0 = 14,
        // y0 = 8. The 96 codes use 6 cell rows (48 pixels), so the inverse copies at +64 fill rows
        // 64 to 111 and never overlap them.
        int x0 = CELL_W * (i % CELLS_PER_ROW), y0 = CELL_H * (i / CELLS_PER_ROW);
        for (int y = 0; y < CELL_H; y++)
            for (int x = 0; x < CELL_W; x++) {
                bool ink = glyphs[i][y][x] == '#';
                put(image, x0 + x, y0 + y, ink);
                put(image, x0 + x, y0 + y + INVERSE_OFFSET, !ink);
            }
    }
    FILE *out = std::fopen(argv[2], "wb");
    if (!out || std::fwrite(image.data(), 1, image.size(), out) != image.size() ||
        std::fclose(out) != 0) {
        std::fprintf(stderr, "fontgen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
