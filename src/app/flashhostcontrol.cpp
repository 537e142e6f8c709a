/*
 * Adapts a Flash host widget to the preview's control interface, and registers the web runtime
 * that plays book viewer movies. Registration has to come before background preparation, which
 * otherwise does nothing; both use the same options.
 */
#include "app/flashhostcontrol.h"

#include "core/pathgetter.h"
#include "core/xdgopen.h"
#include "platform/swf/swfrole.h"
#include "platform/ui/shockwaveflashex.h"
#include "platform/ui/web/webflashruntime.h"

namespace app {

FlashHostControl::FlashHostControl(platform::ui::TShockwaveFlashEx* host)
    : m_host(host)
{
}

QString FlashHostControl::Movie() const
{
    return m_host ? m_host->Movie() : platform::ui::TShockwaveFlashEx::NoMovie();
}

bool FlashHostControl::CallFunction(const QString& request, QString* error)
{
    // The QPointer turns null when the widget is destroyed, so a late call fails with a message
    // instead of reaching a dead object.
    if (!m_host) {
        *error = QStringLiteral("The Flash control is gone.");
        return false;
    }
    const platform::ui::FlashCallResult result = m_host->CallFunction(request);
    // The error text is written only on failure; after a success the caller's string is unchanged.
    if (!result.ok)
        *error = result.error;
    return result.ok;
}

namespace {

bool bookViewerRegistered = false;

platform::ui::web::WebRuntimeOptions bookViewerOptions()
{
    return { core::GetExeJsFolder(), [](const QUrl& url) { core::XdgOpen(url.toString(QUrl::FullyEncoded)); } };
}

} // namespace

void RegisterBookViewerRuntime()
{
    platform::ui::web::RegisterWebFlashRuntime(platform::swf::BookViewerRole(), bookViewerOptions());
    bookViewerRegistered = true;
}

void PrepareBookViewerInBackground(QObject* owner)
{
    if (bookViewerRegistered)
        platform::ui::web::PrepareSpareWebView(bookViewerOptions(), owner);
}

} // namespace app
