#pragma once

#include <QPixmap>
#include <QString>

namespace core::ui {

// The pictures of a slider part, one per visual state.
struct TPngImg {
    QPixmap Up;
    QPixmap Down;
    QPixmap Hot;
    QPixmap Disabled;
};

// The three pieces of a slider's track: left cap, stretched middle, right cap.
struct TBGImg {
    QPixmap Left;
    QPixmap Center;
    QPixmap Right;
};

enum class TMoveTrackStyle { msNone, msImg };

// A compiled-in slider picture by name ("left", "up", "SegmentStartUp", …), the name taken without regard
// to case; a null pixmap for an unknown name.
QPixmap TrackbarResource(const QString& name);

TBGImg DefaultTrackImages();
TPngImg DefaultTickImages();
TPngImg DefaultSegmentStartImages();
TPngImg DefaultSegmentEndImages();

} // namespace core::ui
