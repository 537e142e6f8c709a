// Prepares the phone and tablet preview of a 200-page project (the preview thread's data files) and fetches
// every page picture pages.xml names through the preview server, printed beside `cp` of the same pictures.
// Usage: preview_bench <program folder> [pages]
#include "benchbook.h"
#include "core/coreinit.h"
#include "core/jobsink.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/swfsnapshot.h"
#include "core/viewer/mobilelists.h"
#include "platform/http/httpserver.h"
#include "platform/processrunner.h"
#include "preview/previewthread.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Every address fetched, six at a time as a browser would; the bytes received, or -1 after a failure.
qint64 fetchAll(const QList<QUrl>& addresses)
{
    QNetworkAccessManager network;
    QEventLoop loop;
    qint64 bytes = 0;
    bool failed = false;
    // next is the index of the first address not yet requested and running the number of
    // unfinished replies. The starter and every reply handler share both by reference.
    int next = 0;
    int running = 0;
    // A named std::function is used because the reply handler has to call it again. Capturing it
    // by reference holds, since the function does not return before the last reply has finished.
    std::function<void()> startNext = [&] {
        // With 200 addresses the first call starts six requests; after that each finished reply
        // makes room for one more until the list runs out.
        while (running < 6 && next < addresses.size()) {
            QNetworkReply* reply = network.get(QNetworkRequest(addresses.at(next++)));
            ++running;
            // The reply pointer is captured by value because it is local to this loop pass; the
            // counters are captured by reference.
            QObject::connect(reply, &QNetworkReply::finished, &loop, [&, reply] {
                // A reply without an HTTP status, such as a refused connection, gives 0 here and
                // so counts as failed too. The other requests still run to their end.
                failed |= reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200;
                bytes += reply->readAll().size();
                // The reply is the sender of the signal being handled, so it is deleted later from
                // the event loop and not here.
                reply->deleteLater();
                // The slot is given back before startNext looks for room; the other way round,
                // startNext would still see six running and start nothing. The check for zero
                // comes last, so the loop quits only when no new request was started.
                --running;
                startNext();
                if (running == 0)
                    loop.quit();
            });
        }
    };
    startNext();
    // An empty list starts nothing, so no handler would ever quit the loop; it is skipped and the
    // result is 0 bytes.
    if (running > 0)
        loop.exec();
    return failed ? -1 : bytes;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: preview_bench <program folder> [pages]\n");
        return 2;
    }
    const int pages = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 200;
    QTemporaryDir root;
    // The slash at the end matters, because file names are appended to this string directly.
    const QString program = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + u'/';
    qputenv("PAGEWING_EXE_FOLDER", program.toUtf8());
    qputenv("PAGEWING_USER_FOLDER", (root.path() + QStringLiteral("/user")).toUtf8());
    // Set after root was created, so root itself lies in the usual temporary folder and later
    // temporary files go inside it and vanish with it.
    qputenv("TMPDIR", root.path().toUtf8());
    core::InitCore();

    // An imported book: every page movie has the import's snapshot beside it, which the preview names.
    const QString work = core::GetWorkFolder(true);
    core::TProject project;
    BuildBenchBook(project, work, pages);
    QStringList pictures;
    for (int n = 1; n <= pages; ++n) {
        // Page files are numbered from 1, so 200 pages run from page_1.swf to page_200.swf. The
        // snapshots are made before the timing starts and their paths are kept for cp.
        const QString movie = work + QStringLiteral("files/pages/en/high/page_%1.swf").arg(n);
        core::SnapshotSwfAtStage(movie, core::SnapshotPathOf(movie));
        pictures << core::SnapshotPathOf(movie);
    }

    const preview::PreviewFolders folders { work, program + QStringLiteral("Tuvell.dll") };
    core::JobSink sink;
    preview::TPreviewThread thread(project, folders, sink);
    // The time covers the thread from start to end, and waiting for it also means that its
    // completion flag and error text are read only after it has stopped.
    const double prepareMs = TimedMs([&] {
        thread.start();
        thread.wait();
    });
    if (!thread.isComplete()) {
        std::fprintf(stderr, "the preview was not prepared: %s\n", qPrintable(thread.ErrorText()));
        return 1;
    }

    // The port returned goes into every address below; a negative one is treated as a failure
    // after the fetch.
    const int port = platform::InitHttpServer(folders.mobile(), QStringLiteral("index.html"), 0);
    core::TMpages list;
    list.LoadFromFile(folders.data() + QStringLiteral("pages.xml"));
    QList<QUrl> addresses;
    for (int i = 0; i < list.Count(); ++i) {
        QUrl address(QStringLiteral("http://127.0.0.1:%1").arg(port));
        address.setPath(list.ItemAs<core::TMpage>(i)->source);
        addresses << address;
    }
    qint64 bytes = 0;
    const double fetchMs = TimedMs([&] { bytes = fetchAll(addresses); });
    // The server is stopped before the results are checked, so the error return does not leave it
    // running.
    platform::FinalHttpServer();
    // A list that names too few pictures fails as well: 199 named out of 200 is an error even if
    // all 199 arrived.
    if (port < 0 || bytes < 0 || addresses.size() != pages) {
        std::fprintf(stderr, "the server did not give every picture (%lld of %d named)\n",
            static_cast<long long>(addresses.size()), pages);
        return 1;
    }

    platform::ProcessRun copy;
    copy.program = QStringLiteral("cp");
    const QString target = root.path() + QStringLiteral("/cp");
    // cp accepts several sources only when the target is an existing folder.
    QDir().mkpath(target);
    copy.arguments = QStringList { QStringLiteral("-r") } + pictures + QStringList { target };
    platform::ProcessOutcome copied;
    const double cpMs = TimedMs([&] { copied = platform::RunAndCapture(copy); });
    if (!copied.succeeded()) {
        std::fprintf(stderr, "cp failed\n");
        return 1;
    }

    std::printf("%d pages, %.1f MB of page pictures\n", pages, bytes / 1e6);
    std::printf("preparing the preview (data files)        %8.1f ms\n", prepareMs);
    std::printf("fetching every page picture (server)      %8.1f ms\n", fetchMs);
    // A fetch of 300 ms beside a copy of 100 ms prints 3.0x.
    std::printf("  cp -r of the same pictures              %8.1f ms  (the server takes %.1fx)\n", cpMs, fetchMs / cpMs);
    core::FinalizeCore();
    return 0;
}
