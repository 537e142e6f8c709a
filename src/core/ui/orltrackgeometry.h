#pragma once

#include <QtGlobal>

namespace core::ui {

// The values and pixels of the position bar without a widget: the knob, the segment and their clamping
// rules. Picture sizes come from the bar's pictures; the layout follows the control's width.
class OrlTrackGeometry {
public:
    // Picture sizes: knob, segment markers, track height.
    int tickWidth = 11;
    int markerWidth = 11;
    int trackHeight = 15;
    int marginOffsetX = 0;
    int trackLeftOffset = 0;
    int trackRightOffset = 0;
    bool showSegment = true;

    // Lays the track out over a control of that width; the knob and the segment follow their values.
    void Layout(int controlWidth);
    int TrackLeft() const { return m_trackLeft; }
    int TrackWidth() const { return m_trackWidth; }
    int TrackRight() const { return m_trackLeft + m_trackWidth; }
    // Pixels the values are spread over; zero or less for a control narrower than its pictures.
    int UsableWidth() const { return m_trackWidth - trackLeftOffset - trackRightOffset; }

    // A zero span or no usable width puts every value at the track's left and every pixel at Min.
    int XOfValue(qint64 value) const;
    qint64 ValueAtX(int x) const;

    qint64 Min() const { return m_min; }
    qint64 Max() const { return m_max; }
    qint64 Position() const { return m_position; }
    qint64 SegStartPos() const { return m_segStart; }
    qint64 SegEndPos() const { return m_segEnd; }
    int TickX() const { return m_tickX; }
    int SegStartX() const { return m_segStartX; }
    int SegEndX() const { return m_segEndX; }

    void SetMin(qint64 value);
    void SetMax(qint64 value) { m_max = value; }
    // Clamped into [Min, Max], and into the segment while it shows.
    void SetPosition(qint64 value);
    // Between Min and the segment end; the knob is pulled along when it lies before.
    void SetSegStartPos(qint64 value);
    // Between the segment start and Max; the knob is pulled along when it lies after.
    void SetSegEndPos(qint64 value);
    void SetShowSegment(bool on);

    // Mouse drags to a pixel.
    void DragTickTo(int x);
    void DragSegStartTo(int x);
    void DragSegEndTo(int x);

private:
    qint64 m_min = 0;
    qint64 m_max = 100;
    qint64 m_position = 0;
    qint64 m_segStart = 0;
    qint64 m_segEnd = 100;
    int m_trackLeft = 0;
    int m_trackWidth = 0;
    int m_tickX = 0;
    int m_segStartX = 0;
    int m_segEndX = 0;
};

} // namespace core::ui
