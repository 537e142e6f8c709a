#pragma once

#include "platform/ui/flashruntime.h"

namespace platform::ui {

// Plays a movie without a role marker, such as an imported or converted page: frame 1 drawn from its
// bitmaps by the SWF renderer. It has no script, so every call fails.
class StaticSwfRuntime : public FlashRuntime {
public:
    bool Load(const QString& path, const swf::SwfInfo& info) override;
    FlashCallResult CallFunction(const QString& request) override;
    QImage RenderFrame(const QSize& size, const QColor& letterbox) override;

private:
    swf::SwfInfo m_info; // with frame 1 as the host read it: the file is not read again
    QImage m_frame; // the last frame drawn, kept while the size stays
};

} // namespace platform::ui
