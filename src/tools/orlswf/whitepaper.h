#pragma once

namespace tools::orlswf {

// Lays the rows of an RGB bitmap drawn with coverage `alpha` (one byte a pixel) on white paper, in place,
// with the rounding of Splash's own blend.
void LayOnWhitePaper(unsigned char* data, const unsigned char* alpha, int width, int height, int rowSize);
// One row of `width` pixels.
void LayRowOnWhitePaper(unsigned char* row, const unsigned char* coverage, int width);

} // namespace tools::orlswf
