/*
 * Turns an Office document into a PDF by running a print handler in the background and following
 * its progress through a small file. ConvertDoctoPDF stores the paths the monitor reads, fills a
 * Job and starts its watcher thread, where runJob starts the process and watch polls it to its
 * end. The caller waits only for the started promise, so it learns whether the process started,
 * not how the printing went. Calls that start or stop a job hold jobMutex; the watcher never takes
 * it, so joining the thread under the lock cannot deadlock.
 */
#include "spoolmint/printjob.h"

#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/workermessages.h"
#include "platform/processrunner.h"
#include "platform/registry.h"
#include "spoolmint/printerstore.h"
#include "spoolmint/progressfile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace spoolmint {

namespace {

const QString AppKey = QStringLiteral("Software\\OrlPrinter\\app");
constexpr int PollMs = 500;

// Atomic because the watcher reads it on each poll while SetStallLimitMs may change it; a new
// limit also applies to a job already running.
std::atomic<int> stallLimitMs { 10 * 60 * 1000 };

// Filled in before the watcher starts; after that only abort and started pass between the threads.
// It must outlive the watcher, which holds a plain reference to it.
struct Job {
    QString source;
    QString output;
    QString progressFile;
    qint64 expected = 0;
    platform::WindowHandle window = 0;
    QString handler;
    std::atomic<bool> abort { false };
    std::promise<bool> started;
    std::thread watcher;
};

std::mutex jobMutex;
// Still holds a job that has ended, until the next start, abort or program exit joins its thread.
std::unique_ptr<Job> currentJob;

void post(const Job& job, unsigned msg, int percent = 0)
{
    if (job.window)
        platform::PostMessage(job.window, msg, platform::WParam(percent));
}

void removeOutputs(const Job& job)
{
    QFile::remove(PartialOutputPath(job.output));
    QFile::remove(job.output);
}

enum class End { Done, Failed, Aborted, Stalled };

// The job's process group is ours until this returns: whatever way it ends, nothing of it is left running.
End watch(Job& job, platform::BackgroundProcess& handler)
{
    int shown = 0;
    quint32 lastValue = 0;
    QElapsedTimer sinceMove;
    sinceMove.start();
    for (;;) {
        if (job.abort)
            return End::Aborted;
        // The end is noted before the value is read: if JobFinished is written just before the
        // handler exits, this read still finds it and the job is not taken for a failure.
        const bool ended = handler.WaitForEnd(PollMs);
        const quint32 value = ReadProgressValue(job.progressFile);
        if (value != lastValue) {
            lastValue = value;
            sinceMove.restart();
        }
        const int percent = ConversionPercent(value, job.expected);
        if (percent == 100)
            break;
        // A value that drops does not lower the percent shown: 40 followed by 30 posts 40 twice.
        shown = std::max(shown, percent);
        post(job, core::CM_PRINT_PROGRESS, shown);
        if (ended)
            return End::Failed;
        if (sinceMove.elapsed() >= stallLimitMs)
            return End::Stalled;
    }
    post(job, core::CM_PRINT_PROGRESS, 100);
    // The monitor renames the PDF and lets the progress file go before it ends.
    for (int i = 0; i < 1000 && !job.abort; ++i) {
        // At most 1000 rounds of 100 ms, about 100 seconds, checking abort before each one.
        if (handler.WaitForEnd(100))
            break;
        if (QFileInfo::exists(job.output) && ProgressFileReleased(job.progressFile))
            break;
    }
    if (job.abort)
        return End::Aborted;
    // Once the files are let go the handler has two more seconds to exit; past that the job fails,
    // and runJob kills it and removes the PDF.
    if (!handler.WaitForEnd(2000))
        return End::Failed;
    const platform::ProcessOutcome outcome = handler.Outcome();
    return outcome.succeeded() && QFileInfo::exists(job.output) ? End::Done : End::Failed;
}

void runJob(Job& job)
{
    // Overwrites a JobFinished left by an earlier job, which watch would take for 100 percent at
    // its first poll.
    WriteProgressValue(job.progressFile, 0);
    platform::ProcessRun run;
    run.program = job.handler;
    run.arguments = QStringList { job.source };
    run.standardError = platform::ProcessRun::Stderr::Separate;
    platform::BackgroundProcess handler(run);
    QString error;
    if (!handler.Start(&error)) {
        core::WriteLog(QStringLiteral("The print handler %1 could not start: %2").arg(job.handler, error));
        // This path posts no CM_PRINT_DONE; the caller learns of the failure from its -1.
        job.started.set_value(false);
        return;
    }
    job.started.set_value(true);
    const End end = watch(job, handler);
    if (end != End::Done) {
        // Comes before removeOutputs, so that the handler cannot write the files again after they
        // are deleted.
        handler.Kill();
        if (end != End::Aborted) {
            const QByteArray said = handler.Outcome().errorOutput.trimmed();
            core::WriteLog(QStringLiteral("Printing %1 to PDF %2. %3")
                               .arg(job.source,
                                   end == End::Stalled ? QStringLiteral("made no progress") : QStringLiteral("failed"),
                                   QString::fromLocal8Bit(said)));
        }
        removeOutputs(job);
    }
    post(job, core::CM_PRINT_DONE);
}

// Stops the job in hand and waits for its watcher; the caller holds jobMutex.
bool stopCurrent()
{
    if (!currentJob)
        return false;
    currentJob->abort = true;
    // The join must come before the reset: the watcher still uses the Job, and destroying a
    // joinable std::thread terminates the program.
    if (currentJob->watcher.joinable())
        currentJob->watcher.join();
    currentJob.reset();
    return true;
}

// A job still watched when the program ends is stopped, never left to a thread without an owner.
struct JobsAtExit {
    // Has to stay declared after jobMutex and currentJob: statics of one source file are destroyed
    // in reverse order, so both still exist here.
    ~JobsAtExit()
    {
        std::lock_guard lock(jobMutex);
        stopCurrent();
    }
} jobsAtExit;

} // namespace

