#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

namespace clipvane {

struct VideoJob;

// The converter's exit codes.
enum ExitCode { Done = 0, Failed = 1, BadArguments = 2, Stopped = 3 };

// Records frames [first, first + count) of the job's book, each handed to one ffmpeg run with `ffmpegArguments`
// (the frames on its standard input) that writes `file`, and waits for ffmpeg to end. `recorded` hears the
// frames done so far. Between frames a set `stopped` ends it: Stopped. On any end but Done, ffmpeg is killed
// and `file` removed; Failed comes with the reason.
int RecordFrames(const VideoJob& job, qint64 first, qint64 count, const QStringList& ffmpegArguments,
    const QString& file, const std::atomic<bool>& stopped, const std::function<void(qint64)>& recorded,
    QString& reason);

// Records the job's `frames` in contiguous stretches, one worker process (this program given the job's
// `arguments` and its stretch) each, all at once; then joins the stretches, without encoding them again, with
// the music into `file`. `recorded` hears the frames done so far by all of them. The stretches live in a
// private temporary folder removed at the end; a failing worker fails the whole, with its reason. On any end
// but Done every worker and ffmpeg is killed and `file` removed.
int RecordInStretches(const VideoJob& job, const QStringList& arguments, qint64 frames, int recorders,
    const QString& file, const std::atomic<bool>& stopped, const std::function<void(qint64)>& recorded,
    QString& reason);

// The worker's side: records its stretch as RecordFrames does, into a file of its own, telling the frames done
// so far on standard output, a line each, and why it failed in a last line "error <reason>".
int RecordStretch(
    const VideoJob& job, qint64 first, qint64 count, const QString& file, const std::atomic<bool>& stopped);

} // namespace clipvane
