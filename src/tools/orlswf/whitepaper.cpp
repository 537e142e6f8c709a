#include "tools/orlswf/whitepaper.h"

#include <cstddef>
#include <cstring>

#include <emmintrin.h>

namespace tools::orlswf {

namespace {

// Splash's own blend of one pixel with white paper: c * a + 255 * (255 - a), divided by 255 as Splash
// rounds it.
inline void layPixelOnWhite(unsigned char* pixel, int alpha)
{
    const int paper = (255 - alpha) * 255;
    for (int c = 0; c < 3; ++c) {
        const int sum = paper + alpha * pixel[c];
        pixel[c] = static_cast<unsigned char>((sum + (sum >> 8) + 0x80) >> 8);
    }
}

// Eight bytes of colour with their eight coverages, as sixteen-bit lanes: the blend of layPixelOnWhite.
inline __m128i layEightOnWhite(__m128i colour, __m128i alpha)
{
    const __m128i full = _mm_set1_epi16(255);
    const __m128i sum
        = _mm_add_epi16(_mm_mullo_epi16(_mm_sub_epi16(full, alpha), full), _mm_mullo_epi16(alpha, colour));
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), _mm_set1_epi16(0x80)), 8);
}

// Sixteen pixels, some partly drawn: each coverage repeated for the pixel's three bytes, then blended in
// sixteen bits (the largest sum, 255 * 255 + 254 + 128, still fits).
void laySixteenOnWhite(unsigned char* pixels, const unsigned char* coverage)
{
    alignas(16) unsigned char spread[48];
    for (int i = 0; i < 16; ++i)
        spread[3 * i] = spread[3 * i + 1] = spread[3 * i + 2] = coverage[i];
    const __m128i zero = _mm_setzero_si128();
    for (int part = 0; part < 3; ++part) {
        auto* at = reinterpret_cast<__m128i*>(pixels + 16 * part);
        const __m128i colour = _mm_loadu_si128(at);
        const __m128i alpha = _mm_load_si128(reinterpret_cast<const __m128i*>(spread + 16 * part));
        const __m128i low = layEightOnWhite(_mm_unpacklo_epi8(colour, zero), _mm_unpacklo_epi8(alpha, zero));
        const __m128i high = layEightOnWhite(_mm_unpackhi_epi8(colour, zero), _mm_unpackhi_epi8(alpha, zero));
        _mm_storeu_si128(at, _mm_packus_epi16(low, high));
    }
}

// Blank pixels are white on paper; most already are (the page was cleared to it), and leaving those
// untouched spares writing back most of the page.
void makeSixteenWhite(unsigned char* pixels)
{
    const __m128i white = _mm_set1_epi8(char(0xFF));
    auto* at = reinterpret_cast<__m128i*>(pixels);
    const __m128i all = _mm_and_si128(
        _mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(at), white), _mm_cmpeq_epi8(_mm_loadu_si128(at + 1), white)),
        _mm_cmpeq_epi8(_mm_loadu_si128(at + 2), white));
    if (_mm_movemask_epi8(all) != 0xFFFF)
        std::memset(pixels, 0xFF, 48);
}

} // namespace

void LayRowOnWhitePaper(unsigned char* row, const unsigned char* coverage, int width)
{
    const __m128i drawn = _mm_set1_epi8(char(0xFF));
    const __m128i blank = _mm_setzero_si128();
    int x = 0;
    for (; x + 16 <= width; x += 16) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(coverage + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, drawn)) == 0xFFFF)
            continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, blank)) == 0xFFFF)
            makeSixteenWhite(row + 3 * x);
        else
            laySixteenOnWhite(row + 3 * x, coverage + x);
    }
    for (; x < width; ++x)
        layPixelOnWhite(row + 3 * x, coverage[x]);
}

void LayOnWhitePaper(unsigned char* data, const unsigned char* alpha, int width, int height, int rowSize)
{
    for (int y = 0; y < height; ++y)
        LayRowOnWhitePaper(
            data + static_cast<std::ptrdiff_t>(y) * rowSize, alpha + static_cast<std::ptrdiff_t>(y) * width, width);
}

} // namespace tools::orlswf
