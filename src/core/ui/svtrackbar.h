/*
 * Declares a slider widget that holds its values, its layout and its mouse state in one object.
 * Code changes the values through clamping setters, the mouse through the event handlers, and only
 * the latter emit signals. Both rely on the private mapping helpers, which convert between 64-bit
 * values and pixels over the current track. The layout members are derived data: relayout()
 * rebuilds them from the values, the widget's width, the offsets and the picture sizes.
 */
#pragma once

#include "core/ui/trackbarmapping.h"
#include "core/ui/trackbarpictures.h"

#include <QColor>
#include <QWidget>

namespace core::ui {

// The program's slider: a track of three pictures, a draggable thumb (the "tick") and optionally two
// segment markers that select a range, joined by a line. Values are 64-bit, so one control serves pages,
// percentages and microseconds. Invariant: Min < Max, Min <= Position <= Max and
// Min <= StartPos <= EndPos <= Max; setting values from code clamps and fires nothing.
class TSVTrackbar : public QWidget {
    Q_OBJECT
public:
    // What a press took hold of. Track takes a click but no drag, and None stands for a press
    // beside all parts or for no press.
    enum class Part { None, Tick, Start, End, Track };
    // Selects the picture in pictureOf(). Only the thumb is ever put into Disabled.
    enum class PartState { Up, Hot, Down, Disabled };

    explicit TSVTrackbar(QWidget* parent = nullptr);

    qint64 min() const { return m_min; }
    qint64 max() const { return m_max; }
    qint64 position() const { return m_position; }
    qint64 startPos() const { return m_startPos; }
    qint64 endPos() const { return m_endPos; }
    // Moving a bound past the position, the start or the end carries them along: with Max lowered
    // from 100 to 60, a position of 80 becomes 60.
    void setMin(qint64 value);
    void setMax(qint64 value);
    void setPosition(qint64 value);
    void setStartPos(qint64 value);
    void setEndPos(qint64 value);

    bool showTick() const { return m_showTick; }
    bool showSegment() const { return m_showSegment; }
    bool showLine() const { return m_showLine; }
    bool showDisabledTrack() const { return m_showDisabledTrack; }
    bool transParent() const { return m_transParent; }
    void setShowTick(bool on);
    // Also resets StartPos and EndPos to the full range, whether switched on or off, so set a
    // selection after this call.
    void setShowSegment(bool on);
    void setShowLine(bool on);
    void setShowDisabledTrack(bool on);
    void setTransParent(bool on);

    QColor bgColor() const { return m_bgColor; }
    QColor lineColor() const { return m_lineColor; }
    void setBGColor(const QColor& color);
    void setLineColor(const QColor& color);

    // Margin on both sides of the track, used when the segment markers do not determine the
    // margins.
    int trackLeft() const { return m_trackLeft; }
    int trackOffset() const { return m_trackOffset; }
    int trackHeight() const { return m_trackHeight; }
    int tickOffset() const { return m_tickOffset; }
    int segmentOffset() const { return m_segmentOffset; }
    void setTrackLeft(int value);
    void setTrackOffset(int value);
    void setTrackHeight(int value) { m_trackHeight = value; }
    void setTickOffset(int value);
    void setSegmentOffset(int value);

    const TBGImg& trackimg() const { return m_trackimg; }
    const TBGImg& trackDisableImg() const { return m_trackDisableImg; }
    const TBGImg& moveTrackImg() const { return m_moveTrackImg; }
    const TPngImg& tickimg() const { return m_tickimg; }
    const TPngImg& segmentStart() const { return m_segmentStart; }
    const TPngImg& segmentEnd() const { return m_segmentEnd; }
    TMoveTrackStyle showMoveTrack() const { return m_showMoveTrack; }
    void setTrackimg(const TBGImg& pictures);
    void setTrackDisableImg(const TBGImg& pictures);
    void setMoveTrackImg(const TBGImg& pictures) { m_moveTrackImg = pictures; }
    void setTickimg(const TPngImg& pictures);
    void setSegmentStart(const TPngImg& pictures);
    void setSegmentEnd(const TPngImg& pictures);
    void setShowMoveTrack(TMoveTrackStyle style) { m_showMoveTrack = style; }

