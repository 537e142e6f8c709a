/*
 * Keeps the slider's values and its pixel layout in step. The value setters force each new value
 * into the range the others allow, and relayout() derives the track rectangle and the pixel
 * positions of both segment ends from the widget's width and the picture sizes. span() hands that
 * geometry to the mapping functions behind valueToX() and xToValue(). A change that moves the
 * track must therefore go through relayout(), while a setting that the layout does not store needs
 * just update().
 */
#include "core/ui/svtrackbar.h"

#include <QPalette>

#include <algorithm>

namespace core::ui {

TSVTrackbar::TSVTrackbar(QWidget* parent)
    : QWidget(parent)
    , m_bgColor(palette().color(QPalette::Button))
    , m_trackimg(DefaultTrackImages())
    , m_trackDisableImg(DefaultTrackImages())
    , m_tickimg(DefaultTickImages())
    , m_segmentStart(DefaultSegmentStartImages())
    , m_segmentEnd(DefaultSegmentEndImages())
{
    // Without tracking, Qt sends moves only while a button is held, and the parts would not light
    // up under a free pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    resize(280, 33);
    // Qt holds back the resize event of a hidden widget until it is shown, so the first layout is
    // worked out here.
    relayout();
}

void TSVTrackbar::setMin(qint64 value)
{
    // Min has to stay below Max, so with Max at 100 a call of setMin(150) gives 99. To move the
    // whole range upwards, set Max first.
    m_min = value < m_max ? value : m_max - 1;
    m_position = std::max(m_position, m_min);
    m_startPos = std::clamp(m_startPos, m_min, m_max);
    // Uses the start corrected just before; in the other order EndPos could end up below StartPos.
    m_endPos = std::clamp(m_endPos, m_startPos, m_max);
    relayout();
}

void TSVTrackbar::setMax(qint64 value)
{
    m_max = value > m_min ? value : m_min + 1;
    m_position = std::min(m_position, m_max);
    m_endPos = std::clamp(m_endPos, m_min, m_max);
    // EndPos goes first here, because a lowered Max can push it below StartPos, which then has to
    // follow.
    m_startPos = std::clamp(m_startPos, m_min, m_endPos);
    relayout();
}

void TSVTrackbar::setPosition(qint64 value)
{
    m_position = std::clamp(value, m_min, m_max);
    update();
}

void TSVTrackbar::setStartPos(qint64 value)
{
    // Bounded by the present end: to move a selection from 10-20 to 50-60, set EndPos first, or
    // the start stops at 20.
    m_startPos = std::clamp(value, m_min, m_endPos);
    // At Min the marker goes to the very edge of the track; valueToX(m_min) would lie half a thumb
    // further in.
    m_startX = m_startPos == m_min ? m_track.left() : valueToX(m_startPos);
    update();
}

void TSVTrackbar::setEndPos(qint64 value)
{
    m_endPos = std::clamp(value, m_startPos, m_max);
    m_endX = m_endPos == m_max ? m_track.left() + m_track.width() : valueToX(m_endPos);
    update();
}

void TSVTrackbar::setShowTick(bool on)
{
    m_showTick = on;
    update();
}

void TSVTrackbar::setShowSegment(bool on)
{
    m_showSegment = on;
    m_startPos = m_min;
    m_endPos = m_max;
    relayout();
}

void TSVTrackbar::setShowLine(bool on)
{
    m_showLine = on;
    update();
}

void TSVTrackbar::setShowDisabledTrack(bool on)
{
    m_showDisabledTrack = on;
    update();
}

void TSVTrackbar::setTransParent(bool on)
{
    m_transParent = on;
    update();
}

void TSVTrackbar::setBGColor(const QColor& color)
{
    m_bgColor = color;
    update();
}

void TSVTrackbar::setLineColor(const QColor& color)
{
    m_lineColor = color;
    update();
}

void TSVTrackbar::setTrackLeft(int value)
{
    m_trackLeft = value;
    relayout();
}

void TSVTrackbar::setTrackOffset(int value)
{
    m_trackOffset = value;
    relayout();
}

void TSVTrackbar::setTickOffset(int value)
{
    m_tickOffset = value;
    update();
}

void TSVTrackbar::setSegmentOffset(int value)
{
    m_segmentOffset = value;
    update();
}

void TSVTrackbar::setTrackimg(const TBGImg& pictures)
{
    m_trackimg = pictures;
    relayout();
}

void TSVTrackbar::setTrackDisableImg(const TBGImg& pictures)
{
    m_trackDisableImg = pictures;
    // No new layout: the disabled pictures are stretched to the sizes taken from the normal track.
    update();
}

void TSVTrackbar::setTickimg(const TPngImg& pictures)
{
    m_tickimg = pictures;
    relayout();
}

void TSVTrackbar::setSegmentStart(const TPngImg& pictures)
{
    m_segmentStart = pictures;
    relayout();
}

void TSVTrackbar::setSegmentEnd(const TPngImg& pictures)
{
    m_segmentEnd = pictures;
    relayout();
}

void TSVTrackbar::resizeEvent(QResizeEvent*) { relayout(); }

// Sizes come only from pictures that exist, so an empty replacement keeps the previous size.
void TSVTrackbar::relayout()
{
    if (!m_trackimg.Left.isNull()) {
        m_capWidth = m_trackimg.Left.width();
        m_pictureTrackHeight = m_trackimg.Left.height();
    }
    if (!m_tickimg.Up.isNull())
        m_thumbSize = m_tickimg.Up.size();
    if (!m_segmentStart.Up.isNull())
        m_startSize = m_segmentStart.Up.size();
    if (!m_segmentEnd.Up.isNull())
        m_endSize = m_segmentEnd.Up.size();

    const int halfThumb = m_thumbSize.width() / 2;
    // The markers lie outside the track, so their widths come off both ends: 280 pixels with
    // markers 12 wide leave a track from 12 to 268.
    if (m_showSegment && halfThumb < m_startSize.width()) {
        const int right = width() - m_endSize.width();
        m_track = QRect(m_startSize.width(), m_trackOffset, right - m_startSize.width(), m_pictureTrackHeight);
    } else {
        m_track = QRect(m_trackLeft, m_trackOffset, width() - 2 * m_trackLeft, m_pictureTrackHeight);
    }
    // Needs the new m_track, which valueToX() reads through span().
    m_startX = m_startPos == m_min ? m_track.left() : valueToX(m_startPos);
    m_endX = m_endPos == m_max ? m_track.left() + m_track.width() : valueToX(m_endPos);
    update();
}

TrackSpan TSVTrackbar::span() const
{
    return { m_track.left(), m_track.left() + m_track.width(), m_thumbSize.width() };
}

int TSVTrackbar::valueToX(qint64 value) const { return TrackValueToX(value, m_min, m_max, span()); }

qint64 TSVTrackbar::xToValue(int x) const { return TrackXToValue(x, m_min, m_max, span()); }

int TSVTrackbar::clampToTrack(int x) const
{
    const TrackSpan s = span();
    // std::clamp needs its bounds in order, and a very narrow widget can give a track of negative
    // width.
    return std::clamp(x, s.left, std::max(s.left, s.right));
}

QRect TSVTrackbar::tickRect() const
{
    const TrackSpan s = span();
    // valueToX() gives the thumb's centre. With a track from 2 to 278, a thumb of 10 and position
    // 50 of 0 to 100, the centre is 140 and the left edge 135.
    const int left = std::clamp(valueToX(m_position) - s.halfThumb(), s.left, std::max(s.left, s.right - s.thumbWidth));
    return QRect(QPoint(left, m_tickOffset), m_thumbSize);
}

QRect TSVTrackbar::startMarkerRect() const
{
    // The marker hangs to the left of the start point with its right edge on it, so it does not
    // cover the selection.
    int right = std::min(m_startX, m_endX);
    right = std::max(right, m_track.left());
    return QRect(QPoint(right - m_startSize.width(), m_segmentOffset), m_startSize);
}

QRect TSVTrackbar::endMarkerRect() const
{
    const int left = std::min(std::max(m_endX, m_startX), m_track.left() + m_track.width());
    return QRect(QPoint(left, m_segmentOffset), m_endSize);
}

} // namespace core::ui
