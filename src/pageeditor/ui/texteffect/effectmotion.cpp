/*
 * Computes how an animated text looks at a given time, without keeping any state. MotionProgress
 * turns elapsed milliseconds and the timing settings into a progress of 0 to 1, and EnterPose
 * turns that progress into opacity, offset, scale, rotation and squeeze. A leave uses the same
 * poses with the progress reversed.
 */
#include "pageeditor/ui/texteffect/effectmotion.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace pageeditor::ui {

namespace {

double ease(double from, double to, double t) { return from + (to - from) * t; }

} // namespace

// The match is case-sensitive. A name listed here without a branch in EnterPose, such as fadeIn,
// only fades.
bool IsKnownMotion(const QString& funname)
{
    static const QStringList known { QStringLiteral("fadeIn"), QStringLiteral("slideFromLeft"),
        QStringLiteral("slideFromRight"), QStringLiteral("slideFromTop"), QStringLiteral("slideFromBottom"),
        QStringLiteral("zoomIn"), QStringLiteral("zoomOut"), QStringLiteral("spin"), QStringLiteral("flipX"),
        QStringLiteral("flipY"), QStringLiteral("drop"), QStringLiteral("blink") };
    return known.contains(funname);
}

TEffectPose EnterPose(const QString& funname, double p)
{
    p = std::clamp(p, 0.0, 1.0);
    TEffectPose pose;
    if (!IsKnownMotion(funname))
        return pose;
    pose.opacity = p;
    if (funname == QLatin1String("slideFromLeft"))
        pose.dx = ease(-0.6, 0, p);
    else if (funname == QLatin1String("slideFromRight"))
        pose.dx = ease(0.6, 0, p);
    else if (funname == QLatin1String("slideFromTop"))
        pose.dy = ease(-0.6, 0, p);
    else if (funname == QLatin1String("slideFromBottom"))
        pose.dy = ease(0.6, 0, p);
    else if (funname == QLatin1String("zoomIn"))
        pose.scale = ease(0.2, 1, p);
    else if (funname == QLatin1String("zoomOut"))
        pose.scale = ease(2, 1, p);
    else if (funname == QLatin1String("spin")) {
        pose.rotation = ease(-180, 0, p);
        pose.scale = ease(0.3, 1, p);
    } else if (funname == QLatin1String("flipX"))
        pose.squeezeY = std::abs(std::sin(p * M_PI / 2));
    else if (funname == QLatin1String("flipY"))
        pose.squeezeX = std::abs(std::sin(p * M_PI / 2));
    else if (funname == QLatin1String("drop")) {
        // Falls past the rest position, then settles. At p 0.35 the opacity is 0.5 and dy is
        // -0.36; at 0.7 dy is 0.08, and at 1 it is 0.
        pose.opacity = std::min(1.0, p / 0.7);
        pose.dy = p < 0.7 ? ease(-0.8, 0.08, p / 0.7) : ease(0.08, 0, (p - 0.7) / 0.3);
    } else if (funname == QLatin1String("blink")) {
        // Opacity rises to 1 at p 0.25, drops to 0 at 0.5 and rises again to 1 at the end.
        const double q = p < 0.25 ? p / 0.25 : p < 0.5 ? 1 - (p - 0.25) / 0.25 : (p - 0.5) / 0.5;
        pose.opacity = q;
    }
    return pose;
}

double MotionProgress(qint64 ms, double delay, double speed, int loop, bool rollback, double loopdelay, bool leaving)
{
    // The fallback keeps the duration above zero, so the divisions below are defined. playLength
    // in the preview runtime repeats this 0.8 and must agree with it.
    const double duration = (speed > 0 ? speed : 0.8) * 1000;
    const double gap = std::max(0.0, loopdelay) * 1000;
    const int plays = std::max(1, loop) * (rollback ? 2 : 1);
    double t = double(ms) - std::max(0.0, delay) * 1000;
    double progress = 1;
    if (t < 0) {
        progress = 0;
    } else {
        const double period = duration + gap;
        // Each play is followed by its gap, and with rollback the odd plays run back. With speed
        // 1, loopdelay 0.5, rollback and no delay, 1900 ms falls in play 1, 400 ms into it, giving
        // progress 0.6.
        const int play = int(t / period);
        if (play < plays) {
            // The cap holds the play's end pose during the gap.
            const double within = std::min(1.0, (t - play * period) / duration);
            progress = (rollback && play % 2 == 1) ? 1 - within : within;
        } else {
            progress = rollback ? 0 : 1;
        }
    }
    return leaving ? 1 - progress : progress;
}

} // namespace pageeditor::ui
