/*
 * Paints the position bar and turns mouse input into moves of the knob and of the two segment
 * markers. The values and their pixels live in OrlTrackGeometry; the widget adds the drag in
 * progress, the knob's look and the display options. A press chooses what is dragged, moves pass
 * the mouse pixel to the geometry and report the result by signals, and the release ends the drag.
 * Painting and hit tests share the same three rectangle helpers, so what is drawn is also what can
 * be grabbed.
 */
#include "core/ui/orltrackbar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace core::ui {

namespace {

// The bar's pictures, drawn once on their colour key; the key's pixels become transparent.
struct Pictures {
    QImage track;
    QImage segmentStart;
    QImage segmentEnd;
    QImage startCut;
    QImage endCut;
    QImage tick[4];
};

// Pixels equal to the key have index 0 in the mask and are cleared. The image goes to ARGB32 first
// because RGB32 has no alpha channel to clear.
QImage keyed(QImage image, QRgb key)
{
    const QImage mask = image.createMaskFromColor(key, Qt::MaskOutColor);
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (mask.pixelIndex(x, y) == 0)
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
    }
    return image;
}

QImage draw(int width, int height, QRgb key, const std::function<void(QPainter&)>& paint)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(key);
    QPainter painter(&image);
    paint(painter);
    // Painting has to end before the image is handed on for keying.
    painter.end();
    return keyed(image, key);
}

const Pictures& pictures()
{
    // Built at the first call, then shared by all bars of the process.
    static const Pictures all = [] {
        Pictures p;
        p.track = draw(260, 15, qRgb(0, 0, 0), [](QPainter& g) {
            // Rows 0 to 2 and 12 to 14 keep the key colour, so the 15-pixel picture shows a
            // 9-pixel bar.
            g.fillRect(0, 3, 260, 9, QColor(0xB8, 0xC4, 0xD6));
            g.fillRect(1, 4, 258, 7, QColor(0xF4, 0xF6, 0xFA));
        });
        // The flag's straight side faces the segment: at x 10 for the start marker, which lies
        // left of its position, and at x 0 for the end marker.
        const auto marker = [](bool start) {
            return draw(11, 19, qRgb(0, 0, 0), [start](QPainter& g) {
                // Blended edge pixels would no longer equal the key and would stay as a dark
                // fringe.
                g.setRenderHint(QPainter::Antialiasing, false);
                g.setPen(QColor(0x2E, 0x7D, 0x32));
                g.setBrush(QColor(0x66, 0xBB, 0x6A));
                QPolygon flag;
                if (start)
                    flag << QPoint(10, 0) << QPoint(10, 18) << QPoint(2, 12) << QPoint(2, 6);
                else
                    flag << QPoint(0, 0) << QPoint(0, 18) << QPoint(8, 12) << QPoint(8, 6);
                g.drawPolygon(flag);
            });
        };
        p.segmentStart = marker(true);
        p.segmentEnd = marker(false);
        const auto cut = [] {
            return draw(11, 9, qRgb(0xE7, 0xE7, 0xE7), [](QPainter& g) {
                g.setPen(QColor(0xC6, 0x28, 0x28));
                g.drawLine(1, 1, 9, 7);
                g.drawLine(1, 7, 9, 1);
            });
        };
        p.startCut = cut();
        p.endCut = cut();
        // In the order of the tick states, so the array index is the state.
        const QColor faces[4] = { QColor(0x42, 0x7B, 0xC8), QColor(0x1E, 0x4F, 0x96), QColor(0x6C, 0xA0, 0xE6),
            QColor(0xA0, 0xA0, 0xA0) };
        for (int i = 0; i < 4; ++i) {
            p.tick[i] = draw(11, 18, qRgb(0, 0, 0), [&faces, i](QPainter& g) {
                g.setPen(faces[i].darker(140));
                g.setBrush(faces[i]);
                QPolygon knob;
                // The tip at x 5 is the middle of the 11-pixel knob and lands exactly on TickX.
                knob << QPoint(1, 1) << QPoint(9, 1) << QPoint(9, 12) << QPoint(5, 16) << QPoint(1, 12);
                g.drawPolygon(knob);
            });
        }
        return p;
    }();
    return all;
}

