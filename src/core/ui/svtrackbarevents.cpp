// Painting and mouse handling of TSVTrackbar.
#include "core/ui/svtrackbar.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace core::ui {

// Up also serves as the return after the switch, so a state without a case of its own gets the
// normal picture. The result can be null, which the callers check before drawing.
QPixmap TSVTrackbar::pictureOf(const TPngImg& pictures, PartState state)
{
    switch (state) {
    case PartState::Hot:
        return pictures.Hot;
    case PartState::Down:
        return pictures.Down;
    case PartState::Disabled:
        return pictures.Disabled;
    case PartState::Up:
        break;
    }
    return pictures.Up;
}

// Paints from back to front: background, track, thumb, then the line and the markers, which cover
// the thumb where they overlap it.
void TSVTrackbar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Transparent: Qt has already composed the parent's background under the control.
    if (!m_transParent)
        painter.fillRect(rect(), m_bgColor);
    drawTrack(painter);
    if (m_showTick) {
        const QPixmap thumb = pictureOf(m_tickimg, m_tickState);
        if (!thumb.isNull())
            painter.drawPixmap(tickRect(), thumb);
    }
    if (m_showSegment)
        drawSegment(painter);
}

void TSVTrackbar::drawTrack(QPainter& painter) const
{
    // The Left picture stands for the whole disabled set: if it is null, a disabled control shows
    // the normal track.
    const bool disabledSet = !isEnabled() && m_showDisabledTrack && !m_trackDisableImg.Left.isNull();
    const TBGImg& pictures = disabledSet ? m_trackDisableImg : m_trackimg;
    const int left = m_track.left();
    const int right = m_track.left() + m_track.width();
    const int top = m_trackOffset;
    const int height = m_pictureTrackHeight;
    if (!pictures.Left.isNull())
        painter.drawPixmap(QRect(left, top, m_capWidth, height), pictures.Left);
    // The middle fills what the caps leave: a track of 276 with caps of 4 gives 268 pixels. If the
    // track is no wider than two caps, that size would be zero or negative, so nothing is drawn.
    if (!pictures.Center.isNull() && m_track.width() > 2 * m_capWidth)
        painter.drawPixmap(QRect(left + m_capWidth, top, m_track.width() - 2 * m_capWidth, height), pictures.Center);
    if (!pictures.Right.isNull())
        painter.drawPixmap(QRect(right - m_capWidth, top, m_capWidth, height), pictures.Right);
}

void TSVTrackbar::drawSegment(QPainter& painter) const
{
    const QRect start = startMarkerRect();
    const QRect end = endMarkerRect();
    // The line marks a real selection, so it is left out while the full range is selected.
    if (m_showLine && (m_startPos != m_min || m_endPos != m_max)) {
        // Half-way down the start marker: with its top at 15 and a height of 10, y is 20.
        const int y = start.top() + start.height() / 2;
        painter.setPen(m_lineColor);
        painter.drawLine(start.left() + start.width(), y, end.left(), y);
    }
    const QPixmap startPicture = pictureOf(m_segmentStart, m_startState);
    if (!startPicture.isNull())
        painter.drawPixmap(start, startPicture);
    const QPixmap endPicture = pictureOf(m_segmentEnd, m_endState);
    if (!endPicture.isNull())
        painter.drawPixmap(end, endPicture);
}

void TSVTrackbar::mousePressEvent(QMouseEvent* event)
{
    if (!isEnabled())
        return;
    // Any button gives the slider the focus, but only the left one operates it.
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    const QPoint pos = event->position().toPoint();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // The thumb is tested before the track because it lies over it; otherwise a press where they
    // overlap would count as a click on the track.
    if (m_showTick && tickRect().contains(pos)) {
        m_dragPart = Part::Tick;
        m_tickState = PartState::Down;
        emit tickMousePressed(event->button(), modifiers, pos);
    } else if (m_track.contains(pos)) {
        m_dragPart = Part::Track;
        // Kept to tell whether the click changed the value. With a track from 2 to 278, a thumb of
        // 10 and a range of 0 to 100, a click at x 73 lies 66 pixels into the 266 usable ones and
        // gives 25.
        const qint64 old = m_position;
        m_position = xToValue(clampToTrack(pos.x()));
        emit trackMousePressed(event->button(), modifiers, pos);
        if (m_position != old)
            emit tickChanged();
    } else if (m_showSegment && startMarkerRect().contains(pos)) {
        m_dragPart = Part::Start;
        m_startState = PartState::Down;
        emit startMousePressed(event->button(), modifiers, pos);
    } else if (m_showSegment && endMarkerRect().contains(pos)) {
        m_dragPart = Part::End;
        m_endState = PartState::Down;
        emit endMousePressed(event->button(), modifiers, pos);
    } else {
        // m_dragging stays true, so until the release moves go to dragTo(), which returns at once,
        // and no part turns hot.
        m_dragPart = Part::None;
    }
    update();
}

