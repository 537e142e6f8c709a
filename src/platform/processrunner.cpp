/*
 * Runs outside programs through QProcess: to their end with the output captured, as a partner
 * spoken to in lines, in the background, or detached. Apart from the detached start, each path
 * builds a QProcess, passes it through configure() and waits until it has started. The captured
 * runs and the line channel then wait in short slices, so that a time limit or an interruption of
 * the calling QThread is noticed between them. A child normally leads its own process group, so a
 * signal sent to the negative pid also reaches what it started; one shared flag turns that off for
 * children started later.
 */
#include "platform/processrunner.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <unistd.h>

namespace platform {

namespace {

// Length of one wait slice: inside the sliced loops, a stop or an expired limit is noticed about
// this long after it happens at the latest.
constexpr int PollIntervalMs = 50;

// Read by configure() for each new child, so children already started keep the group they have.
// Atomic, so that it can be set while another thread is starting a child.
std::atomic<bool> childrenInOurGroup { false };

// Reads the interruption flag without clearing it: once it is set, later waits on the same thread
// see it too.
bool cancelRequested()
{
    QThread* thread = QThread::currentThread();
    return thread && thread->isInterruptionRequested();
}

// Ends the child and its group and returns only when the child is gone, so callers can read the
// rest of its output straight afterwards.
void killGroup(QProcess& process)
{
    const qint64 pid = process.processId();
    // A process id of 0 means no running child, and kill() with 0 would signal our own group.
    if (pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
    // A child that shares our group leads none, so the call above finds nothing to signal; this
    // one reaches the child itself.
    process.kill();
    // Waiting without a limit is acceptable here because SIGKILL cannot be caught or ignored.
    process.waitForFinished(-1);
}

// Must run before start(): program, channels and child modifier take effect only when the child is
// launched.
void configure(QProcess& process, const ProcessRun& run)
{
    process.setProgram(run.program);
    process.setArguments(run.arguments);
    if (!run.workingFolder.isEmpty())
        process.setWorkingDirectory(run.workingFolder);
    if (!run.environment.isEmpty()) {
        // Setting an environment replaces the inherited one as a whole, so the pairs are added to
        // a copy of ours. With no pairs nothing is set and the child simply inherits.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Splits at the first "=" only: "OPTS=a=b" sets OPTS to "a=b". When a name comes twice,
        // the later pair wins.
        for (const QString& pair : run.environment)
            environment.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
        process.setProcessEnvironment(environment);
    }
    switch (run.standardError) {
    case ProcessRun::Stderr::Discarded:
        process.setStandardErrorFile(QProcess::nullDevice());
        break;
    case ProcessRun::Stderr::Merged:
        process.setProcessChannelMode(QProcess::MergedChannels);
        break;
    // Separate channels are what QProcess does by default, so there is nothing to set.
    case ProcessRun::Stderr::Separate:
        break;
    case ProcessRun::Stderr::Forwarded:
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        break;
    }
    // Its own process group, so that a kill also ends whatever the tool started.
    const bool ownGroup = !childrenInOurGroup;
    const int pipeBytes = run.inputPipeBytes;
    if (ownGroup || pipeBytes > 0) {
        // Runs in the child between fork and exec, where only async-signal-safe calls are allowed.
        // It captures two plain values by copy, so it does not depend on `run` still being there.
        process.setChildProcessModifier([ownGroup, pipeBytes] {
            if (ownGroup)
                ::setpgid(0, 0);
            if (pipeBytes > 0)
                ::fcntl(STDIN_FILENO, F_SETPIPE_SZ, pipeBytes);
        });
    }
}

// Empties the process's buffers into the outcome. Merged error text is already part of the
// standard output, so the error channel is read only when it was kept separate.
void readOutput(QProcess& process, const ProcessRun& run, ProcessOutcome& outcome)
{
    const auto lines = [&run](const QByteArray& text) { return run.plainLineEnds ? text : NormaliseLineEnds(text); };
    outcome.output = lines(process.readAllStandardOutput());
    if (run.standardError == ProcessRun::Stderr::Separate)
        outcome.errorOutput = lines(process.readAllStandardError());
}

// The QObject tree takes the handle over: it is freed once the child has ended.
void leaveRunning(std::unique_ptr<QProcess> process)
{
    // The handle must not be destroyed here: the destructor of a QProcess kills a child that is
    // still running.
    QProcess* handle = process.release();
    QObject::connect(handle, &QProcess::finished, handle, &QObject::deleteLater);
}

} // namespace

// Example: "a\r\rb\nc" becomes "a\r\n\r\nb\r\nc\r\n". Empty text stays empty, so a silent child
// does not appear to have printed a blank line.
QByteArray NormaliseLineEnds(const QByteArray& text)
{
    QByteArray result;
    // Room for one added byte per 16 bytes of text and for a closing line break; text with shorter
    // lines just makes the buffer grow.
    result.reserve(text.size() + text.size() / 16 + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '\r') {
            // A CR LF pair is taken as one break; without the extra step its line feed would count
            // as a second one.
            if (i + 1 < text.size() && text.at(i + 1) == '\n')
                ++i;
            result.append("\r\n");
        } else if (c == '\n') {
            result.append("\r\n");
        } else {
            result.append(c);
        }
    }
    if (!result.isEmpty() && !result.endsWith("\r\n"))
        result.append("\r\n");
    return result;
}

namespace {

// Starts the configured child and waits for it to run; when it cannot, the outcome says why.
std::optional<ProcessOutcome> startFailure(QProcess& process)
{
    process.start();
    if (process.waitForStarted(-1))
        return std::nullopt;
    // `end` keeps its initial NotStarted, which is how the caller tells this from a run that
    // failed later.
    ProcessOutcome outcome;
    outcome.error = process.errorString();
    return outcome;
}

// Waits for the end of a started child, honouring the time limit and a stop of the calling thread.
ProcessOutcome waitForEnd(std::unique_ptr<QProcess> process, const ProcessRun& run, const QElapsedTimer& clock)
{
    ProcessOutcome outcome;
    while (!process->waitForFinished(PollIntervalMs)) {
        // waitForFinished() also returns false for a child that had already ended, for instance
        // while RunFeeding() was writing. Only the state tells that from a slice that ran out.
        if (process->state() == QProcess::NotRunning)
            break;
        // The limit is tested before the stop, so when both apply in one slice the outcome is
        // TimedOut (or LeftRunning), not Cancelled.
        const bool timedOut = run.timeLimitMs > 0 && clock.elapsed() >= run.timeLimitMs;
        if (!timedOut && !cancelRequested())
            continue;
        if (timedOut && run.leaveRunningAtLimit) {
            outcome.end = ProcessOutcome::End::LeftRunning;
            // Has to come before the handle is given away; the outcome holds only what the child
            // had printed by then.
            readOutput(*process, run, outcome);
            leaveRunning(std::move(process));
            return outcome;
        }
        outcome.end = timedOut ? ProcessOutcome::End::TimedOut : ProcessOutcome::End::Cancelled;
        // The grace period belongs to a stop only; a child over its time limit is killed at once.
        // The pid test keeps kill() from being called with 0, which would signal our own group.
        if (!timedOut && run.stopGraceMs > 0 && process->processId() > 0) {
            ::kill(-pid_t(process->processId()), SIGTERM);
            process->waitForFinished(run.stopGraceMs);
        }
        if (process->state() != QProcess::NotRunning)
            killGroup(*process);
        readOutput(*process, run, outcome);
        return outcome;
    }
    // Reached only when the child ended by itself, so its exit status can be trusted to tell a
    // normal end from a crash.
    readOutput(*process, run, outcome);
    if (process->exitStatus() == QProcess::NormalExit) {
        outcome.end = ProcessOutcome::End::Exited;
        outcome.exitCode = process->exitCode();
    } else {
        outcome.end = ProcessOutcome::End::Crashed;
        outcome.error = process->errorString();
    }
    return outcome;
}

} // namespace

ProcessOutcome RunAndCapture(const ProcessRun& run)
{
    auto process = std::make_unique<QProcess>();
    configure(*process, run);
    // The null device gives end of file at once, so a child that reads its input does not wait for
    // text that never comes.
    process->setStandardInputFile(run.inputFile.isEmpty() ? QProcess::nullDevice() : run.inputFile);
    if (auto failed = startFailure(*process))
        return *failed;
    // Started only now, so the time the launch took does not count towards the limit.
    QElapsedTimer clock;
    clock.start();
    return waitForEnd(std::move(process), run, clock);
}

ProcessOutcome RunFeeding(const ProcessRun& run, QIODevice& input, const std::function<void(qint64)>& fed)
{
    auto process = std::make_unique<QProcess>();
    configure(*process, run);
    // No input file is set on this path: standard input stays a pipe, which the loop below fills.
    if (auto failed = startFailure(*process))
        return *failed;
    QElapsedTimer clock;
    clock.start();
    qint64 total = 0;
    QByteArray piece;
    // An empty read ends the feeding, be it the end of the input or a read error. A child that
    // ended early stops it too, since nobody would take the rest.
    while (!(piece = input.read(64 * 1024)).isEmpty() && process->state() == QProcess::Running) {
        process->write(piece);
        // Drains each piece into the pipe before the next is read, so no more than one piece waits
        // in memory however large the input is.
        while (process->bytesToWrite() > 0 && process->state() == QProcess::Running) {
            const bool late = run.timeLimitMs > 0 && clock.elapsed() >= run.timeLimitMs;
            // Nothing is killed here: waitForEnd() makes the same two tests after its first slice
            // and settles the outcome in one place.
            if (late || cancelRequested())
                return waitForEnd(std::move(process), run, clock);
            process->waitForBytesWritten(PollIntervalMs);
        }
        // With 150000 bytes read in full pieces, `fed` hears 65536, 131072 and then 150000.
        total += piece.size();
        if (fed)
            fed(total);
    }
    // Gives the child its end of file; one that reads to the end of its input would otherwise
    // never finish.
    process->closeWriteChannel();
    return waitForEnd(std::move(process), run, clock);
}

LineChannel::LineChannel(const ProcessRun& run)
    : m_run(run)
{
}

// Closing the input lets a child that reads until end of file leave by itself; it gets one slice
// for that before its group is killed.
LineChannel::~LineChannel()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->closeWriteChannel();
        if (!m_process->waitForFinished(PollIntervalMs))
            killGroup(*m_process);
    }
}

