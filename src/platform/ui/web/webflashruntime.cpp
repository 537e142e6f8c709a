#include "platform/ui/web/webflashruntime.h"

#include "platform/swf/swfmovie.h"
#include "platform/swf/swfrole.h"
#include "platform/ui/web/webpage.h"
#include "platform/viewerstartfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <tuple>
#include <utility>

namespace platform::ui::web {

namespace {

Q_LOGGING_CATEGORY(lcWeb, "pagewing.web")

// The web channel's client, put into the page before the viewer's modules run.
QWebEngineScript webChannelScript()
{
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    QWebEngineScript script;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcWeb) << "the web channel script is missing";
        return script;
    }
    script.setName(QStringLiteral("qwebchannel"));
    script.setSourceCode(QString::fromUtf8(file.readAll()));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    return script;
}

// The files the viewer reads before its first spread (IsViewerStartFile), handed to its page with the page itself, as a
// publication's files/start.js hands them: read here from the book folder as it is at this load, so that the viewer
// waits for none of them. Bounded: the viewer asks for whatever is left out as it always did.
QWebEngineScript startFilesScript(const QString& bookFolder)
{
    constexpr qint64 MaxFileBytes = qint64(4) << 20;
    constexpr qint64 MaxTotalBytes = qint64(16) << 20;
    const QDir root(bookFolder);
    QJsonArray files;
    qint64 total = 0;
    const auto add = [&](const QFileInfo& info) {
        if (!info.isFile() || info.isSymLink() || info.size() > MaxFileBytes || total + info.size() > MaxTotalBytes)
            return;
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            return;
        total += info.size();
        files.append(QJsonArray { root.relativeFilePath(info.filePath()), QString::fromUtf8(file.readAll()) });
    };
    add(QFileInfo(root.filePath(ViewerStartBook())));
    for (const QString& folder : ViewerStartFolders()) {
        QDirIterator it(root.filePath(folder), { QStringLiteral("*.xml"), QStringLiteral("*.txt") },
            QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (it.hasNext())
            add(QFileInfo(it.next()));
    }
    QWebEngineScript script;
    script.setName(QStringLiteral("pagewing-start-files"));
    script.setSourceCode(
        ViewerStartScriptHead() + QString::fromUtf8(QJsonDocument(files).toJson(QJsonDocument::Compact)) + u';');
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    return script;
}

void allowLocalFiles(QWebEngineSettings* settings)
{
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
}

// A private profile for one viewer: off the record (nothing kept on disk), local files only, and the web
// channel's client in every document.
std::unique_ptr<QWebEngineProfile> makeViewerProfile()
{
    auto profile = std::make_unique<QWebEngineProfile>();
    auto* filter = new WebRequestFilter(profile.get());
    profile->setUrlRequestInterceptor(filter);
    // On the profile rather than the page: a page's own scripts are not always in the first document a new
    // renderer process shows, and a viewer without its channel is never heard of.
    profile->scripts()->insert(webChannelScript());
    return profile;
}

QWebEngineView* makeViewerView(QWebEngineProfile* profile, const ExternalOpener& openExternal)
{
    auto* view = new QWebEngineView;
    auto* page = new WebPage(profile, openExternal, view);
    allowLocalFiles(page->settings());
    view->setPage(page);
    view->setContextMenuPolicy(Qt::NoContextMenu);
    return view;
}

// The profile and view made ahead of the first runtime. The view has loaded a blank page, so that its
// renderer process runs; it is handed over only once that load has ended, never while its signal is due.
class SpareWebView : public QObject {
public:
    SpareWebView(const WebRuntimeOptions& options, QObject* owner)
        : QObject(owner)
        , m_profile(makeViewerProfile())
        , m_view(makeViewerView(m_profile.get(), options.openExternal))
    {
        connect(m_view->page(), &QWebEnginePage::loadFinished, this, [this](bool ok) { m_ready = ok; });
        m_view->load(QUrl(QStringLiteral("about:blank")));
    }
    ~SpareWebView() override
    {
        // The page goes with its view, before the profile it was made on.
        delete m_view.data();
    }

    bool isReady() const { return m_ready && m_view; }
    std::pair<std::unique_ptr<QWebEngineProfile>, QWebEngineView*> take()
    {
        m_view->page()->disconnect(this);
        QWebEngineView* view = m_view.data();
        m_view = nullptr;
        return { std::move(m_profile), view };
    }

private:
    std::unique_ptr<QWebEngineProfile> m_profile;
    QPointer<QWebEngineView> m_view;
    bool m_ready = false;
};

QPointer<SpareWebView> spareWebView;

} // namespace

