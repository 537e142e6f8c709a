#pragma once

#include <QtGlobal>

namespace core::ui {

// The horizontal span a slider's thumb travels over: the track's left and right edges and the thumb width.
struct TrackSpan {
    int left = 0;
    int right = 0;
    int thumbWidth = 0;

    int halfThumb() const { return thumbWidth / 2; }
    // The pixels the thumb's centre can move over; zero or less for a control narrower than its thumb.
    int usableWidth() const { return right - left - thumbWidth; }
};

// The pixel of a value's thumb centre, rounded half to even. A span without usable width maps every value
// to its first thumb position.
int TrackValueToX(qint64 value, qint64 min, qint64 max, const TrackSpan& span);

// The value under a pixel, rounded half to even: Min left of the first thumb centre, Max right of the last.
// A span without usable width gives Min.
qint64 TrackXToValue(int x, qint64 min, qint64 max, const TrackSpan& span);

} // namespace core::ui
