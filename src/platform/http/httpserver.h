#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QThread;

namespace platform {

class HttpListeners;

// The most connections one server serves at a time. A phone's browser opens six or so to one host.
inline constexpr int MaxHttpConnections = 64;
// The time a connection has to send its whole request.
inline constexpr int HttpRequestTimeoutMs = 5000;

// A small static file server for previewing a book on phones: GET and HEAD, single byte ranges, no listings,
// nothing outside its work folder (see ResolveHttpTarget), at most MaxHttpConnections at a time. A connection
// whose request has not arrived within the request time (or the idle time, when shorter) is closed; when the
// table is full, a new connection takes the place of the oldest one still waiting for its request, and is
// closed at once only when every place is answering. It runs on a thread of its own, so a modal window on the
// GUI thread does not stall it. It listens on 127.0.0.1 only until shareOn names further addresses.
class StaticHttpServer {
public:
    StaticHttpServer();
    ~StaticHttpServer(); // stops
    StaticHttpServer(const StaticHttpServer&) = delete;
    StaticHttpServer& operator=(const StaticHttpServer&) = delete;

    // Serves root; an absolute path inside workFolder (default: root's parent) is served from there. The
    // preferred port, else any free one. Returns the port, or -1 when nothing could listen.
    int start(const QString& root, const QString& defaultDocument, int preferredPort, const QString& workFolder = {},
        int idleTimeoutMs = 15000, int requestTimeoutMs = HttpRequestTimeoutMs);
    void stop();
    int port() const { return m_port; }
    // Listens also on these IPv4 addresses at the same port; an empty list goes back to loopback only. False
    // (and loopback only) when one of them could not listen.
    bool shareOn(const QStringList& addresses);
    // The addresses listened on, 127.0.0.1 first.
    QStringList listeningAddresses() const;

private:
    std::unique_ptr<QThread> m_thread;
    HttpListeners* m_listeners = nullptr; // lives on m_thread
    int m_port = -1;
};

// The program's one preview server: started by the preview window, stopped on every way out of it.
int InitHttpServer(const QString& root, const QString& defaultDocument, int port);
void FinalHttpServer();
StaticHttpServer& GlobalHttpServer();

} // namespace platform
