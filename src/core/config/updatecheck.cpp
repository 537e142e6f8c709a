/*
 * Fetches an update list on a worker thread, compares it with the local copy and puts it in that
 * copy's place. The thread reports to a window by messages, and the two file functions then work
 * on what it left on disk, both accepting it only through loadUpdateList. Comparing has to come
 * before replacing, since the old local version is gone afterwards.
 */
#include "core/config/updatecheck.h"

#include "core/config/updatexml.h"
#include "core/downloadurl.h"
#include "core/orllog.h"
#include "core/versions.h"
#include "core/workermessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace core {

namespace {

// Reads an update list; false (and a log line) when the file is no update list.
bool loadUpdateList(TUpdate& list, const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = in.readAll();
    // Parsing reports bad text by throwing; turning that into false here lets the callers treat it
    // like a file that cannot be opened.
    try {
        list.LoadXmlText(text);
    } catch (const std::exception& error) {
        WriteLog(QStringLiteral("Not an update list: %1: %2").arg(file, QString::fromUtf8(error.what())));
        return false;
    }
    // Any well-formed root loads; without a version (a captive portal's page, say) it is no list.
    if (list.version.trimmed().isEmpty()) {
        WriteLog(QStringLiteral("Not an update list: %1").arg(file));
        return false;
    }
    return true;
}

} // namespace

TDownloadThread::TDownloadThread(
    platform::WindowHandle target, const QStringList& urls, const QStringList& files, int tag)
    : m_target(target)
    , m_urls(urls)
    , m_files(files)
    , m_tag(tag)
{
}

TDownloadThread::~TDownloadThread()
{
    // This wait serves no messages, so on the window's thread stopAndWait comes first; otherwise
    // run could block in SendMessage while this thread waits for it.
    m_stop = true;
    wait();
}

void TDownloadThread::stopAndWait()
{
    m_stop = true;
    platform::WaitServingMessages(*this);
}

void TDownloadThread::run()
{
    bool succeeded = false;
    // The flag is tested between files here and handed to the download as well, which covers a
    // transfer under way. Each pass overwrites succeeded, so the final message speaks for the last
    // file tried, and for empty lists it reports 0.
    while (!m_urls.isEmpty() && !m_files.isEmpty() && !m_stop) {
        platform::PostMessage(m_target, CM_PROGRESS_START, 0, m_tag);
        const QString file = m_files.first();
        succeeded = DownloadUrlToFile(
            m_urls.first(), file, true,
            [this](qint64 done, qint64 total) {
                // An unknown total would mean a division by zero; 50 of 200 bytes post 25.
                if (done > 0 && total > 0)
                    platform::PostMessage(m_target, CM_PROGRESS_STEP, platform::WParam(done * 100 / total), m_tag);
            },
            &m_stop);
        // The message carries the address of a local string, so it is sent, not posted: the string
        // must outlive the handler, which has to copy it to keep it. It also goes out after a
        // failed or stopped download and does not tell which.
        platform::SendMessage(m_target, CM_DOWNLOAD_FILE_DONE, 0, platform::LParam(&file));
        m_urls.removeFirst();
        m_files.removeFirst();
    }
    platform::SendMessage(m_target, CM_PUBLISH_FINISH, succeeded ? 1 : 0, m_tag);
}

std::unique_ptr<TDownloadThread> StartUpdateDownload(
    const QString& address, const QString& file, platform::WindowHandle window)
{
    if (address.trimmed().isEmpty())
        return nullptr;
    QDir().mkpath(QFileInfo(file).absolutePath());
    auto thread = std::make_unique<TDownloadThread>(window, QStringList { address }, QStringList { file });
    thread->start();
    return thread;
}

bool CompareUpdateFiles(const QString& local, const QString& downloaded, int& count)
{
    count = 0;
    if (!QFileInfo::exists(downloaded))
        return false;
    TUpdate remote;
    if (!loadUpdateList(remote, downloaded))
        return false;
    TUpdate mine;
    const bool haveLocal = QFileInfo::exists(local) && loadUpdateList(mine, local);
    const QString localVersion = haveLocal ? mine.version : QStringLiteral("20140824");
    // The answer 2 means that the second version is the newer one.
    const bool newer = CompareVersions(localVersion, remote.version) == 2;
    // The count need not be 0 when the result is false: the local list may itself name releases
    // newer than its own version.
    count = newer ? remote.CountNewerItems() : (haveLocal ? mine.CountNewerItems() : 0);
    return newer;
}

bool ReplaceUpdateFile(const QString& downloaded, const QString& local)
{
    // The list is loaded only as a check before the local file is touched; the bytes written below
    // are those of the download, not a new rendering of the list.
    TUpdate list;
    if (!loadUpdateList(list, downloaded))
        return false;
    QFile in(downloaded);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QDir().mkpath(QFileInfo(local).absolutePath());
    QSaveFile out(local);
    const QByteArray bytes = in.readAll();
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        WriteLog(QStringLiteral("Cannot write %1: %2").arg(local, out.errorString()));
        return false;
    }
    return true;
}

} // namespace core