void RegisterWebFlashRuntime(const QString& role, const WebRuntimeOptions& options)
{
    RegisterFlashRuntime(role, [options](FlashRuntimeHost& host) -> std::unique_ptr<FlashRuntime> {
        return std::make_unique<WebFlashRuntime>(host, options);
    });
}

void PrepareSpareWebView(const WebRuntimeOptions& options, QObject* owner)
{
    if (spareWebView)
        return;
    spareWebView = new SpareWebView(options, owner);
}

bool HasSpareWebView() { return spareWebView && spareWebView->isReady(); }

WebFlashRuntime::WebFlashRuntime(FlashRuntimeHost& host, WebRuntimeOptions options)
    : m_host(host)
    , m_options(std::move(options))
{
    if (spareWebView && spareWebView->isReady())
        std::tie(m_profile, m_view) = spareWebView->take();
    // A spare still starting is of no use to anyone now.
    delete spareWebView.data();
    if (!m_view) {
        m_profile = makeViewerProfile();
        m_view = makeViewerView(m_profile.get(), m_options.openExternal);
    }
    // Raised from the event loop rather than from inside the channel, so that a handler may replace the movie
    // (and free this runtime with its page) when it is told; requests still pending then are dropped.
    m_hostObject = std::make_unique<WebHostObject>([this](const QString& request) { raiseLater(request); });
    QWebEnginePage* page = m_view->page();
    auto* channel = new QWebChannel(page);
    channel->registerObject(QStringLiteral("pagewingHost"), m_hostObject.get());
    page->setWebChannel(channel);
    QObject::connect(page, &QWebEnginePage::loadFinished, m_view, [this](bool ok) { pageLoaded(ok); });
    QObject::connect(page, &QWebEnginePage::renderProcessTerminated, m_view,
        [this](QWebEnginePage::RenderProcessTerminationStatus, int code) {
            fail(QStringLiteral("the viewer's process ended (code %1)").arg(code));
        });
    m_completePoll = new QTimer(m_hostObject.get());
    m_completePoll->setInterval(500);
    QObject::connect(m_completePoll, &QTimer::timeout, m_hostObject.get(), [this] { pollCompletion(); });
    QObject::connect(page, &QWebEnginePage::fullScreenRequested, m_view, [this](QWebEngineFullScreenRequest request) {
        request.accept();
        setFullScreen(request.toggleOn());
    });
}

WebFlashRuntime::~WebFlashRuntime()
{
    // The page goes with its view, before the profile it was made on.
    delete m_view.data();
}

QUrl WebFlashRuntime::StartUrl(const QString& viewerFolder, const QString& bookFolder, const QString& preloader)
{
    QUrl start = QUrl::fromLocalFile(QDir(viewerFolder).absoluteFilePath(QStringLiteral("index.html")));
    QString book = QUrl::fromLocalFile(QDir(bookFolder).absolutePath()).toString(QUrl::FullyEncoded);
    if (!book.endsWith(u'/'))
        book += u'/';
    // Encoded once more, so that the viewer's query reader gives back the address as it is.
    QString query = QStringLiteral("book=") + QString::fromLatin1(QUrl::toPercentEncoding(book));
    if (swf::IsPlainFrameLabel(preloader))
        query += QStringLiteral("&preloader=") + preloader;
    start.setQuery(query, QUrl::StrictMode);
    return start;
}

bool WebFlashRuntime::Load(const QString& path, const swf::SwfInfo& info)
{
    const QString index = QDir(m_options.viewerFolder).absoluteFilePath(QStringLiteral("index.html"));
    if (!QFileInfo(index).isFile()) {
        qCWarning(lcWeb) << "the book viewer is missing:" << index;
        return false;
    }
    const QString bookFolder = QFileInfo(path).absolutePath();
    // On the profile, as the channel's client is: this view's profile is its own.
    QWebEngineScriptCollection* scripts = m_profile->scripts();
    for (const QWebEngineScript& old : scripts->find(QStringLiteral("pagewing-start-files")))
        scripts->remove(old);
    scripts->insert(startFilesScript(bookFolder));
    m_view->load(StartUrl(m_options.viewerFolder, bookFolder, info.label));
    return true;
}

