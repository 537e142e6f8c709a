#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

namespace publish::ftp {

class FtpClient;

// How an upload ended.
struct FtpUploadResult {
    bool sent = false; // every file went up
    bool cancelled = false;
    QString failedFile; // the file in hand when the upload broke off
    QString error; // the client's words for it
    // Entries not sent, by their path in the folder: symbolic links and special files, and names with a line
    // break or that are no UTF-8 (their unreadable bytes shown as "?", line breaks as "\n").
    QStringList skipped;
    bool localDeleted = false;
};

// Sends a local folder's tree into a remote folder, made first piece by piece; files replace those of the
// same name. The local folder is deleted afterwards when asked, and only when every entry was sent. Runs on
// the caller's thread (a worker); Cancel may come from any thread.
class FtpUploadJob {
public:
    FtpUploadJob(FtpClient& client, const QString& localFolder, const QString& remoteFolder, bool deleteLocal);

    // Before each file, with its path in the folder.
    std::function<void(const QString& file)> onFile;
    // Percent of the file in hand.
    std::function<void(int percent)> onProgress;

    FtpUploadResult Run();
    void Cancel();

private:
    bool sendFolder(const QByteArray& local, const QString& remote, const QString& shown);

    FtpClient& m_client;
    QString m_localFolder;
    QString m_remoteFolder;
    bool m_deleteLocal;
    std::atomic<bool> m_cancelled { false };
    FtpUploadResult m_result;
};

} // namespace publish::ftp
