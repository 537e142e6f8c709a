/*
 * Maps 64-bit values linearly onto track pixels and back, and keeps a value and a pixel for the
 * knob and for both segment ends. The value setters derive the pixel from the value, while the
 * drags take the pixel first and derive the value. SetMin and SetMax leave the pixels alone, so
 * Layout has to follow them.
 */
#include "core/ui/orltrackgeometry.h"

#include "core/rounding.h"

#include <algorithm>

namespace core::ui {

// At width 400 with the default sizes the track starts at 11 and is 378 wide.
void OrlTrackGeometry::Layout(int controlWidth)
{
    m_trackLeft = marginOffsetX + markerWidth;
    m_trackWidth = controlWidth - 2 * markerWidth - 2 * marginOffsetX;
    m_tickX = XOfValue(m_position);
    m_segStartX = XOfValue(m_segStart);
    m_segEndX = XOfValue(m_segEnd);
}

int OrlTrackGeometry::XOfValue(qint64 value) const
{
    const int left = m_trackLeft + trackLeftOffset;
    const int usable = UsableWidth();
    if (m_max == m_min || usable <= 0)
        return left;
    // The product is formed in double, so large values cannot overflow it. Value 50 of 0 to 100 on
    // 378 pixels gives 189, plus 11 is x 200.
    return int(RoundHalfEven(double(value - m_min) * usable / double(m_max - m_min))) + left;
}

// The result is not clamped; callers do that.
qint64 OrlTrackGeometry::ValueAtX(int x) const
{
    const int usable = UsableWidth();
    if (m_max == m_min || usable <= 0)
        return m_min;
    return RoundHalfEven(double(x - m_trackLeft - trackLeftOffset) / usable * double(m_max - m_min)) + m_min;
}

void OrlTrackGeometry::SetMin(qint64 value)
{
    m_min = value;
    if (m_position < m_min)
        m_position = m_min;
}

void OrlTrackGeometry::SetPosition(qint64 value)
{
    // std::clamp needs ordered bounds, and Min may lie above Max until both are set; then Min
    // wins.
    value = std::clamp(value, m_min, std::max(m_min, m_max));
    if (showSegment)
        value = std::clamp(value, m_segStart, std::max(m_segStart, m_segEnd));
    m_position = value;
    m_tickX = XOfValue(value);
}

void OrlTrackGeometry::SetSegStartPos(qint64 value)
{
    m_segStart = std::min(std::max(value, m_min), m_segEnd);
    m_segStartX = XOfValue(m_segStart);
    // The new start is stored first because SetPosition clamps to it. The knob is pulled even
    // while the segment is hidden.
    if (m_position < m_segStart)
        SetPosition(m_segStart);
}

void OrlTrackGeometry::SetSegEndPos(qint64 value)
{
    m_segEnd = std::max(std::min(value, m_max), m_segStart);
    m_segEndX = XOfValue(m_segEnd);
    if (m_position > m_segEnd)
        SetPosition(m_segEnd);
}

// Switching either way resets the segment to the full range and leaves the knob alone.
void OrlTrackGeometry::SetShowSegment(bool on)
{
    showSegment = on;
    m_segStart = m_min;
    m_segEnd = m_max;
    m_segStartX = XOfValue(m_segStart);
    m_segEndX = XOfValue(m_segEnd);
}

void OrlTrackGeometry::DragTickTo(int x)
{
    x = std::clamp(
        x, m_trackLeft + trackLeftOffset, std::max(m_trackLeft + trackLeftOffset, TrackRight() - trackRightOffset));
    if (showSegment)
        x = std::clamp(x, m_segStartX, std::max(m_segStartX, m_segEndX));
    // The knob keeps the mouse's pixel instead of one recalculated from the rounded value.
    m_tickX = x;
    m_position = std::clamp(ValueAtX(x), m_min, std::max(m_min, m_max));
    // A pixel spans several values: the segment's ends stay the bounds.
    if (showSegment)
        m_position = std::clamp(m_position, m_segStart, std::max(m_segStart, m_segEnd));
}

void OrlTrackGeometry::DragSegStartTo(int x)
{
    x = std::max(std::min(x, m_segEndX), m_trackLeft);
    m_segStartX = x;
    if (m_tickX < x)
        DragTickTo(x);
    m_segStart = std::clamp(ValueAtX(x), m_min, m_segEnd);
    // A knob on the same pixel as the marker can still hold a smaller value, so the values are
    // compared too.
    if (m_position < m_segStart)
        m_position = m_segStart;
}

void OrlTrackGeometry::DragSegEndTo(int x)
{
    x = std::min(std::max(x, m_segStartX), TrackRight());
    if (m_tickX > x) {
        m_tickX = x;
        m_position = std::clamp(ValueAtX(x), m_min, m_max);
    }
    m_segEndX = x;
    m_segEnd = std::clamp(ValueAtX(x), m_segStart, m_max);
    if (m_position > m_segEnd)
        m_position = m_segEnd;
}

} // namespace core::ui
