#pragma once

#include "core/ui/orltrackgeometry.h"

#include <QColor>
#include <QImage>
#include <QWidget>

namespace core::ui {

// The play-position bar: a knob on a track with an optional segment between two markers, 64-bit values
// (microseconds). Values set from code are clamped and fire only tickChanged; the mouse fires the rest.
class TOrlTrackbar : public QWidget {
    Q_OBJECT
public:
    explicit TOrlTrackbar(QWidget* parent = nullptr);

    OrlTrackGeometry& Geometry() { return m_geometry; }
    const OrlTrackGeometry& Geometry() const { return m_geometry; }
    qint64 Position() const { return m_geometry.Position(); }
    void SetMin(qint64 value);
    void SetMax(qint64 value);
    void SetPosition(qint64 value);
    void SetSegStartPos(qint64 value);
    void SetSegEndPos(qint64 value);
    void SetShowSegment(bool on);
    void SetShowCut(bool on);
    bool CanDragTick = true;
    bool ShowTick = true;
    bool ShowTickColor = true;
    int TickOffsetY = 20;
    int TrackOffsetY = 20;
    int SegOffsetY = 20;
    QColor BGColor = Qt::white;
    bool UseBGImage = false;
    QImage BGImage;
    quint32 LeftBrushColor = 0x653DF72D;
    quint32 RightBrushColor = 0x65F5BCDA;
    quint32 TickBrushColor = 0x653DF72D;

    // The knob's picture now: 0 up, 1 down, 2 hot, 3 disabled.
    int TickState() const { return m_tickState; }

signals:
    void changed();
    void tickChanged();
    void startChanged();
    void endChanged();
    void tickMousePressed();
    void tickMouseReleased();
    // A click on the track (not on the knob) moved the knob there.
    void trackClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Drag { None, Tick, Start, End, Track };
    QRect tickRect() const;
    QRect startRect() const;
    QRect endRect() const;

    OrlTrackGeometry m_geometry;
    bool m_showCut = true;
    int m_tickState = 0;
    Drag m_drag = Drag::None;
};

} // namespace core::ui
