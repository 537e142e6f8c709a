// Publishes a 200-page book as an HTML folder, and as an HTML folder with its mobile version, through the
// publish thread, and times `cp -r` of the published folder beside them.
// Usage: publish_bench <program folder> [pages]
#include "benchbook.h"
#include "core/coreinit.h"
#include "core/folderzip.h"
#include "core/jobsink.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/swfsnapshot.h"
#include "platform/processrunner.h"
#include "publish/publishroutines.h"
#include "publish/publishthread.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

// Measures whole publications against a plain copy of what they produce. main readies a program
// folder, builds a book with page snapshots, then publishes it twice through publishOnce, without
// and with the mobile version, and has cp copy each result right after it is made. The environment
// must be set before the core starts, and a copy can only follow its publication. Failures come
// back as negative times and end the run before any figures are printed. This type carries the
// file count and byte total of an output folder into those figures.
struct Tree {
    int files = 0;
    qint64 bytes = 0;
};

Tree treeOf(const QString& folder)
{
    Tree tree;
    // Hidden files are asked for explicitly, as the iterator would otherwise leave them out of the
    // totals.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++tree.files;
        tree.bytes += it.fileInfo().size();
    }
    return tree;
}

// The program folder the publications read: the one given, or, when it has no mobile viewer, a folder of
// links to its entries with a small stand-in viewer archive beside them.
QString programFolderFor(const QString& given, const QString& root)
{
    // An absolute path is needed because links made from it in another folder must still find
    // their targets. The slash lets names be appended directly.
    const QString program = QDir(given).absolutePath() + u'/';
    if (QFileInfo::exists(program + QStringLiteral("Tuvell.dll")))
        return program;
    const QString own = root + QStringLiteral("/program/");
    QDir().mkpath(own);
    // Files and folders of the given program folder are linked and not copied, and the new archive
    // is written beside the links, so the given folder gains no files.
    for (const QString& entry : QDir(program).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        QFile::link(program + entry, own + entry);
    const QString viewer = root + QStringLiteral("/viewer/");
    QDir().mkpath(viewer + QStringLiteral("content/images"));
    QFile index(viewer + QStringLiteral("index.html"));
    if (index.open(QIODevice::WriteOnly))
        index.write("<!doctype html><title>stand-in mobile viewer</title>\n");
    // Closing writes out the buffered text before the folder is zipped; otherwise the archive
    // could hold an empty page.
    index.close();
    // The archive takes the very name whose absence was tested above.
    core::ZipFolder(1, viewer, own + QStringLiteral("Tuvell.dll"), 0);
    std::printf("(no Tuvell.dll in %s: a stand-in viewer archive is used)\n", qPrintable(program));
    return own;
}

// Runs one publication to its end; the time, or a negative number after a failure.
double publishOnce(const core::TProject& project, const QString& output, bool mobile)
{
    publish::PublishRequest request;
    request.outputFolder = output;
    // This name is the subfolder of the output folder that main later hands to cp.
    request.outputName = QStringLiteral("book");
    request.mobile = mobile;
    core::JobSink sink;
    publish::TPublishThread thread(project, request, sink);
    // Only the thread's run is timed, not its construction. The result and error text are read
    // after wait has returned, when the thread no longer changes them.
    const double ms = TimedMs([&] {
        thread.start();
        thread.wait();
    });
    if (thread.Result() != publish::PublishResult::Done) {
        std::fprintf(stderr, "publication failed: %s\n", qPrintable(thread.ErrorText()));
        return -1;
    }
    return ms;
}

double copyWithCp(const QString& from, const QString& to)
{
    // The target must not exist yet: cp -r then creates it as the copy itself, while an existing
    // folder would receive the source as a subfolder.
    platform::ProcessRun run;
    run.program = QStringLiteral("cp");
    run.arguments = { QStringLiteral("-r"), from, to };
    platform::ProcessOutcome outcome;
    const double ms = TimedMs([&] { outcome = platform::RunAndCapture(run); });
    // A failed copy is only reported; its time is still returned and still enters the printed
    // ratio.
    if (!outcome.succeeded())
        std::fprintf(stderr, "cp -r failed\n");
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: publish_bench <program folder> [pages]\n");
        return 2;
    }
    const int pages = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 200;
    QTemporaryDir root;
    // programFolderFor may build its folder of links inside root, so root has to exist first, and
    // the result has to be known before InitCore runs.
    qputenv("PAGEWING_EXE_FOLDER", programFolderFor(QString::fromLocal8Bit(argv[1]), root.path()).toUtf8());
    qputenv("PAGEWING_USER_FOLDER", (root.path() + QStringLiteral("/user")).toUtf8());
    qputenv("TMPDIR", root.path().toUtf8());
    core::InitCore();

    // An imported book: every page movie has the import's snapshot beside it.
    const QString work = core::GetWorkFolder(true);
    core::TProject project;
    BuildBenchBook(project, work, pages);
    // The snapshots are drawn here, ahead of both publications, so that the time for making them
    // does not count as publishing.
    for (int n = 1; n <= pages; ++n) {
        const QString movie = work + QStringLiteral("files/pages/en/high/page_%1.swf").arg(n);
        core::SnapshotSwfAtStage(movie, core::SnapshotPathOf(movie));
    }

    const QString html = root.path() + QStringLiteral("/html");
    const QString mobile = root.path() + QStringLiteral("/mobile");
    // Each publication gets its own output folder, so the second does not meet files of the first
    // and the two totals stay apart.
    QDir().mkpath(html);
    QDir().mkpath(mobile);
    const double htmlMs = publishOnce(project, html, false);
    const double cpMs = copyWithCp(html + QStringLiteral("/book"), root.path() + QStringLiteral("/cp-html"));
    const double mobileMs = publishOnce(project, mobile, true);
    const double cpMobileMs = copyWithCp(mobile + QStringLiteral("/book"), root.path() + QStringLiteral("/cp-mobile"));
    // Checked only after both publications have run, so one start of the program shows the errors
    // of both. No ratio is computed from a negative time.
    if (htmlMs < 0 || mobileMs < 0)
        return 1;

    const Tree htmlTree = treeOf(html);
    const Tree mobileTree = treeOf(mobile);
    std::printf("%d pages, %d cores\n", pages, QThread::idealThreadCount());
    std::printf("HTML folder (%5d files, %6.1f MB)         %8.1f ms\n", htmlTree.files, htmlTree.bytes / 1e6, htmlMs);
    // Publishing in 900 ms beside a copy of 300 ms prints 3.0x.
    std::printf("  cp -r of the published folder           %8.1f ms  (publishing takes %.1fx)\n", cpMs, htmlMs / cpMs);
    std::printf(
        "HTML with mobile (%5d files, %6.1f MB)    %8.1f ms\n", mobileTree.files, mobileTree.bytes / 1e6, mobileMs);
    std::printf("  cp -r of the published folder           %8.1f ms  (publishing takes %.1fx)\n", cpMobileMs,
        mobileMs / cpMobileMs);
    core::FinalizeCore();
    return 0;
}
