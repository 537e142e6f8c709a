#include "core/orlutils.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <filesystem>
#include <system_error>

namespace core {

QString NewGuidString() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

bool HasDrive(const QString& path)
{
    if (path.startsWith(u'/'))
        return true;
    if (path.size() >= 2 && path[1] == u':' && path[0].isLetter())
        return true;
    return path.startsWith(QLatin1String("\\\\")) || path.startsWith(QLatin1String("//"));
}

QString IncludeTrailingSeparator(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder;
    return folder + u'/';
}

bool DeleteFolderTree(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    QString path = folder;
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    const std::filesystem::path p(QFile::encodeName(path).toStdString());
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(p, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found)
        return true;
    // remove_all never follows links: a link found inside, or the folder itself as a link, is unlinked.
    std::filesystem::remove_all(p, ec);
    return !std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

} // namespace core
