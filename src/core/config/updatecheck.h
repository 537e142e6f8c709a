#pragma once

#include "platform/messages.h"

#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <memory>

namespace core {

// Downloads files one after another for a window: posts CM_PROGRESS_START (0, tag) and CM_PROGRESS_STEP
// (percent, tag, only once both counts are known) per file, sends CM_DOWNLOAD_FILE_DONE (lParam a
// `const QString*` file) after each, and last sends CM_PUBLISH_FINISH (wParam 1 when the last download
// succeeded, lParam tag). Because those are sent, whoever waits for the thread on the window's thread must
// serve messages meanwhile (platform::WaitServingMessages); stop() ends a transfer at once.
class TDownloadThread : public QThread {
public:
    static constexpr int UpdateTag = -100;

    TDownloadThread(
        platform::WindowHandle target, const QStringList& urls, const QStringList& files, int tag = UpdateTag);
    ~TDownloadThread() override; // stops and waits

    void stop() { m_stop = true; }
    // Stops and waits, serving the window's messages meanwhile; call on the window's thread.
    void stopAndWait();

protected:
    void run() override;

private:
    platform::WindowHandle m_target;
    QStringList m_urls;
    QStringList m_files;
    int m_tag;
    std::atomic_bool m_stop { false };
};

// Starts the download of the update list into the file (its folder made first). No address, no request:
// nullptr then.
std::unique_ptr<TDownloadThread> StartUpdateDownload(
    const QString& address, const QString& file, platform::WindowHandle window);

// Whether the downloaded update list names a newer program than the local one ("20140824" when there is no
// local list, or it is unreadable); count is the number of newer releases, read from the downloaded list
// when it is newer and from the local one otherwise. A missing or unreadable download gives false and 0.
bool CompareUpdateFiles(const QString& local, const QString& downloaded, int& count);

// Puts a downloaded update list in place of the local one, through a temporary file; a download that does
// not read as an update list leaves the local one as it is (false).
bool ReplaceUpdateFile(const QString& downloaded, const QString& local);

} // namespace core