// QColor's constructor from a QRgb drops the alpha; fromRgba keeps it, so the brush colours stay
// translucent.
QColor argb(quint32 value) { return QColor::fromRgba(value); }

} // namespace

TOrlTrackbar::TOrlTrackbar(QWidget* parent)
    : QWidget(parent)
{
    resize(400, 40);
    // Without tracking, moves arrive only while a button is held and the knob would never turn
    // hot.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // A hidden widget gets its resize event only when shown, so the pixels are laid out here for
    // callers that come earlier.
    m_geometry.Layout(width());
}

// A new bound changes the scale, so the pixels of the knob and of both markers are derived again
// from their values.
void TOrlTrackbar::SetMin(qint64 value)
{
    m_geometry.SetMin(value);
    m_geometry.Layout(width());
}

void TOrlTrackbar::SetMax(qint64 value)
{
    m_geometry.SetMax(value);
    m_geometry.Layout(width());
}

// The signal fires on each call, even when clamping leaves the value as it was; a slot that calls
// this again would recurse.
void TOrlTrackbar::SetPosition(qint64 value)
{
    m_geometry.SetPosition(value);
    update();
    emit tickChanged();
}

// The knob may be pulled along, in which case Position() changes without a signal.
void TOrlTrackbar::SetSegStartPos(qint64 value)
{
    m_geometry.SetSegStartPos(value);
    update();
}

void TOrlTrackbar::SetSegEndPos(qint64 value)
{
    m_geometry.SetSegEndPos(value);
    update();
}

void TOrlTrackbar::SetShowSegment(bool on)
{
    m_geometry.SetShowSegment(on);
    update();
}

void TOrlTrackbar::SetShowCut(bool on)
{
    m_showCut = on;
    update();
}

QRect TOrlTrackbar::tickRect() const
{
    return QRect(m_geometry.TickX() - m_geometry.tickWidth / 2, TickOffsetY, m_geometry.tickWidth, 18);
}

QRect TOrlTrackbar::startRect() const
{
    // At Min the marker is pinned to the margin; otherwise a nonzero trackLeftOffset would push it
    // inwards. With an offset of 0 both branches give the same x there.
    const int x = m_geometry.SegStartPos() == m_geometry.Min() ? m_geometry.marginOffsetX
                                                               : m_geometry.SegStartX() - m_geometry.markerWidth;
    return QRect(x, SegOffsetY, m_geometry.markerWidth, 19);
}

QRect TOrlTrackbar::endRect() const
{
    const int x = m_geometry.SegEndPos() == m_geometry.Max() ? m_geometry.TrackRight() : m_geometry.SegEndX();
    return QRect(x, SegOffsetY, m_geometry.markerWidth, 19);
}

void TOrlTrackbar::resizeEvent(QResizeEvent*) { m_geometry.Layout(width()); }

