#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// One run of an outside program: an argument list (never a shell, so blanks and quotes in passwords and
// paths are safe) and a working folder of its own (the process-wide current folder is never changed).
struct ProcessRun {
    QString program;
    QStringList arguments;
    QString workingFolder; // empty: the child inherits ours
    bool captureStderr = false; // merged into the output; otherwise discarded
    int timeLimitMs = 0; // 0: no limit
};

struct ProcessOutcome {
    enum class End { Exited, Crashed, TimedOut, Cancelled, NotStarted };
    End end = End::NotStarted;
    int exitCode = -1; // meaningful for Exited
    QByteArray output; // standard output (and error when captured), every line ending in CR LF
    QString error; // why it did not start, for the log

    bool succeeded() const { return end == End::Exited && exitCode == 0; }
};

// Runs the program and blocks until it ends. A child still running at the time limit, or when the calling
// QThread is asked to stop (requestInterruption), is killed together with everything it started (its
// process group); what it printed until then is returned.
ProcessOutcome RunAndCapture(const ProcessRun& run);

// Every line break (CR LF, CR or LF) becomes CR LF, and a last line without one gets it.
QByteArray NormaliseLineEnds(const QByteArray& text);

} // namespace platform
