#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <utility>

namespace core {

// The REST host the program asks; tests and the address file's callers pass another one. Empty while
// PAGEWING_OFFLINE is set: the program then asks no service.
QString DefaultFlickrEndpoint();
inline constexpr int kFlickrTimeoutMs = 15000;
inline constexpr qint64 kFlickrMaxAnswer = 1024 * 1024;

// The getSizes request for a photo id, every value percent-encoded.
QByteArray FlickrSizesQuery(const QString& endpoint, const QString& photoId);

// Resolves a Flickr photo id to its picture address without blocking the caller: the result comes through
// finished(), once. Deleting the object abandons the request. Failures (service error, bad answer, an answer
// over kFlickrMaxAnswer, no answer within the time limit) write one log line and finish with false.
class TFlickrRequest : public QObject {
    Q_OBJECT
public:
    explicit TFlickrRequest(
        QString endpoint = DefaultFlickrEndpoint(), int timeoutMs = kFlickrTimeoutMs, QObject* parent = nullptr);
    ~TFlickrRequest() override;

    // False, with no request made, when the id is not a photo id (digits only) or there is no endpoint.
    bool Start(const QString& photoId);
    bool isRunning() const;
    QString lastError() const { return m_lastError; }
    // The last failure was the service out of reach (no endpoint, no connection, no answer in time, a server
    // fault), not an answer refusing the photo.
    bool isUnreachable() const { return m_unreachable; }

signals:
    void finished(bool ok, const QString& address);

private:
    void fail(const QString& why, bool unreachable);
    void answered();

    struct Private;
    std::unique_ptr<Private> d;
    QString m_endpoint;
    int m_timeoutMs;
    QString m_lastError;
    bool m_unreachable = false;
};

// Waits for the address of a photo in a local event loop; url is unchanged on failure.
bool ResolveFlickrPhoto(const QString& photoId, QString& url, const QString& endpoint = DefaultFlickrEndpoint(),
    int timeoutMs = kFlickrTimeoutMs);

} // namespace core