QString PartialOutputPath(const QString& output) { return output + QStringLiteral(".part"); }

void SetStallLimitMs(int ms) { stallLimitMs = ms; }

QString PrintHandlerFor(const QString& source)
{
    static const char* printable[] = { "doc", "docx", "xls", "xlsx", "ppt", "pptx" };
    const QString suffix = QFileInfo(source).suffix();
    for (const char* extension : printable)
        if (suffix.compare(QLatin1String(extension), Qt::CaseInsensitive) == 0)
            return core::ExeFolder() + QStringLiteral("orlprint");
    return QString();
}

int PrepareConversionJob(const QString& output, const QString& source)
{
    // Null is refused but an empty string is written, which is how AbortConvertDoctoPDF clears the
    // stored path.
    if (output.isNull())
        return -1;
    Q_UNUSED(source);
    const bool written = platform::RegWriteString(
                             platform::RegistryRoot::CurrentUser, AppKey, QStringLiteral("OutPutFilePath"), output)
        && platform::RegWriteString(
            platform::RegistryRoot::CurrentUser, AppKey, QStringLiteral("SendMessageHandle"), ProgressFilePath());
    return written ? 0 : -1;
}

int ConvertDoctoPDF(const QString& source, const QString& output, platform::WindowHandle notifyWindow)
{
    std::lock_guard lock(jobMutex);
    // Runs ahead of the checks, so a call that returns -1 has still ended the previous job.
    stopCurrent();
    const QString handler = PrintHandlerFor(source);
    if (handler.isEmpty() || output.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("gs")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdftocairo")).isEmpty())
        return -1;
    WriteGhostscriptSettings();
    if (PrepareConversionJob(QFileInfo(output).absoluteFilePath(), source) != 0)
        return -1;
    // Only a printer of the store can become its default; the system's default is never touched.
    SetDefaultPrinter(DefaultPrinterName);

    auto job = std::make_unique<Job>();
    job->source = QFileInfo(source).absoluteFilePath();
    job->output = QFileInfo(output).absoluteFilePath();
    job->progressFile = ProgressFilePath();
    job->expected = ExpectedSize(source);
    job->window = notifyWindow;
    job->handler = handler;
    std::future<bool> running = job->started.get_future();
    // The Job's address stays the same when its unique_ptr moves into currentJob, so the thread's
    // pointer remains valid.
    Job* raw = job.get();
    job->watcher = std::thread([raw] { runJob(*raw); });
    if (!running.get()) {
        job->watcher.join();
        return -1;
    }
    currentJob = std::move(job);
    return 0;
}

int AbortConvertDoctoPDF()
{
    std::lock_guard lock(jobMutex);
    if (stopCurrent())
        PrepareConversionJob(QString(""), QString(""));
    return 0;
}

} // namespace spoolmint
