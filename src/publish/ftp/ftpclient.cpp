/*
 * Runs each FTP operation as one libcurl transfer on a handle kept between calls, so that the
 * control connection can be used again. TestLogin, List, MakeFolders and Store share one path:
 * fresh clears the handle and sets the common options, the method adds its own, and perform runs
 * the transfer and records the error and its text. A failed transfer drops the handle, and the
 * next fresh makes another. Cancel only sets an atomic flag, which the progress callback reads
 * while the transfer runs.
 */
#include "publish/ftp/ftpclient.h"

#include "core/orllog.h"

#include <QUrl>

#include <curl/curl.h>

#include <cstdio>
#include <mutex>

namespace publish::ftp {

namespace {

void initCurlOnce()
{
    // libcurl's global setup has to come before its first handle and should not run in two threads
    // at once; call_once gives a single run however many clients are made.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct ListingReply {
    QByteArray bytes;
    bool tooLong = false;
};

// Collects a listing up to MaxListBytes; beyond it the transfer ends (a short count is an error to libcurl).
size_t collectListing(char* data, size_t size, size_t count, void* target)
{
    auto* reply = static_cast<ListingReply*>(target);
    if (reply->bytes.size() + qsizetype(size * count) > FtpClient::MaxListBytes) {
        reply->tooLong = true;
        return 0;
    }
    reply->bytes.append(data, qsizetype(size * count));
    return size * count;
}

// Without a write function libcurl would print what it receives to standard output.
size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

// Folds libcurl's codes into the kinds a caller can tell apart. A code not listed, such as the
// write error that an overlong listing causes, becomes Transfer.
FtpError errorOf(CURLcode code)
{
    switch (code) {
    case CURLE_OK:
        return FtpError::None;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_WEIRD_SERVER_REPLY:
        return FtpError::Connect;
    case CURLE_LOGIN_DENIED:
        return FtpError::Login;
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return FtpError::Tls;
    case CURLE_OPERATION_TIMEDOUT:
        return FtpError::Timeout;
    case CURLE_ABORTED_BY_CALLBACK:
        return FtpError::Cancelled;
    case CURLE_QUOTE_ERROR:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_UPLOAD_FAILED:
        return FtpError::Refused;
    default:
        return FtpError::Transfer;
    }
}

// An FTP command takes the rest of its line: a line break in a path would start a command of its own.
bool isSafeForCommand(const QString& path) { return !path.contains(u'\r') && !path.contains(u'\n'); }

} // namespace

// libcurl holds plain pointers to the error buffer, the quote list and this object, so it must
// stay at one address while a transfer runs. It lives from the first fresh to Disconnect.
struct FtpClient::Handle {
    CURL* curl = nullptr;
    curl_slist* quote = nullptr;
    std::function<bool(qint64, qint64)> progress;
    std::atomic<bool>* cancel = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    void resetQuote()
    {
        curl_slist_free_all(quote);
        quote = nullptr;
    }
};

FtpClient::FtpClient(const FtpAccount& account)
    : m_account(account)
{
    initCurlOnce();
    m_host = account.host.trimmed();
    if (m_host.startsWith(QLatin1String("ftps://"), Qt::CaseInsensitive)) {
        m_tls = true;
        m_host = m_host.mid(6);
    } else if (m_host.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive)) {
        m_host = m_host.mid(6);
    }
    while (m_host.endsWith(u'/'))
        m_host.chop(1);
}

FtpClient::~FtpClient() { Disconnect(); }

void FtpClient::Disconnect()
{
    if (!m_handle)
        return;
    m_handle->resetQuote();
    curl_easy_cleanup(m_handle->curl);
    delete m_handle;
    m_handle = nullptr;
}

QString FtpClient::url(const QString& path) const
{
    // "%2F" makes the path absolute; each piece is escaped on its own.
    QStringList pieces;
    // "/books/My Book" on port 21 ends as ":21/%2Fbooks/My%20Book". Splitting comes before
    // escaping, so the slashes between the pieces stay separators.
    for (const QString& piece : path.split(u'/', Qt::SkipEmptyParts))
        pieces << QString::fromLatin1(QUrl::toPercentEncoding(piece));
    return QStringLiteral("ftp://") + m_host + u':' + QString::number(m_account.port) + QStringLiteral("/%2F")
        + pieces.join(u'/');
}