bool LineChannel::Start(QString* error)
{
    m_process = std::make_unique<QProcess>();
    configure(*m_process, m_run);
    m_process->start();
    if (m_process->waitForStarted(-1))
        return true;
    if (error)
        *error = m_process->errorString();
    // Done after the error text is fetched. With no process held, the other methods treat the
    // channel as not running.
    m_process.reset();
    return false;
}

bool LineChannel::IsRunning() const { return m_process && m_process->state() == QProcess::Running; }

// Adds the line feed only when it is missing, and with the default backlog of 0 returns true only
// when nothing is left to write.
bool LineChannel::WriteLine(const QByteArray& line) { return Write(line.endsWith('\n') ? line : line + '\n'); }

void LineChannel::CloseInput()
{
    if (!m_process)
        return;
    // Pushes the queued bytes out here, because the calling thread may have no event loop running
    // to do it.
    while (m_process->bytesToWrite() > 0 && IsRunning() && !cancelRequested())
        m_process->waitForBytesWritten(PollIntervalMs);
    m_process->closeWriteChannel();
}

// Returns true once no more than `backlog` bytes are unsent: with 300 bytes queued and a backlog
// of 100, after at least 200 have gone into the pipe.
bool LineChannel::Write(const QByteArray& bytes, qint64 backlog)
{
    if (!IsRunning())
        return false;
    if (m_process->write(bytes) != bytes.size())
        return false;
    while (m_process->bytesToWrite() > backlog && IsRunning()) {
        // The stop is looked at only when a slice passed without progress. Unlike ReadLine(), this
        // leaves the child running.
        if (!m_process->waitForBytesWritten(PollIntervalMs) && cancelRequested())
            return false;
    }
    return m_process->bytesToWrite() <= backlog;
}

