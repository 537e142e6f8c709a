/*
 * Serves one GET or HEAD request on a TCP socket and then closes it. readRequest gathers bytes
 * until the blank line that ends the headers, and answer resolves the target to a file, picks the
 * whole file or one byte range and writes the headers. The body is then sent in pieces by
 * sendMore, driven by the socket's bytesWritten signal. Errors leave through sendStatus as short
 * text replies. One timer guards both phases, and the object deletes itself once the socket has
 * disconnected.
 */
#include "platform/http/httpconnection_p.h"

#include "platform/http/httppaths.h"

#include <QTcpSocket>

namespace platform {

namespace {

constexpr qsizetype MaxHeaderBytes = 16 * 1024;
constexpr qint64 ChunkBytes = 64 * 1024;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 206:
        return "Partial Content";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 416:
        return "Range Not Satisfiable";
    case 431:
        return "Request Header Fields Too Large";
    default:
        return "Error";
    }
}

QByteArray statusLine(int status)
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
}

} // namespace

HttpConnection::HttpConnection(QTcpSocket* socket, const HttpServeRoots& roots, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_roots(roots)
{
    // The socket becomes a child, so it is destroyed together with this object.
    socket->setParent(this);
    m_idle.setSingleShot(true);
    // Before the first write this timer is the deadline for the request; afterwards it limits the
    // pause between two writes. Aborting leads to disconnected and so to deletion.
    connect(&m_idle, &QTimer::timeout, this, [this] { m_socket->abort(); });
    connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::readRequest);
    connect(socket, &QTcpSocket::bytesWritten, this, [this] {
        m_idle.start(m_roots.idleTimeoutMs);
        sendMore();
    });
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    connect(socket, &QTcpSocket::errorOccurred, this, [this] {
        // Errors that leave the socket connected are ignored here; deleteLater may be called twice
        // without harm.
        if (m_socket->state() == QAbstractSocket::UnconnectedState)
            deleteLater();
    });
    m_idle.start(qMin(roots.requestTimeoutMs, roots.idleTimeoutMs));
    // Data may have arrived before readyRead was connected, and no signal would come again for it.
    readRequest();
}

void HttpConnection::readRequest()
{
    if (m_answered) {
        m_socket->readAll(); // one request per connection; anything after it is dropped
        return;
    }
    // The deadline is not moved by what arrives: a client dripping a byte at a time is closed all the same.
    m_buffer += m_socket->readAll();
    const qsizetype end = m_buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        // Stops a header without an end from growing the buffer: past 16384 bytes it is answered
        // with 431.
        if (m_buffer.size() > MaxHeaderBytes) {
            m_answered = true;
            sendStatus(431);
        }
        return;
    }
    // Set before any reply, so bytes that arrive later are not taken for a second request.
    m_answered = true;
    if (end > MaxHeaderBytes) {
        sendStatus(431);
        return;
    }
    // Splitting at the line feed leaves a carriage return on each line, which trimmed removes.
    const QList<QByteArray> lines = m_buffer.left(end).split('\n');
    const QList<QByteArray> request = lines.value(0).trimmed().split(' ');
    // Exactly three parts are needed: "GET /a HTTP/1.1" passes, while a doubled blank adds an
    // empty part and gives 400.
    if (request.size() != 3 || !request.at(2).startsWith("HTTP/")) {
        sendStatus(400);
        return;
    }
    QByteArray range;
    // Starts after the request line. If Range is repeated, the last one counts.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "range")
            range = line.mid(colon + 1).trimmed();
    }
    answer(request.at(0), request.at(1), range);
}

void HttpConnection::answer(const QByteArray& method, const QByteArray& target, const QByteArray& range)
{
    const bool head = method == "HEAD";
    if (!head && method != "GET") {
        sendStatus(405, "Allow: GET, HEAD\r\n");
        return;
    }
    const HttpTarget resolved = ResolveHttpTarget(target, m_roots.root, m_roots.workFolder, m_roots.defaultDocument);
    if (resolved.status != 200) {
        sendStatus(resolved.status);
        return;
    }
    m_file.setFileName(resolved.file);
    if (!m_file.open(QIODevice::ReadOnly)) {
        sendStatus(403);
        return;
    }
    const qint64 size = m_file.size();
    // A range is judged against the real size, so the file must be open first. Any kind other than
    // Part or Unsatisfiable gets the whole file with 200.
    const ByteRange part = ParseByteRange(range, size);
    if (part.kind == ByteRange::Unsatisfiable) {
        sendStatus(416, "Content-Range: bytes */" + QByteArray::number(size) + "\r\n");
        return;
    }
    qint64 first = 0;
    qint64 length = size;
    QByteArray headers;
    if (part.kind == ByteRange::Part) {
        first = part.first;
        // Both ends are inclusive: 100 to 199 of 1000 bytes gives a length of 100 and "bytes
        // 100-199/1000".
        length = part.last - part.first + 1;
        headers = statusLine(206) + "Content-Range: bytes " + QByteArray::number(part.first) + '-'
            + QByteArray::number(part.last) + '/' + QByteArray::number(size) + "\r\n";
    } else {
        headers = statusLine(200);
    }
    headers += "Content-Type: " + MimeTypeForFile(resolved.file) + "\r\nContent-Length: " + QByteArray::number(length)
        + "\r\nAccept-Ranges: bytes\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
    m_socket->write(headers);
    // HEAD gets the same headers as GET, length included, but no body.
    if (head || !m_file.seek(first)) {
        finish();
        return;
    }
    m_remaining = length;
    sendMore();
}

void HttpConnection::sendStatus(int status, const QByteArray& extraHeaders)
{
    const QByteArray body = QByteArray::number(status) + ' ' + reasonPhrase(status) + '\n';
    m_socket->write(statusLine(status) + extraHeaders + "Content-Type: text/plain\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    finish();
}

void HttpConnection::sendMore()
{
    // bytesWritten also fires for headers, status replies and data still draining after finish;
    // there is nothing to add then.
    if (m_remaining <= 0 || !m_file.isOpen())
        return;
    // Keep a few pieces queued instead of the whole file in memory.
    while (m_remaining > 0 && m_socket->bytesToWrite() < 4 * ChunkBytes) {
        // A piece is added while fewer than 256 KiB are queued, so the queue stays below 320 KiB.
        // The smaller of the two sizes keeps the read inside the requested range.
        const QByteArray chunk = m_file.read(qMin(ChunkBytes, m_remaining));
        if (chunk.isEmpty()) {
            m_socket->abort(); // the file shrank: the promised length cannot be kept
            return;
        }
        // Counts what was really read, since a read may return less than was asked for.
        m_remaining -= chunk.size();
        m_socket->write(chunk);
    }
    if (m_remaining <= 0)
        finish();
}

void HttpConnection::finish()
{
    // Closing the file and clearing the count make later sendMore calls return at once while the
    // queue empties.
    m_file.close();
    m_remaining = 0;
    m_socket->disconnectFromHost(); // sends what is queued first
}

} // namespace platform
