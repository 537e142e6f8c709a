#pragma once

#include <QtGlobal>

#include <cmath>

namespace core {

// Rounds to the nearest integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4, -2.5 gives -2).
// The one rounding rule of the program: every size, position and colour computation uses it, independent of
// the floating-point environment's rounding mode.
inline qint64 RoundHalfEven(double value)
{
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff < 0.5)
        return qint64(lower);
    if (diff > 0.5)
        return qint64(lower) + 1;
    return std::fmod(lower, 2.0) == 0.0 ? qint64(lower) : qint64(lower) + 1;
}

} // namespace core
