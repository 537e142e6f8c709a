#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

namespace clipvane {

struct VideoJob;

// The converter's exit codes.
enum ExitCode { Done = 0, Failed = 1, BadArguments = 2, Stopped = 3 };

// Frames [first, first + count) of the video.
struct Stretch {
    qint64 first = 0, count = 0;
};

// Records the stretches of the job's book, in frame order, one after the other in one view (the frames between
// them pass without being drawn), handed back to back to one ffmpeg run with `ffmpegArguments` (the frames on
// its standard input) that writes `files`, and waits for ffmpeg to end. `recorded` hears the frames done so far.
// Between frames a set `stopped` ends it: Stopped. On any end but Done, ffmpeg is killed and `files` removed;
// Failed comes with the reason.
int RecordFrames(const VideoJob& job, const QList<Stretch>& stretches, const QStringList& ffmpegArguments,
    const QStringList& files, const std::atomic<bool>& stopped, const std::function<void(qint64)>& recorded,
    QString& reason);

// Records the job's `frames` in stretches shared out over `recorders` worker processes (this program given the
// job's `arguments` and its stretches) at once, each taking its stretches in turn with the others; then joins
// the stretches, without encoding them again, with the music into `file`. `recorded` hears the frames done so
// far by all of them. The stretches live in a private temporary folder removed at the end; a failing worker
// fails the whole, with its reason. On any end but Done every worker and ffmpeg is killed and `file` removed.
int RecordInStretches(const VideoJob& job, const QStringList& arguments, qint64 frames, int recorders,
    const QString& file, const std::atomic<bool>& stopped, const std::function<void(qint64)>& recorded,
    QString& reason);

// The worker's side: records its stretches (in frame order) as RecordFrames does, each into its file of `files`,
// telling the frames done so far on standard output, a line each, and why it failed in a last line
// "error <reason>".
int RecordStretches(
    const VideoJob& job, const QList<Stretch>& stretches, const QStringList& files, const std::atomic<bool>& stopped);

} // namespace clipvane
