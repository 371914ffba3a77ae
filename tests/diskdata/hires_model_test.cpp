// The picture decoder against the plain per-pixel form of its rules: every
// pixel's artefact colour from its own byte and its lit neighbours, then the
// gap fill over the whole image. Random pages reach every pattern of bits
// across byte boundaries, palettes and column parities.
#include "diskdata/decoders.hpp"
#include "diskwriter/diskwriter.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

int row_offset(int y)
{
    return (y / 64) * 40 + (y % 8) * 1024 + ((y / 8) % 8) * 128;
}

ImageRecord model_decode(const std::vector<uint8_t> &page)
{
    ImageRecord image{};
    hires_image_create(&image, 280, 192, 0, 0, 0);
    for (int y = 0; y < 192; ++y) {
        auto lit = [&](int x) { return x >= 0 && x < 280 && (page[row_offset(y) + x / 7] >> (x % 7)) & 1; };
        for (int x = 0; x < 280; ++x) {
            HiresColour c = hires_pixel_colour(lit(x), page[row_offset(y) + x / 7] >> 7, x % 2 == 0,
                                               lit(x - 1) || lit(x + 1));
            hires_image_set_pixel(&image, x, y, c.red, c.green, c.blue);
        }
    }
    hires_fill_gaps(&image);
    return image;
}

TEST(HiresPicture, MatchesThePerPixelRulesOnRandomPages)
{
    std::mt19937 generator(20261216);
    for (int round = 0; round < 40; ++round) {
        // Sparse pages too, so lone pixels and gaps are common.
        std::bernoulli_distribution bit(round % 2 ? 0.5 : 0.2);
        std::vector<uint8_t> page(HIRES_PICTURE_BYTES);
        for (uint8_t &byte : page) {
            byte = 0;
            for (int b = 0; b < 8; ++b)
                byte |= (uint8_t)(bit(generator) << b);
        }
        std::vector<uint8_t> file = diskwriter_binary_file(0x2000, page);
        ImageRecord decoded{};
        ASSERT_TRUE(hires_decode_picture(file.data(), (uint32_t)file.size(), &decoded));
        ImageRecord model = model_decode(page);
        ASSERT_EQ(decoded.width, model.width);
        ASSERT_EQ(decoded.height, model.height);
        for (int y = 0; y < 192; ++y) {
            size_t row = (size_t)y * 280 * 4;
            ASSERT_EQ(std::memcmp(decoded.pixels + row, model.pixels + row, 280 * 4), 0)
                << "round " << round << ", row " << y;
        }
        hires_image_free_pixels(&decoded);
        hires_image_free_pixels(&model);
    }
}

}
