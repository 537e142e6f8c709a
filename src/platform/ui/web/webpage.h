#pragma once

#include <QObject>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>

#include <functional>

namespace platform::ui::web {

using ExternalOpener = std::function<void(const QUrl&)>;

// Lets the view load local files, data and blob addresses and Qt's resources; blocks everything else, so
// nothing is loaded from the network.
class WebRequestFilter : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
    static bool isAllowed(const QUrl& url);
};

// The viewer's page: a link the reader follows to another address, in this window or a new one, goes to the
// desktop's opener and never loads inside the view. (Addresses of other programs, such as mail, are offered
// here only after a click of the reader's own; a script cannot start them.)
class WebPage : public QWebEnginePage {
    Q_OBJECT
public:
    WebPage(QWebEngineProfile* profile, ExternalOpener openExternal, QObject* parent);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    ExternalOpener m_openExternal;
};

// The object the viewer calls through the web channel ("pagewingHost").
class WebHostObject : public QObject {
    Q_OBJECT
public:
    explicit WebHostObject(std::function<void(const QString&)> raise)
        : m_raise(std::move(raise))
    {
    }

public slots:
    void flashCall(const QString& request) { m_raise(request); }

private:
    std::function<void(const QString&)> m_raise;
};

} // namespace platform::ui::web
