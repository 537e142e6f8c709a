/*
 * Checks the program log: the renumbering of older files when a log starts, the layout of a line,
 * and the behaviour with no log, an unwritable log or several writing threads. A TestSandbox
 * brings the global log up and takes it down at the end of its scope, so the tests read log1.txt
 * from LogFolder while the sandbox is still alive.
 */
#include "core/orllog.h"

#include "support/testsandbox.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <thread>

using namespace core;

namespace {

// The mask also lets in numbers above ten, so a log11.txt left by the rotation would show up in
// the comparison.
QStringList logNames(const QString& folder)
{
    QStringList names = QDir(folder).entryList({ QStringLiteral("log*.txt") }, QDir::Files, QDir::Name);
    return names;
}

QString readAll(const QString& path)
{
    // Opened without text translation, so a stray carriage return would stay visible to the tests.
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

} // namespace

TEST(OrlLog, RotationKeepsTenRunsAndTheirGaps)
{
    const struct {
        const char* what;
        QList<int> present;
        QList<int> after; // besides the new, empty log1
    } cases[] = {
        { "all ten present", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }, { 2, 3, 4, 5, 6, 7, 8, 9, 10 } },
        { "only log1", { 1 }, { 2 } },
        { "gaps stay", { 1, 3 }, { 2, 4 } },
        { "none", {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TestSandbox sandbox;
        // The sandbox has already started a log; it is ended before its folder is cleared, so that
        // InitLog below starts from exactly the files of the case.
        FinalizeLog();
        const QString folder = LogFolder();
        QDir(folder).removeRecursively(); // the sandbox's own start made a log1
        QDir().mkpath(folder);
        // Each file holds its own old number, which later proves where it went.
        for (int n : c.present)
            sandbox.writeFile(QStringLiteral("user/Log/log%1.txt").arg(n), QByteArray::number(n));
        InitLog();
        QStringList expected { QStringLiteral("log1.txt") };
        for (int n : c.after)
            expected << QStringLiteral("log%1.txt").arg(n);
        // Sorted as text, like the folder listing: log10.txt comes before log2.txt.
        expected.sort();
        EXPECT_EQ(logNames(folder), expected);
        EXPECT_EQ(QFileInfo(folder + QStringLiteral("log1.txt")).size(), 0);
        for (int n : c.present) {
            // Log n moves up to n + 1, so log4.txt must now hold "3". The old log10 has no place
            // to go and is dropped.
            if (n < 10) {
                EXPECT_EQ(readAll(folder + QStringLiteral("log%1.txt").arg(n + 1)), QString::number(n));
            }
        }
    }
}

TEST(OrlLog, LineIsTimestampFourBlanksAndText)
{
    testsupport::TestSandbox sandbox;
    WriteLog(QStringLiteral("x"));
    WriteLog(QString());
    WriteLog(QStringLiteral("[Test]: Ünïcödé path /tmp/книга"));
    const QStringList lines = readAll(LogFolder() + QStringLiteral("log1.txt")).split(u'\n');
    // Three written lines give four pieces, since the last line also ends with a line break.
    ASSERT_EQ(lines.size(), 4);
    const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}    "));
    EXPECT_TRUE(stamp.match(lines[0]).hasMatch());
    // The stamp takes 19 characters and the blanks 4, so the text starts at 23; an empty text
    // still leaves a line of that length.
    EXPECT_EQ(lines[0].mid(23), QStringLiteral("x"));
    EXPECT_EQ(lines[1].size(), 23);
    EXPECT_EQ(lines[2].mid(23), QStringLiteral("[Test]: Ünïcödé path /tmp/книга"));
    EXPECT_EQ(lines[3], QString());
}

TEST(OrlLog, WritingWithoutALogDoesNothing)
{
    // Holds only if no earlier test has left a global log behind.
    EXPECT_EQ(GlobalLog(), nullptr);
    WriteLog(QStringLiteral("before init"));
    {
        testsupport::TestSandbox sandbox;
        ASSERT_NE(GlobalLog(), nullptr);
    }
    EXPECT_EQ(GlobalLog(), nullptr);
    WriteLog(QStringLiteral("after finalisation"));
}

TEST(OrlLog, AnUnwritableLogLosesLinesQuietly)
{
    testsupport::TestSandbox sandbox;
    const QString file = LogFolder() + QStringLiteral("log1.txt");
    QFile::remove(file);
    QDir().mkpath(file); // a folder where the file should be
    WriteLog(QStringLiteral("lost"));
    // A missing folder must not make the constructor or the write throw; reaching the end is the
    // whole check.
    TOrlLog elsewhere(sandbox.root() + QStringLiteral("no/such/folder/log.txt"));
    elsewhere.WriteLog(QStringLiteral("lost too"));
    SUCCEED();
}

TEST(OrlLog, ConcurrentWritersKeepEveryLineWhole)
{
    testsupport::TestSandbox sandbox;
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
                WriteLog(QStringLiteral("thread %1 line %2").arg(t).arg(i));
        });
    // Joined before reading, so that all 4 × 200 = 800 lines are in the file.
    for (auto& w : writers)
        w.join();
    const QStringList lines = readAll(LogFolder() + QStringLiteral("log1.txt")).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 800);
    // Two lines mixed into one would break this pattern even if the count still came out right.
    const QRegularExpression whole(QStringLiteral("^\\S+ \\S+    thread \\d line \\d+$"));
    for (const QString& line : lines)
        EXPECT_TRUE(whole.match(line).hasMatch()) << line.toStdString();
}
