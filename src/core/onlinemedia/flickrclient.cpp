/*
 * Asks Flickr's REST service for the sizes of one photo and hands back one picture address. Start
 * sends a GET, the answer is gathered as it arrives, and answered() passes it to ParseFlickrSizes
 * and PickFlickrSource. The timer, the size limit and network or parse errors end in fail(), which
 * logs and emits finished(false). The reply pointer shared by these steps also marks a running
 * request, so it is cleared before finished() goes out. ResolveFlickrPhoto wraps the same object
 * in a local event loop for callers that wait.
 */
#include "core/onlinemedia/flickrclient.h"

#include "core/onlinemedia/flickrsizes.h"
#include "core/orllog.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace core {

namespace {

const char kApiKey[] = "5e3bfdbc4723db089ee1731ca821be61";

} // namespace

struct TFlickrRequest::Private {
    QNetworkAccessManager network;
    QPointer<QNetworkReply> reply;
    QTimer timer;
    QByteArray answer;
};

QString DefaultFlickrEndpoint()
{
    return qEnvironmentVariableIsEmpty("PAGEWING_OFFLINE") ? QStringLiteral("https://api.flickr.com") : QString();
}

QByteArray FlickrSizesQuery(const QString& endpoint, const QString& photoId)
{
    QByteArray query = endpoint.toUtf8();
    // All trailing slashes are dropped, as the path added next brings its own.
    while (query.endsWith('/'))
        query.chop(1);
    query += "/services/rest/?method=" + QUrl::toPercentEncoding(QStringLiteral("flickr.photos.getSizes"));
    query += "&api_key=" + QUrl::toPercentEncoding(QLatin1String(kApiKey));
    query += "&photo_id=" + QUrl::toPercentEncoding(photoId);
    return query;
}

TFlickrRequest::TFlickrRequest(QString endpoint, int timeoutMs, QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
    , m_endpoint(std::move(endpoint))
    , m_timeoutMs(timeoutMs)
{
    d->timer.setSingleShot(true);
    connect(&d->timer, &QTimer::timeout, this, [this] { fail(QStringLiteral("no answer in time"), true); });
}

TFlickrRequest::~TFlickrRequest()
{
    // abort() can emit the reply's finished signal at once, so the connections are cut first;
    // otherwise answered() would run during destruction. The object's own finished() is not
    // emitted here.
    if (d->reply) {
        d->reply->disconnect(this);
        d->reply->abort();
        d->reply->deleteLater();
    }
}

bool TFlickrRequest::Start(const QString& photoId)
{
    m_unreachable = false;
    // The id must already be in its reduced form: "123" passes, while "123_a.jpg" reduces to "123"
    // and is refused as different.
    if (isRunning() || photoId.isEmpty() || FlickrPhotoId(photoId) != photoId) {
        m_lastError = QStringLiteral("not a photo id");
        return false;
    }
    if (m_endpoint.isEmpty()) {
        m_lastError = QStringLiteral("offline");
        m_unreachable = true;
        WriteLog(QStringLiteral("Flickr: offline, nothing asked"));
        return false;
    }
    m_lastError.clear();
    d->answer.clear();
    QNetworkRequest request(QUrl::fromEncoded(FlickrSizesQuery(m_endpoint, photoId)));
    // This limit covers a stall with no bytes moving, while the single-shot timer started below
    // bounds the whole exchange, even one that keeps trickling.
    request.setTransferTimeout(m_timeoutMs);
    d->reply = d->network.get(request);
    connect(d->reply, &QNetworkReply::readyRead, this, [this] {
        d->answer += d->reply->readAll();
        if (d->answer.size() > kFlickrMaxAnswer)
            fail(QStringLiteral("the answer is too long"), false);
    });
    connect(d->reply, &QNetworkReply::finished, this, &TFlickrRequest::answered);
    d->timer.start(m_timeoutMs);
    return true;
}

bool TFlickrRequest::isRunning() const { return d->reply != nullptr; }

void TFlickrRequest::fail(const QString& why, bool unreachable)
{
    d->timer.stop();
    // The member is cleared and the connections cut before abort(), which may signal at once and
    // lead back into answered(). When answered() has already released the reply, only the error,
    // the log line and the signal remain to be done.
    if (QNetworkReply* reply = d->reply) {
        d->reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    m_lastError = why;
    m_unreachable = unreachable;
    WriteLog(QStringLiteral("Flickr: %1").arg(why));
    emit finished(false, {});
}

void TFlickrRequest::answered()
{
    QNetworkReply* reply = d->reply;
    if (!reply)
        return;
    if (const QNetworkReply::NetworkError error = reply->error(); error != QNetworkReply::NoError) {
        // Connection and proxy failures (below 200) and server faults (401 to 499); a refused or missing
        // content is the service's answer.
        const bool unreachable = error < QNetworkReply::ContentAccessDenied
            || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
        fail(reply->errorString(), unreachable);
        return;
    }
    // Bytes that came after the last readyRead are still in the reply, so the length is checked
    // again; exactly 1048576 bytes still pass.
    d->answer += reply->readAll();
    if (d->answer.size() > kFlickrMaxAnswer) {
        fail(QStringLiteral("the answer is too long"), false);
        return;
    }
    d->timer.stop();
    d->reply = nullptr;
    reply->deleteLater();
    TFlickrSizeList sizes;
    QString error;
    if (!ParseFlickrSizes(d->answer, sizes, error)) {
        fail(error, false);
        return;
    }
    const QString source = PickFlickrSource(sizes);
    if (source.isEmpty()) {
        fail(QStringLiteral("no usable size"), false);
        return;
    }
    emit finished(true, source);
}

bool ResolveFlickrPhoto(const QString& photoId, QString& url, const QString& endpoint, int timeoutMs)
{
    TFlickrRequest request(endpoint, timeoutMs);
    bool ok = false;
    QString address;
    QEventLoop loop;
    QObject::connect(&request, &TFlickrRequest::finished, &loop, [&](bool success, const QString& found) {
        ok = success;
        address = found;
        loop.quit();
    });
    // A refused Start emits no signal, so entering the loop would wait for a quit that never
    // comes.
    if (!request.Start(photoId))
        return false;
    loop.exec();
    if (ok)
        url = address;
    return ok;
}

} // namespace core
