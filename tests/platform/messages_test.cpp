/*
 * Drives a message receiver through its handle, from its own thread and from worker threads. A
 * posted message waits in a queue, so the tests spin the event loop before they look for its
 * effect; a sent one gives back the handler's result, by a direct call on the receiver's thread or
 * by blocking a worker. The handlers and workers capture locals of the test by reference, so each
 * worker is waited for before those locals go.
 */
#include "platform/messages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

using namespace platform;

namespace {

// Spins for the whole time even when the queue is empty, so a caller can also use it to show that
// nothing arrives.
void processEventsFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

TEST(MessageLayer, PostedMessagesArriveInOrderOnTheReceiversThread)
{
    std::vector<unsigned> received;
    MessageReceiver receiver([&](unsigned msg, WParam w, LParam l) -> LResult {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        received.push_back(msg);
        EXPECT_EQ(w, WParam(msg * 2));
        EXPECT_EQ(l, LParam(-1));
        return 0;
    });
    QThread* worker = QThread::create([&] {
        for (unsigned m = 1; m <= 50; ++m)
            ASSERT_TRUE(PostMessage(receiver.handle(), m, m * 2, -1));
    });
    worker->start();
    // This wait runs no event loop, so all 50 messages are still queued when the emptiness check
    // comes.
    worker->wait();
    delete worker;
    EXPECT_TRUE(received.empty()) << "posting must not call the handler directly";
    processEventsFor(50);
    ASSERT_EQ(received.size(), 50u);
    for (unsigned i = 0; i < 50; ++i)
        EXPECT_EQ(received[i], i + 1);
}

TEST(MessageLayer, MessagesToAGoneReceiverAreDropped)
{
    int calls = 0;
    auto receiver = std::make_unique<MessageReceiver>([&](unsigned, WParam, LParam) -> LResult { return ++calls; });
    const WindowHandle handle = receiver->handle();
    ASSERT_TRUE(PostMessage(handle, 2025));
    receiver.reset(); // gone while the message still waits in the queue
    processEventsFor(20);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(IsReceiverAlive(handle));
    // A dead handle is told apart by the result: posting gives false and sending gives 0. The
    // handle 0 is refused in the same way.
    EXPECT_FALSE(PostMessage(handle, 2025));
    EXPECT_EQ(SendMessage(handle, 2025), 0);
    EXPECT_FALSE(PostMessage(0, 2025));
}

TEST(MessageLayer, SendOnTheReceiversOwnThreadIsADirectCall)
{
    bool inside = false;
    MessageReceiver receiver([&](unsigned msg, WParam w, LParam) -> LResult {
        inside = true;
        return LResult(msg + w);
    });
    EXPECT_EQ(SendMessage(receiver.handle(), 3036, 4), 3040);
    EXPECT_TRUE(inside);
}

TEST(MessageLayer, SendFromAWorkerBlocksUntilTheReceiverHandledIt)
{
    std::atomic<bool> handled { false };
    std::atomic<bool> sendReturned { false };
    QString text = QStringLiteral("page 3 of 9");
    QString seen;
    MessageReceiver receiver([&](unsigned, WParam w, LParam) -> LResult {
        // The pointer belongs to the sender and is valid during the call.
        seen = *reinterpret_cast<const QString*>(w);
        handled = true;
        return 7;
    });
    LResult result = 0;
    QThread* worker = QThread::create([&] {
        // The address of the string travels as a plain number. It stays good because the string
        // outlives the worker and the send does not return before the handler has read it.
        result = SendMessage(receiver.handle(), 3036, reinterpret_cast<WParam>(&text));
        EXPECT_TRUE(handled.load());
        sendReturned = true;
    });
    worker->start();
    // Serve the receiver's thread until the worker is done; its send cannot finish otherwise.
    while (!worker->wait(1))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(sendReturned.load());
    EXPECT_EQ(result, 7);
    EXPECT_EQ(seen, text);
    delete worker;
}

TEST(MessageLayer, BlockedSenderWakesWhenTheReceiverGoes)
{
    auto receiver = std::make_unique<MessageReceiver>([](unsigned, WParam, LParam) -> LResult { return 1; });
    const WindowHandle handle = receiver->handle();
    std::atomic<bool> sending { false };
    // Starts at -1 so that the 0 expected below must come from the send itself; the handler would
    // have answered 1.
    LResult result = -1;
    QThread* worker = QThread::create([&] {
        sending = true;
        result = SendMessage(handle, 2026);
    });
    worker->start();
    // The flag is set just before the call, so it shows that the worker is about to send, not that
    // the message is queued.
    while (!sending)
        QThread::msleep(1);
    QThread::msleep(20); // let the send reach the queue
    receiver.reset(); // unregistered before this thread ran its event loop
    EXPECT_TRUE(worker->wait(5000));
    EXPECT_EQ(result, 0);
    delete worker;
}
