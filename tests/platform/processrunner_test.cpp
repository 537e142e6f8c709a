#include "platform/processrunner.h"

#include "support/testsandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace platform {
namespace {

class ProcessRunnerTest : public ::testing::Test {
protected:
    // An executable shell script in the sandbox.
    QString script(const QString& name, const QByteArray& body)
    {
        const QString path = m_sandbox.writeFile(name, "#!/bin/sh\n" + body + "\n");
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return path;
    }
    // True once the process is gone or only a zombie is left of it.
    static bool processEnded(const QByteArray& pid)
    {
        for (int i = 0; i < 100; ++i) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid.trimmed())));
            if (!stat.open(QIODevice::ReadOnly))
                return true;
            const QByteArray fields = stat.readAll();
            if (fields.mid(fields.lastIndexOf(')') + 2, 1) == "Z")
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
    EXPECT_EQ(NormaliseLineEnds("a\r\nb\nc\rd"), QByteArray("a\r\nb\r\nc\r\nd\r\n"));
    EXPECT_EQ(NormaliseLineEnds("\n\r\n"), QByteArray("\r\n\r\n"));
}

TEST_F(ProcessRunnerTest, OutputLargerThanAPipeArrivesWhole)
{
    const ProcessOutcome outcome = RunAndCapture({ script("many.sh", "seq 1 40000"), {}, {}, false, 0 });
    QByteArray expected;
    for (int i = 1; i <= 40000; ++i)
        expected += QByteArray::number(i) + "\r\n";
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_EQ(outcome.output, expected);
}

TEST_F(ProcessRunnerTest, StandardErrorIsMergedOnlyWhenAsked)
{
    const QString program = script("both.sh", "echo out\necho err >&2");
    EXPECT_EQ(RunAndCapture({ program, {}, {}, false, 0 }).output, QByteArray("out\r\n"));
    EXPECT_EQ(RunAndCapture({ program, {}, {}, true, 0 }).output, QByteArray("out\r\nerr\r\n"));
}

TEST_F(ProcessRunnerTest, ArgumentsFolderAndExitCodeReachTheChild)
{
    const QString folder = m_sandbox.root() + QStringLiteral("a folder/");
    QDir().mkpath(folder);
    const ProcessOutcome outcome
        = RunAndCapture({ script("args.sh", "pwd\nfor a in \"$@\"; do echo \"[$a]\"; done\nexit 3"),
            { QStringLiteral("p w\"q"), QStringLiteral("$HOME;x") }, folder, false, 0 });
    EXPECT_EQ(outcome.end, ProcessOutcome::End::Exited);
    EXPECT_EQ(outcome.exitCode, 3);
    EXPECT_FALSE(outcome.succeeded());
    EXPECT_EQ(outcome.output, QFileInfo(folder).canonicalFilePath().toUtf8() + "\r\n[p w\"q]\r\n[$HOME;x]\r\n");
    EXPECT_NE(QDir::currentPath() + u'/', folder);
}

TEST_F(ProcessRunnerTest, MissingProgramDoesNotStart)
{
    const ProcessOutcome outcome = RunAndCapture({ m_sandbox.root() + QStringLiteral("nothing"), {}, {}, false, 0 });
    EXPECT_EQ(outcome.end, ProcessOutcome::End::NotStarted);
    EXPECT_FALSE(outcome.error.isEmpty());
}

TEST_F(ProcessRunnerTest, HungChildIsKilledWithWhatItStartedAtTheLimit)
{
    const QString pidFile = m_sandbox.root() + QStringLiteral("grandchild.pid");
    const QString program = script("hang.sh", "echo partial\nsleep 60 &\necho $! > \"$1\"\nwait");
    const ProcessOutcome outcome = RunAndCapture({ program, { pidFile }, {}, false, 300 });
    EXPECT_EQ(outcome.end, ProcessOutcome::End::TimedOut);
    EXPECT_EQ(outcome.output, QByteArray("partial\r\n"));
    QFile pid(pidFile);
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    EXPECT_TRUE(processEnded(pid.readAll()));
}

TEST_F(ProcessRunnerTest, InterruptingTheCallingThreadKillsTheChild)
{
    const QString started = m_sandbox.root() + QStringLiteral("started");
    const QString program = script("wait.sh", "touch \"$1\"\nexec sleep 60");
    ProcessOutcome outcome;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        outcome = RunAndCapture({ program, { started }, {}, false, 0 });
    }));
    worker->start();
    for (int i = 0; i < 200 && !QFileInfo::exists(started); ++i)
        QThread::msleep(25);
    worker->requestInterruption();
    ASSERT_TRUE(worker->wait(30000));
    EXPECT_EQ(outcome.end, ProcessOutcome::End::Cancelled);
}

} // namespace
} // namespace platform
