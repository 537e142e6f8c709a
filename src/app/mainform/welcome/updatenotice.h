#pragma once

#include "platform/messages.h"

#include <QString>

#include <functional>
#include <memory>

namespace core {
class TDownloadThread;
}

namespace app {

// The quiet check for newer versions at start: the update list is fetched into a temporary file, compared
// with the local one, put in its place when newer, and the count handed on. Offline or failing, nothing is
// shown. Whoever owns it may go at any time: the download is stopped and waited for.
class UpdateNotice {
public:
    using Result = std::function<void(bool newer, int count)>;
    UpdateNotice(const QString& address, const QString& localFile, const QString& downloadFile, Result result);
    ~UpdateNotice();
    bool running() const;

private:
    platform::LResult handle(unsigned msg, platform::WParam wParam, platform::LParam lParam);

    QString m_local;
    QString m_download;
    Result m_result;
    bool m_closing = false;
    std::unique_ptr<platform::MessageReceiver> m_receiver;
    std::unique_ptr<core::TDownloadThread> m_thread;
};

} // namespace app
