#include "tools/clipvane/ui/recording.h"

#include "platform/processrunner.h"
#include "tools/clipvane/ui/bookrecorder.h"
#include "tools/clipvane/videojob.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace clipvane {

int RecordFrames(const VideoJob& job, qint64 first, qint64 count, const QStringList& ffmpegArguments,
    const QString& file, const std::atomic<bool>& stopped, const std::function<void(qint64)>& recorded, QString& reason)
{
    BookRecorder recorder(job.bookFolder, job.size);
    // Every frame drawn and grabbed, also while nothing moves: what the resting frames are held against.
    recorder.SetRestAllowed(!qEnvironmentVariableIsSet("PAGEWING_VIDEO_EVERY_FRAME"));
    const double fps = FramesPerSecond(job.profile.FrameRate);
    if (!recorder.Open(reason))
        return stopped ? Stopped : Failed;
    // Frame 0 is the book as it first shows; each further frame one frame's time later.
    if (first > 1 && !recorder.Skip(1000.0 / fps, first - 1)) {
        reason = QStringLiteral("the book does not reach frame %1 in time").arg(first);
        return stopped ? Stopped : Failed;
    }
    platform::ProcessRun run;
    run.program = QStringLiteral("ffmpeg");
    run.arguments = ffmpegArguments;
    run.standardError = platform::ProcessRun::Stderr::Forwarded;
    platform::LineChannel ffmpeg(run);
    if (!ffmpeg.Start(&reason)) {
        reason = QStringLiteral("ffmpeg cannot be started: ") + reason;
        return Failed;
    }
    const auto end = [&](int code, const QString& why) {
        ffmpeg.Kill();
        QFile::remove(file);
        reason = why;
        return code;
    };
    for (qint64 n = first; n < first + count;) {
        if (stopped)
            return end(Stopped, QStringLiteral("stopped"));
        // The first frame sets the clock's start apart.
        qint64 repeats = 0;
        const QImage frame
            = recorder.NextFrame(n == 0 ? 0.0 : 1000.0 / fps, n == 0 ? 0 : first + count - n - 1, repeats);
        const QByteArray bytes(reinterpret_cast<const char*>(frame.constBits()), frame.sizeInBytes());
        for (const qint64 last = n + repeats; n <= last; ++n) {
            // A few frames may wait for ffmpeg while the next one is drawn.
            if (!ffmpeg.Write(bytes, 4 * bytes.size()))
                return end(stopped ? Stopped : Failed,
                    stopped ? QStringLiteral("stopped") : QStringLiteral("ffmpeg stopped reading"));
            recorded(n - first + 1);
        }
    }
    ffmpeg.CloseInput();
    QByteArray line;
    platform::LineChannel::Read read;
    while ((read = ffmpeg.ReadLine(line)) == platform::LineChannel::Read::Line) { }
    if (read == platform::LineChannel::Read::Cancelled || stopped)
        return end(Stopped, QStringLiteral("stopped"));
    if (ffmpeg.ExitCode() != 0 || !QFileInfo(file).isFile() || QFileInfo(file).size() == 0)
        return end(Failed, QStringLiteral("ffmpeg failed (exit %1)").arg(ffmpeg.ExitCode()));
    return Done;
}

int RecordStretch(
    const VideoJob& job, qint64 first, qint64 count, const QString& file, const std::atomic<bool>& stopped)
{
    // ffmpeg stays in our group: whoever ends this worker's group ends its encoder too.
    platform::KeepChildrenInOurProcessGroup();
    QString reason;
    const int code = RecordFrames(
        job, first, count, StretchArguments(job, FramesPerSecond(job.profile.FrameRate), file), file, stopped,
        [](qint64 done) {
            std::printf("%lld\n", static_cast<long long>(done));
            std::fflush(stdout);
        },
        reason);
    if (code != Done) {
        std::printf("error %s\n", qPrintable(reason));
        std::fflush(stdout);
    }
    return code;
}

