#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>

class QTcpSocket;

namespace platform {

// What every connection of one server serves.
struct HttpServeRoots {
    QString root;
    QString workFolder;
    QString defaultDocument;
    // While answering, the longest pause the client may take in reading.
    int idleTimeoutMs = 15000;
    // The whole request must arrive within it (or within idleTimeoutMs when that is shorter), however the
    // bytes drip.
    int requestTimeoutMs = 5000;
};

// One client connection: reads one request with bounded headers within a total time, answers it (a file
// streamed in pieces) and closes. Owns nothing but its socket; deletes itself when the socket is gone.
class HttpConnection : public QObject {
    Q_OBJECT
public:
    HttpConnection(QTcpSocket* socket, const HttpServeRoots& roots, QObject* parent);

    // True until a whole request has arrived: such a connection costs the client nothing to hold.
    bool isWaitingForRequest() const { return !m_answered; }

private:
    void readRequest();
    void answer(const QByteArray& method, const QByteArray& target, const QByteArray& range);
    void sendStatus(int status, const QByteArray& extraHeaders = {});
    void sendMore();
    void finish();

    QTcpSocket* m_socket;
    HttpServeRoots m_roots;
    QByteArray m_buffer;
    QFile m_file;
    qint64 m_remaining = 0;
    bool m_answered = false;
    QTimer m_idle; // the request's deadline, then the reader's pause
};

} // namespace platform
