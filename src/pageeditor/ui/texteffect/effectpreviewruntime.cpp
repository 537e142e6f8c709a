/*
 * Plays a sample text with an entrance effect, a leave effect or both in turn. CallFunction parses
 * the effects into m_enter and m_leave, sets which of them play and notes the start time;
 * RenderFrame then derives each picture from the clock alone, through MotionProgress and
 * EnterPose. No timer runs here, so the movement shows only if the host keeps asking for frames.
 */
#include "pageeditor/ui/texteffect/effectpreviewruntime.h"

#include "core/flashparams.h"
#include "pageeditor/ui/texteffect/effectmotion.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QXmlStreamReader>

namespace pageeditor::ui {

TTextEffectRuntime::TTextEffectRuntime(platform::ui::FlashRuntimeHost& host, Clock clock)
    : m_host(host)
    , m_clock(std::move(clock))
{
}

void TTextEffectRuntime::Register(Clock clock)
{
    if (!clock) {
        // The clock is copied into each runtime, so the timer is shared and lives as long as a
        // copy does. Its starting point does not matter, as only differences from m_started are
        // used.
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        clock = [timer] { return timer->elapsed(); };
    }
    platform::ui::RegisterFlashRuntime(Role(),
        [clock](platform::ui::FlashRuntimeHost& host) { return std::make_unique<TTextEffectRuntime>(host, clock); });
}

bool TTextEffectRuntime::Load(const QString&, const platform::swf::SwfInfo& info)
{
    // The path is not used; an invalid stage size leaves the default 348 x 228 in place.
    if (info.stage.isValid())
        m_stage = info.stage;
    return true;
}

platform::ui::FlashCallResult TTextEffectRuntime::CallFunction(const QString& request)
{
    const core::TFlashParamParser call(request);
    const QString name = call.GetFunctionName();
    if (name != QLatin1String("preview") && name != QLatin1String("previewall"))
        return platform::ui::FlashCallResult::Failure(QStringLiteral("unknown function ") + name);
    QXmlStreamReader xml(call.Argument(0));
    // atEnd() is also true after a parse error, which ends the loop. An effect whose element was
    // not reached keeps its earlier values.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        Motion* motion = xml.name() == QLatin1String("effenter") ? &m_enter
            : xml.name() == QLatin1String("effleave")            ? &m_leave
                                                                 : nullptr;
        if (!motion)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        motion->funname = a.value(QLatin1String("funname")).toString();
        // A missing or unreadable number becomes 0, which the timing code treats as no delay, one
        // play or the default speed.
        motion->delay = a.value(QLatin1String("delay")).toDouble();
        motion->speed = a.value(QLatin1String("speed")).toDouble();
        motion->loop = a.value(QLatin1String("loop")).toInt();
        motion->rollback = a.value(QLatin1String("rollback")) == QLatin1String("true");
        motion->loopdelay = a.value(QLatin1String("loopdelay")).toDouble();
    }
    const bool all = name == QLatin1String("previewall");
    m_playEnter = all || call.Argument(1).toInt() == 0;
    m_playLeave = all || call.Argument(1).toInt() == 1;
    m_started = m_clock();
    m_host.FrameChanged();
    return platform::ui::FlashCallResult::Reply({});
}

// Milliseconds the motion takes, including the gap after its last play, with the same limits as
// MotionProgress. Delay 0.5, speed 1, loop 2 and loopdelay 0.25 give 0.5 + 2 * 1.25 s, that is
// 3000.
qint64 TTextEffectRuntime::playLength(const Motion& m) const
{
    const double plays = std::max(1, m.loop) * (m.rollback ? 2 : 1);
    return qint64(
        (std::max(0.0, m.delay) + plays * ((m.speed > 0 ? m.speed : 0.8) + std::max(0.0, m.loopdelay))) * 1000);
}

QImage TTextEffectRuntime::RenderFrame(const QSize& size, const QColor& letterbox)
{
    QImage stage(m_stage, QImage::Format_ARGB32_Premultiplied);
    stage.fill(Qt::white);
    const qint64 elapsed = m_clock() - m_started;
    TEffectPose pose;
    // An entrance played alone stays in this branch after its end and holds its final pose; with a
    // leave to follow, it gives way once its length is over.
    if (m_playEnter && (elapsed < playLength(m_enter) || !m_playLeave)) {
        pose = EnterPose(m_enter.funname,
            MotionProgress(
                elapsed, m_enter.delay, m_enter.speed, m_enter.loop, m_enter.rollback, m_enter.loopdelay, false));
    } else if (m_playLeave) {
        // The leave's time, its own delay included, starts where the entrance ends.
        const qint64 t = m_playEnter ? elapsed - playLength(m_enter) : elapsed;
        pose = EnterPose(m_leave.funname,
            MotionProgress(t, m_leave.delay, m_leave.speed, m_leave.loop, m_leave.rollback, m_leave.loopdelay, true));
    }
    QPainter p(&stage);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box(0, 0, m_stage.width() * 0.7, m_stage.height() * 0.3);
    // The origin moves to the text's centre first, so rotation and scale turn around that point.
    // On the default stage the box is 243.6 wide, so dx -0.6 puts the text about 146 pixels left
    // of the middle.
    p.translate(m_stage.width() / 2.0 + pose.dx * box.width(), m_stage.height() / 2.0 + pose.dy * box.height());
    p.rotate(pose.rotation);
    p.scale(pose.scale * pose.squeezeX, pose.scale * pose.squeezeY);
    p.setOpacity(std::clamp(pose.opacity, 0.0, 1.0));
    QFont font = p.font();
    font.setPixelSize(30);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x2A, 0x5C, 0x94));
    p.drawText(box.translated(-box.width() / 2, -box.height() / 2), Qt::AlignCenter, QStringLiteral("Text Effect"));
    // The painter must let go of the image before it is passed on.
    p.end();
    return platform::ui::LetterboxFrame(stage, size, letterbox);
}

} // namespace pageeditor::ui
