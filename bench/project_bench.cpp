// Saves a 200-page project into a package and opens it into a fresh work folder, and times `zip -9 -r`
// and `unzip` of the same files beside it. Page snapshots are rendered as the progress dialog does.
// Usage: project_bench <program folder> [pages]
#include "benchbook.h"
#include "core/coreinit.h"
#include "core/folderzip.h"
#include "core/jobsink.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "projectfile/packagereader.h"
#include "projectfile/packagewriter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 7;

double timed(const std::function<void()>& run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed() / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double runTool(const QString& program, const QStringList& arguments, const QString& folder)
{
    return timed([&] {
        QProcess process;
        process.setWorkingDirectory(folder);
        process.start(program, arguments);
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            std::fprintf(stderr, "%s failed\n", qPrintable(program));
    });
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: project_bench <program folder> [pages]\n");
        return 2;
    }
    const int pages = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 200;
    QTemporaryDir root;
    qputenv("PAGEWING_EXE_FOLDER", argv[1]);
    qputenv("PAGEWING_USER_FOLDER", (root.path() + QStringLiteral("/user")).toUtf8());
    qputenv("TMPDIR", root.path().toUtf8());
    core::InitCore();

    const QString work = core::GetWorkFolder(true);
    const QString package = root.path() + QStringLiteral("/saved/bench/bench.pw");
    core::TProject project;
    project.SetProjectName(package);
    BuildBenchBook(project, work, pages);

    core::JobSink sink; // reports nothing and draws the snapshots on the worker
    const QString copy = root.path() + QStringLiteral("/zip/");
    QDir().mkpath(copy);
    // Saves and zips take turns, so that a busy machine weighs on both alike; medians of the runs.
    std::vector<double> saves, zips;
    for (int run = 0; run < kRuns; ++run) {
        saves.push_back(timed([&] { projectfile::PackageWriter(project, work, sink).WritePackage(); }));
        QFile::remove(copy + QStringLiteral("files.zip"));
        zips.push_back(runTool(QStringLiteral("zip"),
            { QStringLiteral("-9"), QStringLiteral("-r"), QStringLiteral("-q"), copy + QStringLiteral("files.zip"),
                QStringLiteral("files") },
            work));
    }
    const double save = median(saves);
    const double zip = median(zips);
    const double unzip = runTool(QStringLiteral("unzip"),
        { QStringLiteral("-q"), QStringLiteral("-o"), QStringLiteral("files.zip"), QStringLiteral("-d"),
            QStringLiteral("out") },
        copy);

    // The program's own archive routines on the same files, to tell them from the staging and restoring.
    const QString ours = root.path() + QStringLiteral("/ours/");
    QDir().mkpath(ours);
    const double zipOurs = timed([&] { core::ZipFolder(1, work, ours + QStringLiteral("files.zip"), 9); });
    const double unzipOurs = timed([&] { core::UnzipToFolder(package, ours + QStringLiteral("out/")); });

    core::ResetWorkFolder();
    core::TProject opened;
    const double open = timed(
        [&] { projectfile::PackageReader(opened, core::GetWorkFolder(true), sink).OpenPackage(package, false); });
    std::printf("%d pages, package %.1f MB, zip -9 -r archive %.1f MB\n", pages, QFileInfo(package).size() / 1e6,
        QFileInfo(copy + QStringLiteral("files.zip")).size() / 1e6);
    std::printf("save (stage + zip level 9), median of %d %8.1f ms  (%.2fx zip -9 -r)\n", kRuns, save, save / zip);
    std::printf("  ZipFolder of the work folder alone   %8.1f ms\n", zipOurs);
    std::printf("  zip -9 -r of the work folder, median %8.1f ms\n", zip);
    std::printf("open (unzip, restore, %3d snapshots)   %8.1f ms\n", opened.GetPageCount(), open);
    std::printf("  UnzipToFolder of the package alone   %8.1f ms\n", unzipOurs);
    std::printf("  unzip of the zip -9 archive          %8.1f ms\n", unzip);
    core::FinalizeCore();
    return 0;
}
