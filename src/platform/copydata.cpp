/*
 * Passes small binary records between processes over a local socket named after a window class.
 * SendCopyData connects, writes one record and disconnects; CopyDataServer accepts the connection,
 * may check the peer's process, and hands each complete record to its handler. Both sides must
 * agree on the layout: two little-endian 32-bit numbers, the second being the length of the data
 * that follows. The server works through signals, so its thread needs a running event loop.
 */
#include "platform/copydata.h"

#include "platform/runtimefolder.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>

namespace platform {

namespace {
constexpr std::uint32_t kMaxRecord = 64 * 1024 * 1024;

// The kernel recorded these credentials when the connection was made, so the sender cannot state
// them itself. A failed query gives 0, which IsOwnProcess refuses.
qint64 peerProcess(const QLocalSocket& socket)
{
    ucred credentials {};
    socklen_t size = sizeof credentials;
    if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return 0;
    return credentials.pid;
}
}

QString WindowClassSocketPath(const QString& windowClass)
{
    return RuntimeFolder() + QStringLiteral("window-") + windowClass;
}

CopyDataServer::CopyDataServer(const QString& windowClass, Handler handler, QObject* parent)
    : QObject(parent)
    , m_server(std::make_unique<QLocalServer>())
    , m_handler(std::move(handler))
{
    const QString path = WindowClassSocketPath(windowClass);
    // Access rights apply when the socket is created, so this must come before listen.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(path)) {
        // A socket left by a crashed copy: nobody answers on it, so it may be replaced.
        QLocalSocket probe;
        probe.connectToServer(path);
        if (!probe.waitForConnected(200)) {
            QLocalServer::removeServer(path);
            m_server->listen(path);
        }
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &CopyDataServer::acceptConnection);
}

CopyDataServer::~CopyDataServer() = default;

bool CopyDataServer::isListening() const { return m_server->isListening(); }

void CopyDataServer::acceptConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (m_peerFilter && !m_peerFilter(peerProcess(*socket))) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Header: dwData, cbData (little-endian); then cbData bytes. Data may already be waiting, or arrive
        // together with the disconnection, so every path drains.
        auto drain = [this, socket] {
            while (socket->bytesAvailable() >= 8) {
                // Peeking leaves the header in place until the whole record is there. With 10 data
                // bytes a record takes 18; if 12 have arrived, nothing is consumed and the next
                // readyRead starts again from the header.
                QByteArray header = socket->peek(8);
                QDataStream in(header);
                in.setByteOrder(QDataStream::LittleEndian);
                std::uint32_t dwData = 0, size = 0;
                in >> dwData >> size;
                // The length comes from the peer, so it is checked before waiting for that much
                // data.
                if (size > kMaxRecord) {
                    socket->abort();
                    return;
                }
                if (socket->bytesAvailable() < 8 + qint64(size))
                    return;
                socket->read(8);
                // The record is off the socket before the handler runs, so a nested drain cannot
                // deliver it twice.
                const QByteArray data = socket->read(size);
                if (m_handler)
                    m_handler(dwData, data);
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, drain);
        connect(socket, &QLocalSocket::disconnected, this, [socket, drain] {
            drain();
            // Deletion is deferred because the socket is still emitting this signal.
            socket->deleteLater();
        });
        drain();
    }
}

bool IsOwnProcess(qint64 pid)
{
    const qint64 self = QCoreApplication::applicationPid();
    if (pid <= 0)
        return false;
    if (pid == self)
        return true;
    // /proc/<pid>/stat: "pid (name) state ppid ..."; the name may hold blanks and parentheses.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // Cutting after the last parenthesis keeps the name out of the split: "42 (a (b) c) S 17"
    // leaves "S" and "17", so index 1 is the parent. A grandchild has another parent and is
    // refused.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 1).simplified().split(' ');
    return fields.size() > 1 && fields.at(1).toLongLong() == self;
}

bool SendCopyData(const QString& windowClass, std::uint32_t dwData, const QByteArray& data, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(WindowClassSocketPath(windowClass));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << dwData << std::uint32_t(data.size());
    record.append(data);
    socket.write(record);
    while (socket.bytesToWrite() > 0) {
        // The limit applies to each wait, not to the whole send.
        if (!socket.waitForBytesWritten(timeoutMs))
            return false;
    }
    socket.disconnectFromServer();
    // The socket may have closed at once, and then there is nothing to wait for.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

} // namespace platform
