/*
 * Checks at load that there is a frame to draw, then renders it on demand and reuses the picture
 * until the scaled stage size changes.
 */
#include "platform/ui/staticswfruntime.h"

namespace platform::ui {

bool StaticSwfRuntime::Load(const QString&, const swf::SwfInfo& info)
{
    if (!info.valid || !info.frame || info.stage.isEmpty())
        return false;
    m_info = info;
    // An old picture of the same size would otherwise pass for the new movie's.
    m_frame = {};
    return true;
}

FlashCallResult StaticSwfRuntime::CallFunction(const QString&)
{
    return FlashCallResult::Failure(QStringLiteral("The movie has no external interface."));
}

QImage StaticSwfRuntime::RenderFrame(const QSize& size, const QColor& letterbox)
{
    const QRect stage = ShowAllRect(m_info.stage, size);
    if (stage.isEmpty())
        return LetterboxFrame({}, size, letterbox);
    if (m_frame.size() != stage.size())
        m_frame = swf::RenderSwf(m_info, stage.size());
    return LetterboxFrame(m_frame, size, letterbox);
}

} // namespace platform::ui
