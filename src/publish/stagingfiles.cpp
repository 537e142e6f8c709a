#include "publish/stagingfiles.h"

#include "core/model/baseproj.h"
#include "core/orlutils.h"
#include "core/shellcopy.h"
#include "publish/publisherror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace publish {

bool CopyFileOver(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isFile())
        return false;
    QDir().mkpath(QFileInfo(target).path());
    QFile::remove(target);
    if (!QFile::copy(source, target))
        throw PublishError(QStringLiteral("cannot copy %1 to %2").arg(source, target), "LANG_PUBLISH_FAILED", source);
    return true;
}

bool CopyFolderContent(const QString& sourceFolder, const QString& targetFolder)
{
    if (!QFileInfo(sourceFolder).isDir())
        return false;
    // With its separator, so that the mask never reaches past the folder (a folder "en" is not "en*").
    if (!core::ShellCopyFiles(core::IncludeTrailingSeparator(sourceFolder), targetFolder, QStringLiteral("*.*")))
        throw PublishError(QStringLiteral("cannot copy the folder %1 to %2").arg(sourceFolder, targetFolder),
            "LANG_PUBLISH_FAILED", sourceFolder);
    return true;
}

void WriteModelFile(core::TBaseProj& model, const QString& target)
{
    QDir().mkpath(QFileInfo(target).path());
    try {
        model.SaveToFile(target);
    } catch (const std::exception& error) {
        throw PublishError(QStringLiteral("cannot write %1: %2").arg(target, QString::fromUtf8(error.what())),
            "LANG_PUBLISH_FAILED", target);
    }
    if (!QFileInfo::exists(target))
        throw PublishError(QStringLiteral("cannot write ") + target, "LANG_PUBLISH_FAILED", target);
}

bool IsInsidePath(const QString& relativePath)
{
    if (relativePath.isEmpty() || QDir::isAbsolutePath(relativePath))
        return false;
    const QStringList parts = QString(relativePath).replace(u'\\', u'/').split(u'/');
    return !parts.contains(QStringLiteral(".."));
}

} // namespace publish
