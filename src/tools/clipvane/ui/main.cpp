// Clipvane: records a published book folder as the viewer plays it in slide-show mode, frame by frame in an
// offscreen web view, and has ffmpeg encode the frames with the book's music.
//
//   Clipvane.exe <book>/book.swf <format id> <WxH> <duration in microseconds> <target without extension>
//
// Progress goes to the progress dialog's channel named in PAGEWING_VIDEO_CHANNEL (capture 0..9999 a frame at
// a time, then 10000 10000 once encoded), "Close" once the video is whole. Exit 0 on success, 2 for
// arguments it cannot use, 3 when stopped (SIGTERM, SIGINT), 1 on any other failure; the reason goes to
// standard error and nothing but the finished video is left. No screen is needed: it draws offscreen.
#include "core/modelclasses.h"
#include "platform/copydata.h"
#include "platform/processrunner.h"
#include "platform/ui/web/webenginestart.h"
#include "tools/clipvane/ui/bookrecorder.h"
#include "tools/clipvane/videojob.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUuid>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <csignal>
#include <cstdio>

namespace {

std::atomic<bool> stopped { false };
QThread* mainThread = nullptr;

void onSignal(int)
{
    stopped = true;
    if (mainThread)
        mainThread->requestInterruption(); // the process runner then kills ffmpeg's group
}

int fail(int code, const QString& reason)
{
    std::fprintf(stderr, "Clipvane: %s\n", qPrintable(reason));
    return code;
}

void report(qint32 capture, qint32 encode)
{
    const QString channel = qEnvironmentVariable("PAGEWING_VIDEO_CHANNEL");
    if (channel.isEmpty())
        return;
    QByteArray record(8, '\0');
    qToLittleEndian(capture, record.data());
    qToLittleEndian(encode, record.data() + 4);
    platform::SendCopyData(channel, 0, record, 1000);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (const QString note = platform::ui::web::PrepareWebEngineStart(); !note.isEmpty())
        std::fprintf(stderr, "Clipvane: %s\n", qPrintable(note));
    QApplication app(argc, argv);
    mainThread = QThread::currentThread();
    struct sigaction action { };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    core::RegisterModelClasses();

    clipvane::VideoJob job;
    QString reason;
    if (!clipvane::ParseJob(app.arguments().mid(1),
            QCoreApplication::applicationDirPath() + QStringLiteral("/Format.dat"), job, reason))
        return fail(2, reason);

    clipvane::BookRecorder recorder(job.bookFolder, job.size);
    // Every frame drawn and grabbed, also while nothing moves: what the resting frames are held against.
    recorder.SetRestAllowed(!qEnvironmentVariableIsSet("PAGEWING_VIDEO_EVERY_FRAME"));
    if (!recorder.Open(reason))
        return fail(stopped ? 3 : 1, stopped ? QStringLiteral("stopped") : reason);
    const double fps = clipvane::FramesPerSecond(job.profile.FrameRate);
    const qint64 frames = std::max<qint64>(1, qint64(std::ceil(double(job.durationUs) * fps / 1e6)));

    // Written under a name of its own beside the target, renamed only when whole.
    const QString part = job.target + QStringLiteral(".%1.part").arg(QUuid::createUuid().toString(QUuid::Id128));
    platform::ProcessRun run;
    run.program = QStringLiteral("ffmpeg");
    run.arguments = clipvane::EncoderArguments(job, fps, clipvane::BackgroundMusic(job.bookFolder), part);
    run.standardError = platform::ProcessRun::Stderr::Forwarded;
    platform::LineChannel ffmpeg(run);
    if (!ffmpeg.Start(&reason))
        return fail(1, QStringLiteral("ffmpeg cannot be started: ") + reason);
    const auto stop = [&](int code, const QString& why) {
        ffmpeg.Kill();
        QFile::remove(part);
        return fail(code, why);
    };
    for (qint64 n = 0; n < frames; ++n) {
        if (stopped)
            return stop(3, QStringLiteral("stopped"));
        // Frame 0 is the book as it first shows; each further frame one frame's time later.
        const QImage frame = recorder.NextFrame(n == 0 ? 0.0 : 1000.0 / fps);
        const QByteArray bytes(reinterpret_cast<const char*>(frame.constBits()), frame.sizeInBytes());
        if (!ffmpeg.Write(bytes))
            return stop(
                stopped ? 3 : 1, stopped ? QStringLiteral("stopped") : QStringLiteral("ffmpeg stopped reading"));
        report(qint32(std::min<qint64>(9999, (n + 1) * 9999 / frames)), 0);
    }
    ffmpeg.CloseInput();
    report(10000, 0);
    QByteArray line;
    platform::LineChannel::Read read;
    while ((read = ffmpeg.ReadLine(line)) == platform::LineChannel::Read::Line) { }
    if (read == platform::LineChannel::Read::Cancelled || stopped)
        return stop(3, QStringLiteral("stopped"));
    if (ffmpeg.ExitCode() != 0 || !QFileInfo(part).isFile() || QFileInfo(part).size() == 0)
        return stop(1, QStringLiteral("ffmpeg failed (exit %1)").arg(ffmpeg.ExitCode()));
    QFile::remove(job.output());
    if (!QFile::rename(part, job.output())) {
        QFile::remove(part);
        return fail(1, QStringLiteral("cannot write ") + job.output());
    }
    report(10000, 10000);
    const QString channel = qEnvironmentVariable("PAGEWING_VIDEO_CHANNEL");
    if (!channel.isEmpty())
        platform::SendCopyData(channel, 0, QByteArray("Close", 6), 1000);
    return 0;
}
