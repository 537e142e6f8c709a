#include "platform/ui/web/webpage.h"

#include <QWebEngineNewWindowRequest>

namespace platform::ui::web {

namespace {

    // Addresses a reader may follow out of the book to the desktop's programs.
    bool isOutsideAddress(const QUrl& url)
    {
        const QString scheme = url.scheme().toLower();
        return scheme == QLatin1String("http") || scheme == QLatin1String("https")
            || scheme == QLatin1String("mailto") || scheme == QLatin1String("file");
    }

} // namespace

bool TWebRequestFilter::isAllowed(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("file") || scheme == QLatin1String("qrc") || scheme == QLatin1String("data")
        || scheme == QLatin1String("blob") || scheme == QLatin1String("about");
}

void TWebRequestFilter::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    if (!isAllowed(info.requestUrl()))
        info.block(true);
}

TWebPage::TWebPage(QWebEngineProfile* profile, std::function<void(const QUrl&)> openExternal, QObject* parent)
    : QWebEnginePage(profile, parent)
    , m_openExternal(std::move(openExternal))
{
    // A new window is never made: its address goes outside, or nowhere.
    connect(this, &QWebEnginePage::newWindowRequested, this,
        [this](QWebEngineNewWindowRequest& request) { openOutside(request.requestedUrl()); });
}

bool TWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // The viewer stays on its page: a followed link leaves it for the desktop's programs.
    if (type == NavigationTypeLinkClicked && isMainFrame) {
        openOutside(url);
        return false;
    }
    return TWebRequestFilter::isAllowed(url);
}

void TWebPage::openOutside(const QUrl& url)
{
    if (isOutsideAddress(url) && m_openExternal)
        m_openExternal(url);
}

} // namespace platform::ui::web
