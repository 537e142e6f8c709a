/*
 * Tests the arithmetic that turns a mouse position into a slider value and back, without building
 * a control. A TrackSpan holds the left and right edge of the track and the width of the thumb.
 * The thumb's centre can travel from left + thumb/2 to right - thumb/2, and Min and Max belong to
 * those two points. Both directions round halves to the even number and fall back to the low end
 * when the thumb leaves no room to travel.
 */
#include "core/ui/trackbarmapping.h"

#include <gtest/gtest.h>

#include <limits>

using namespace core::ui;

namespace {

// The default slider: 280 pixels wide, track 2..278, thumb 26 pixels.
constexpr TrackSpan kDefaultSpan { 2, 278, 26 };

// Here x is the input and value the expected result; ValueToXCase below has them the other way
// round.
struct XToValueCase {
    const char* what;
    TrackSpan span;
    qint64 min;
    qint64 max;
    int x;
    qint64 value;
};

struct ValueToXCase {
    const char* what;
    TrackSpan span;
    qint64 min;
    qint64 max;
    qint64 value;
    int x;
};

// The distance between these two limits is 2^64 - 1, which does not fit into a qint64.
constexpr qint64 kHuge = std::numeric_limits<qint64>::max();
constexpr qint64 kTiny = std::numeric_limits<qint64>::min();

} // namespace

TEST(TrackbarMapping, PixelToValue)
{
    // For the default span the centres run from 15 to 265, which is 250 pixels. With 1 to 2, x 139
    // is 124/250 = 0.496 of the way and stays at 1, while 141 is 0.504 and gives 2. In the span {
    // 0, 10, 2 } the travel is 8 pixels for 4 values, so x 2 lands on exactly 0.5.
    const XToValueCase cases[] = {
        { "Min 1 Max 2, far left", kDefaultSpan, 1, 2, 2, 1 },
        { "Min 1 Max 2, far right", kDefaultSpan, 1, 2, 277, 2 },
        { "Min 1 Max 2, just left of the middle", kDefaultSpan, 1, 2, 139, 1 },
        { "Min 1 Max 2, just right of the middle", kDefaultSpan, 1, 2, 141, 2 },
        { "left of the first thumb centre", kDefaultSpan, 0, 100, 15, 0 },
        { "right of the last thumb centre", kDefaultSpan, 0, 100, 266, 100 },
        { "at the last thumb centre", kDefaultSpan, 0, 100, 265, 100 },
        { "3e10 microseconds, middle", kDefaultSpan, 0, 30'000'000'000, 140, 15'000'000'000 },
        { "3e10 microseconds, one pixel", kDefaultSpan, 0, 30'000'000'000, 16, 120'000'000 },
        { "range across zero wider than 2^62", kDefaultSpan, -4'000'000'000'000'000'000, 4'000'000'000'000'000'000, 140,
            0 },
        { "whole 64-bit range, last centre", kDefaultSpan, kTiny, kHuge, 265, kHuge },
        { "whole 64-bit range, first centre", kDefaultSpan, kTiny, kHuge, 15, kTiny },
        { "half to even: 0.5 goes down", { 0, 10, 2 }, 0, 4, 2, 0 },
        { "half to even: 1.5 goes up", { 0, 10, 2 }, 0, 4, 4, 2 },
        { "half to even: 2.5 goes down", { 0, 10, 2 }, 0, 4, 6, 2 },
        { "half to even: 3.5 goes up", { 0, 10, 2 }, 0, 4, 8, 4 },
        { "control narrower than its thumb", { 2, 20, 26 }, 5, 50, 18, 5 },
        { "no layout yet", { 0, 0, 26 }, 5, 50, 100, 5 },
    };
    for (const XToValueCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TrackXToValue(c.x, c.min, c.max, c.span), c.value);
    }
}

TEST(TrackbarMapping, ValueToPixel)
{
    // In the span { 0, 6, 2 } the centres run from 1 to 5, 4 pixels for 8 values: value 3 is 1.5
    // pixels along, rounds to 2 and gives x 3. Without room to travel the result is the first
    // centre, 2 + 13 = 15, whatever the value.
    const ValueToXCase cases[] = {
        { "Min 1 Max 2, Min", kDefaultSpan, 1, 2, 1, 15 },
        { "Min 1 Max 2, Max", kDefaultSpan, 1, 2, 2, 265 },
        { "3e10 microseconds, middle", kDefaultSpan, 0, 30'000'000'000, 15'000'000'000, 140 },
        { "3e10 microseconds, end", kDefaultSpan, 0, 30'000'000'000, 30'000'000'000, 265 },
        { "whole 64-bit range, end", kDefaultSpan, kTiny, kHuge, kHuge, 265 },
        { "half to even: 0.5 goes down", { 0, 6, 2 }, 0, 8, 1, 1 },
        { "half to even: 1.5 goes up", { 0, 6, 2 }, 0, 8, 3, 3 },
        { "half to even: 2.5 goes down", { 0, 6, 2 }, 0, 8, 5, 3 },
        { "half to even: 3.5 goes up", { 0, 6, 2 }, 0, 8, 7, 5 },
        { "control narrower than its thumb", { 2, 20, 26 }, 0, 100, 70, 15 },
    };
    for (const ValueToXCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TrackValueToX(c.value, c.min, c.max, c.span), c.x);
    }
}

// The 251 values from 0 to 250 meet the 251 centres from 15 to 265 one to one, so rounding loses
// nothing either way.
TEST(TrackbarMapping, EveryPixelRoundTripsOnAFineRange)
{
    // With one value per pixel, mapping a value to its pixel and back gives the value itself.
    for (qint64 value = 0; value <= 250; ++value)
        EXPECT_EQ(TrackXToValue(TrackValueToX(value, 0, 250, kDefaultSpan), 0, 250, kDefaultSpan), value);
}
