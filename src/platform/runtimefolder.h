#pragma once

#include <QString>

namespace platform {

// The per-user folder for sockets and locks that stand in for window classes and named mutexes.
// PAGEWING_RUNTIME_DIR overrides it (tests give each run its own); ends with "/".
QString RuntimeFolder();

} // namespace platform
