/*
 * Sends records between a client and a server that find each other by a window class name over a
 * local socket. The server's handler runs from this thread's event loop, so the tests pump events
 * until the expected effect shows or a time limit passes. Further cases cover a missing receiver,
 * a leftover socket file, a refused peer and the check for the program's own processes.
 */
#include "platform/copydata.h"

#include "support/testsandbox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

using namespace platform;

TEST(CopyData, RecordsReachTheWindowOfThatClassWhole)
{
    testsupport::TestSandbox sandbox;
    std::vector<std::pair<std::uint32_t, QByteArray>> received;
    CopyDataServer server(QStringLiteral("TTestWindow"),
        [&](std::uint32_t dwData, const QByteArray& data) { received.emplace_back(dwData, data); });
    ASSERT_TRUE(server.isListening());

    const QByteArray big(200000, 'x');
    // Sending happens on a second thread so that this one is free to run the event loop that
    // receives the records.
    QThread* sender = QThread::create([&] {
        // The explicit length 4 keeps the closing NUL in the record; without it the array would
        // end at "b".
        EXPECT_TRUE(SendCopyData(QStringLiteral("TTestWindow"), 1688, QByteArray("a b\0", 4)));
        EXPECT_TRUE(SendCopyData(QStringLiteral("TTestWindow"), 0, big));
    });
    sender->start();
    QElapsedTimer timer;
    timer.start();
    while (received.size() < 2 && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The thread must have finished before it is deleted, and it uses `big` by reference.
    sender->wait();
    delete sender;

    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].first, 1688u);
    EXPECT_EQ(received[0].second, QByteArray("a b\0", 4));
    EXPECT_EQ(received[1].second, big);
}

TEST(CopyData, NoWindowOfThatClassMeansNothingIsSent)
{
    testsupport::TestSandbox sandbox;
    EXPECT_FALSE(SendCopyData(QStringLiteral("TNobody"), 1, QByteArray("x"), 200));
}

TEST(CopyData, ASocketLeftByACrashedCopyIsTakenOver)
{
    testsupport::TestSandbox sandbox;
    // A stale socket file with nobody listening, as a killed process leaves it.
    sandbox.writeFile(QStringLiteral("run/window-TStale"), QByteArray());
    CopyDataServer server(QStringLiteral("TStale"), nullptr);
    EXPECT_TRUE(server.isListening());
}

TEST(CopyData, RecordsOfAProcessTheFilterRefusesAreDropped)
{
    testsupport::TestSandbox sandbox;
    int received = 0;
    CopyDataServer server(QStringLiteral("TChild"), [&](std::uint32_t, const QByteArray&) { ++received; });
    qint64 peerSeen = 0;
    server.setPeerFilter([&](qint64 pid) {
        peerSeen = pid;
        return false;
    });

    QLocalSocket intruder;
    intruder.connectToServer(WindowClassSocketPath(QStringLiteral("TChild")));
    ASSERT_TRUE(intruder.waitForConnected(1000));
    // Fourteen bytes written by hand: four zero bytes, a little-endian 6, and the six bytes of
    // "Close" with its NUL.
    intruder.write(QByteArray("\0\0\0\0\6\0\0\0Close\0", 14));
    // The server drops the connection unread when it accepts it.
    QElapsedTimer timer;
    timer.start();
    while (intruder.state() != QLocalSocket::UnconnectedState && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(intruder.state(), QLocalSocket::UnconnectedState);
    // One more round of events, so that a record wrongly let through would still be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(received, 0);
    // The intruding socket belongs to this test process, so the filter must be given its own
    // process id.
    EXPECT_EQ(peerSeen, QCoreApplication::applicationPid());
}

TEST(CopyData, OwnProcessesAreThisOneAndItsChildren)
{
    QProcess child;
    child.start(QStringLiteral("sleep"), { QStringLiteral("5") });
    ASSERT_TRUE(child.waitForStarted());
    EXPECT_TRUE(IsOwnProcess(QCoreApplication::applicationPid()));
    EXPECT_TRUE(IsOwnProcess(child.processId()));
    EXPECT_FALSE(IsOwnProcess(1));
    EXPECT_FALSE(IsOwnProcess(0));
    // Ends the child early instead of sitting out its five seconds, and waits so that no running
    // process is left to the QProcess destructor.
    child.kill();
    child.waitForFinished();
}
