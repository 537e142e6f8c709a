#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

namespace platform {

// Qt's image code (format conversions, smooth scaling, large fills of the raster engine) splits a big
// picture across the global thread pool and waits for every piece. Under an address-space limit a pool
// thread may fail to start, and that wait never ends. Picture work that may be big goes through here.

// Whether the process runs under an address-space limit (ulimit -v).
bool AddressSpaceLimited();

// Runs Work on the calling thread when nothing limits the address space. Under a limit it runs Work on one
// thread of the global pool, where Qt keeps every piece on that same thread; false, and Work never runs,
// when no pool thread took it within StartWithin. An exception from Work reaches the caller.
bool RunImageWork(const std::function<void()>& Work, std::chrono::milliseconds StartWithin = std::chrono::seconds(20));

// A picture of a few megabytes decoded, converted and scaled page after page: the C library maps each buffer
// afresh and hands it back at once, and the kernel faults every page of it in again, which on a virtual machine
// costs more than the work on the pixels. Buffers up to `largest` bytes come from the heap instead, and up to
// `kept` bytes of freed memory stay there for the next. For the whole process: call it once, early.
void KeepPictureBuffersInHeap(std::size_t largest, std::size_t kept);

} // namespace platform
