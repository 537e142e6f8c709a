/*
 * Sends a local folder tree to the server, depth first and one file at a time, through an
 * FtpClient that it borrows. Run creates the remote folder, lets sendFolder walk the tree and then
 * sums up the outcome in m_result, which the recursive calls share. Entries that cannot be sent
 * are listed as skipped and the walk goes on, while a failed folder or file ends it. The local
 * tree is deleted only on request, and only when nothing failed or was skipped.
 */
#include "publish/ftp/ftpupload.h"

#include "core/foldertree.h"
#include "core/orllog.h"
#include "publish/ftp/ftpclient.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <dirent.h>
#include <vector>

namespace publish::ftp {

namespace {

// The raw names of a folder's entries, sorted, without "." and "..".
std::vector<QByteArray> rawEntries(const QByteArray& folder)
{
    // Names stay bytes, so one that is not valid UTF-8 can still be reported as skipped.
    std::vector<QByteArray> names;
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    // readdir gives no fixed order; sorting makes the files go out in the same order each time.
    std::sort(names.begin(), names.end());
    return names;
}

// The name as text, or empty when it may not go to the server.
QString commandSafeName(const QByteArray& raw)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString name = decoder(raw);
    if (decoder.hasError() || name.contains(u'\n') || name.contains(u'\r'))
        return {};
    return name;
}

// For logs and results only: a line break appears as a visible escape and an undecodable byte as
// "?", so each name stays on one line.
QString shownName(const QByteArray& raw)
{
    QString shown;
    QStringDecoder decoder(QStringDecoder::Utf8);
    for (const QChar c : QString(decoder(raw))) {
        shown += c == u'\n'                    ? QStringLiteral("\\n")
            : c == u'\r'                       ? QStringLiteral("\\r")
            : c == QChar::ReplacementCharacter ? QStringLiteral("?")
                                               : QString(c);
    }
    return shown;
}

} // namespace

FtpUploadJob::FtpUploadJob(FtpClient& client, const QString& localFolder, const QString& remoteFolder, bool deleteLocal)
    : m_client(client)
    , m_localFolder(localFolder)
    , m_remoteFolder(remoteFolder)
    , m_deleteLocal(deleteLocal)
{
}

void FtpUploadJob::Cancel()
{
    // The client clears its own flag at each new call, but this one stays set, so the walk also
    // stops between two transfers.
    m_cancelled = true;
    m_client.Cancel();
}

FtpUploadResult FtpUploadJob::Run()
{
    m_result = {};
    const QStringList steps = RemoteFolderSteps(m_remoteFolder);
    if (!QFileInfo(m_localFolder).isDir()) {
        m_result.failedFile = m_localFolder;
        m_result.error = QStringLiteral("the folder does not exist");
        return m_result;
    }
    if (!m_client.MakeFolders(steps)) {
        m_result.cancelled = m_cancelled;
        m_result.error = m_client.ErrorText();
        return m_result;
    }
    // For the server's root there are no steps; the empty string then gives targets such as
    // "/book.xml".
    const QString remote = steps.isEmpty() ? QString() : steps.last();
    const bool whole = sendFolder(QFile::encodeName(m_localFolder), remote, QString());
    m_result.cancelled = m_cancelled;
    // A skipped entry exists only locally, so it must keep the tree from counting as sent and from
    // being deleted.
    m_result.sent = whole && m_result.skipped.isEmpty();
    if (m_result.sent && m_deleteLocal)
        m_result.localDeleted = core::DeleteFolderTree(m_localFolder);
    return m_result;
}

bool FtpUploadJob::sendFolder(const QByteArray& local, const QString& remote, const QString& shown)
{
    for (const QByteArray& raw : rawEntries(local)) {
        if (m_cancelled)
            return false;
        const QByteArray path = local + '/' + raw;
        const QString name = commandSafeName(raw);
        const QString shownPath = shown.isEmpty() ? shownName(raw) : shown + u'/' + shownName(raw);
        const QFileInfo info(QFile::decodeName(path));
        // Links are tested on their own because isDir and isFile follow them; a link to a parent
        // folder would otherwise make the walk endless.
        if (name.isEmpty() || info.isSymLink() || (!info.isDir() && !info.isFile())) {
            core::WriteLog(QStringLiteral("[FTP]: not sent: ") + shownPath);
            m_result.skipped << shownPath;
            continue;
        }
        const QString target = remote + u'/' + name;
        if (info.isDir()) {
            core::WriteLog(QStringLiteral("change dir to: ") + name);
            if (!m_client.MakeFolders({ target }) || !sendFolder(path, target, shownPath)) {
                // The innermost call has already named the file that failed; the folders around it
                // must not overwrite that.
                if (m_result.failedFile.isEmpty()) {
                    m_result.failedFile = shownPath;
                    m_result.error = m_client.ErrorText();
                }
                return false;
            }
            continue;
        }
        if (onFile)
            onFile(shownPath);
        const bool stored = m_client.Store(path, target, [this](qint64 sent, qint64 total) {
            // An empty file has a total of 0, which would divide by zero. 512 of 2048 bytes
            // reports 25.
            if (onProgress && total > 0)
                onProgress(int(sent * 100 / total));
            return !m_cancelled.load();
        });
        if (!stored) {
            m_result.failedFile = shownPath;
            m_result.error = m_client.ErrorText();
            return false;
        }
    }
    return true;
}

} // namespace publish::ftp
