#pragma once

#include <QString>

namespace pageeditor::ui {

// How a text looks at one moment of an animation: as the book viewer's keyframes for the same funname.
struct TEffectPose {
    double opacity = 1;
    double dx = 0; // fractions of the text's size
    double dy = 0;
    double scale = 1;
    double rotation = 0; // degrees
    double squeezeX = 1; // flips: the visible width or height
    double squeezeY = 1;
};

// The animations the preview knows, as the viewer names them.
bool IsKnownMotion(const QString& funname);

// The pose of an entrance at progress 0..1 (1 at rest); unknown names rest.
TEffectPose EnterPose(const QString& funname, double progress);

// One animation's timing: the progress (1 at rest) at ms after it started, following delay, speed (seconds
// per play), loop (plays, at least 1), rollback (each play runs back as well) and loopdelay (seconds between
// plays). A leave runs the entrance backwards.
double MotionProgress(qint64 ms, double delay, double speed, int loop, bool rollback, double loopdelay, bool leaving);

} // namespace pageeditor::ui
