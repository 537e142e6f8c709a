// Saves a 200-page project into a package and opens it into a fresh work folder, and times `zip -9 -r`
// and `unzip` of the same files beside it; the open also beside `unzip` plus a thumbnail pass over the
// same page pictures by ImageMagick (`mogrify -define jpeg:size=400x400 -thumbnail 200x200`, its quick way,
// the pictures shared among as many mogrify processes as there are usable cores).
// Usage: project_bench <program folder> [pages]
#include "benchbook.h"
#include "core/coreinit.h"
#include "core/folderzip.h"
#include "core/jobsink.h"
#include "core/pageworkers.h"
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
constexpr int kOpenRuns = 3;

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

    // Opens on one worker and on every usable core take turns with unzip plus the thumbnail pass.
    const int cores = core::UsableCoreCount();
    const QString pictures = root.path() + QStringLiteral("/pictures/");
    std::vector<double> opens, singles, tools;
    int openedPages = 0;
    for (int run = 0; run < kOpenRuns; ++run) {
        for (int workers : { 1, 0 }) {
            core::ResetWorkFolder();
            const QString folder = core::GetWorkFolder(true);
            core::TProject opened;
            projectfile::PackageReader reader(opened, folder, sink);
            reader.SetWorkerCount(workers);
            (workers == 1 ? singles : opens).push_back(timed([&] { reader.OpenPackage(package, false); }));
            openedPages = opened.GetPageCount();
            if (run == 0 && workers == 0) { // the snapshots the open made are the pictures for the tools
                QDir().mkpath(pictures);
                for (const QFileInfo& jpeg : QDir(folder + QStringLiteral("files/pages/en/high/"))
                                                 .entryInfoList({ QStringLiteral("*.jpg") }, QDir::Files))
                    QFile::copy(jpeg.filePath(), pictures + jpeg.fileName());
            }
        }
        QDir(copy + QStringLiteral("out")).removeRecursively();
        QDir(pictures + QStringLiteral("thumbs")).removeRecursively();
        QDir().mkpath(pictures + QStringLiteral("thumbs"));
        const double unzipped = runTool(QStringLiteral("unzip"),
            { QStringLiteral("-q"), QStringLiteral("-o"), QStringLiteral("files.zip"), QStringLiteral("-d"),
                QStringLiteral("out") },
            copy);
        const int share = (openedPages + cores - 1) / std::max(1, cores);
        const QString pass = QStringLiteral("ls *.jpg | MAGICK_THREAD_LIMIT=1 xargs -P %1 -n %2 mogrify -define "
                                            "jpeg:size=400x400 -path thumbs -thumbnail 200x200")
                                 .arg(cores)
                                 .arg(share);
        tools.push_back(unzipped + runTool(QStringLiteral("sh"), { QStringLiteral("-c"), pass }, pictures));
    }
    const double open = median(opens);
    const double tool = median(tools);
    std::printf("%d pages, package %.1f MB, zip -9 -r archive %.1f MB\n", pages, QFileInfo(package).size() / 1e6,
        QFileInfo(copy + QStringLiteral("files.zip")).size() / 1e6);
    std::printf("save (stage + zip level 9), median of %d %8.1f ms  (%.2fx zip -9 -r)\n", kRuns, save, save / zip);
    std::printf("  ZipFolder of the work folder alone   %8.1f ms\n", zipOurs);
    std::printf("  zip -9 -r of the work folder, median %8.1f ms\n", zip);
    std::printf("open (unzip, restore, %3d snapshots and thumbnails), %d cores, median of %d %8.1f ms  (%.2fx unzip + "
                "thumbnails, %.2fx unzip)\n",
        openedPages, cores, kOpenRuns, open, open / tool, open / unzip);
    std::printf("  the same open on one worker          %8.1f ms\n", median(singles));
    std::printf("  UnzipToFolder of the package alone   %8.1f ms\n", unzipOurs);
    std::printf("  unzip of the zip -9 archive          %8.1f ms\n", unzip);
    std::printf("  unzip + mogrify thumbnails on %d cores, median %8.1f ms\n", cores, tool);
    core::FinalizeCore();
    return 0;
}
