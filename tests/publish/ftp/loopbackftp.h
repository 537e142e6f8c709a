#pragma once

#include <QProcess>
#include <QString>

namespace ftptest {

// Debian's pyftpdlib serving a folder on 127.0.0.1 and a free port, for as long as the object lives.
class LoopbackFtp {
public:
    // `bytesPerSecond` > 0 slows the data connections down; `endlessListing` makes every LIST reply go on for
    // ever.
    explicit LoopbackFtp(const QString& home, int bytesPerSecond = 0, bool endlessListing = false);
    ~LoopbackFtp();
    bool running() const { return m_port > 0; }
    int port() const { return m_port; }
    void kill();

private:
    QProcess m_server;
    int m_port = 0;
};

} // namespace ftptest