namespace {

struct Worker {
    std::unique_ptr<platform::LineChannel> channel;
    qint64 first = 0, count = 0, done = 0;
    QString file, reason;
};

// Reads what the workers said; Done once all have ended well, Failed with the reason once one ended otherwise.
// Until then -1.
int follow(std::vector<Worker>& workers, QString& reason)
{
    bool running = false;
    for (Worker& worker : workers) {
        QByteArray line;
        // A short wait on each in turn: the others' lines wait in their pipes meanwhile.
        for (int wait = 10; worker.channel->TakeLine(line, wait); wait = 0) {
            if (line.startsWith("error "))
                worker.reason = QString::fromUtf8(line.mid(6));
            else
                worker.done = std::max(worker.done, line.toLongLong());
        }
        if (worker.channel->IsRunning()) {
            running = true;
        } else if (worker.channel->ExitCode() != Done || worker.done < worker.count) {
            reason = QStringLiteral("recording frames %1 to %2 failed: %3")
                         .arg(worker.first)
                         .arg(worker.first + worker.count - 1)
                         .arg(worker.reason.isEmpty()
                                 ? QStringLiteral("the recorder ended (exit %1)").arg(worker.channel->ExitCode())
                                 : worker.reason);
            return Failed;
        }
    }
    return running ? -1 : Done;
}

} // namespace

int RecordInStretches(const VideoJob& job, const QStringList& arguments, qint64 frames, int recorders,
    const QString& file, const std::atomic<bool>& stopped, const std::function<void(qint64)>& recorded, QString& reason)
{
    // Made for us alone (0700); removed with all in it whichever way this ends, once every worker is gone.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/clipvane-XXXXXX"));
    if (!folder.isValid()) {
        reason = QStringLiteral("no temporary folder for the video's stretches: ") + folder.errorString();
        return Failed;
    }
    std::vector<Worker> workers;
    const auto end = [&](int code, const QString& why) {
        for (Worker& worker : workers)
            worker.channel->Kill();
        workers.clear();
        QFile::remove(file);
        reason = why;
        return code;
    };
    for (const auto& [first, count] : PlanStretches(frames, recorders)) {
        Worker worker;
        worker.first = first;
        worker.count = count;
        worker.file = folder.filePath(QStringLiteral("stretch-%1.%2").arg(workers.size()).arg(job.profile.Format));
        platform::ProcessRun run;
        run.program = QCoreApplication::applicationFilePath();
        run.arguments = arguments + QStringList { QString::number(first), QString::number(count), worker.file };
        run.standardError = platform::ProcessRun::Stderr::Forwarded;
        worker.channel = std::make_unique<platform::LineChannel>(run);
        QString error;
        if (!worker.channel->Start(&error))
            return end(Failed, QStringLiteral("a recorder cannot be started: ") + error);
        workers.push_back(std::move(worker));
    }
    qint64 told = -1;
    for (int state = -1; state != Done;) {
        if (stopped)
            return end(Stopped, QStringLiteral("stopped"));
        QString why;
        if ((state = follow(workers, why)) == Failed)
            return end(Failed, why);
        qint64 done = 0;
        for (const Worker& worker : workers)
            done += worker.done;
        if (done != told)
            recorded(told = done);
    }
    QStringList names;
    QList<qint64> counts;
    for (const Worker& worker : workers) {
        names << QFileInfo(worker.file).fileName();
        counts << worker.count;
    }
    const QString list = folder.filePath(QStringLiteral("stretches.txt"));
    QFile listFile(list);
    if (!listFile.open(QIODevice::WriteOnly)
        || listFile.write(ConcatList(names, counts, FramesPerSecond(job.profile.FrameRate))) < 0 || !listFile.flush())
        return end(Failed, QStringLiteral("cannot write ") + list);
    listFile.close();
    platform::ProcessRun join;
    join.program = QStringLiteral("ffmpeg");
    join.arguments = JoinArguments(job, list, BackgroundMusic(job.bookFolder), file);
    join.standardError = platform::ProcessRun::Stderr::Forwarded;
    const platform::ProcessOutcome outcome = platform::RunAndCapture(join);
    if (outcome.end == platform::ProcessOutcome::End::Cancelled || stopped)
        return end(Stopped, QStringLiteral("stopped"));
    if (!outcome.succeeded() || !QFileInfo(file).isFile() || QFileInfo(file).size() == 0)
        return end(Failed, QStringLiteral("ffmpeg failed to join the stretches (exit %1)").arg(outcome.exitCode));
    return Done;
}

} // namespace clipvane