LineChannel::Read LineChannel::ReadLine(QByteArray& line, int timeLimitMs)
{
    if (!m_process)
        return Read::Ended;
    QElapsedTimer clock;
    clock.start();
    // Buffered lines come first: they are still handed out after the child has ended or a stop was
    // requested, and only then do the tests below count.
    while (!m_process->canReadLine()) {
        if (cancelRequested()) {
            Kill();
            return Read::Cancelled;
        }
        if (m_process->state() == QProcess::NotRunning)
            return Read::Ended;
        // The clock starts with each call, so the limit is for one line, not for the child's whole
        // life.
        if (timeLimitMs > 0 && clock.elapsed() >= timeLimitMs) {
            Kill();
            return Read::TimedOut;
        }
        m_process->waitForReadyRead(PollIntervalMs);
    }
    line = m_process->readLine();
    // Only the line feed goes: "abc\r\n" is returned as "abc\r".
    if (line.endsWith('\n'))
        line.chop(1);
    return Read::Line;
}

bool LineChannel::TakeLine(QByteArray& line, int waitMs)
{
    if (!m_process)
        return false;
    // One single wait, not a loop: if just half a line arrives, the call returns false and the
    // half stays buffered for the next call.
    if (!m_process->canReadLine() && m_process->state() != QProcess::NotRunning)
        m_process->waitForReadyRead(waitMs);
    if (!m_process->canReadLine())
        return false;
    line = m_process->readLine();
    if (line.endsWith('\n'))
        line.chop(1);
    return true;
}