void WebFlashRuntime::pageLoaded(bool ok)
{
    // Later loads are refused navigations of the viewer's page (a followed link); it stays as it was.
    if (m_loaded)
        return;
    m_loaded = true;
    if (!ok) {
        qCWarning(lcWeb) << "the book viewer did not load:" << m_view->url();
        fail(QStringLiteral("its page %1 did not load").arg(m_view->url().toLocalFile()));
        return;
    }
    // A view started ahead keeps its blank page in the history: the reader's "back" never leads there.
    m_view->page()->history()->clear();
    const QStringList pending = std::exchange(m_pending, {});
    for (const QString& request : pending)
        deliver(request);
    // A viewer whose script broke would never say it is done: the host hears of it now instead.
    m_view->page()->runJavaScript(QStringLiteral("typeof window.pagewingViewer === 'object'"),
        [this, alive = QPointer<WebHostObject>(m_hostObject.get())](const QVariant& started) {
            if (!alive || m_failed)
                return;
            if (started.toBool())
                m_completePoll->start();
            else
                fail(QStringLiteral("the viewer's script did not start"));
        });
}

void WebFlashRuntime::raiseLater(const QString& request)
{
    if (request.contains(QLatin1String("\"de_complete\""))) {
        if (m_completeHeard)
            return; // already raised from the viewer's own list
        m_completeHeard = true;
    }
    // Raised from the event loop rather than from inside the channel, so that a handler may replace the movie
    // (and free this runtime with its page) when it is told; requests still pending then are dropped.
    QMetaObject::invokeMethod(
        m_hostObject.get(), [this, request] { m_host.RaiseFlashCall(request); }, Qt::QueuedConnection);
}

// The web channel has been seen to lose the viewer's first requests now and then; the viewer keeps what it
// sent, so a completion it sent that never came through is raised from there.
void WebFlashRuntime::pollCompletion()
{
    if (m_completeHeard || ++m_completePolls > 600) {
        m_completePoll->stop();
        return;
    }
    m_view->page()->runJavaScript(
        QStringLiteral("(window.pagewingViewer.sent.find(s => s.indexOf('\"de_complete\"') >= 0) || '')"),
        [this, alive = QPointer<WebHostObject>(m_hostObject.get())](const QVariant& sent) {
            const QString request = sent.toString();
            if (!alive || m_completeHeard || request.isEmpty())
                return;
            // once more round, so that one still travelling through the channel arrives first
            if (++m_completeSeen < 2)
                return;
            qCWarning(lcWeb) << "the viewer's completion came only through its own list";
            raiseLater(request);
        });
}

void WebFlashRuntime::fail(const QString& reason)
{
    if (m_failed)
        return;
    m_failed = true;
    m_completePoll->stop();
    QMetaObject::invokeMethod(
        m_hostObject.get(), [this, reason] { m_host.LoadFailed(reason); }, Qt::QueuedConnection);
}

FlashCallResult WebFlashRuntime::CallFunction(const QString& request)
{
    if (m_loaded)
        deliver(request);
    else
        m_pending << request; // the viewer is not on the page yet
    return FlashCallResult::Reply(QStringLiteral("<undefined/>"));
}

void WebFlashRuntime::deliver(const QString& request)
{
    // A JSON string is a JavaScript string literal.
    const QByteArray literal = QJsonDocument(QJsonArray { request }).toJson(QJsonDocument::Compact);
    const QString script
        = QStringLiteral("window.pagewingViewer && window.pagewingViewer.call(%1[0]);").arg(QString::fromUtf8(literal));
    m_view->page()->runJavaScript(script);
}

QImage WebFlashRuntime::RenderFrame(const QSize& size, const QColor& letterbox)
{
    return LetterboxFrame(m_view->grab().toImage(), size, letterbox);
}

QWidget* WebFlashRuntime::Widget() { return m_view; }

QWebEnginePage* WebFlashRuntime::Page() const { return m_view->page(); }

void WebFlashRuntime::setFullScreen(bool on)
{
    // The view leaves the host for a window of its own and comes back, so the host's layout stays as it was.
    if (on && !m_embeddingParent) {
        m_embeddingParent = m_view->parentWidget();
        m_view->setParent(nullptr);
        m_view->showFullScreen();
    } else if (!on && m_embeddingParent) {
        QWidget* parent = m_embeddingParent;
        m_embeddingParent = nullptr;
        m_view->showNormal();
        m_view->setParent(parent);
        m_view->setGeometry(parent->rect());
        m_view->show();
    }
}

} // namespace platform::ui::web
