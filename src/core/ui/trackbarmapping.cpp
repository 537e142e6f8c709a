#include "core/ui/trackbarmapping.h"

#include <cmath>

namespace core::ui {

// Long double keeps 64-bit values exact enough for ranges wider than 32 bits (microseconds of long audio).
int TrackValueToX(qint64 value, qint64 min, qint64 max, const TrackSpan& span)
{
    const int first = span.left + span.halfThumb();
    if (span.usableWidth() <= 0 || max <= min)
        return first;
    const long double fraction = (static_cast<long double>(value) - min) / (static_cast<long double>(max) - min);
    return static_cast<int>(std::nearbyint(fraction * span.usableWidth())) + first;
}

qint64 TrackXToValue(int x, qint64 min, qint64 max, const TrackSpan& span)
{
    const int d = x - span.left - span.halfThumb();
    if (span.usableWidth() <= 0 || d <= 0)
        return min;
    if (x > span.right - span.halfThumb())
        return max;
    const long double range = static_cast<long double>(max) - min;
    const long double offset = std::nearbyint(static_cast<long double>(d) / span.usableWidth() * range);
    if (offset >= range)
        return max;
    // Unsigned, so that a range wider than qint64 (Min near its lowest value) cannot overflow.
    return static_cast<qint64>(static_cast<quint64>(min) + static_cast<quint64>(offset));
}

} // namespace core::ui
