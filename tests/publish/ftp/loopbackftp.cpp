/*
 * Runs the Python FTP server script as a child process for the tests; the port is read from the
 * first line it prints, and the destructor ends the process through kill().
 */
#include "loopbackftp.h"

namespace ftptest {

LoopbackFtp::LoopbackFtp(const QString& home, int bytesPerSecond, bool endlessListing)
{
    QStringList arguments { QStringLiteral(PAGEWING_FTP_SERVER_SCRIPT), home };
    // The script's arguments go by position, so an endless listing without a limit still passes
    // its rate, as 0.
    if (bytesPerSecond > 0 || endlessListing)
        arguments << QString::number(bytesPerSecond);
    if (endlessListing)
        arguments << QStringLiteral("endless");
    m_server.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (m_server.waitForStarted(10000) && m_server.waitForReadyRead(10000))
        m_port = m_server.readLine().trimmed().toInt();
}

LoopbackFtp::~LoopbackFtp() { kill(); }

void LoopbackFtp::kill()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.kill();
    m_server.waitForFinished(10000);
}

} // namespace ftptest
