#include "app/flashhostcontrol.h"

#include "core/pathgetter.h"
#include "core/xdgopen.h"
#include "platform/swf/swfrole.h"
#include "platform/ui/shockwaveflashex.h"
#include "platform/ui/web/webflashruntime.h"

namespace app {

TFlashHostControl::TFlashHostControl(platform::ui::TShockwaveFlashEx* host)
    : m_host(host)
{
}

QString TFlashHostControl::Movie() const
{
    return m_host ? m_host->Movie() : platform::ui::TShockwaveFlashEx::NoMovie();
}

bool TFlashHostControl::CallFunction(const QString& request, QString* error)
{
    if (!m_host) {
        *error = QStringLiteral("The Flash control is gone.");
        return false;
    }
    const platform::ui::TFlashCallResult result = m_host->CallFunction(request);
    if (!result.ok)
        *error = result.error;
    return result.ok;
}

void RegisterBookViewerRuntime()
{
    platform::ui::web::RegisterWebFlashRuntime(platform::swf::BookViewerRole(),
        { core::GetExeJsFolder(), [](const QUrl& url) { core::XdgOpen(url.toString(QUrl::FullyEncoded)); } });
}

} // namespace app
