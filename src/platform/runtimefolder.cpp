/*
 * Takes the folder from PAGEWING_RUNTIME_DIR, else an existing XDG_RUNTIME_DIR, else a temporary
 * path with the user id, and creates it if needed.
 */
#include "platform/runtimefolder.h"

#include <QDir>
#include <QStandardPaths>

#include <unistd.h>

namespace platform {

QString RuntimeFolder()
{
    QString folder = qEnvironmentVariable("PAGEWING_RUNTIME_DIR");
    if (folder.isEmpty()) {
        folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (folder.isEmpty() || !QDir(folder).exists())
            folder = QDir::tempPath() + QStringLiteral("/pagewing-%1").arg(getuid());
    }
    QDir().mkpath(folder);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

} // namespace platform
