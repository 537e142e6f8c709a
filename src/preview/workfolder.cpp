/*
 * Sets up the work folder and later removes it. PrepareWorkFolder creates the root and its
 * subfolders, claims the root, unpacks the viewer GUI and opens the table of contents. It returns
 * false when a folder or toc.xml fails, while a missing owner mark or GUI archive is only logged.
 */
#include "preview/workfolder.h"

#include "core/folderzip.h"
#include "core/foldertree.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/toc/tocxmlex.h"

#include <QDir>
#include <QFileInfo>

namespace preview {

namespace {

bool makeFolder(const QString& folder)
{
    if (QDir().mkpath(folder))
        return true;
    core::WriteLog(QStringLiteral("work folder: cannot create ") + folder);
    return false;
}

} // namespace

bool PrepareWorkFolder()
{
    // The reset comes before the first request for a path, so the paths below are all asked for
    // after it.
    core::ResetWorkFolder();
    if (!core::MakeWorkFolder(core::GetWorkFolder(true))) {
        core::WriteLog(QStringLiteral("work folder: cannot create ") + core::GetWorkFolder(true));
        return false;
    }
    const QString gui = core::GetGuiFolder(true);
    // For toc.xml only the parent folder is listed, since mkpath would turn the file name itself
    // into a folder.
    const QStringList folders = { core::GetWorkFolder(true), core::GetWorkPagesFolder(), gui,
        core::GetImagesFolder(true), core::GetOtherFolder(true), core::GetBookDataFolder(true),
        core::GetSearchIndexFolder(true), core::GetElementsFolder(true), QFileInfo(core::GetTocXmlPath(true)).path() };
    for (const QString& folder : folders) {
        // The first failure ends the setup; folders made until then stay.
        if (!makeFolder(folder))
            return false;
    }
    if (!core::ClaimWorkFolder(core::GetWorkFolder(true)))
        core::WriteLog(QStringLiteral("work folder: no owner mark in ") + core::GetWorkFolder(true));
    const QString archive = core::GetGuiArchivePath();
    if (!QFileInfo(archive).isFile())
        core::WriteLog(QStringLiteral("work folder: no viewer GUI archive ") + archive);
    else if (!core::UnzipToFolder(archive, gui))
        core::WriteLog(QStringLiteral("work folder: cannot unpack ") + archive);
    try {
        core::OpenTocHelper(core::GetTocXmlPath(true));
    } catch (const std::exception& error) {
        core::WriteLog(QStringLiteral("work folder: toc.xml not written: ") + QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

void DeleteWorkFolder()
{
    const QString folder = core::GetWorkFolder(true);
    // The claim is released while the folder is still there to be deleted.
    core::ReleaseWorkFolder(folder);
    // A folder that no longer exists is not logged as a failure.
    if (QFileInfo::exists(folder) && !core::DeleteFolderTree(folder))
        core::WriteLog(QStringLiteral("work folder: not deleted ") + folder);
}

} // namespace preview
