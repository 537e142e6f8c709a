/*
 * Keeps one process-wide window handle in an atomic, so threads can read it without a mutex.
 */
#include "core/workermessages.h"

#include <atomic>

namespace core {

namespace {
std::atomic<platform::WindowHandle> g_progressForm { 0 };
}

platform::WindowHandle ProgressFormHandle() { return g_progressForm.load(); }

void SetProgressFormHandle(platform::WindowHandle handle) { g_progressForm.store(handle); }

} // namespace core
