#pragma once

#include <QString>

#include <atomic>
#include <functional>

namespace core {

// Bytes received so far and the total (-1 while unknown).
using DownloadProgress = std::function<void(qint64 done, qint64 total)>;

// Fetches a URL into a file, blocking the calling thread (which needs no event loop of its own). The file is
// replaced only when the whole download succeeded. On failure, with LogErrors, the reason and
// "Please check the validity of URL and try again." go to the log.
// A set abort flag ends the transfer within a fraction of a second, as a failure.
bool DownloadUrlToFile(const QString& URL, const QString& file, bool LogErrors, const DownloadProgress& progress = {},
    const std::atomic_bool* abort = nullptr);

} // namespace core