// Prepares the one handle for another call. Options must be set after this, since the reset wipes
// those set before, and the returned reference ends with the next Disconnect.
FtpClient::Handle& FtpClient::fresh(const QString& path)
{
    if (!m_handle) {
        m_handle = new Handle;
        m_handle->curl = curl_easy_init();
    }
    Handle& h = *m_handle;
    CURL* curl = h.curl;
    // The options of the last call go; the connection stays in the handle's cache.
    curl_easy_reset(curl);
    h.resetQuote();
    h.progress = {};
    h.cancel = &m_cancel;
    // Cleared for each call, so a cancel ends the transfer in hand and does not carry over to the
    // next.
    m_cancel = false;
    h.errorBuffer[0] = 0;
    // libcurl copies string options, so these temporary byte arrays may die at the end of each
    // statement.
    curl_easy_setopt(curl, CURLOPT_URL, url(path).toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_USERNAME, m_account.user.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, m_account.password.toUtf8().constData());
    // The whole path goes with the transfer command itself, so libcurl sends no CWD for its
    // folders.
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, 30L);
    // A stalled data connection ends after a minute below one byte a second.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    // Keeps libcurl from using signals for its timeouts, which does not go well with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, h.errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    if (m_tls) {
        // CURLUSESSL_ALL makes the call fail when the server will not switch to TLS, instead of
        // going on in plain text. The next two options check the certificate's chain and that it
        // names the host.
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    }
    // The callback below runs only with NOPROGRESS at 0. A nonzero result from it aborts the
    // transfer, which errorOf reports as Cancelled.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &h);
    curl_easy_setopt(
        curl, CURLOPT_XFERINFOFUNCTION,
        +[](void* data, curl_off_t, curl_off_t, curl_off_t total, curl_off_t sent) -> int {
            auto* handle = static_cast<Handle*>(data);
            if (handle->cancel && handle->cancel->load())
                return 1;
            return handle->progress && !handle->progress(qint64(sent), qint64(total)) ? 1 : 0;
        });
    return h;
}

// When this returns false the handle has been deleted, so the caller must not touch its Handle
// reference again.
bool FtpClient::perform(Handle& handle)
{
    // Handed over here, once the list is complete; libcurl does not copy it, so it stays allocated
    // until the next fresh or Disconnect.
    if (handle.quote)
        curl_easy_setopt(handle.curl, CURLOPT_QUOTE, handle.quote);
    const CURLcode code = curl_easy_perform(handle.curl);
    m_error = errorOf(code);
    // The text is copied now because the buffer goes with the handle in Disconnect. The buffer
    // holds the more exact message, and the general text for the code stands in when it is empty.
    m_errorText = code == CURLE_OK ? QString()
        : handle.errorBuffer[0]    ? QString::fromUtf8(handle.errorBuffer)
                                   : QString::fromUtf8(curl_easy_strerror(code));
    if (code != CURLE_OK) {
        core::WriteLog(QStringLiteral("[FTP]: ") + m_errorText);
        // A failed or cancelled transfer leaves the control connection in doubt: the next call opens anew.
        Disconnect();
    }
    return code == CURLE_OK;
}

bool FtpClient::TestLogin(int timeoutSeconds)
{
    Handle& h = fresh(QStringLiteral("/"));
    curl_easy_setopt(h.curl, CURLOPT_NOBODY, 1L);
    // Limits the whole call, while the connect limit replaces the 15 seconds set by fresh.
    curl_easy_setopt(h.curl, CURLOPT_TIMEOUT, long(timeoutSeconds));
    curl_easy_setopt(h.curl, CURLOPT_CONNECTTIMEOUT, long(timeoutSeconds));
    h.quote = curl_slist_append(nullptr, "PWD");
    return perform(h);
}

