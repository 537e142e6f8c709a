/*
 * Checks that only one copy of the program stays running and that a later start passes its command
 * line on. The real program is run as a separate process, and the running copy is either this
 * test, holding the mutex and listening under the main window's class name, or another real
 * process. The arguments travel as one joined text with a closing zero byte over a local socket.
 * Processes, sockets and log files are all polled with time limits, so a hanging program fails a
 * test and does not block the run.
 */
#include "app/programbody.h"
#include "platform/copydata.h"
#include "platform/namedmutex.h"
#include "platform/runtimefolder.h"
#include "support/testsandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// One record as the listening side got it, kept so the tests can compare the number and the exact
// bytes, the closing zero included.
struct Received {
    std::uint32_t dwData;
    QByteArray data;
};

QString programPath() { return testsupport::ProgramFolder() + QStringLiteral("pagewing4"); }

// Runs a second copy to its end while this thread keeps serving the stand-in window.
int runSecondCopy(const QStringList& arguments)
{
    QProcess second;
    second.start(programPath(), arguments);
    EXPECT_TRUE(second.waitForStarted(5000));
    QElapsedTimer timer;
    timer.start();
    // The process is waited for in slices of 10 ms with event handling in between. One long wait
    // would block this thread's event loop, and the listener living on it could not take the
    // record while the second copy runs.
    while (second.state() != QProcess::NotRunning && timer.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        second.waitForFinished(10);
    }
    // The record was written before the copy ended; give this side's event loop the time to read it.
    QElapsedTimer drain;
    drain.start();
    while (drain.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    return second.exitCode();
}

// A connection that succeeds shows that someone is listening under the window's class name, which
// a running process alone does not. Every try uses a new socket, waits up to 100 ms and then rests
// 50 ms, within 20 seconds in all.
bool waitForWindow(const QString& windowClass, QProcess& owner)
{
    if (!owner.waitForStarted(5000))
        return false;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000 && owner.state() == QProcess::Running) {
        QLocalSocket probe;
        probe.connectToServer(platform::WindowClassSocketPath(windowClass));
        if (probe.waitForConnected(100))
            return true;
        QThread::msleep(50);
    }
    return false;
}

QString waitForLogText(const QString& path, const char* wanted)
{
    QElapsedTimer timer;
    timer.start();
    QString text;
    // The file is read at least once and from its start each time, since it may not exist yet or
    // may still be growing. When the time runs out the last text read is returned, so the caller's
    // failure message can show it.
    do {
        QFile log(path);
        if (log.open(QIODevice::ReadOnly))
            text = QString::fromUtf8(log.readAll());
        if (text.contains(QLatin1String(wanted)))
            break;
        QThread::msleep(50);
    } while (timer.elapsed() < 20000);
    return text;
}

} // namespace

TEST(SingleInstance, JoinedCommandLine)
{
    // The second case shows that trimming comes after joining: "  my book.pw " and "x" join to "
    // my book.pw  x", and only the outer spaces go. The two inner ones stay, one from the argument
    // and one from the join.
    const struct {
        QStringList arguments;
        const char* text;
    } cases[] = {
        { { "a", "b" }, "a b" },
        { { "  my book.pw ", "x" }, "my book.pw  x" },
        { { "/home/u/Bücher/b.pw" }, "/home/u/Bücher/b.pw" },
        { {}, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(app::JoinCommandLine(c.arguments), QString::fromUtf8(c.text));
    }
    // The record adds a closing zero byte, so "a b" takes 4 bytes. The length is given because
    // QByteArray would otherwise stop at the zero.
    EXPECT_EQ(app::CommandLineRecord({ "a", "b" }), QByteArray("a b\0", 4));
}

TEST(SingleInstance, SecondStartHandsItsArgumentsToTheRunningCopyAndEnds)
{
    testsupport::TestSandbox sandbox;
    // This test process plays the running copy: it holds the name and listens as its main window.
    platform::NamedMutex mutex(QStringLiteral("Orlanta Leafwright4"));
    ASSERT_TRUE(mutex.isOwned());
    // Declared before the window, whose callback writes into it by reference, so it is still there
    // when the window goes.
    std::vector<Received> received;
    platform::CopyDataServer window(QStringLiteral("TMainForm"), [&](std::uint32_t dwData, const QByteArray& data) {
        received.push_back({ dwData, data });
    });

    EXPECT_EQ(runSecondCopy({ "a", "b" }), 0);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].dwData, 1688u);
    EXPECT_EQ(received[0].data, QByteArray("a b\0", 4));

    received.clear();
    EXPECT_EQ(runSecondCopy({ " spaced name.pw ", "x" }), 0);
    ASSERT_EQ(received.size(), 1u);
    // 14 characters of the name, its own trailing space, the joining space, "x" and the zero byte
    // make 18.
    EXPECT_EQ(received[0].data, QByteArray("spaced name.pw  x\0", 18));

    received.clear();
    EXPECT_EQ(runSecondCopy({}), 0);
    EXPECT_TRUE(received.empty()) << "no arguments sends nothing";
    EXPECT_FALSE(QFile::exists(sandbox.userFolder() + QStringLiteral("Log/log2.txt")))
        << "a second copy does not start a log run of its own";
}

TEST(SingleInstance, RealFirstCopyKeepsRunningAndIgnoresTheHandOff)
{
    testsupport::TestSandbox sandbox;
    QProcess first;
    first.start(programPath(), {});
    ASSERT_TRUE(waitForWindow(QStringLiteral("TMainForm"), first));

    EXPECT_EQ(runSecondCopy({ "a", "b" }), 0);
    QThread::msleep(200);
    EXPECT_EQ(first.state(), QProcess::Running);

    // The report is written once the browser lookup ends, which may be after the window shows.
    const QString text = waitForLogText(sandbox.userFolder() + QStringLiteral("Log/log1.txt"), "Program Version: ");
    EXPECT_TRUE(text.contains(QLatin1String("System Version:  "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Program Version: ")));
    EXPECT_EQ(text.count(QLatin1String("System Version:  ")), 1) << "one report for one start";

    first.kill();
    // The process must be gone before the next start, or its name could still be held and the next
    // program would hand over and end.
    first.waitForFinished(5000);

    // Its name and window died with it: the next start is a first copy again.
    QProcess next;
    next.start(programPath(), {});
    EXPECT_TRUE(waitForWindow(QStringLiteral("TMainForm"), next));
    next.kill();
    next.waitForFinished(5000);
}

TEST(SingleInstance, AnUnopenableLockFileIsSaidNotTakenForARunningCopy)
{
    testsupport::TestSandbox sandbox;
    // A folder stands where the lock file belongs, so opening it as a file fails although no other
    // copy runs.
    ASSERT_TRUE(QDir().mkpath(platform::RuntimeFolder() + QStringLiteral("mutex-Orlanta Leafwright4")));
    QProcess program;
    program.start(programPath(), {});
    ASSERT_TRUE(program.waitForFinished(60000)) << "the program must not wait for anyone";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    // Exit code 1 tells this failure from a successful hand-off, which ends with 0.
    EXPECT_EQ(program.exitCode(), 1);
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(said.contains(QStringLiteral("lock file"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("mutex-Orlanta Leafwright4"))) << said.toStdString();
}
