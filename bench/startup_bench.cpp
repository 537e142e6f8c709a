// Times a start of the program until its main window shows, beside a bare Qt program showing one window; each
// start is a process of its own, timed from its launch until it reports its window shown, and until its event
// loop next runs a timer (the window answers: what was put off until after the show has run).
// Two floors: the bare window in this same executable (which loads every library the program loads) and
// bare_qt_window, which links Qt Widgets alone. Runs offscreen, then on an Xvfb display of its own.
// Prints medians and ratios. Usage: startup_bench <program folder> [runs]
#include "app/mainform/mainform.h"
#include "app/programbody.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

bool g_program = false;

void reportAndFlush(const char* what)
{
    std::printf("%s\n", what);
    std::fflush(stdout);
}

// Watches from inside a child for its window: the main window, or the bare one. Runs once the event loop
// does, as the window's first paint would; then waits for one more turn of the loop.
void WatchForShownWindow()
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && (!g_program || dynamic_cast<app::TMainForm*>(widget))) {
                timer->stop();
                reportAndFlush("shown");
                QTimer::singleShot(0, qApp, [] {
                    reportAndFlush("answers");
                    QCoreApplication::quit();
                });
                return;
            }
        }
    });
    timer->start(0);
}

int RunChild(bool program, int argc, char** argv)
{
    g_program = program;
    qAddPreRoutine(WatchForShownWindow);
    if (program)
        return app::RunProgram(argc, argv);
    QApplication application(argc, argv);
    QWidget window;
    window.resize(800, 600);
    window.show();
    return application.exec();
}

struct StartTimes {
    double shown = -1;
    double answers = -1;
};

StartTimes TimeChild(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(program, arguments);
    StartTimes times;
    QByteArray said;
    while (times.answers < 0 && child.waitForReadyRead(30000)) {
        said += child.readAll();
        if (times.shown < 0 && said.contains("shown"))
            times.shown = timer.nsecsElapsed() / 1e6;
        if (said.contains("answers"))
            times.answers = timer.nsecsElapsed() / 1e6;
    }
    if (!child.waitForFinished(30000))
        child.kill();
    return times;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// An X server of this run's own, on the first free display from :90, so that no user's display is used.
class OwnXvfb {
public:
    OwnXvfb()
    {
        const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (server.isEmpty())
            return;
        for (int number = 90; number < 100 && m_display.isEmpty(); ++number) {
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
            if (QFile::exists(socket) || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            m_server.start(server,
                { QStringLiteral(":%1").arg(number), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1600x1000x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp") });
            m_server.waitForStarted(5000);
            QElapsedTimer waited;
            waited.start();
            while (waited.elapsed() < 10000 && m_server.state() == QProcess::Running && !QFile::exists(socket))
                m_server.waitForFinished(20);
            if (QFile::exists(socket))
                m_display = QStringLiteral(":%1").arg(number);
            else
                stop();
        }
    }
    ~OwnXvfb() { stop(); }
    QString display() const { return m_display; }

private:
    void stop()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
        m_server.waitForFinished(5000);
    }

    QProcess m_server;
    QString m_display;
};

void TimeStarts(const char* where, int runs, const QString& bareProgram, const QProcessEnvironment& environment)
{
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> bare, bareAnswers, qtOnly, program, programAnswers;
    int missing = 0;
    for (int i = 0; i < runs; ++i) {
        const StartTimes b = TimeChild(self, { QStringLiteral("--bare") }, environment);
        bare.push_back(b.shown);
        bareAnswers.push_back(b.answers);
        if (!bareProgram.isEmpty())
            qtOnly.push_back(TimeChild(bareProgram, {}, environment).shown);
        const StartTimes p = TimeChild(self, { QStringLiteral("--program") }, environment);
        missing += p.shown < 0 ? 1 : 0;
        program.push_back(p.shown);
        programAnswers.push_back(p.answers);
    }
    if (missing > 0)
        std::fprintf(stderr, "%d starts showed no main window\n", missing);
    const double shown = Median(program);
    std::printf("start-up until the window shows, %s, medians of %d starts\n", where, runs);
    std::printf("  pagewing4 main window shown             %8.1f ms\n", shown);
    std::printf("  pagewing4 main window answers           %8.1f ms\n", Median(programAnswers));
    std::printf("  bare Qt window, same executable         %8.1f ms   (answers %.1f ms)   ratio %.2fx\n", Median(bare),
        Median(bareAnswers), shown / std::max(Median(bare), 0.001));
    if (!qtOnly.empty())
        std::printf("  bare Qt window, Qt Widgets only         %8.1f ms   ratio %.2fx\n", Median(qtOnly),
            shown / std::max(Median(qtOnly), 0.001));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && (std::strcmp(argv[1], "--bare") == 0 || std::strcmp(argv[1], "--program") == 0))
        return RunChild(std::strcmp(argv[1], "--program") == 0, 1, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_bench <program folder> [runs]\n");
        return 2;
    }
    QCoreApplication application(argc, argv);
    const int runs = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 11;
    QTemporaryDir root;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    environment.insert(QStringLiteral("PAGEWING_EXE_FOLDER"), QString::fromLocal8Bit(argv[1]));
    environment.insert(QStringLiteral("PAGEWING_USER_FOLDER"), root.path() + QStringLiteral("/user"));
    environment.insert(QStringLiteral("PAGEWING_RUNTIME_DIR"), root.path() + QStringLiteral("/run"));
    environment.insert(QStringLiteral("PAGEWING_REGISTRY_FILE"), root.path() + QStringLiteral("/registry.ini"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.path() + QStringLiteral("/xdg"));
    environment.insert(QStringLiteral("TMPDIR"), root.path());
    QDir().mkpath(root.path() + QStringLiteral("/xdg"));
    QFile::setPermissions(root.path() + QStringLiteral("/xdg"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QString bareProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/bare_qt_window");
    if (!QFile::exists(bareProgram))
        bareProgram.clear();

    QProcessEnvironment offscreen = environment;
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    offscreen.remove(QStringLiteral("DISPLAY"));
    TimeStarts("offscreen", runs, bareProgram, offscreen);

    OwnXvfb server;
    if (server.display().isEmpty()) {
        std::printf("start-up under Xvfb: skipped (no Xvfb, or it did not start)\n");
        return 0;
    }
    QProcessEnvironment xvfb = environment;
    xvfb.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    xvfb.insert(QStringLiteral("DISPLAY"), server.display());
    xvfb.remove(QStringLiteral("WAYLAND_DISPLAY"));
    TimeStarts(qPrintable(QStringLiteral("Xvfb %1").arg(server.display())), runs, bareProgram, xvfb);
    return 0;
}
