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

private:
    void acceptConnection();
    std::unique_ptr<QLocalServer> m_server;
    Handler m_handler;
};

// FindWindow + WM_COPYDATA: returns false when no window of that class listens. Waits until the record
// has been written (a synchronous send from the sender's point of view).
bool SendCopyData(const QString& windowClass, std::uint32_t dwData, const QByteArray& data, int timeoutMs = 5000);

// The socket path that stands for a window class.
QString WindowClassSocketPath(const QString& windowClass);

} // namespace platform
