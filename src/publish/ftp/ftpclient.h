#pragma once

#include "publish/ftp/ftpaccount.h"
#include "publish/ftp/ftplist.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

namespace publish::ftp {

enum class FtpError { None, Connect, Login, Tls, Timeout, Cancelled, Refused, Transfer };

// The program's one FTP client (libcurl). One object holds one control connection, kept open between its
// calls and used by one thread at a time. Every remote path is absolute ("/books/2024"); the client never
// changes the server's current folder. A host "ftps://name" demands AUTH TLS on the account's port with the
// server's certificate checked; a bare name is plain FTP.
class FtpClient {
public:
    // A listing of some tens of thousands of entries; more is no folder anyone picks from.
    static constexpr qsizetype MaxListBytes = 4 * 1024 * 1024;
    static constexpr int ListTimeoutSeconds = 30;

    explicit FtpClient(const FtpAccount& account);
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // Connects, logs in and asks for the current folder (PWD), within `timeoutSeconds`.
    bool TestLogin(int timeoutSeconds = 15);
    // LIST of a folder. A reply beyond MaxListBytes, or one that takes longer than `timeoutSeconds` in all
    // however it trickles, ends the call with an error (Transfer or Timeout).
    bool List(const QString& folder, QList<FtpListEntry>& entries, int timeoutSeconds = ListTimeoutSeconds);
    // MKD of each path in order; a failing MKD (the folder exists) is ignored.
    bool MakeFolders(const QStringList& paths);
    // STOR: the remote file is replaced. `progress` gets bytes sent and the size; returning false cancels.
    bool Store(const QByteArray& localFile, const QString& remotePath,
        const std::function<bool(qint64 sent, qint64 total)>& progress = {});
    // Closes the control connection; the next call opens a new one.
    void Disconnect();
    // Makes the transfer in hand end as cancelled. Any thread.
    void Cancel() { m_cancel = true; }

    FtpError Error() const { return m_error; }
    // What went wrong, in the library's words (for the log and the message after the language text).
    QString ErrorText() const { return m_errorText; }

private:
    struct Handle;
    bool perform(Handle& handle);
    Handle& fresh(const QString& path);
    QString url(const QString& path) const;

    FtpAccount m_account;
    QString m_host;
    bool m_tls = false;
    Handle* m_handle = nullptr;
    std::atomic<bool> m_cancel { false };
    FtpError m_error = FtpError::None;
    QString m_errorText;
};

// The absolute folders a remote folder is made of, outermost first ("/books/2024/" gives "/books" and
// "/books/2024"); empty pieces are dropped.
QStringList RemoteFolderSteps(const QString& remoteFolder);

} // namespace publish::ftp
