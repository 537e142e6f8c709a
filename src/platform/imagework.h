#pragma once

#include <chrono>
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

} // namespace platform
