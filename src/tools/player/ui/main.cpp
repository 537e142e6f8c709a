// LwmPlayer: shows the book appended to its own file, or the single book file named on its command line, in a
// window of its own (or full screen as a screen saver) through our HTML5 viewer. The book is unpacked into a
// private folder removed on every way out.
#include "core/xdgopen.h"
#include "platform/runtimefolder.h"
#include "platform/ui/web/webenginestart.h"
#include "platform/ui/web/webpage.h"
#include "tools/player/playerbook.h"
#include "tools/player/screensaverfilter.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QIcon>
#include <QLockFile>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWindow>

#include <csignal>
#include <thread>
#include <cstdio>
#include <unistd.h>

namespace {

int signalPipe[2] = { -1, -1 };

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

// SIGINT and SIGTERM end the event loop, so that the private folder goes as on a normal close.
void quitOnSignals(QApplication& app)
{
    if (::pipe(signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { QApplication::quit(); });
    struct sigaction action { };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

// The reason goes to standard error and, where someone can read it, into a message box.
int refuse(const QString& reason)
{
    std::fprintf(stderr, "LwmPlayer: %s\n", qPrintable(reason));
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        QMessageBox::critical(
            nullptr, QStringLiteral("LwmPlayer"), QStringLiteral("This book cannot be shown: ") + reason);
    return 2;
}

// Full screen on the screen under the pointer, drawn above everything and taking every key and pointer event:
// without a window manager nobody else would place, map or focus the window.
void coverScreen(QWidget& view)
{
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    view.setWindowFlags(
        Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint);
    view.setGeometry(screen->geometry());
    view.show();
    view.raise();
    view.activateWindow();
    // A grab needs a mapped window; retried until the server itself grants it (the widget's own record
    // counts a refused grab as held, and keys then went wherever the pointer was).
    auto* grab = new QTimer(&view);
    grab->setInterval(50);
    QObject::connect(grab, &QTimer::timeout, &view, [&view, grab] {
        QWindow* window = view.windowHandle();
        if (!view.isVisible() || !window)
            return;
        view.grabKeyboard();
        view.grabMouse(Qt::BlankCursor);
        const bool keyboard = window->setKeyboardGrabEnabled(true);
        if (window->setMouseGrabEnabled(true) && keyboard)
            grab->stop();
    });
    grab->start();
}

// The viewer's requests reach the page's console, where the player hears "de_complete" as it is sent: the
// book is on screen.
constexpr QLatin1StringView ShownMarker("pagewing-player:de_complete");

QWebEngineScript shownScript()
{
    QWebEngineScript script;
    script.setName(QStringLiteral("shown"));
    script.setSourceCode(QStringLiteral("addEventListener('pagewing-request', (e) => {"
                                        " if (String(e.detail).includes('de_complete')) console.info('%1'); });")
                             .arg(ShownMarker));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    return script;
}

class PlayerPage : public platform::ui::web::WebPage {
public:
    using WebPage::WebPage;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int, const QString&) override
    {
        if (message != ShownMarker || m_shown)
            return;
        m_shown = true;
        std::printf("shown\n");
        std::fflush(stdout);
    }

private:
    bool m_shown = false;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (const QString note = platform::ui::web::PrepareWebEngineStart(); !note.isEmpty())
        std::fprintf(stderr, "LwmPlayer: %s\n", qPrintable(note));
    QApplication app(argc, argv);
    quitOnSignals(app);
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QStringList arguments = app.arguments().mid(1);
    const bool screenSaver = player::IsScreenSaverStart(QString::fromLocal8Bit(argv[0]), arguments);
    const QString bookFile = player::BookFileArgument(arguments);

    // One screen saver at a time: a second start while one shows ends at once.
    QLockFile screenSaverLock(platform::RuntimeFolder() + QStringLiteral("LwmPlayer-screensaver.lock"));
    if (screenSaver && !screenSaverLock.tryLock(0))
        return 0;

    QTemporaryDir privateFolder(QDir::tempPath() + QStringLiteral("/LwmPlayer-XXXXXX")); // 0700
    if (!privateFolder.isValid())
        return refuse(QStringLiteral("no private folder can be made"));
    // The book is unpacked while the web engine starts: the two take about as long.
    core::BookPayload payload;
    QString reason;
    bool unpacked = false;
    std::thread unpacking([&] {
        if (!bookFile.isEmpty()) {
            unpacked = player::UnpackSingleBookFile(bookFile, privateFolder.path(), reason);
            payload.title = QFileInfo(bookFile).completeBaseName().toUtf8();
        } else {
            unpacked = player::UnpackPlayerBook(self, privateFolder.path(), payload, reason);
        }
    });

    QWebEngineProfile profile;
    profile.setUrlRequestInterceptor(new platform::ui::web::WebRequestFilter(&profile));
    profile.scripts()->insert(shownScript());
    QWebEngineView view;
    // Web and mail links, the sharing services and online videos go to the desktop's browser and mail program.
    auto* page = new PlayerPage(
        &profile, [](const QUrl& url) { core::XdgOpen(url.toString(QUrl::FullyEncoded)); }, &view);
    view.setPage(page);
    unpacking.join();
    if (!unpacked)
        return refuse(reason);
    view.setWindowTitle(QString::fromUtf8(payload.title));
    QPixmap icon;
    if (icon.loadFromData(payload.icon))
        view.setWindowIcon(QIcon(icon));

    const QUrl start = QUrl::fromLocalFile(privateFolder.path() + QStringLiteral("/book/index.html"));
    player::ScreenSaverFilter exitOnInput;
    if (screenSaver) {
        app.installEventFilter(&exitOnInput);
        app.setOverrideCursor(Qt::BlankCursor);
        coverScreen(view);
        view.load(start);
    } else {
        // the page starts loading while the window is made
        view.resize(1100, 700);
        view.load(start);
        view.show();
    }
    const int result = app.exec();
    view.setPage(nullptr);
    delete page;
    return result;
}
