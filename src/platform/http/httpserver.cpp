/*
 * Runs a file server on a thread of its own behind methods that return only when their work is
 * done. StaticHttpServer moves an HttpListeners object to that thread and from then on reaches it
 * through blocking queued calls, so the sockets, the connections and their count are touched by
 * one thread and need no lock. start has to come before shareOn, which reuses the port that start
 * obtained. stop takes down the listeners first and the thread last.
 */
#include "platform/http/httpserver.h"

#include "platform/http/httpconnection_p.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QMetaObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <vector>

namespace platform {

// The listening sockets and their connections, all on the server's thread.
class HttpListeners : public QObject {
public:
    explicit HttpListeners(const HttpServeRoots& roots)
        : m_roots(roots)
    {
    }

    int listen(int preferredPort)
    {
        // The unique_ptr deletes the server when listening fails; after release() the parent
        // object owns it.
        auto server = std::make_unique<QTcpServer>(this);
        // A preferred port of 0 or less skips the first attempt. Port 0 in the second lets the
        // system choose a free one.
        if (!(preferredPort > 0 && server->listen(QHostAddress::LocalHost, quint16(preferredPort)))
            && !server->listen(QHostAddress::LocalHost, 0))
            return -1;
        m_port = server->serverPort();
        adopt(server.release(), QStringLiteral("127.0.0.1"));
        return m_port;
    }

    bool share(const QStringList& addresses)
    {
        // The new list replaces the old one, which is also how an empty list leaves loopback
        // alone.
        dropShared();
        for (const QString& address : addresses) {
            auto server = std::make_unique<QTcpServer>(this);
            if (!server->listen(QHostAddress(address), quint16(m_port))) {
                // All or nothing: addresses already opened by this call are closed again.
                dropShared();
                return false;
            }
            adopt(server.release(), address);
        }
        return true;
    }

    QStringList addresses() const
    {
        QStringList list;
        for (const auto& entry : m_servers)
            list << entry.address;
        return list;
    }

    void closeAll()
    {
        for (auto& entry : m_servers)
            delete entry.server;
        m_servers.clear();
        // Open connections go too, so no file stays open once the preview has ended.
        const auto connections = findChildren<HttpConnection*>(Qt::FindDirectChildrenOnly);
        for (HttpConnection* connection : connections)
            delete connection;
    }

private:
    struct Entry {
        QTcpServer* server;
        QString address;
    };

    void adopt(QTcpServer* server, const QString& address)
    {
        connect(server, &QTcpServer::newConnection, this, [this, server] {
            while (QTcpSocket* socket = server->nextPendingConnection()) {
                // Silent connections cost a client nothing: beyond the cap the oldest of them makes room, and
                // only when every connection is being answered is the new one closed at once, so that no
                // client can hold every descriptor nor shut the others out.
                if (m_open >= MaxHttpConnections && !dropOldestWaiting()) {
                    socket->abort();
                    socket->deleteLater();
                    continue;
                }
                auto* connection = new HttpConnection(socket, m_roots, this);
                ++m_open;
                // Counts down however the connection ends: by itself, dropped for a newer one, or
                // in closeAll.
                connect(connection, &QObject::destroyed, this, [this] { --m_open; });
            }
        });
        m_servers.push_back({ server, address });
    }

    // Children keep the order they were made in, so the first one waiting is the oldest.
    bool dropOldestWaiting()
    {
        const auto connections = findChildren<HttpConnection*>(Qt::FindDirectChildrenOnly);
        for (HttpConnection* connection : connections) {
            if (connection->isWaitingForRequest()) {
                delete connection; // its destroyed signal gives its place back at once
                return true;
            }
        }
        return false;
    }

    void dropShared()
    {
        // The first entry is the loopback server from listen() and stays.
        while (m_servers.size() > 1) {
            delete m_servers.back().server;
            m_servers.pop_back();
        }
    }

    HttpServeRoots m_roots;
    // Loopback first, then the shared addresses in the order given.
    std::vector<Entry> m_servers;
    int m_port = -1;
    int m_open = 0; // connections being served
};

StaticHttpServer::StaticHttpServer() = default;

StaticHttpServer::~StaticHttpServer() { stop(); }

int StaticHttpServer::start(const QString& root, const QString& defaultDocument, int preferredPort,
    const QString& workFolder, int idleTimeoutMs, int requestTimeoutMs)
{
    // A second start replaces the running server, and its port becomes free before the new one
    // listens.
    stop();
    HttpServeRoots roots;
    roots.root = QDir::cleanPath(root);
    // Without a work folder the limit is the parent of root: "/books/a" gives "/books".
    roots.workFolder = workFolder.isEmpty() ? QFileInfo(roots.root).absolutePath() : QDir::cleanPath(workFolder);
    roots.defaultDocument = defaultDocument;
    roots.idleTimeoutMs = idleTimeoutMs;
    roots.requestTimeoutMs = requestTimeoutMs;
    m_thread = std::make_unique<QThread>();
    m_thread->setObjectName(QStringLiteral("preview http server"));
    // Made without a parent, since Qt does not move an object that has one to another thread.
    m_listeners = new HttpListeners(roots);
    m_listeners->moveToThread(m_thread.get());
    m_thread->start();
    int port = -1;
    // The sockets must be created on the thread that serves them. The call blocks until the lambda
    // has run, so capturing locals by reference holds; made from the server's own thread it would
    // deadlock.
    QMetaObject::invokeMethod(
        m_listeners, [&] { port = m_listeners->listen(preferredPort); }, Qt::BlockingQueuedConnection);
    if (port < 0) {
        stop();
        return -1;
    }
    m_port = port;
    return port;
}

void StaticHttpServer::stop()
{
    if (!m_thread)
        return;
    // The listeners are deleted on their own thread, and before quit(), because this call needs
    // the event loop still running.
    QMetaObject::invokeMethod(
        m_listeners,
        [this] {
            m_listeners->closeAll();
            delete m_listeners;
        },
        Qt::BlockingQueuedConnection);
    m_listeners = nullptr;
    m_thread->quit();
    // A QThread must not be destroyed while it runs, so its end is awaited before the reset.
    m_thread->wait();
    m_thread.reset();
    m_port = -1;
}

bool StaticHttpServer::shareOn(const QStringList& addresses)
{
    if (!m_listeners)
        return false;
    bool ok = false;
    QMetaObject::invokeMethod(
        m_listeners, [&] { ok = m_listeners->share(addresses); }, Qt::BlockingQueuedConnection);
    return ok;
}

QStringList StaticHttpServer::listeningAddresses() const
{
    if (!m_listeners)
        return {};
    QStringList list;
    QMetaObject::invokeMethod(
        m_listeners, [&] { list = m_listeners->addresses(); }, Qt::BlockingQueuedConnection);
    return list;
}

StaticHttpServer& GlobalHttpServer()
{
    // Built on first use; its destructor stops the server at program exit if nobody did before.
    static StaticHttpServer server;
    return server;
}

int InitHttpServer(const QString& root, const QString& defaultDocument, int port)
{
    // Passes no work folder, so files beside root, under its parent, can be served too.
    return GlobalHttpServer().start(root, defaultDocument, port);
}

void FinalHttpServer() { GlobalHttpServer().stop(); }

} // namespace platform
