// Clipvane: records a published book folder as the viewer plays it in slide-show mode, frame by frame in an
// offscreen web view, and has ffmpeg encode the frames with the book's music.
//
//   Clipvane.exe <book>/book.swf <format id> <WxH> <duration in microseconds> <target without extension>
//
// Progress goes to the progress dialog's channel named in PAGEWING_VIDEO_CHANNEL (capture 0..9999 a frame at
// a time, then 10000 10000 once encoded), "Close" once the video is whole. Exit 0 on success, 2 for
// arguments it cannot use, 3 when stopped (SIGTERM, SIGINT), 1 on any other failure; the reason goes to
// standard error and nothing but the finished video is left. No screen is needed: it draws offscreen.
//
// A video long enough is recorded in stretches at once, by this program started again a few times, each
// taking several stretches in turn with the others, given as three more arguments a stretch: its first frame,
// its frame count and the file to encode it to (video only):
//
//   Clipvane.exe <the five arguments> <first frame> <frames> <stretch file> [<first frame> <frames> <file>...]
//
// Such a worker prints the frames it has done, a line each, and "error <reason>" when it fails; the first
// program joins the stretches with the music. PAGEWING_VIDEO_RECORDERS sets how many recorders share the
// video (1: this program alone), PAGEWING_VIDEO_EVERY_FRAME has every frame drawn, also while nothing moves.
#include "core/modelclasses.h"
#include "platform/copydata.h"
#include "platform/imagework.h"
#include "platform/ui/web/webenginestart.h"
#include "tools/clipvane/ui/bookrecorder.h"
#include "tools/clipvane/ui/recording.h"
#include "tools/clipvane/videojob.h"

#include <QApplication>
#include <QFile>
#include <QThread>
#include <QUuid>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>

#include <unistd.h>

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

// Checks the arguments and makes the video (or a worker's stretches); the exit code.
int convert(const QStringList& arguments)
{
    // A worker's stretches follow the job: first frame, frame count and file, for each.
    const QStringList stretches = arguments.mid(5);
    const bool worker = !stretches.isEmpty() && stretches.size() % 3 == 0;
    clipvane::VideoJob job;
    QString reason;
    if (!clipvane::ParseJob(arguments.mid(0, worker ? 5 : arguments.size()),
            QCoreApplication::applicationDirPath() + QStringLiteral("/Format.dat"), job, reason))
        return fail(clipvane::BadArguments, reason);
    const double fps = clipvane::FramesPerSecond(job.profile.FrameRate);
    const qint64 frames = std::max<qint64>(1, qint64(std::ceil(double(job.durationUs) * fps / 1e6)));
    if (worker) {
        QList<clipvane::Stretch> mine;
        QStringList files;
        for (qsizetype n = 0; n < stretches.size(); n += 3) {
            clipvane::Stretch stretch;
            bool firstOk = false, countOk = false;
            stretch.first = stretches[n].toLongLong(&firstOk);
            stretch.count = stretches[n + 1].toLongLong(&countOk);
            const qint64 after = mine.isEmpty() ? 0 : mine.last().first + mine.last().count;
            if (!firstOk || !countOk || stretch.first < after || stretch.count < 1
                || stretch.first + stretch.count > frames || stretches[n + 2].isEmpty())
                return fail(clipvane::BadArguments,
                    QStringLiteral("no stretch of the video: ") + stretches.mid(n, 3).join(u' '));
            mine << stretch;
            files << stretches[n + 2];
        }
        return clipvane::RecordStretches(job, mine, files, stopped);
    }

    const int recorders = qEnvironmentVariableIsSet("PAGEWING_VIDEO_RECORDERS")
        ? std::max(1, qEnvironmentVariableIntValue("PAGEWING_VIDEO_RECORDERS"))
        : clipvane::RecorderCount(QThread::idealThreadCount(), frames);
    // Once every frame is in, what is left is encoding (or joining).
    const auto recorded = [frames](qint64 done) {
        report(done >= frames ? 10000 : qint32(std::min<qint64>(9999, done * 9999 / frames)), 0);
    };
    // Written under a name of its own beside the target, renamed only when whole.
    const QString part = job.target + QStringLiteral(".%1.part").arg(QUuid::createUuid().toString(QUuid::Id128));
    const QString music = clipvane::BackgroundMusic(job.bookFolder);
    const int code = recorders > 1
        ? clipvane::RecordInStretches(job, arguments, frames, recorders, part, stopped, recorded, reason)
        : clipvane::RecordFrames(job, { { 0, frames } }, clipvane::EncoderArguments(job, fps, music, part), { part },
            stopped, recorded, reason);
    if (code != clipvane::Done)
        return fail(code, reason);
    QFile::remove(job.output());
    if (!QFile::rename(part, job.output())) {
        QFile::remove(part);
        return fail(clipvane::Failed, QStringLiteral("cannot write ") + job.output());
    }
    report(10000, 10000);
    const QString channel = qEnvironmentVariable("PAGEWING_VIDEO_CHANNEL");
    if (!channel.isEmpty())
        platform::SendCopyData(channel, 0, QByteArray("Close", 6), 1000);
    return clipvane::Done;
}

} // namespace

int main(int argc, char** argv)
{
    // Always offscreen, whatever the user's session names: on a screen the recorders' windows would show, cover
    // each other, and a grab would take what lies over the book.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // A grabbed frame and its copies, each the video's size, again and again.
    platform::KeepPictureBuffersInHeap(64 * 1024 * 1024, 128 * 1024 * 1024);
    // The book is drawn in this process: recorders side by side each with a renderer process of its own spend
    // more on the hand-offs between the processes than on drawing. The page's time is our clock's, so the
    // engine may draw a frame as soon as one is asked for instead of at the screen's rate.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
        qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --single-process --disable-frame-rate-limit");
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

    const int code = convert(app.arguments().mid(1));
    // The web engine that drew in this very process may never end its threads on the way out; the work is done
    // and every file written or removed by now.
    std::fflush(nullptr);
    ::_exit(code);
}