void TSVTrackbar::mouseMoveEvent(QMouseEvent* event)
{
    if (!isEnabled())
        return;
    if (m_dragging)
        dragTo(event->position().toPoint().x(), event->modifiers(), event->position().toPoint());
    else
        hover(event->position().toPoint());
}

void TSVTrackbar::dragTo(int x, Qt::KeyboardModifiers modifiers, QPoint pos)
{
    const int right = m_track.left() + m_track.width();
    switch (m_dragPart) {
    case Part::Tick: {
        const qint64 old = m_position;
        // The thumb's centre goes to the pointer, wherever the thumb was gripped. A pointer beyond
        // the ends counts as being on the track's edge.
        m_position = xToValue(clampToTrack(x));
        emit tickMouseMoved(modifiers, pos);
        if (m_position != old)
            emit tickChanged();
        emit changed();
        break;
    }
    case Part::Start:
        // The start marker cannot pass the end marker. The inner std::max keeps the bounds in
        // order when the track has no width to spare.
        m_startX = std::clamp(x, m_track.left(), std::max(m_track.left(), m_endX));
        // Clamped again as a value: the end marker's pixel need not map back to exactly EndPos,
        // and StartPos must not exceed it.
        m_startPos = std::clamp(xToValue(m_startX), m_min, m_endPos);
        emit startChanged();
        break;
    case Part::End:
        m_endX = std::clamp(x, m_startX, std::max(m_startX, right));
        m_endPos = std::clamp(xToValue(m_endX), m_startPos, m_max);
        emit endChanged();
        break;
    case Part::Track:
    // Nothing to move: a press on the track has already set the position.
    case Part::None:
        return;
    }
    update();
}

void TSVTrackbar::hover(QPoint pos)
{
    // At most one part is hot: the thumb wins over the markers, and the start marker over the end
    // marker.
    const bool onTick = m_showTick && tickRect().contains(pos);
    const bool onStart = !onTick && m_showSegment && startMarkerRect().contains(pos);
    const bool onEnd = !onTick && !onStart && m_showSegment && endMarkerRect().contains(pos);
    m_tickState = onTick ? PartState::Hot : PartState::Up;
    m_startState = onStart ? PartState::Hot : PartState::Up;
    m_endState = onEnd ? PartState::Hot : PartState::Up;
    update();
}

void TSVTrackbar::mouseReleaseEvent(QMouseEvent* event)
{
    if (!isEnabled())
        return;
    m_dragging = false;
    // Taken and cleared before a signal goes out, so a slot that lets further events through finds
    // no drag under way.
    const Part part = std::exchange(m_dragPart, Part::None);
    const QPoint pos = event->position().toPoint();
    switch (part) {
    case Part::Tick:
        // Up even if the pointer is still on the thumb; the next move makes it Hot again.
        m_tickState = PartState::Up;
        emit tickMouseReleased(event->button(), event->modifiers(), pos);
        break;
    case Part::Start:
        m_startState = PartState::Up;
        emit startMouseReleased(event->button(), event->modifiers(), pos);
        break;
    case Part::End:
        m_endState = PartState::Up;
        emit endMouseReleased(event->button(), event->modifiers(), pos);
        break;
    case Part::Track:
        emit trackMouseReleased(event->button(), event->modifiers(), pos);
        break;
    case Part::None:
        break;
    }
    update();
}

void TSVTrackbar::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // Qt keeps sending moves to the widget that took the press, so a drag goes on outside it and
    // the pressed look has to last.
    if (m_dragging)
        return;
    m_tickState = isEnabled() ? PartState::Up : PartState::Disabled;
    // The markers do not turn Disabled: their default sets have no such picture, and a null
    // picture is not drawn, so they would vanish.
    m_startState = PartState::Up;
    m_endState = PartState::Up;
    update();
}

void TSVTrackbar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The mouse handlers ignore a disabled control, so the thumb's picture has to be switched here
    // when the enabled state changes.
    if (event->type() == QEvent::EnabledChange) {
        m_tickState = isEnabled() ? PartState::Up : PartState::Disabled;
        update();
    }
}

} // namespace core::ui