void TOrlTrackbar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (UseBGImage) {
        // The picture or nothing: a missing one leaves the control unpainted.
        if (BGImage.isNull())
            return;
        painter.drawImage(rect(), BGImage);
    } else {
        painter.fillRect(rect(), BGColor);
    }
    const Pictures& p = pictures();
    // A control narrower than its markers has a negative track width, taken as 0 here.
    const QRect track(m_geometry.TrackLeft(), TrackOffsetY, qMax(0, m_geometry.TrackWidth()), m_geometry.trackHeight);
    painter.drawImage(track, p.track);
    if (ShowTick) {
        // Fills from inside the track's border up to the knob. At width 400 with TickX 200 the
        // knob starts at 195 and the fill covers x 12 to 194; the test skips a fill without any
        // width.
        if (ShowTickColor && m_geometry.TickX() - m_geometry.tickWidth / 2 > track.left() + 1)
            painter.fillRect(QRect(QPoint(track.left() + 1, track.top() + 1),
                                 QPoint(m_geometry.TickX() - m_geometry.tickWidth / 2 - 1, track.bottom() - 1)),
                argb(TickBrushColor));
        painter.drawImage(tickRect().topLeft(), p.tick[isEnabled() ? m_tickState : 3]);
    }
    if (!m_geometry.showSegment)
        return;
    // Holds for everything drawn below: markers, crosses and the fills outside the segment, on top
    // of the fills' own alpha.
    painter.setOpacity(0.8);
    const QRect start = startRect();
    const QRect end = endRect();
    painter.drawImage(start.topLeft(), p.segmentStart);
    painter.drawImage(end.topLeft(), p.segmentEnd);
    if (m_showCut) {
        // QRect::right() is the last pixel inside, hence the 1 that aligns the right edges of
        // cross and marker.
        painter.drawImage(QPoint(start.right() + 1 - p.startCut.width(), 0), p.startCut);
        painter.drawImage(QPoint(end.left(), 0), p.endCut);
        if (start.left() > track.left() + 1)
            painter.fillRect(
                QRect(QPoint(track.left() + 1, track.top() + 1), QPoint(start.left() - 1, track.bottom() - 1)),
                argb(LeftBrushColor));
        if (end.right() < track.right() - 1)
            painter.fillRect(
                QRect(QPoint(end.right() + 1, track.top() + 1), QPoint(track.right() - 1, track.bottom() - 1)),
                argb(RightBrushColor));
    }
}

void TOrlTrackbar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const QRect track(m_geometry.TrackLeft(), TrackOffsetY, m_geometry.TrackWidth(), m_geometry.trackHeight);
    // The order decides overlaps: a marker wins over the knob, and the knob over the track. With
    // CanDragTick off, a press on the knob where it covers the track counts as a track press.
    if (m_geometry.showSegment && startRect().contains(at)) {
        m_drag = Drag::Start;
    } else if (m_geometry.showSegment && endRect().contains(at)) {
        m_drag = Drag::End;
    } else if (CanDragTick && tickRect().contains(at)) {
        m_drag = Drag::Tick;
        m_tickState = 1;
        m_geometry.DragTickTo(at.x());
        emit tickMousePressed();
    } else if (track.contains(at)) {
        // Nothing moves yet; the knob jumps on release.
        m_drag = Drag::Track;
    }
    update();
}

void TOrlTrackbar::mouseMoveEvent(QMouseEvent* event)
{
    const int x = event->position().toPoint().x();
    switch (m_drag) {
    case Drag::Tick:
        m_geometry.DragTickTo(x);
        emit tickChanged();
        emit changed();
        break;
    case Drag::Start:
        m_geometry.DragSegStartTo(x);
        emit startChanged();
        break;
    case Drag::End:
        m_geometry.DragSegEndTo(x);
        emit endChanged();
        break;
    case Drag::Track:
        emit changed();
        break;
    case Drag::None:
        // No drag: only the hover look changes, hot over the knob and up elsewhere.
        m_tickState = tickRect().contains(event->position().toPoint()) ? 2 : 0;
        break;
    }
    update();
}

void TOrlTrackbar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const Drag drag = m_drag;
    // Cleared before the signals, so a slot that runs its own event loop does not continue the
    // drag.
    m_drag = Drag::None;
    if (drag == Drag::Tick) {
        m_tickState = 0;
        emit tickMouseReleased();
    } else if (drag == Drag::Track) {
        // The release pixel counts, not the pressed one. The position is already new when both
        // signals fire.
        m_geometry.DragTickTo(event->position().toPoint().x());
        emit tickChanged();
        emit trackClicked();
    }
    update();
}

void TOrlTrackbar::keyPressEvent(QKeyEvent* event)
{
    // Arrow keys never move the knob: the position follows the player alone.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Accepting keeps the arrows from passing on to the parent widget.
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace core::ui
