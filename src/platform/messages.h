#pragma once

#include <cstdint>
#include <functional>

class QObject;

class QThread;

namespace platform {

// A window handle names one message receiver on one thread; 0 names nobody.
using WindowHandle = std::uint32_t;
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;
using MessageHandler = std::function<LResult(unsigned msg, WParam wParam, LParam lParam)>;

constexpr unsigned WM_USER = 1024;

// Registers a receiver that lives on the calling thread. The handler runs on that thread only.
WindowHandle RegisterReceiver(MessageHandler handler);
// After this returns, no further message reaches the receiver; queued ones are dropped.
void UnregisterReceiver(WindowHandle handle);
bool IsReceiverAlive(WindowHandle handle);

// Queued; integers only. Returns false when the receiver is gone (the message is dropped).
bool PostMessage(WindowHandle handle, unsigned msg, WParam wParam = 0, LParam lParam = 0);

// Blocks until the receiver's thread has handled the message; a direct call on the receiver's own thread.
// Pointers passed in wParam/lParam stay owned by the sender and are valid only during the call.
// Returns 0 when the receiver is gone.
LResult SendMessage(WindowHandle handle, unsigned msg, WParam wParam = 0, LParam lParam = 0);

// Waits for a worker thread's end with this thread's event loop running, so that the worker's blocking
// sends to this thread are served meanwhile; then delivers what the worker posted last.
void WaitServingMessages(QThread& thread);

// Owns one registration for its lifetime; convenient as a member of a window.
class MessageReceiver {
public:
    explicit MessageReceiver(MessageHandler handler);
    ~MessageReceiver();
    MessageReceiver(const MessageReceiver&) = delete;
    MessageReceiver& operator=(const MessageReceiver&) = delete;
    WindowHandle handle() const { return m_handle; }

private:
    WindowHandle m_handle;
};

} // namespace platform
