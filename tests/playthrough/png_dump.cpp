// The last screen as a PNG when the run fails: zlib stored blocks, no
// compression library needed.
#include <cstdio>
#include <vector>

#include "player.hpp"
#include "support/harness.hpp"

namespace {

// Bitwise CRC-32 with the reflected polynomial that PNG uses; passing an earlier result as crc
// continues the sum.
uint32_t crc32_of(const uint8_t *bytes, size_t n, uint32_t crc = 0)
{
    crc = ~crc;
    for (size_t i = 0; i < n; i++) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; k++)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void put32(std::vector<uint8_t> &out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back((uint8_t)(v >> shift));
}

void chunk(std::vector<uint8_t> &out, const char *type, const std::vector<uint8_t> &data)
{
    // The length counts the data only, while the CRC covers type and data, hence the joined
    // buffer.
    put32(out, (uint32_t)data.size());
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    put32(out, crc32_of(typed.data(), typed.size()));
}

}

void play_save_screen(const std::string &path)
{
    constexpr int W = 280, H = 192;
    Screen screen = harness_read_screen();
    std::vector<uint8_t> raw;
    // Each row is a filter byte, then 280 RGB triples from the pixel's low 24 bits: 841 bytes.
    for (int y = 0; y < H; y++) {
        raw.push_back(0);                    // no filter
        for (int x = 0; x < W; x++) {
            uint32_t p = screen.pixel(x, y);
            raw.push_back((uint8_t)(p >> 16));
            raw.push_back((uint8_t)(p >> 8));
            raw.push_back((uint8_t)p);
        }
    }
    // The zlib header, followed by stored blocks and then the Adler-32 of the uncompressed bytes,
    // big-endian.
    std::vector<uint8_t> z = {0x78, 0x01};
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // Stored blocks hold at most 65535 bytes: 192 rows of 841 give 161472, so 65535, 65535 and
    // 30402, and only the last sets the final flag.
    for (size_t at = 0; at < raw.size(); at += 65535) {
        size_t n = std::min<size_t>(65535, raw.size() - at);
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back((uint8_t)n);
        z.push_back((uint8_t)(n >> 8));
        z.push_back((uint8_t)~n);
        z.push_back((uint8_t)(~n >> 8));
        z.insert(z.end(), raw.begin() + (long)at, raw.begin() + (long)(at + n));
    }
    put32(z, (b << 16) | a);
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, W);
    put32(header, H);
    // Bit depth 8, colour type 2 (RGB), no interlace.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});
    // When the file cannot be opened nothing is written and no error is reported.
    if (FILE *f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(png.data(), 1, png.size(), f);
        std::fclose(f);
    }
}