bool FtpClient::List(const QString& folder, QList<FtpListEntry>& entries, int timeoutSeconds)
{
    entries.clear();
    if (!isSafeForCommand(folder)) {
        m_error = FtpError::Refused;
        m_errorText = QStringLiteral("a line break in the folder name");
        return false;
    }
    // "books//2024/" becomes "/books/2024", and an empty folder or "/" becomes "/".
    QString path = QStringLiteral("/") + folder.split(u'/', Qt::SkipEmptyParts).join(u'/');
    Handle& h = fresh(QString());
    // The folder goes with LIST itself: the root URL needs no CWD, and names with blanks stay whole.
    const QByteArray command = "LIST " + path.toUtf8();
    curl_easy_setopt(h.curl, CURLOPT_CUSTOMREQUEST, command.constData());
    const QString root = QStringLiteral("ftp://") + m_host + u':' + QString::number(m_account.port) + u'/';
    curl_easy_setopt(h.curl, CURLOPT_URL, root.toUtf8().constData());
    ListingReply reply;
    curl_easy_setopt(h.curl, CURLOPT_WRITEFUNCTION, collectListing);
    // The reply lives in this stack frame; the reset in fresh drops the pointer before another
    // transfer starts.
    curl_easy_setopt(h.curl, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(h.curl, CURLOPT_TIMEOUT, long(timeoutSeconds));
    if (!perform(h)) {
        // libcurl sees only a failed write here, so its message is replaced by the real reason;
        // the error kind stays Transfer.
        if (reply.tooLong)
            m_errorText = QStringLiteral("the listing is longer than %1 bytes").arg(MaxListBytes);
        return false;
    }
    entries = ParseFtpList(reply.bytes);
    return true;
}

bool FtpClient::MakeFolders(const QStringList& paths)
{
    // The commands travel as quotes of a single transfer and run in list order after the login, so
    // parents must come before their children. An empty list only connects and logs in.
    Handle& h = fresh(QStringLiteral("/"));
    for (const QString& path : paths) {
        if (!isSafeForCommand(path)) {
            m_error = FtpError::Refused;
            m_errorText = QStringLiteral("a line break in a folder name");
            return false;
        }
        // "*": an existing folder fails MKD, and that is fine.
        h.quote = curl_slist_append(h.quote, ("*MKD " + path.toUtf8()).constData());
    }
    // Without a body no listing follows the commands.
    curl_easy_setopt(h.curl, CURLOPT_NOBODY, 1L);
    return perform(h);
}

bool FtpClient::Store(
    const QByteArray& localFile, const QString& remotePath, const std::function<bool(qint64, qint64)>& progress)
{
    if (!isSafeForCommand(remotePath)) {
        m_error = FtpError::Refused;
        m_errorText = QStringLiteral("a line break in the file name");
        return false;
    }
    std::FILE* file = std::fopen(localFile.constData(), "rb");
    if (!file) {
        m_error = FtpError::Transfer;
        m_errorText = QStringLiteral("cannot read ") + QString::fromUtf8(localFile);
        return false;
    }
    // The size found here is what the progress callback later gets as its total.
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::rewind(file);
    Handle& h = fresh(remotePath);
    h.progress = progress;
    curl_easy_setopt(h.curl, CURLOPT_UPLOAD, 1L);
    // With no read function set, libcurl reads this FILE with fread from its current position,
    // hence the rewind above.
    curl_easy_setopt(h.curl, CURLOPT_READDATA, file);
    curl_easy_setopt(h.curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(size));
    // The file has to stay open until the transfer is over, and is then closed whether it worked
    // or not.
    const bool ok = perform(h);
    std::fclose(file);
    return ok;
}

QStringList RemoteFolderSteps(const QString& remoteFolder)
{
    QStringList steps;
    QString path;
    // The path grows piece by piece and is recorded each time, which gives MakeFolders the parents
    // first. "/" gives an empty list.
    for (const QString& piece : remoteFolder.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + piece;
        steps << path;
    }
    return steps;
}

} // namespace publish::ftp
