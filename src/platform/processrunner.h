#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QIODevice;
class QProcess;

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
    QString inputFile; // the child's standard input; empty: none (the null device)
    QStringList environment; // "NAME=value" pairs added to the child's environment
    // On a stop, the group first gets SIGTERM and this long to end before it is killed (0: killed at once).
    int stopGraceMs = 0;
    // What the pipe to the child's standard input holds (0: the system's default, 64 KB); a child fed large
    // pieces then takes each in a few reads instead of many. Beyond what the system allows it stays as it is.
    int inputPipeBytes = 0;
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

// Like RunAndCapture, with `input` read to its end and written to the child's standard input in pieces;
// `fed` hears the running total of bytes the child has taken. The time limit counts from the start.
ProcessOutcome RunFeeding(const ProcessRun& run, QIODevice& input, const std::function<void(qint64)>& fed);

// Starts the program on its own and returns at once: it is neither waited for nor killed. Only the program,
// arguments and working folder of `run` apply; its standard channels are ours. False when it could not start.
bool StartDetached(const ProcessRun& run);

// A child that stays running and is spoken to in lines over its standard input and output (its standard
// error as `run` says; no time limit). It runs in its own process group. All calls block the thread that
// started it and belong to that thread; when that QThread is asked to stop, a waiting read kills the child
// with everything it started. The destructor closes the child's input and, should it not end at once,
// kills it.
class LineChannel {
public:
    explicit LineChannel(const ProcessRun& run);
    ~LineChannel();
    LineChannel(const LineChannel&) = delete;
    LineChannel& operator=(const LineChannel&) = delete;

    // False with the reason when the program could not be started.
    bool Start(QString* error = nullptr);
    bool IsRunning() const;
    bool WriteLine(const QByteArray& line);
    // Bytes as they are (a stream fed to the child), written before it returns but for at most `backlog` of
    // what was given so far, which goes on while the calling thread's event loop runs (or with the next call).
    bool Write(const QByteArray& bytes, qint64 backlog = 0);
    // Ends the child's standard input once all given is written, so that a reader of a stream sees its end.
    void CloseInput();
    enum class Read { Line, Ended, Cancelled, TimedOut };
    // The next line without its line feed; Ended when the child ended (or closed its output) first. With a
    // time limit (ms, 0: none), a child that gives no line within it is killed with its group: TimedOut.
    Read ReadLine(QByteArray& line, int timeLimitMs = 0);
    // A line the child has written, waiting up to `waitMs` for one (0: only what has come); false when none
    // came, and the child is left as it is (IsRunning tells whether it still runs). For a thread that reads
    // several children in turn.
    bool TakeLine(QByteArray& line, int waitMs);
    // Kills the child and its process group and waits for it.
    void Kill();
    // Once the child has ended on its own: its exit code; -1 when it crashed, was killed or still runs.
    int ExitCode() const;
    // Hands a running child to another thread: the thread that has it lets go, then the one that takes it
    // over adopts it (before any other call there).
    void Release();
    void Adopt();

private:
    ProcessRun m_run;
    std::unique_ptr<QProcess> m_process;
};

// A child left running while the thread that started it does other work, in a process group of its own
// (standard output and error as `run` says, discarded when kept; no time limit). It belongs to that thread.
// The destructor kills what is still running.
class BackgroundProcess {
public:
    explicit BackgroundProcess(const ProcessRun& run);
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    bool Start(QString* error = nullptr);
    // Waits up to `ms` for the end; true once the child has ended (or never started).
    bool WaitForEnd(int ms);
    // Exited or Crashed with the exit code once ended; the standard error kept when Separate.
    ProcessOutcome Outcome();
    // Kills the child with everything it started and waits for it.
    void Kill();

private:
    ProcessRun m_run;
    std::unique_ptr<QProcess> m_process;
    qint64 m_group = 0;
};

// For a program that is itself run as one job in a process group: the children it starts from now on stay
// in its group instead of getting their own, so that killing the job's group ends them all.
void KeepChildrenInOurProcessGroup();

// Every line break (CR LF, CR or LF) becomes CR LF, and a last line without one gets it.
QByteArray NormaliseLineEnds(const QByteArray& text);

} // namespace platform
