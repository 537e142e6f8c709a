#include "platform/messages.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <future>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace platform {

namespace {

// One receiver: the handler plus a QObject living on the receiver's thread, through which queued and
// blocking calls are delivered by that thread's event loop.
struct Receiver {
    MessageHandler handler;
    QThread* thread = nullptr;
    std::unique_ptr<QObject> context;
};

struct Registry {
    std::mutex mutex;
    std::unordered_map<WindowHandle, std::shared_ptr<Receiver>> receivers;
    WindowHandle next = 1;
};

Registry& registry()
{
    static Registry r;
    return r;
}

std::shared_ptr<Receiver> find(WindowHandle handle)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.receivers.find(handle);
    return it == r.receivers.end() ? nullptr : it->second;
}

} // namespace

WindowHandle RegisterReceiver(MessageHandler handler)
{
    auto receiver = std::make_shared<Receiver>();
    receiver->handler = std::move(handler);
    receiver->thread = QThread::currentThread();
    receiver->context = std::make_unique<QObject>();
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    WindowHandle handle = r.next++;
    if (r.next == 0)
        r.next = 1;
    r.receivers.emplace(handle, std::move(receiver));
    return handle;
}

void UnregisterReceiver(WindowHandle handle)
{
    std::shared_ptr<Receiver> gone;
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        auto it = r.receivers.find(handle);
        if (it == r.receivers.end())
            return;
        gone = std::move(it->second);
        r.receivers.erase(it);
    }
    // Deleting the context drops its pending queued calls and releases any blocked sender.
    if (gone->thread == QThread::currentThread())
        gone->context.reset();
    else
        gone->context.release()->deleteLater();
}

bool IsReceiverAlive(WindowHandle handle) { return find(handle) != nullptr; }

namespace {

// Queues a call on the receiver's thread. Done under the registry lock, so the receiver's context cannot be
// deleted meanwhile; once unregistered, its pending calls are destroyed unrun.
bool enqueue(WindowHandle handle, std::function<void(Receiver&)> call)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.receivers.find(handle);
    if (it == r.receivers.end())
        return false;
    return QMetaObject::invokeMethod(
        it->second->context.get(),
        [handle, call = std::move(call)] {
            // Checked again on delivery: the receiver may have gone while the message waited.
            if (auto live = find(handle))
                call(*live);
        },
        Qt::QueuedConnection);
}

} // namespace

bool PostMessage(WindowHandle handle, unsigned msg, WParam wParam, LParam lParam)
{
    return enqueue(handle, [msg, wParam, lParam](Receiver& r) { r.handler(msg, wParam, lParam); });
}

LResult SendMessage(WindowHandle handle, unsigned msg, WParam wParam, LParam lParam)
{
    auto receiver = find(handle);
    if (!receiver)
        return 0;
    if (receiver->thread == QThread::currentThread())
        return receiver->handler(msg, wParam, lParam);
    // A dropped call destroys the promise unfulfilled, which wakes the sender with 0.
    auto promise = std::make_shared<std::promise<LResult>>();
    auto future = promise->get_future();
    if (!enqueue(handle,
            [promise, msg, wParam, lParam](Receiver& r) { promise->set_value(r.handler(msg, wParam, lParam)); }))
        return 0;
    promise.reset();
    try {
        return future.get();
    } catch (const std::future_error&) {
        return 0;
    }
}

MessageReceiver::MessageReceiver(MessageHandler handler)
    : m_handle(RegisterReceiver(std::move(handler)))
{
}

MessageReceiver::~MessageReceiver() { UnregisterReceiver(m_handle); }

void WaitServingMessages(QThread& thread)
{
    QEventLoop loop;
    QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    if (!thread.isFinished())
        loop.exec();
    thread.wait();
    QCoreApplication::sendPostedEvents();
}

} // namespace platform
