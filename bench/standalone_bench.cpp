// The stand-alone outputs against the tools they stand beside: the video converter (the viewer recorded page
// turn by page turn) on a 100-page book beside one ffmpeg slide show of the same JPEGs at the same size and
// rate, with the frames per second of the capture, a 20-page book at the default slide settings beside the
// length of its video, and the published program until its first spread shows
// on a 200-page book beside a bare Qt WebEngine window showing one local page (goal: at most 1.5x).
// Usage: standalone_bench <program folder> [video pages] [pages]
#include "benchbook.h"
#include "core/coreinit.h"
#include "core/jobsink.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/swfsnapshot.h"
#include "platform/processrunner.h"
#include "publish/outputs/video.h"
#include "publish/publishroutines.h"
#include "publish/publishthread.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include <unistd.h>

namespace {

double seconds(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e9; }

// A book of `pages` imported-looking pages, each movie with its snapshot beside it.
void buildBook(core::TProject& project, int pages)
{
    const QString work = core::GetWorkFolder(true);
    BuildBenchBook(project, work, pages);
    for (int n = 1; n <= pages; ++n) {
        const QString movie = work + QStringLiteral("files/pages/en/high/page_%1.swf").arg(n);
        core::SnapshotSwfAtStage(movie, core::SnapshotPathOf(movie));
    }
}

bool publish(const core::TProject& project, publish::PublishRequest request)
{
    core::JobSink sink;
    publish::TPublishThread thread(project, request, sink);
    thread.start();
    thread.wait();
    if (thread.Result() == publish::PublishResult::Done)
        return true;
    std::fprintf(stderr, "publication failed: %s\n", qPrintable(thread.ErrorText()));
    return false;
}

bool run(const QString& program, const QStringList& arguments)
{
    platform::ProcessRun run;
    run.program = program;
    run.arguments = arguments;
    run.standardError = platform::ProcessRun::Stderr::Forwarded;
    return platform::RunAndCapture(run).succeeded();
}

// Seconds to publish `project` as a 640x480 H.264 video into `folder`; negative when it failed.
double publishVideo(const core::TProject& project, const QString& folder)
{
    publish::PublishRequest request;
    request.outputFolder = folder;
    request.outputName = QStringLiteral("book");
    request.format = publish::PublishFormat::Video;
    request.videoFormatId = 1004;
    request.videoExtension = QStringLiteral("mp4");
    request.videoSize = QStringLiteral("640x480");
    QDir().mkpath(request.outputFolder);
    QElapsedTimer timer;
    timer.start();
    return publish(project, request) ? seconds(timer) : -1;
}

void benchVideo(const QString& root, int pages)
{
    core::TProject project;
    buildBook(project, pages);
    project.SetDurationPlay(0.5);
    const double converter = publishVideo(project, root + QStringLiteral("/video"));
    if (converter < 0)
        return;
    QElapsedTimer timer;

    // The same pictures, each shown as long, scaled and padded to the same size, in one ffmpeg run.
    const QString list = root + QStringLiteral("/slides.txt");
    QFile file(list);
    if (!file.open(QIODevice::WriteOnly))
        return;
    const QString work = core::GetWorkFolder(true);
    for (int n = 1; n <= pages; ++n)
        file.write(
            QStringLiteral("file '%1files/pages/en/high/page_%2.jpg'\nduration 0.5\n").arg(work).arg(n).toUtf8());
    file.close();
    timer.restart();
    const bool ok = run(QStringLiteral("ffmpeg"),
        { QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
            QStringLiteral("concat"), QStringLiteral("-safe"), QStringLiteral("0"), QStringLiteral("-i"), list,
            QStringLiteral("-vf"),
            QStringLiteral("scale=640:480:force_original_aspect_ratio=decrease,pad=640:480:(ow-iw)/2:(oh-ih)/2,fps=25,"
                           "format=yuv420p"),
            QStringLiteral("-c:v"), QStringLiteral("libx264"), root + QStringLiteral("/ffmpeg.mp4") });
    const double ffmpeg = seconds(timer);
    const double frames = double(publish::VideoDuration(pages, 0.5)) / 1e6 * 25;
    std::printf("video of %d pages (640x480 H.264, 25 fps, %.0f frames): converter %.2f s (%.1f frames/s "
                "recorded), ffmpeg slide show of the same JPEGs %.2f s%s, %.1fx (goal 5x)\n",
        pages, frames, converter, frames / converter, ffmpeg, ok ? "" : " (failed)", converter / ffmpeg);
}

// A 20-page book at the program's own slide settings (a page every 3 s, the default flip speed): the time to
// make its video beside the time the video lasts (goal: less).
void benchDefaultVideo(const QString& root)
{
    constexpr int Pages = 20;
    core::TProject project;
    buildBook(project, Pages);
    const double made = publishVideo(project, root + QStringLiteral("/default-video"));
    if (made < 0)
        return;
    const double lasts = double(publish::VideoDuration(Pages, project.DurationPlay())) / 1e6;
    std::printf("video of %d pages at the default slide settings: made in %.2f s, lasts %.0f s, %.2fx its length "
                "(goal under 1x)\n",
        Pages, made, lasts, made / lasts);
}

// Seconds from starting `program` until it prints "shown", or a negative number when it never does.
double secondsUntilShown(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    QByteArray output;
    while (!output.contains("shown") && process.state() != QProcess::NotRunning && timer.elapsed() < 300000) {
        process.waitForReadyRead(5);
        output += process.readAllStandardOutput();
    }
    const double shown = seconds(timer);
    const bool ok = output.contains("shown");
    if (!ok)
        std::fprintf(stderr, "%s said: %s\n", qPrintable(program), process.readAllStandardError().constData());
    process.terminate();
    process.waitForFinished(30000);
    return ok ? shown : -1;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void benchProgram(const QString& root, int pages, const QString& bareProgram)
{
    core::TProject project;
    buildBook(project, pages);
    publish::PublishRequest request;
    request.outputFolder = root + QStringLiteral("/exe");
    request.outputName = QStringLiteral("book");
    request.format = publish::PublishFormat::Exe;
    QDir().mkpath(request.outputFolder);
    if (!publish(project, request))
        return;
    const QString program = request.outputFolder + QStringLiteral("/book/book.exe");
    // A bare web view showing one local page, started the same way.
    const QString page = root + QStringLiteral("/page.html");
    QFile html(page);
    if (!html.open(QIODevice::WriteOnly))
        return;
    html.write("<!doctype html><title>page</title><p>One local page.</p>");
    html.close();

    // Starts taken in turn, so that a busy moment of the machine weighs on both.
    constexpr int Starts = 15;
    QList<double> shown, anchor;
    for (int i = 0; i < Starts; ++i) {
        shown << secondsUntilShown(program, {});
        anchor << secondsUntilShown(bareProgram, { page });
    }
    if (shown.contains(-1) || anchor.contains(-1)) {
        std::printf("program of %d pages: never shown\n", pages);
        return;
    }
    const double player = median(shown), bare = median(anchor);
    std::printf("program of %d pages: start until its first spread shows %.0f ms, a bare Qt WebEngine window "
                "showing one local page %.0f ms, %.2fx (goal 1.5x; medians of %d starts each)\n",
        pages, player * 1000, bare * 1000, player / bare, Starts);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The player's web view refuses to run as root inside its sandbox.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: standalone_bench <program folder> [video pages] [pages]\n");
        return 2;
    }
    QTemporaryDir root;
    qputenv("PAGEWING_EXE_FOLDER", QDir(QString::fromLocal8Bit(argv[1])).absolutePath().toUtf8() + '/');
    qputenv("PAGEWING_USER_FOLDER", (root.path() + QStringLiteral("/user")).toUtf8());
    qputenv("TMPDIR", root.path().toUtf8());
    core::InitCore();
    benchVideo(root.path(), argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100);
    core::ResetWorkFolder();
    benchDefaultVideo(root.path());
    core::ResetWorkFolder();
    benchProgram(root.path(), argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 200,
        QCoreApplication::applicationDirPath() + QStringLiteral("/bare_webengine"));
    return 0;
}
