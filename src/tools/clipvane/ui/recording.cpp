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

int RecordFrames(const VideoJob& job, const QList<Stretch>& stretches, const QStringList& ffmpegArguments,
    const QStringList& files, const std::atomic<bool>& stopped, const std::function<void(qint64)>& recorded,
    QString& reason)
{
    platform::ProcessRun run;
    run.program = QStringLiteral("ffmpeg");
    run.arguments = ffmpegArguments;
    run.standardError = platform::ProcessRun::Stderr::Forwarded;
    // A frame (1.2 MB at 640x480) passes in two pieces instead of twenty: every piece costs both sides a wakeup.
    run.inputPipeBytes = 1024 * 1024;
    platform::LineChannel ffmpeg(run);
    const auto end = [&](int code, const QString& why) {
        ffmpeg.Kill();
        for (const QString& file : files)
            QFile::remove(file);
        reason = why;
        return code;
    };
    // The encoder starts while the book opens: it waits for its first frame either way.
    if (QString error; !ffmpeg.Start(&error))
        return end(Failed, QStringLiteral("ffmpeg cannot be started: ") + error);
    BookRecorder recorder(job.bookFolder, job.size);
    // Every frame drawn and grabbed, also while nothing moves: what the resting frames are held against.
    recorder.SetRestAllowed(!qEnvironmentVariableIsSet("PAGEWING_VIDEO_EVERY_FRAME"));
    const double fps = FramesPerSecond(job.profile.FrameRate);
    const double frameMs = 1000.0 / fps;
    if (!ffmpeg.Write(FrameStreamHead(job.size, fps)))
        return end(Failed, QStringLiteral("ffmpeg stopped reading"));
    if (QString why; !recorder.Open(why))
        return end(stopped ? Stopped : Failed, why);
    qint64 shown = 0; // the frame the book's clock stands at: frame 0 is the book as it first shows
    qint64 done = 0;
    for (const Stretch& stretch : stretches) {
        // A stretch's first frame is drawn by moving on from the one before it.
        if (stretch.first - 1 > shown && !recorder.Skip(frameMs, stretch.first - 1 - shown))
            return end(stopped ? Stopped : Failed,
                QStringLiteral("the book does not reach frame %1 in time").arg(stretch.first));
        const qint64 last = stretch.first + stretch.count - 1;
        for (qint64 n = stretch.first; n <= last;) {
            if (stopped)
                return end(Stopped, QStringLiteral("stopped"));
            // The first frame sets the clock's start apart.
            qint64 repeats = 0;
            const QImage frame = recorder.NextFrame(n == 0 ? 0.0 : frameMs, last - n, repeats);
            // A copy: the writer keeps the bytes until ffmpeg has read them, and the picture's memory may have
            // been taken by a later one by then.
            const QByteArray bytes(reinterpret_cast<const char*>(frame.constBits()), frame.sizeInBytes());
            // The picture passes once, for all the frames it stands for; a few may wait for ffmpeg while the next
            // one is drawn.
            if (!ffmpeg.Write(FramePictureHead(done, repeats + 1, bytes.size(), fps), 4 * bytes.size())
                || !ffmpeg.Write(bytes, 4 * bytes.size()))
                return end(stopped ? Stopped : Failed,
                    stopped ? QStringLiteral("stopped") : QStringLiteral("ffmpeg stopped reading"));
            for (const qint64 to = n + repeats; n <= to; ++n)
                recorded(++done);
        }
        shown = last;
    }
    ffmpeg.CloseInput();
    QByteArray line;
    platform::LineChannel::Read read;
    while ((read = ffmpeg.ReadLine(line)) == platform::LineChannel::Read::Line) { }
    if (read == platform::LineChannel::Read::Cancelled || stopped)
        return end(Stopped, QStringLiteral("stopped"));
    if (ffmpeg.ExitCode() != 0)
        return end(Failed, QStringLiteral("ffmpeg failed (exit %1)").arg(ffmpeg.ExitCode()));
    for (const QString& file : files) {
        if (!QFileInfo(file).isFile() || QFileInfo(file).size() == 0)
            return end(Failed, QStringLiteral("ffmpeg wrote no ") + file);
    }
    return Done;
}

int RecordStretches(
    const VideoJob& job, const QList<Stretch>& stretches, const QStringList& files, const std::atomic<bool>& stopped)
{
    // ffmpeg stays in our group: whoever ends this worker's group ends its encoder too.
    platform::KeepChildrenInOurProcessGroup();
    // ffmpeg cuts its output into numbered files beside the first stretch's, renamed once all is well.
    const QString numbered = files.value(0) + QStringLiteral(".%1");
    QStringList written;
    QList<qint64> counts;
    for (const Stretch& stretch : stretches) {
        written << numbered.arg(written.size());
        counts << stretch.count;
    }
    QString pattern = files.value(0);
    pattern.replace(u'%', QLatin1String("%%"));
    QString reason;
    int code = RecordFrames(
        job, stretches,
        SegmentArguments(job, FramesPerSecond(job.profile.FrameRate), counts, pattern + QStringLiteral(".%d")), written,
        stopped,
        [](qint64 done) {
            std::printf("%lld\n", static_cast<long long>(done));
            std::fflush(stdout);
        },
        reason);
    for (qsizetype n = 0; code == Done && n < written.size(); ++n) {
        QFile::remove(files[n]);
        if (!QFile::rename(written[n], files[n])) {
            code = Failed;
            reason = QStringLiteral("cannot write ") + files[n];
        }
    }
    if (code != Done) {
        for (const QString& file : written + files)
            QFile::remove(file);
        std::printf("error %s\n", qPrintable(reason));
        std::fflush(stdout);
    }
    return code;
}

