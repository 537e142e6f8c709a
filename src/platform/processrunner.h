#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// One run of an outside program: an argument list (never a shell, so blanks and quotes in passwords and
// paths are safe) and a working folder of its own (the process-wide current folder is never changed).
struct ProcessRun {
    enum class Stderr {
        Discarded,
        Merged, // into the output
        Separate, // into the outcome's errorOutput
        Forwarded, // to our own standard error
    };
    QString program;
    QStringList arguments;
    QString workingFolder; // empty: the child inherits ours
    Stderr standardError = Stderr::Discarded;
    int timeLimitMs = 0; // 0: no limit
    // A child still running at the limit is left to finish on its own instead of being killed; its handle is
    // freed when it ends, through the event loop of the calling thread.
    bool leaveRunningAtLimit = false;
    bool plainLineEnds = false; // output as the child wrote it, instead of CR LF
};

struct ProcessOutcome {
    enum class End { Exited, Crashed, TimedOut, Cancelled, NotStarted, LeftRunning };
    End end = End::NotStarted;
    int exitCode = -1; // meaningful for Exited
    QByteArray output; // standard output (and error when merged), every line ending in CR LF unless asked
    QByteArray errorOutput; // standard error, when kept separate
    QString error; // why it did not start, for the log

    bool succeeded() const { return end == End::Exited && exitCode == 0; }
};

// Runs the program and blocks until it ends. A child still running at the time limit, or when the calling
// QThread is asked to stop (requestInterruption), is killed together with everything it started (its
// process group); what it printed until then is returned.
ProcessOutcome RunAndCapture(const ProcessRun& run);

// Starts the program on its own and returns at once: it is neither waited for nor killed. Only the program,
// arguments and working folder of `run` apply; its standard channels are ours. False when it could not start.
bool StartDetached(const ProcessRun& run);

// Every line break (CR LF, CR or LF) becomes CR LF, and a last line without one gets it.
QByteArray NormaliseLineEnds(const QByteArray& text);

} // namespace platform