int LineChannel::ExitCode() const
{
    if (!m_process || m_process->state() != QProcess::NotRunning || m_process->exitStatus() != QProcess::NormalExit)
        return -1;
    return m_process->exitCode();
}

// Must be called on the thread that has the child, since Qt lets an object be pushed only from its
// own thread. Until Adopt() the process belongs to no thread and handles no events.
void LineChannel::Release()
{
    if (m_process)
        m_process->moveToThread(nullptr);
}

// Qt allows pulling an object over only when it has no thread, so Release() must have finished
// before this runs.
void LineChannel::Adopt()
{
    if (m_process)
        m_process->moveToThread(QThread::currentThread());
}

void LineChannel::Kill()
{
    if (m_process && m_process->state() != QProcess::NotRunning)
        killGroup(*m_process);
}

BackgroundProcess::BackgroundProcess(const ProcessRun& run)
    : m_run(run)
{
}

BackgroundProcess::~BackgroundProcess() { Kill(); }

bool BackgroundProcess::Start(QString* error)
{
    m_process = std::make_unique<QProcess>();
    configure(*m_process, m_run);
    if (m_run.standardError != ProcessRun::Stderr::Separate)
        m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->setStandardInputFile(m_run.inputFile.isEmpty() ? QProcess::nullDevice() : m_run.inputFile);
    m_process->start();
    if (m_process->waitForStarted(-1)) {
        // Kept because processId() falls back to 0 when the child ends, while its group may still
        // hold processes that Kill() has to reach.
        m_group = m_process->processId();
        return true;
    }
    if (error)
        *error = m_process->errorString();
    m_process.reset();
    return false;
}

bool BackgroundProcess::WaitForEnd(int ms)
{
    if (!m_process || m_process->state() == QProcess::NotRunning)
        return true;
    // The second test covers a child whose end was noticed by the time the wait returned false.
    return m_process->waitForFinished(ms) || m_process->state() == QProcess::NotRunning;
}

// A child still running, or never started, gives the default outcome with NotStarted. Reading the
// error text empties its buffer, so a second call no longer has it.
ProcessOutcome BackgroundProcess::Outcome()
{
    ProcessOutcome outcome;
    if (!m_process || m_process->state() != QProcess::NotRunning)
        return outcome;
    if (m_run.standardError == ProcessRun::Stderr::Separate)
        outcome.errorOutput = m_process->readAllStandardError();
    if (m_process->exitStatus() == QProcess::NormalExit) {
        outcome.end = ProcessOutcome::End::Exited;
        outcome.exitCode = m_process->exitCode();
    } else {
        outcome.end = ProcessOutcome::End::Crashed;
    }
    return outcome;
}

void BackgroundProcess::Kill()
{
    // What the child started may outlive it in its group.
    if (m_group > 0)
        ::kill(-pid_t(m_group), SIGKILL);
    // Waits for the child as well, and reaches one that shares our group, for which the group
    // signal above finds no target.
    if (m_process && m_process->state() != QProcess::NotRunning)
        killGroup(*m_process);
}

void KeepChildrenInOurProcessGroup() { childrenInOurGroup = true; }

bool StartDetached(const ProcessRun& run)
{
    // A detached child is not tied to this object, so its destruction on return does not end the
    // program.
    QProcess process;
    process.setProgram(run.program);
    process.setArguments(run.arguments);
    process.setWorkingDirectory(run.workingFolder);
    return process.startDetached();
}

} // namespace platform
