// Clipvane: makes a video of a published book's pages with ffmpeg.
//
//   Clipvane.exe <book>/book.swf <format id> <WxH> <duration in microseconds> <target without extension>
//
// Progress goes to the progress dialog's channel named in PAGEWING_VIDEO_CHANNEL (capture 0..9999, then
// encoding 10000 with ffmpeg's share of the duration), "Close" once the video is whole. Exit 0 on success,
// 2 for arguments it cannot use, 3 when stopped (SIGTERM, SIGINT), 1 on any other failure; the reason goes
// to standard error and nothing but the finished video is left.
#include "core/modelclasses.h"
#include "platform/copydata.h"
#include "platform/processrunner.h"
#include "tools/clipvane/videojob.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <QtEndian>

#include <algorithm>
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
    QCoreApplication app(argc, argv);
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

    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/Clipvane-XXXXXX"));
    if (!scratch.isValid())
        return fail(1, QStringLiteral("no private folder can be made"));
    const QString folder = scratch.path() + u'/';
    QStringList frames;
    if (!clipvane::CapturePages(job, folder, frames, reason, [](int done) { report(done, 0); }))
        return fail(1, reason);
    if (stopped)
        return fail(3, QStringLiteral("stopped"));
    const QString list = folder + QStringLiteral("pages.ffconcat");
    QFile listFile(list);
    if (!listFile.open(QIODevice::WriteOnly) || listFile.write(clipvane::ConcatList(frames, job.durationUs)) < 0)
        return fail(1, QStringLiteral("cannot write ") + list);
    listFile.close();

    // Written under a name of its own beside the target, renamed only when whole.
    const QString part = job.target + QStringLiteral(".%1.part").arg(QUuid::createUuid().toString(QUuid::Id128));
    platform::ProcessRun run;
    run.program = QStringLiteral("ffmpeg");
    run.arguments = clipvane::EncoderArguments(job, list, clipvane::BackgroundMusic(job.bookFolder), part);
    run.standardError = platform::ProcessRun::Stderr::Forwarded;
    platform::LineChannel ffmpeg(run);
    if (!ffmpeg.Start(&reason))
        return fail(1, QStringLiteral("ffmpeg cannot be started: ") + reason);
    report(10000, 0);
    QByteArray line;
    platform::LineChannel::Read read;
    while ((read = ffmpeg.ReadLine(line)) == platform::LineChannel::Read::Line) {
        if (line.startsWith("out_time_us=")) {
            const qint64 done = line.mid(12).toLongLong();
            report(10000, qint32(std::clamp<qint64>(done * 10000 / job.durationUs, 0, 10000)));
        }
    }
    if (read == platform::LineChannel::Read::Cancelled || stopped) {
        ffmpeg.Kill();
        QFile::remove(part);
        return fail(3, QStringLiteral("stopped"));
    }
    if (ffmpeg.ExitCode() != 0 || !QFileInfo(part).isFile() || QFileInfo(part).size() == 0) {
        ffmpeg.Kill();
        QFile::remove(part);
        return fail(1, QStringLiteral("ffmpeg failed (exit %1)").arg(ffmpeg.ExitCode()));
    }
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
