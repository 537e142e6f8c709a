/*
 * Runs small shell scripts through the process runner and checks what comes back: output bytes,
 * exit code, the way the run ended and which processes survive. Each test writes its script into a
 * sandbox, describes the run in a ProcessRun and reads the ProcessOutcome. Where processes must be
 * followed beyond the call, the script leaves a pid or marker file that the test reads or polls.
 * The time limits and sleeps are chosen against each other, so changing one may mean changing its
 * partner.
 */
#include "platform/processrunner.h"

#include "support/testsandbox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace platform {
namespace {

ProcessRun runOf(const QString& program, const QStringList& arguments = {})
{
    ProcessRun run;
    run.program = program;
    run.arguments = arguments;
    return run;
}

// GoogleTest builds a new fixture object for each test, so every test has its own sandbox and
// script names cannot clash between tests.
class ProcessRunnerTest : public ::testing::Test {
protected:
    // An executable shell script in the sandbox.
    QString script(const QString& name, const QByteArray& body)
    {
        const QString path = m_sandbox.writeFile(name, "#!/bin/sh\n" + body + "\n");
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return path;
    }
    // True while the process exists and is more than a zombie.
    static bool processAlive(const QByteArray& pid)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid.trimmed())));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray fields = stat.readAll();
        // The state letter follows the command name, which stands in brackets and may itself hold
        // spaces or brackets, so the search is for the last one. In "42 (sleep) S 1" that bracket
        // is at index 9 and the letter at 11.
        return fields.mid(fields.lastIndexOf(')') + 2, 1) != "Z";
    }
    // True once the process is gone or only a zombie is left of it.
    static bool processEnded(const QByteArray& pid)
    {
        // Polls for about five seconds (100 times 50 ms), since a killed process does not vanish
        // at once and may stay a zombie until its parent collects it.
        for (int i = 0; i < 100; ++i) {
            if (!processAlive(pid))
                return true;
            QThread::msleep(50);
        }
        return false;
    }
    testsupport::TestSandbox m_sandbox;
};

TEST(ProcessRunnerLineEnds, EveryBreakBecomesCrLf)
{
    EXPECT_EQ(NormaliseLineEnds(""), QByteArray());
    // CR LF counts as one break, a lone LF or CR becomes CR LF, and a last line without a break
    // gets one. Empty input stays empty.
    EXPECT_EQ(NormaliseLineEnds("a\r\nb\nc\rd"), QByteArray("a\r\nb\r\nc\r\nd\r\n"));
    EXPECT_EQ(NormaliseLineEnds("\n\r\n"), QByteArray("\r\n\r\n"));
}

TEST_F(ProcessRunnerTest, OutputLargerThanAPipeArrivesWhole)
{
    // The numbers and their line feeds come to 228,894 bytes, more than the usual 64 KiB of a
    // Linux pipe. The runner has to read while the child writes, or the child would block and
    // never exit.
    const ProcessOutcome outcome = RunAndCapture(runOf(script("many.sh", "seq 1 40000")));
    QByteArray expected;
    for (int i = 1; i <= 40000; ++i)
        expected += QByteArray::number(i) + "\r\n";
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_EQ(outcome.output, expected);
}

TEST_F(ProcessRunnerTest, StandardErrorIsMergedOnlyWhenAsked)
{
    const QString program = script("both.sh", "echo out\necho err >&2");
    EXPECT_EQ(RunAndCapture(runOf(program)).output, QByteArray("out\r\n"));
    ProcessRun merged = runOf(program);
    merged.standardError = ProcessRun::Stderr::Merged;
    EXPECT_EQ(RunAndCapture(merged).output, QByteArray("out\r\nerr\r\n"));
}

