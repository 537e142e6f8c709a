/*
 * Loads a user's list without letting a missing or damaged file stop the program.
 */
#include "core/config/userfile.h"

#include "core/model/baseproj.h"
#include "core/model/modelerror.h"
#include "core/orllog.h"

#include <QFile>

namespace core {

bool LoadUserFile(TBaseProj& list, const QString& path)
{
    if (!QFile::exists(path)) {
        list.Clear();
        return false;
    }
    try {
        list.LoadFromFile(path);
        return true;
    } catch (const ModelError& error) {
        WriteLog(QStringLiteral("Damaged user file set aside: %1").arg(error.message()));
    }
    // Loading may have added items before it threw, so the list is emptied again.
    list.Clear();
    SetAsideDamagedFile(path);
    return false;
}

void SetAsideDamagedFile(const QString& path)
{
    const QString bad = path + QStringLiteral(".bad");
    // QFile::rename does not overwrite, so an older .bad file would make it fail.
    QFile::remove(bad);
    if (!QFile::rename(path, bad))
        WriteLog(QStringLiteral("Cannot keep %1 as %2").arg(path, bad));
}

} // namespace core
