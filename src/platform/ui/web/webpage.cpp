#include "platform/ui/web/webpage.h"

#include <QWebEngineNewWindowRequest>

namespace platform::ui::web {

namespace {

// Only addresses a reader may follow out of the book go to the desktop's programs.
void openOutside(const ExternalOpener& openExternal, const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    const bool outside = scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("mailto") || scheme == QLatin1String("file");
    if (outside && openExternal)
        openExternal(url);
}

} // namespace

bool WebRequestFilter::isAllowed(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("file") || scheme == QLatin1String("qrc") || scheme == QLatin1String("data")
        || scheme == QLatin1String("blob") || scheme == QLatin1String("about");
}

void WebRequestFilter::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    if (!isAllowed(info.requestUrl()))
        info.block(true);
}

WebPage::WebPage(QWebEngineProfile* profile, ExternalOpener openExternal, QObject* parent)
    : QWebEnginePage(profile, parent)
    , m_openExternal(std::move(openExternal))
{
    // A new window is never made: its address goes outside, or nowhere.
    connect(this, &QWebEnginePage::newWindowRequested, this,
        [this](QWebEngineNewWindowRequest& request) { openOutside(m_openExternal, request.requestedUrl()); });
}

bool WebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // The viewer stays on its page: a followed link leaves it for the desktop's programs.
    if (type == NavigationTypeLinkClicked && isMainFrame) {
        openOutside(m_openExternal, url);
        return false;
    }
    return WebRequestFilter::isAllowed(url);
}

} // namespace platform::ui::web
