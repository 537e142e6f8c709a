// Times a start of the program until its main window shows (offscreen), beside a bare Qt program showing
// one window; each start is a process of its own, timed from its launch until it reports its window shown.
// Prints the medians. Usage: startup_bench <program folder> [runs]
#include "app/mainform/mainform.h"
#include "app/programbody.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

bool g_program = false;

// Watches from inside a child for its window: the main window, or the bare one. Runs once the event loop
// does, as the window's first paint would.
void WatchForShownWindow()
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && (!g_program || dynamic_cast<app::TMainForm*>(widget))) {
                std::printf("shown\n");
                std::fflush(stdout);
                QCoreApplication::quit();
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

double TimeChild(const QString& self, const QString& mode, const QProcessEnvironment& environment)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(self, { mode });
    double shown = -1;
    while (child.waitForReadyRead(30000)) {
        if (child.readAll().contains("shown")) {
            shown = timer.nsecsElapsed() / 1e6;
            break;
        }
    }
    child.waitForFinished(30000);
    return shown;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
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
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    environment.insert(QStringLiteral("PAGEWING_EXE_FOLDER"), QString::fromLocal8Bit(argv[1]));
    environment.insert(QStringLiteral("PAGEWING_USER_FOLDER"), root.path() + QStringLiteral("/user"));
    environment.insert(QStringLiteral("PAGEWING_RUNTIME_DIR"), root.path() + QStringLiteral("/run"));
    environment.insert(QStringLiteral("PAGEWING_REGISTRY_FILE"), root.path() + QStringLiteral("/registry.ini"));
    environment.insert(QStringLiteral("TMPDIR"), root.path());

    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> bare, program;
    for (int i = 0; i < runs; ++i) {
        bare.push_back(TimeChild(self, QStringLiteral("--bare"), environment));
        program.push_back(TimeChild(self, QStringLiteral("--program"), environment));
    }
    if (std::count(program.begin(), program.end(), -1.0) > 0)
        std::fprintf(stderr, "a start showed no main window\n");
    std::printf("start-up until the window shows, offscreen, medians of %d starts\n", runs);
    std::printf("  pagewing4 main window               %8.1f ms\n", Median(program));
    std::printf("  bare Qt window                      %8.1f ms\n", Median(bare));
    return 0;
}
