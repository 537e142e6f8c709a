#pragma once

#include "platform/ui/flashruntime.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;
class QTimer;

namespace platform::ui::web {

class WebHostObject;

struct WebRuntimeOptions {
    // The program folder's js/ with the viewer's index.html.
    QString viewerFolder;
    // Opens an address the reader follows out of the book (the desktop's opener); never shown in the view.
    std::function<void(const QUrl&)> openExternal;
};

// Registers the web runtime for movies of that role.
void RegisterWebFlashRuntime(const QString& role, const WebRuntimeOptions& options);

// Starts Qt WebEngine with one profile and a blank page in the background, so that the next runtime made
// takes them ready (its renderer process running) instead of waiting for the engine's start; a runtime made
// while the spare still starts drops it. Does nothing while a spare waits. The spare lives at most as long
// as `owner`. Call only after the main window has shown: the engine's start blocks this thread a while.
void PrepareSpareWebView(const WebRuntimeOptions& options, QObject* owner);
// True while a started spare waits for a runtime (tests).
bool HasSpareWebView();

// Plays a book-viewer movie: our HTML5 viewer, in a web view of its own, on the book folder beside the movie.
// Requests to the movie are handed to the viewer in order once its page has loaded (their replies are not
// awaited); the viewer's own requests come back through a web channel. The view reads local files and
// nothing else: its private profile blocks every address that is not a file, a data or blob address or one
// of Qt's resources. Main thread only.
class WebFlashRuntime : public FlashRuntime {
public:
    WebFlashRuntime(FlashRuntimeHost& host, WebRuntimeOptions options);
    ~WebFlashRuntime() override;

    bool Load(const QString& path, const swf::SwfInfo& info) override;
    FlashCallResult CallFunction(const QString& request) override;
    QImage RenderFrame(const QSize& size, const QColor& letterbox) override;
    QWidget* Widget() override;

    QWebEnginePage* Page() const;
    bool isPageLoaded() const { return m_loaded; }

    // file:///<viewer folder>/index.html?book=file:///<book folder>/[&preloader=<look>]; the look is the
    // preloader movie's frame label, which the viewer draws while the book loads.
    static QUrl StartUrl(const QString& viewerFolder, const QString& bookFolder, const QString& preloader = {});

private:
    void pageLoaded(bool ok);
    void raiseLater(const QString& request);
    void pollCompletion();
    void fail(const QString& reason);
    void deliver(const QString& request);
    void setFullScreen(bool on);

    FlashRuntimeHost& m_host;
    WebRuntimeOptions m_options;
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<WebHostObject> m_hostObject;
    QPointer<QWebEngineView> m_view;
    QPointer<QWidget> m_embeddingParent; // while the view is shown full screen
    QStringList m_pending;
    QTimer* m_completePoll = nullptr;
    int m_completePolls = 0;
    int m_completeSeen = 0;
    bool m_completeHeard = false;
    bool m_failed = false;
    bool m_loaded = false;
};

} // namespace platform::ui::web
