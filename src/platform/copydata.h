#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QLocalServer;

namespace platform {

// Stands in for a top-level window of a class that other processes find and send WM_COPYDATA to:
// a per-user local socket named after the class. Records arrive on the thread that owns the server.
class CopyDataServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(std::uint32_t dwData, const QByteArray& data)>;
    explicit CopyDataServer(const QString& windowClass, Handler handler, QObject* parent = nullptr);
    ~CopyDataServer() override;
    bool isListening() const;
    // Records are then taken only from connections whose process passes the filter (by default from any of
    // the user's processes); others are dropped unread. Set it before the first connection.
    void setPeerFilter(std::function<bool(qint64 pid)> filter) { m_peerFilter = std::move(filter); }

private:
    void acceptConnection();
    std::unique_ptr<QLocalServer> m_server;
    Handler m_handler;
    std::function<bool(qint64 pid)> m_peerFilter;
};

// FindWindow + WM_COPYDATA: returns false when no window of that class listens. Waits until the record
// has been written (a synchronous send from the sender's point of view).
bool SendCopyData(const QString& windowClass, std::uint32_t dwData, const QByteArray& data, int timeoutMs = 5000);

// This process or one it started: the peers a window of ours listens to when it expects its own helper.
bool IsOwnProcess(qint64 pid);

// The socket path that stands for a window class.
QString WindowClassSocketPath(const QString& windowClass);

} // namespace platform
