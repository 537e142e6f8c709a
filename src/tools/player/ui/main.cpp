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
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <csignal>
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
    // A grab needs a mapped window; retried until the server grants it.
    auto* grab = new QTimer(&view);
    grab->setInterval(50);
    QObject::connect(grab, &QTimer::timeout, &view, [&view, grab] {
        if (!view.isVisible())
            return;
        view.grabKeyboard();
        view.grabMouse(Qt::BlankCursor);
        if (QWidget::keyboardGrabber() == &view)
            grab->stop();
    });
    grab->start();
}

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
    core::BookPayload payload;
    QString reason;
    if (!bookFile.isEmpty()) {
        if (!player::UnpackSingleBookFile(bookFile, privateFolder.path(), reason))
            return refuse(reason);
        payload.title = QFileInfo(bookFile).completeBaseName().toUtf8();
    } else if (!player::UnpackPlayerBook(self, privateFolder.path(), payload, reason)) {
        return refuse(reason);
    }

    QWebEngineProfile profile;
    profile.setUrlRequestInterceptor(new platform::ui::web::WebRequestFilter(&profile));
    QWebEngineView view;
    // Web and mail links, the sharing services and online videos go to the desktop's browser and mail program.
    auto* page = new platform::ui::web::WebPage(
        &profile, [](const QUrl& url) { core::XdgOpen(url.toString(QUrl::FullyEncoded)); }, &view);
    view.setPage(page);
    view.setWindowTitle(QString::fromUtf8(payload.title));
    QPixmap icon;
    if (icon.loadFromData(payload.icon))
        view.setWindowIcon(QIcon(icon));

    // "shown" once the viewer says it has its book on screen.
    QTimer watch;
    watch.setInterval(100);
    QObject::connect(&watch, &QTimer::timeout, page, [page, &watch] {
        page->runJavaScript(
            QStringLiteral(
                "!!(window.pagewingViewer && window.pagewingViewer.sent.some(s => s.includes('de_complete')))"),
            [&watch](const QVariant& done) {
                if (done.toBool() && watch.isActive()) {
                    watch.stop();
                    std::printf("shown\n");
                    std::fflush(stdout);
                }
            });
    });
    QObject::connect(page, &QWebEnginePage::loadFinished, &watch, [&watch](bool) { watch.start(); });

    player::ScreenSaverFilter exitOnInput([] { QApplication::quit(); });
    if (screenSaver) {
        app.installEventFilter(&exitOnInput);
        app.setOverrideCursor(Qt::BlankCursor);
        coverScreen(view);
    } else {
        view.resize(1100, 700);
        view.show();
    }
    view.load(QUrl::fromLocalFile(privateFolder.path() + QStringLiteral("/book/index.html")));
    const int result = app.exec();
    view.setPage(nullptr);
    delete page;
    return result;
}
