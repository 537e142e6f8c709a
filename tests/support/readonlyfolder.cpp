/*
 * Takes away a folder's write permission and, for root, whom permission bits do not stop, sets the
 * immutable attribute with chattr.
 */
#include "support/readonlyfolder.h"

#include <QFile>
#include <QProcess>

#include <unistd.h>

namespace testsupport {

ReadOnlyFolder::ReadOnlyFolder(const QString& folder)
    : m_folder(folder)
{
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (::geteuid() == 0)
        m_immutable = QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("+i"), folder }) == 0;
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    // The attribute goes first, since an immutable folder refuses a change of permissions.
    if (m_immutable)
        QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("-i"), m_folder });
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

bool ReadOnlyFolder::holds() const { return ::geteuid() != 0 || m_immutable; }

} // namespace testsupport
