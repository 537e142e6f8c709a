#include "publish/ftp/ftpaccount.h"

#include "core/inifile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace publish::ftp {

namespace {

const QString section = QStringLiteral("Ftp");

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

FtpAccount LoadFtpAccount(const QString& iniFile)
{
    FtpAccount account;
    account.host = core::IniReadString(iniFile, section, QStringLiteral("Host"), QString()).trimmed();
    account.user = core::IniReadString(iniFile, section, QStringLiteral("Username"), QString()).trimmed();
    account.password = core::IniReadString(iniFile, section, QStringLiteral("Password"), QString()).trimmed();
    bool ok = false;
    const int port = core::IniReadString(iniFile, section, QStringLiteral("Port"), QString()).trimmed().toInt(&ok);
    // A port no connection can use is as good as none.
    account.port = ok && port > 0 && port <= 65535 ? port : 21;
    return account;
}

bool SaveFtpAccount(const QString& iniFile, const FtpAccount& account)
{
    QString values[] = { account.host.trimmed(), account.user.trimmed(), account.password.trimmed() };
    for (QString& value : values) {
        if (value.contains(u'\n') || value.contains(u'\r'))
            return false;
        // Reading takes one pair of quotes around a value off: a password in quotes keeps them in another pair.
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = u'"' + value + u'"';
    }
    // One substitution: a "%1" in a password must not take the port a second pass would put in.
    const QByteArray text = QStringLiteral("[Ftp]\r\nHost=%1\r\nUsername=%2\r\nPassword=%3\r\nPort=%4\r\n")
                                .arg(values[0], values[1], values[2], QString::number(account.port))
                                .toUtf8();
    QByteArray temp = QFile::encodeName(iniFile) + ".XXXXXX";
    const int fd = ::mkstemp(temp.data()); // created 0600, so the password is never readable by others
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written || std::rename(temp.constData(), QFile::encodeName(iniFile).constData()) != 0) {
        ::unlink(temp.constData());
        return false;
    }
    return true;
}

} // namespace publish::ftp
