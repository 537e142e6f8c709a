#include "fuzz/fuzzentries.h"

#include "publish/ftp/ftpaccount.h"

namespace fuzz {

// Whatever the file holds, the account read from it is saved and read back unchanged.
QString FtpAccount(QByteArrayView input)
{
    Prepare();
    // Emptied once: the account and its copy are written over the last input's, a failed save leaves none.
    static const QString folder = Scratch(QStringLiteral("ftpaccount"));
    const QString file = folder + QStringLiteral("FtpAccount.ini");
    if (const QString problem = WriteInput(file, input); !problem.isEmpty())
        return problem;
    const publish::ftp::FtpAccount account = publish::ftp::LoadFtpAccount(file);
    if (account.port < 0 || account.port > 65535)
        return QStringLiteral("port %1").arg(account.port);
    const QString copy = folder + QStringLiteral("copy.ini");
    if (!publish::ftp::SaveFtpAccount(copy, account))
        return {};
    const publish::ftp::FtpAccount again = publish::ftp::LoadFtpAccount(copy);
    if (again.host != account.host || again.user != account.user || again.password != account.password
        || again.port != account.port)
        return QStringLiteral("read back differently: host \"%1\"/\"%2\", user \"%3\"/\"%4\", port %5/%6")
            .arg(account.host, again.host, account.user, again.user)
            .arg(account.port)
            .arg(again.port);
    return {};
}

} // namespace fuzz
