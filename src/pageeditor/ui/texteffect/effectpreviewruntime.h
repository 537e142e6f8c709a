#pragma once

#include "platform/ui/flashruntime.h"

#include <functional>

namespace pageeditor::ui {

// The native player of TextEffect.swf: a sample text that plays the effects it is sent. "preview" (effects
// XML, 0 entrance or 1 leave) plays one; "previewall" (effects XML) the entrance, then the leave. The clock
// (milliseconds) is injectable so that tests can step it.
class TTextEffectRuntime : public platform::ui::FlashRuntime {
public:
    using Clock = std::function<qint64()>;

    TTextEffectRuntime(platform::ui::FlashRuntimeHost& host, Clock clock);

    static QString Role() { return QStringLiteral("texteffect"); }
    // Registers it for movies of that role; without a clock the steady clock is used.
    static void Register(Clock clock = {});

    bool Load(const QString& path, const platform::swf::SwfInfo& info) override;
    platform::ui::FlashCallResult CallFunction(const QString& request) override;
    QImage RenderFrame(const QSize& size, const QColor& letterbox) override;

private:
    struct Motion {
        QString funname;
        double delay = 0;
        double speed = 0;
        int loop = 0;
        bool rollback = false;
        double loopdelay = 0;
    };
    qint64 playLength(const Motion& motion) const;

    platform::ui::FlashRuntimeHost& m_host;
    Clock m_clock;
    QSize m_stage { 348, 228 };
    Motion m_enter;
    Motion m_leave;
    bool m_playEnter = false;
    bool m_playLeave = false;
    qint64 m_started = 0;
};

} // namespace pageeditor::ui
