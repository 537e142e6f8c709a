/*
 * Starts the download in the constructor and acts on its finish message in handle. The receiver is
 * built before the thread starts, because the thread is given its handle.
 */
#include "app/mainform/welcome/updatenotice.h"

#include "core/config/updatecheck.h"
#include "core/orllog.h"
#include "core/workermessages.h"

#include <QFile>

namespace app {

UpdateNotice::UpdateNotice(const QString& address, const QString& localFile, const QString& downloadFile, Result result)
    : m_local(localFile)
    , m_download(downloadFile)
    , m_result(std::move(result))
    , m_receiver(std::make_unique<platform::MessageReceiver>(
          [this](unsigned msg, platform::WParam w, platform::LParam l) { return handle(msg, w, l); }))
{
    m_thread = core::StartUpdateDownload(address, downloadFile, m_receiver->handle());
}

UpdateNotice::~UpdateNotice()
{
    // Set before the wait, so that a finish message arriving meanwhile is ignored and m_result is
    // not called. The file is removed only once the thread has ended and can no longer write it.
    m_closing = true;
    if (m_thread)
        m_thread->stopAndWait();
    m_thread.reset();
    QFile::remove(m_download);
}

bool UpdateNotice::running() const { return m_thread && !m_thread->isFinished(); }

platform::LResult UpdateNotice::handle(unsigned msg, platform::WParam wParam, platform::LParam lParam)
{
    if (msg != core::CM_PUBLISH_FINISH || lParam != core::TDownloadThread::UpdateTag || m_closing)
        return 0;
    int count = 0;
    bool newer = false;
    // Any other wParam leaves newer false and count 0, and m_result is still called with them.
    if (wParam == 1) {
        newer = core::CompareUpdateFiles(m_local, m_download, count);
        if (newer && !core::ReplaceUpdateFile(m_download, m_local))
            core::WriteLog(QStringLiteral("The update list was not kept: ") + m_local);
    } else {
        core::WriteLog(QStringLiteral("No update list read"));
    }
    QFile::remove(m_download);
    if (m_result)
        m_result(newer, count);
    return 0;
}

} // namespace app
