/*
 * Streams a URL into a file through Qt's network classes while a local event loop holds the
 * calling thread. Received bytes go chunk by chunk into a QSaveFile, which takes the target's
 * place only at commit, after the abort, network, HTTP status and write checks. The lambdas
 * capture the reply, the output and the counters by reference, so these must outlive the loop.
 */
#include "core/downloadurl.h"

#include "core/orllog.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace core {

namespace {

// A transfer that receives nothing for this long is given up.
constexpr int StallTimeoutMs = 60000;

bool fail(bool LogErrors, const QString& message)
{
    if (LogErrors)
        WriteLog(message + QStringLiteral("\r\nPlease check the validity of URL and try again."));
    return false;
}

} // namespace

bool DownloadUrlToFile(const QString& URL, const QString& file, bool LogErrors, const DownloadProgress& progress,
    const std::atomic_bool* abort)
{
    const QUrl url(URL);
    if (!url.isValid() || url.scheme().isEmpty())
        return fail(LogErrors, QStringLiteral("Invalid URL: %1").arg(URL));
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return fail(LogErrors, QStringLiteral("Cannot write %1: %2").arg(file, out.errorString()));

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // Redirects are followed, except from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(StallTimeoutMs);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    bool writeFailed = false;
    qint64 received = 0;
    qint64 reported = -1;
    // A short write is only remembered here and reported once the transfer has ended.
    auto takeData = [&] {
        if (!reply->isOpen())
            return; // aborted
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        if (out.write(chunk) != chunk.size())
            writeFailed = true;
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, takeData);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, [&](qint64 done, qint64 total) {
        // An error page's bytes are no progress of the file.
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 400)
            return;
        reported = done;
        if (progress)
            progress(done, total);
    });
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer abortWatch;
    if (abort) {
        // The flag is polled inside the loop, so abort() runs on the thread that owns the reply.
        QObject::connect(&abortWatch, &QTimer::timeout, reply.get(), [&] {
            if (abort->load())
                reply->abort();
        });
        abortWatch.start(50);
    }
    // If the reply has already finished, no further signal would come to quit the loop.
    if (!reply->isFinished())
        loop.exec();
    // Fetches what is still buffered after the last readyRead.
    takeData();

    // Tested before the reply's error, because abort() sets one too.
    if (abort && abort->load())
        return fail(LogErrors, QStringLiteral("Download stopped: %1").arg(URL));
    if (reply->error() != QNetworkReply::NoError)
        return fail(LogErrors, reply->errorString());
    // Without an HTTP status, as with file:, this is 0 and passes.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 400)
        return fail(LogErrors, QStringLiteral("HTTP status %1").arg(status));
    // After a failed write commit is not reached, and QSaveFile discards its temporary file.
    if (writeFailed || !out.commit())
        return fail(LogErrors, QStringLiteral("Cannot write %1: %2").arg(file, out.errorString()));
    // Some schemes (file:) finish without a progress report; the caller always sees the end.
    if (progress && reported != received && received > 0)
        progress(received, received);
    return true;
}

} // namespace core
