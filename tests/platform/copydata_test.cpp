#include "platform/copydata.h"

#include "support/testsandbox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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
    QThread* sender = QThread::create([&] {
        EXPECT_TRUE(SendCopyData(QStringLiteral("TTestWindow"), 1688, QByteArray("a b\0", 4)));
        EXPECT_TRUE(SendCopyData(QStringLiteral("TTestWindow"), 0, big));
    });
    sender->start();
    QElapsedTimer timer;
    timer.start();
    while (received.size() < 2 && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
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
