// Opens a 200-page package in the main window and times it until the book viewer reports its first spread
// shown, beside its two floors: the package's own open (the project reader alone, no window) and the viewer's
// own first-page time on the opened book in headless Chromium (bench/viewer/firstpage.mjs); `unzip` of the
// same package for scale. Each open is made in a new window after it has shown and settled, as a user's click
// comes; the figures are medians of several opens.
// Usage: open_to_preview <program folder> [pages]
#include "app/flashhostcontrol.h"
#include "benchbook.h"
#include "app/mainform/mainform.h"
#include "platform/ui/shockwaveflashex.h"
#include "core/jobsink.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "projectfile/packagereader.h"
#include "projectfile/packagewriter.h"
#include "windowbench.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A package of `pages` bitmap pages with their texts.
void writePackage(const QString& package, int pages)
{
    const QString work = core::GetWorkFolder(true);
    core::TProject project;
    project.SetProjectName(package);
    BuildBenchBook(project, work, pages);
    core::JobSink sink; // reports nothing and draws the snapshots on the worker
    projectfile::PackageWriter(project, work, sink).WritePackage();
    core::ResetWorkFolder();
}

// The project reader alone into a fresh work folder: the median of three opens.
double timePackageOpen(const QString& package)
{
    std::vector<double> times;
    for (int run = 0; run < 3; ++run) {
        core::ResetWorkFolder();
        core::TProject project;
        core::JobSink sink;
        projectfile::PackageReader reader(project, core::GetWorkFolder(true), sink);
        QElapsedTimer timer;
        timer.start();
        reader.OpenPackage(package, false);
        times.push_back(timer.nsecsElapsed() / 1e6);
        QDir(core::GetWorkFolder(true)).removeRecursively();
    }
    core::ResetWorkFolder();
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The viewer's first page on the book the window opened, in headless Chromium at the preview's size; the
// script's line, or what went wrong.
QString viewerFirstPage(const QString& viewerFolder, const QString& bookFolder, const QSize& size)
{
    QProcess node;
    node.setProcessChannelMode(QProcess::MergedChannels);
    node.start(QStringLiteral("node"),
        { QStringLiteral(PAGEWING_SOURCE_DIR "/bench/viewer/firstpage.mjs"), viewerFolder, bookFolder,
            QStringLiteral("5"), QString::number(size.width()), QString::number(size.height()) });
    if (!node.waitForFinished(300000) || node.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromLocal8Bit(node.readAll()).trimmed();
    return QString::fromLocal8Bit(node.readAll()).trimmed();
}

double leadingMs(const QString& line)
{
    // "first page 212.3 ms (...)"
    const QStringList words = line.split(u' ');
    return words.size() > 2 ? words[2].toDouble() : 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: open_to_preview <program folder> [pages]\n");
        return 2;
    }
    ChooseOffscreenWebEngine();
    QApplication application(argc, argv);
    const int pages = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 200;
    QTemporaryDir root;
    const QString exe = PrepareProgramForBench(QString::fromLocal8Bit(argv[1]), root.path());

    const QString package = root.path() + QStringLiteral("/saved/bench/bench.pw");
    QDir().mkpath(QFileInfo(package).path());
    writePackage(package, pages);

    QElapsedTimer unzipTimer;
    unzipTimer.start();
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
        { QStringLiteral("-q"), QStringLiteral("-o"), package, QStringLiteral("-d"), root.path() + "/unzipped" });
    unzip.waitForFinished(-1);
    const double unzipMs = unzipTimer.nsecsElapsed() / 1e6;

    const double packageMs = timePackageOpen(package);

    // Each open in a window of its own, made and settled first as a user's click comes after the window has
    // settled; the median of several, as the viewer's own first page below is the median of its runs.
    constexpr int Opens = 5;
    std::vector<double> designTimes, spreadTimes;
    QString viewer;
    for (int run = 0; run < Opens; ++run) {
        app::TMainForm form;
        ShowSettled(form);
        QElapsedTimer timer;
        timer.start();
        const double startedAt = double(QDateTime::currentMSecsSinceEpoch());
        if (!form.OpenProjectFile(package, 0)) {
            std::fprintf(stderr, "the package did not open\n");
            return 1;
        }
        designTimes.push_back(timer.nsecsElapsed() / 1e6);
        const double shownAt = WaitForFirstSpread(form, 120000);
        if (shownAt < 0) {
            std::fprintf(stderr, "the first spread never showed\n");
            return 1;
        }
        spreadTimes.push_back(shownAt - startedAt);
        // the viewer's own first page on the book of the last open, while its window still holds it
        if (run + 1 == Opens)
            viewer = viewerFirstPage(exe + QStringLiteral("js"), QFileInfo(core::GetBookSwfPath(true)).absolutePath(),
                form.swf_design->size());
        form.Project()->SetModified(false);
    }
    const double viewerMs = leadingMs(viewer);
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    const auto range = [](const std::vector<double>& values) {
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        return QStringLiteral("%1-%2").arg(*low, 0, 'f', 1).arg(*high, 0, 'f', 1);
    };
    const double opened = median(designTimes), shown = median(spreadTimes);
    std::printf("%d pages, package %.1f MB; medians of %d opens, each in a new window (range)\n", pages,
        QFileInfo(package).size() / 1e6, Opens);
    std::printf("open until the design page shows   %8.1f ms  (%s)\n", opened, qPrintable(range(designTimes)));
    std::printf("open until the first spread shows  %8.1f ms  (%s)\n", shown, qPrintable(range(spreadTimes)));
    std::printf("  the package's own open           %8.1f ms  (project reader alone, median of 3)\n", packageMs);
    std::printf("  the viewer's own first page      %8.1f ms  (headless Chromium, same book: %s)\n", viewerMs,
        qPrintable(viewer));
    std::printf("  unzip of the same package        %8.1f ms\n", unzipMs);
    if (viewerMs > 0)
        std::printf("(open - package's open) / viewer's first page: %.2f (at most 1.5 wanted: %.0f ms here)\n",
            (shown - packageMs) / viewerMs, packageMs + 1.5 * viewerMs);
    FinishProgramForBench();
    return 0;
}
