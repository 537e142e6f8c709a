#include "publish/stagingfiles.h"

#include "core/bookhelpers/projectfiles.h"
#include "core/model/baseproj.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "publish/publisherror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace publish {

namespace {

// The staging folder is the publication's own scratch space, deleted after every run: plain copies, without
// the temporary file and flush to disk that replacing a user's file needs.
bool copyPlain(const QString& source, const QString& target)
{
    std::error_code error;
    std::filesystem::copy_file(QFile::encodeName(source).toStdString(), QFile::encodeName(target).toStdString(),
        std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

// Work folders and staging folders lie in the temp root: a link there (planted by whoever could write into
// it) is followed only when it stays in the temp root or the program folder. The user's own folders are his.
bool leadsOutOfTemp(const QString& path)
{
    bool refused = false;
    core::ConfineResourcePath(QDir::cleanPath(path), core::TempFolder(), core::ResourceTrust::OpenProject, refused);
    if (refused)
        core::WriteLog(QStringLiteral("[Publish]: a link leading out of the project is not copied: ") + path);
    return refused;
}

// Links to folders are not followed, so that a copy never leaves the folder it is given.
bool copyTree(const QString& source, const QString& target)
{
    if (!QDir().mkpath(target))
        return false;
    bool ok = true;
    const QFileInfoList entries
        = QDir(source).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString to = target + u'/' + entry.fileName();
        if (entry.isSymLink() && leadsOutOfTemp(entry.filePath()))
            continue;
        if (!entry.isDir())
            ok = copyPlain(entry.filePath(), to) && ok;
        else if (!entry.isSymLink())
            ok = copyTree(entry.filePath(), to) && ok;
    }
    return ok;
}

} // namespace

bool CopyFileOver(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isFile() || leadsOutOfTemp(source))
        return false;
    QDir().mkpath(QFileInfo(target).path());
    QFile::remove(target);
    if (!copyPlain(source, target))
        throw PublishError(QStringLiteral("cannot copy %1 to %2").arg(source, target), "LANG_PUBLISH_FAILED", source);
    return true;
}

bool CopyFolderContent(const QString& sourceFolder, const QString& targetFolder)
{
    if (!QFileInfo(sourceFolder).isDir())
        return false;
    if (!copyTree(QDir::cleanPath(sourceFolder), QDir::cleanPath(targetFolder)))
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
