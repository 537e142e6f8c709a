/*
 * Downloads one page at a time and hands its links to the list file. A set m_reply marks a running
 * fetch, and a further fetch call then returns without a signal. The finished handler clears it
 * before emitting finished, so a listener may start the next fetch from there.
 */
#include "app/mainform/welcome/tutorialfetch.h"

#include "core/orllog.h"
#include "core/shelf/tutoriallinks.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace app {

namespace {

constexpr int TimeoutMs = 20000;
constexpr qint64 MaxPageBytes = 4 * 1024 * 1024;

} // namespace

TutorialFetcher::TutorialFetcher(const QString& listFile, QObject* parent)
    : QObject(parent)
    , m_listFile(listFile)
    , m_network(new QNetworkAccessManager(this))
{
}

TutorialFetcher::~TutorialFetcher()
{
    // abort() emits the reply's finished signal, so the disconnect comes first to keep the handler
    // from running during destruction.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void TutorialFetcher::fetch(const QUrl& page)
{
    if (m_reply)
        return;
    const QString scheme = page.scheme().toLower();
    if (!page.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // The zero timer delays the signal until fetch has returned, as with a real download.
        QTimer::singleShot(0, this, [this] { emit finished(false); });
        return;
    }
    QNetworkRequest request(page);
    request.setTransferTimeout(TimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = m_network->get(request);
    emit started();
    connect(m_reply, &QNetworkReply::downloadProgress, m_reply, [this](qint64 done, qint64) {
        // Exactly 4194304 bytes still pass; one more aborts, which reaches the finished handler as
        // an error and stores nothing.
        if (done > MaxPageBytes)
            m_reply->abort();
    });
    connect(m_reply, &QNetworkReply::finished, this, [this] {
        QNetworkReply* reply = m_reply;
        m_reply = nullptr;
        reply->deleteLater();
        bool stored = false;
        if (reply->error() != QNetworkReply::NoError) {
            core::WriteLog(QStringLiteral("Tutorial page not read: ") + reply->errorString());
        } else {
            const QList<core::TutorialLink> links = core::ReadTutorialLinks(reply->readAll(), reply->url());
            stored = core::StoreTutorialLinks(links, m_listFile);
            if (links.isEmpty())
                core::WriteLog(QStringLiteral("Tutorial page without links: ") + reply->url().toString());
        }
        emit finished(stored);
    });
}

} // namespace app
