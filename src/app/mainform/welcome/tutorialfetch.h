#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace app {

// Fetches the tutorial page in the background and stores its links in the list file; the page is only read
// for its anchors, nothing of it runs. Offline or failing, the old list stays: one log line, no message.
class TutorialFetcher : public QObject {
    Q_OBJECT
public:
    TutorialFetcher(const QString& listFile, QObject* parent);
    ~TutorialFetcher() override;
    // An empty address fetches nothing (finished(false) is still emitted, so the list is shown).
    void fetch(const QUrl& page);
    bool busy() const { return m_reply != nullptr; }

signals:
    void started();
    // stored: the page gave links and the list file was replaced.
    void finished(bool stored);

private:
    QString m_listFile;
    QNetworkAccessManager* m_network;
    QNetworkReply* m_reply = nullptr;
};

} // namespace app