    // Geometry of the present layout, for painting and hit tests.
    QRect trackRect() const { return m_track; }
    // Worked out from the position on each call, so it follows setPosition() without a new layout.
    QRect tickRect() const;
    QRect startMarkerRect() const;
    QRect endMarkerRect() const;
    PartState tickState() const { return m_tickState; }
    PartState startState() const { return m_startState; }
    PartState endState() const { return m_endState; }

signals:
    // OnChange, OnTickChange, OnStartChange, OnEndChange: fired by the mouse only.
    void changed();
    // Emitted only if the value differs, after a click on the track or a move of the thumb. In
    // contrast, changed() accompanies each move of a thumb drag, even if the value stays the same.
    void tickChanged();
    // Emitted for each move of a marker drag, without comparing the old and new values;
    // endChanged() works the same way.
    void startChanged();
    void endChanged();
    // The mouse events of the parts: OnTickMouseDown … OnTrackMouseUp.
    void tickMousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void tickMouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    // Emitted when the position is already updated, but before tickChanged().
    void tickMouseMoved(Qt::KeyboardModifiers modifiers, QPoint pos);
    void startMousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void startMouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void endMousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void endMouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    // The position has already jumped to the click when this is emitted.
    void trackMousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void trackMouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Has to run after a change to the width, the margins, the picture sizes or the range, since
    // it refreshes m_track, m_startX and m_endX.
    void relayout();
    TrackSpan span() const;
    int valueToX(qint64 value) const;
    qint64 xToValue(int x) const;
    int clampToTrack(int x) const;
    void dragTo(int x, Qt::KeyboardModifiers modifiers, QPoint pos);
    void hover(QPoint pos);
    void drawTrack(QPainter& painter) const;
    void drawSegment(QPainter& painter) const;
    static QPixmap pictureOf(const TPngImg& pictures, PartState state);

    qint64 m_min = 0;
    qint64 m_max = 100;
    qint64 m_position = 0;
    qint64 m_startPos = 0;
    qint64 m_endPos = 100;
    bool m_showTick = true;
    bool m_showSegment = false;
    bool m_showLine = false;
    bool m_showDisabledTrack = false;
    bool m_transParent = false;
    QColor m_bgColor;
    QColor m_lineColor = Qt::blue;
    int m_trackLeft = 2;
    int m_trackOffset = 10;
    int m_trackHeight = 0;
    int m_tickOffset = 5;
    int m_segmentOffset = 15;
    TBGImg m_trackimg;
    TBGImg m_trackDisableImg;
    TBGImg m_moveTrackImg;
    TPngImg m_tickimg;
    TPngImg m_segmentStart;
    TPngImg m_segmentEnd;
    TMoveTrackStyle m_showMoveTrack = TMoveTrackStyle::msNone;

    // Looks of the three parts, set by the mouse handlers; the thumb's also follows the enabled
    // state.
    PartState m_tickState = PartState::Up;
    PartState m_startState = PartState::Up;
    PartState m_endState = PartState::Up;
    // Set by a left press wherever it lands, even beside all parts, and cleared on release.
    bool m_dragging = false;
    Part m_dragPart = Part::None;
    // Pixel positions of the segment ends, kept apart from the values because a dragged marker
    // stays under the mouse, while the value alone would round it to the nearest step.
    int m_startX = 0;
    int m_endX = 0;
    // Its right edge is taken as left() + width(), one past the last pixel, which is one more than
    // QRect::right().
    QRect m_track;
    // Size of the Up picture; pictures of other states are stretched to fit it. The marker sizes
    // work the same way.
    QSize m_thumbSize;
    QSize m_startSize;
    QSize m_endSize;
    // Width of the left cap, used for the right cap as well.
    int m_capWidth = 0;
    int m_pictureTrackHeight = 0;
};

} // namespace core::ui
