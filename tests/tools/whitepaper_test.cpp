#include "tools/orlswf/whitepaper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

int splashBlendWithWhite(int colour, int coverage)
{
    const int sum = (255 - coverage) * 255 + coverage * colour;
    return (sum + (sum >> 8) + 0x80) >> 8;
}

// Every colour byte at every coverage, through the runs of sixteen pixels the converter treats at once, a
// tail shorter than that and padded rows: each byte is Splash's blend of it with white, to the unit.
// Wholly blank runs become white whatever colour was under them; wholly drawn ones stay as they were.
TEST(WhitePaper, EveryPixelIsSplashsBlendWithWhite)
{
    constexpr int Width = 256 + 16 + 16 + 5;
    constexpr int RowSize = 3 * Width + 3;
    constexpr int Height = 256;
    std::vector<unsigned char> data(size_t(RowSize * Height), 0xAB), alpha(size_t(Width * Height));
    std::vector<unsigned char> expected = data;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const int coverage = x < 256 ? (x * 7 + y) % 256 : x < 272 ? 0 : x < 288 ? 255 : (x + y) % 256;
            alpha[size_t(y * Width + x)] = static_cast<unsigned char>(coverage);
            for (int c = 0; c < 3; ++c) {
                const int colour = (y + 85 * c + x / 256) % 256;
                const size_t at = size_t(y * RowSize + 3 * x + c);
                data[at] = static_cast<unsigned char>(colour);
                expected[at] = static_cast<unsigned char>(splashBlendWithWhite(colour, coverage));
            }
        }
    }
    tools::orlswf::LayOnWhitePaper(data.data(), alpha.data(), Width, Height, RowSize);
    for (int y = 0; y < Height; ++y)
        for (int i = 0; i < RowSize; ++i)
            ASSERT_EQ(int(data[size_t(y * RowSize + i)]), int(expected[size_t(y * RowSize + i)]))
                << "row " << y << ", byte " << i << ", coverage "
                << int(alpha[size_t(y * Width + std::min(i / 3, Width - 1))]);
}

} // namespace