namespace {

struct Worker {
    std::unique_ptr<platform::LineChannel> channel;
    QStringList arguments; // its stretches: first frame, frame count, file, for each
    QStringList frames; // "first-last" of each stretch, for a reason
    qint64 count = 0, done = 0;
    QString reason;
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
            reason = QStringLiteral("recording frames %1 failed: %2")
                         .arg(worker.frames.join(QStringLiteral(", ")),
                             worker.reason.isEmpty()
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
    // The ffmpeg that joins the stretches, started once a recorder has ended so that its own start is behind it
    // when the last one ends; it reads the list of stretches on its standard input.
    std::unique_ptr<platform::LineChannel> joiner;
    const auto end = [&](int code, const QString& why) {
        for (Worker& worker : workers) {
            if (worker.channel)
                worker.channel->Kill();
        }
        workers.clear();
        if (joiner)
            joiner->Kill();
        QFile::remove(file);
        reason = why;
        return code;
    };
    const QList<QPair<qint64, qint64>> stretches = PlanStretches(frames, recorders);
    workers.resize(std::min<std::size_t>(std::max(1, recorders), stretches.size()));
    QStringList names;
    QList<qint64> counts;
    for (qsizetype n = 0; n < stretches.size(); ++n) {
        const auto& [first, count] = stretches[n];
        Worker& worker = workers[std::size_t(n) % workers.size()];
        names << QStringLiteral("stretch-%1.%2").arg(n).arg(job.profile.Format);
        counts << count;
        worker.arguments << QString::number(first) << QString::number(count) << folder.filePath(names.last());
        worker.frames << QStringLiteral("%1-%2").arg(first).arg(first + count - 1);
        worker.count += count;
    }
    for (Worker& worker : workers) {
        platform::ProcessRun run;
        run.program = QCoreApplication::applicationFilePath();
        run.arguments = arguments + worker.arguments;
        run.standardError = platform::ProcessRun::Stderr::Forwarded;
        worker.channel = std::make_unique<platform::LineChannel>(run);
        QString error;
        if (!worker.channel->Start(&error))
            return end(Failed, QStringLiteral("a recorder cannot be started: ") + error);
    }
    const auto startJoiner = [&](QString& error) {
        platform::ProcessRun join;
        join.program = QStringLiteral("ffmpeg");
        join.arguments = JoinArguments(job, QStringLiteral("pipe:0"), BackgroundMusic(job.bookFolder), file);
        join.standardError = platform::ProcessRun::Stderr::Forwarded;
        joiner = std::make_unique<platform::LineChannel>(join);
        return joiner->Start(&error);
    };
    qint64 told = -1;
    for (int state = -1; state != Done;) {
        if (stopped)
            return end(Stopped, QStringLiteral("stopped"));
        QString why;
        if ((state = follow(workers, why)) == Failed)
            return end(Failed, why);
        const bool oneEnded = std::any_of(
            workers.begin(), workers.end(), [](const Worker& worker) { return !worker.channel->IsRunning(); });
        if (!joiner && oneEnded && !startJoiner(why))
            return end(Failed, QStringLiteral("ffmpeg cannot be started: ") + why);
        qint64 done = 0;
        for (const Worker& worker : workers)
            done += worker.done;
        if (done != told)
            recorded(told = done);
    }
    // Named as file: addresses: the list comes through a pipe, which no name can be taken relative to.
    QStringList paths;
    for (const QString& name : names)
        paths << QStringLiteral("file:") + folder.filePath(name);
    joiner->Write(ConcatList(paths, counts, FramesPerSecond(job.profile.FrameRate)));
    joiner->CloseInput();
    QByteArray line;
    platform::LineChannel::Read read;
    while ((read = joiner->ReadLine(line)) == platform::LineChannel::Read::Line) { }
    if (read == platform::LineChannel::Read::Cancelled || stopped)
        return end(Stopped, QStringLiteral("stopped"));
    if (joiner->ExitCode() != 0 || !QFileInfo(file).isFile() || QFileInfo(file).size() == 0)
        return end(Failed, QStringLiteral("ffmpeg failed to join the stretches (exit %1)").arg(joiner->ExitCode()));
    return Done;
}

} // namespace clipvane
