#pragma once

#include <QString>

#include <functional>

namespace core {

// Bytes received so far and the total (-1 while unknown).
using DownloadProgress = std::function<void(qint64 done, qint64 total)>;

// Fetches a URL into a file, blocking the calling thread (which needs no event loop of its own). The file is
// replaced only when the whole download succeeded. On failure, with LogErrors, the reason and
// "Please check the validity of URL and try again." go to the log.
bool DownloadUrlToFile(const QString& URL, const QString& file, bool LogErrors, const DownloadProgress& progress = {});

} // namespace core
