#include "platform/processrunner.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <unistd.h>

namespace platform {

namespace {

constexpr int PollIntervalMs = 50;

bool cancelRequested()
{
    QThread* thread = QThread::currentThread();
    return thread && thread->isInterruptionRequested();
}

void killGroup(QProcess& process)
{
    const qint64 pid = process.processId();
    if (pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
    process.kill();
    process.waitForFinished(-1);
}

} // namespace

QByteArray NormaliseLineEnds(const QByteArray& text)
{
    QByteArray result;
    result.reserve(text.size() + text.size() / 16 + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '\r') {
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

ProcessOutcome RunAndCapture(const ProcessRun& run)
{
    ProcessOutcome outcome;
    QProcess process;
    process.setProgram(run.program);
    process.setArguments(run.arguments);
    if (!run.workingFolder.isEmpty())
        process.setWorkingDirectory(run.workingFolder);
    process.setStandardInputFile(QProcess::nullDevice());
    if (run.captureStderr)
        process.setProcessChannelMode(QProcess::MergedChannels);
    else
        process.setStandardErrorFile(QProcess::nullDevice());
    // Its own process group, so that a kill also ends whatever the tool started.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start();
    if (!process.waitForStarted(-1)) {
        outcome.error = process.errorString();
        return outcome;
    }

    QElapsedTimer clock;
    clock.start();
    while (!process.waitForFinished(PollIntervalMs)) {
        if (process.state() == QProcess::NotRunning)
            break;
        const bool timedOut = run.timeLimitMs > 0 && clock.elapsed() >= run.timeLimitMs;
        if (timedOut || cancelRequested()) {
            outcome.end = timedOut ? ProcessOutcome::End::TimedOut : ProcessOutcome::End::Cancelled;
            killGroup(process);
            outcome.output = NormaliseLineEnds(process.readAllStandardOutput());
            return outcome;
        }
    }
    outcome.output = NormaliseLineEnds(process.readAllStandardOutput());
    if (process.exitStatus() == QProcess::NormalExit) {
        outcome.end = ProcessOutcome::End::Exited;
        outcome.exitCode = process.exitCode();
    } else {
        outcome.end = ProcessOutcome::End::Crashed;
        outcome.error = process.errorString();
    }
    return outcome;
}

} // namespace platform