TEST_F(ProcessRunnerTest, StandardErrorKeptApartAndLineEndsKeptWhenAsked)
{
    // The standard output lacks a final break and the error text mixes CR LF with LF, so the two
    // cases below differ in both streams.
    const QString program = script("apart.sh", "printf 'o1\\no2'\nprintf 'e1\\r\\ne2\\n' >&2");
    struct Case {
        const char* what;
        bool plainLineEnds;
        QByteArray output;
        QByteArray errorOutput;
    };
    const Case cases[] = {
        { "every line ends in CR LF", false, "o1\r\no2\r\n", "e1\r\ne2\r\n" },
        { "the bytes as the child wrote them", true, "o1\no2", "e1\r\ne2\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProcessRun run = runOf(program);
        run.standardError = ProcessRun::Stderr::Separate;
        run.plainLineEnds = c.plainLineEnds;
        const ProcessOutcome outcome = RunAndCapture(run);
        EXPECT_TRUE(outcome.succeeded());
        EXPECT_EQ(outcome.output, c.output);
        EXPECT_EQ(outcome.errorOutput, c.errorOutput);
    }
}

TEST_F(ProcessRunnerTest, ArgumentsFolderAndExitCodeReachTheChild)
{
    const QString folder = m_sandbox.root() + QStringLiteral("a folder/");
    QDir().mkpath(folder);
    // A shell that parsed these arguments again would split the first at its space and expand the
    // variable in the second. The quoted "$@" in the script passes them on unchanged.
    ProcessRun run = runOf(script("args.sh", "pwd\nfor a in \"$@\"; do echo \"[$a]\"; done\nexit 3"),
        { QStringLiteral("p w\"q"), QStringLiteral("$HOME;x") });
    run.workingFolder = folder;
    const ProcessOutcome outcome = RunAndCapture(run);
    EXPECT_EQ(outcome.end, ProcessOutcome::End::Exited);
    EXPECT_EQ(outcome.exitCode, 3);
    EXPECT_FALSE(outcome.succeeded());
    // The canonical path is compared because pwd may print the folder with symbolic links
    // resolved.
    EXPECT_EQ(outcome.output, QFileInfo(folder).canonicalFilePath().toUtf8() + "\r\n[p w\"q]\r\n[$HOME;x]\r\n");
    // The working folder is the child's alone; the test process must not have moved there.
    EXPECT_NE(QDir::currentPath() + u'/', folder);
}

TEST_F(ProcessRunnerTest, MissingProgramDoesNotStart)
{
    const ProcessOutcome outcome = RunAndCapture(runOf(m_sandbox.root() + QStringLiteral("nothing")));
    EXPECT_EQ(outcome.end, ProcessOutcome::End::NotStarted);
    EXPECT_FALSE(outcome.error.isEmpty());
}

TEST_F(ProcessRunnerTest, HungChildIsKilledWithWhatItStartedAtTheLimit)
{
    const QString pidFile = m_sandbox.root() + QStringLiteral("grandchild.pid");
    // The script notes the pid of its background sleep and then waits for it. Killing the shell
    // alone would leave that sleep running, which the last check would notice.
    const QString program = script("hang.sh", "echo partial\nsleep 60 &\necho $! > \"$1\"\nwait");
    ProcessRun run = runOf(program, { pidFile });
    // Long enough for the script to print and start its child on a loaded machine.
    run.timeLimitMs = 2000;
    const ProcessOutcome outcome = RunAndCapture(run);
    EXPECT_EQ(outcome.end, ProcessOutcome::End::TimedOut);
    EXPECT_EQ(outcome.output, QByteArray("partial\r\n"));
    QFile pid(pidFile);
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    EXPECT_TRUE(processEnded(pid.readAll()));
}

TEST_F(ProcessRunnerTest, ChildLeftRunningAtTheLimitIsNotKilled)
{
    const QString pidFile = m_sandbox.root() + QStringLiteral("child.pid");
    // exec puts sleep in the place of the shell, so the pid written by $$ stays the one to check.
    const QString program = script("slow.sh", "echo $$ > \"$1\"\necho partial\nexec sleep 60");
    ProcessRun run = runOf(program, { pidFile });
    run.timeLimitMs = 2000;
    run.leaveRunningAtLimit = true;
    const ProcessOutcome outcome = RunAndCapture(run);
    EXPECT_EQ(outcome.end, ProcessOutcome::End::LeftRunning);
    EXPECT_EQ(outcome.output, QByteArray("partial\r\n"));
    QFile pid(pidFile);
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    const QByteArray child = pid.readAll();
    // The kill below takes a negative pid, which addresses a process group, so it reaches the
    // child only if the child leads its own group.
    EXPECT_TRUE(processAlive(child));
    ::kill(-pid_t(child.trimmed().toLongLong()), SIGKILL);
    EXPECT_TRUE(processEnded(child));
}

TEST_F(ProcessRunnerTest, DetachedStartReturnsBeforeTheProgramEnds)
{
    const QString folder = m_sandbox.root() + QStringLiteral("work/");
    QDir().mkpath(folder);
    const QString done = m_sandbox.root() + QStringLiteral("done");
    // The result is written under another name and then moved, so once the awaited file exists its
    // content is complete.
    const QString program = script("late.sh", "sleep 2\npwd > \"$1.tmp\"\nmv \"$1.tmp\" \"$1\"");
    QElapsedTimer clock;
    clock.start();
    ProcessRun run = runOf(program, { done });
    run.workingFolder = folder;
    EXPECT_TRUE(StartDetached(run));
    // The bound lies below the script's two-second sleep, so a start that waited for the program
    // would exceed it.
    EXPECT_LT(clock.elapsed(), 1500);
    EXPECT_FALSE(QFileInfo::exists(done));
    for (int i = 0; i < 400 && !QFileInfo::exists(done); ++i)
        QThread::msleep(25);
    EXPECT_EQ(testsupport::ReadFile(done), QFileInfo(folder).canonicalFilePath().toUtf8() + "\n");
    // A program that cannot be started is reported to the caller even though the run is detached.
    EXPECT_FALSE(StartDetached(runOf(m_sandbox.root() + QStringLiteral("nothing"))));
}

TEST_F(ProcessRunnerTest, InterruptingTheCallingThreadKillsTheChild)
{
    const QString started = m_sandbox.root() + QStringLiteral("started");
    const QString program = script("wait.sh", "touch \"$1\"\nexec sleep 60");
    ProcessOutcome outcome;
    std::unique_ptr<QThread> worker(QThread::create([&] { outcome = RunAndCapture(runOf(program, { started })); }));
    worker->start();
    // Waits up to five seconds for the marker, so that the interruption meets a running child and
    // not one still to be started.
    for (int i = 0; i < 200 && !QFileInfo::exists(started); ++i)
        QThread::msleep(25);
    worker->requestInterruption();
    // The 30 seconds are shorter than the child's sleep of 60, so a runner that just waited for
    // the child would fail here.
    ASSERT_TRUE(worker->wait(30000));
    EXPECT_EQ(outcome.end, ProcessOutcome::End::Cancelled);
}

} // namespace
} // namespace platform
