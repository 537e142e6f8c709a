/*
 * Fills the work folder from the program folder in a fixed series of independent steps: a missing
 * source or a failed copy is logged, and the next step still runs. Apart from the sounds, the
 * helpers go by whether the target exists and do not compare contents, so a file already there
 * stays even if the project's sizes or preloader have changed. The project is read for those
 * settings and also changed, through its first chapter's background sound.
 */
#include "preview/workfiles.h"

#include "core/folderzip.h"
#include "core/foldertree.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/shellcopy.h"
#include "platform/swf/swfstreamreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace preview {

namespace {

void logWorkFile(const QString& what, const QString& why)
{
    // The reason comes first in the text, as in "work files: cannot write" followed by the path.
    // Both values go into one arg call, so a "%1" inside a path is not replaced in a second pass.
    core::WriteLog(QStringLiteral("work files: %1 %2").arg(why, what));
}

bool sourceExists(const QString& source)
{
    if (QFileInfo::exists(source))
        return true;
    logWorkFile(source, QStringLiteral("missing in the program folder, skipped:"));
    return false;
}

void copyFileIfMissing(const QString& source, const QString& target)
{
    // The target is tested first, so a missing source is logged only when it would have been
    // needed.
    if (QFileInfo::exists(target) || !sourceExists(source))
        return;
    QDir().mkpath(QFileInfo(target).path());
    if (!core::CopyScratchFile(source, target))
        logWorkFile(target, QStringLiteral("cannot write"));
}

// The folder's presence alone counts as unpacked; what it holds is not looked at.
void unpackIntoNewFolder(const QString& archive, const QString& folder)
{
    if (QFileInfo::exists(folder))
        return;
    if (!QDir().mkpath(folder))
        logWorkFile(folder, QStringLiteral("cannot create"));
    else if (sourceExists(archive) && !core::UnzipToFolder(archive, folder))
        logWorkFile(archive, QStringLiteral("cannot unpack"));
}

void copyFolder(const QString& source, const QString& target, bool always)
{
    // With always set, an existing target does not stop the copy, but the source must still exist.
    if ((!always && QFileInfo::exists(target)) || !sourceExists(source))
        return;
    if (!core::ShellCopyFiles(source, target, QStringLiteral("*.*"), core::CopyDurability::Scratch))
        logWorkFile(target, QStringLiteral("not completely copied:"));
}

// The project names its preloader without folder or extension; a name that is not a plain file name (it
// comes from a project file) falls back to the standard one.
QString preloaderSource(const QString& name)
{
    // "intro" leads to intro.swf in the preloader folder, while "../intro" contains a slash and
    // gets the standard movie. So does a plain name whose file is not there.
    const bool plain = !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != QLatin1String("..")
        && name != QLatin1String(".");
    const QString chosen = core::GetExePreloaderFolder() + name + QStringLiteral(".swf");
    return plain && QFileInfo(chosen).isFile() ? chosen : core::GetExeBookcaseSwfPath();
}

// The movie is not merely copied: its stage is set to the given width and height on the way to the
// target.
void makePageEditorMovie(const QString& target, int width, int height)
{
    const QString source = core::GetExePageEditorSwfPath();
    if (QFileInfo::exists(target) || !sourceExists(source))
        return;
    QString message;
    if (!platform::swf::ResizeSwfStage(source, target, width, height, &message))
        logWorkFile(target, QStringLiteral("not made (%1):").arg(message));
}

void writeSounds(core::TProject& project)
{
    const QString sounds = core::GetSoundsXmlPath(true);
    try {
        // A failed save is logged and goes no further, so the chapter's sound is still set below.
        project.Playlist()->SaveToFile(sounds);
    } catch (const std::exception& error) {
        logWorkFile(sounds, QStringLiteral("not written (%1):").arg(QString::fromUtf8(error.what())));
    }
    // A book without chapters has no chapter 0 to ask for. An empty name is what switches the
    // background sound off.
    if (project.book()->Count() > 0)
        project.book()->GetChapter(0)->Setbgsound(project.UseBackSound() ? sounds : QString());
}

} // namespace

void PrepareWorkFiles(core::TProject& project)
{
    copyFileIfMissing(preloaderSource(project.Preloader()), core::GetBookSwfPath(true));
    copyFileIfMissing(core::GetExeFrameworkSwfPath(), core::GetFrameworkSwfPath(true));
    makePageEditorMovie(core::GetPageEditorSwfPath(true), project.PageWidth(), project.PageHeight());
    // The LS movies are twice as wide at the same height: a 400 x 600 page gives 800 x 600.
    makePageEditorMovie(core::GetLSPageEditorSwfPath(true), 2 * project.PageWidth(), project.PageHeight());
    makePageEditorMovie(core::GetPageEditorCoverSwfPath(true), project.CoverWidth(), project.CoverHeight());
    makePageEditorMovie(core::GetLSPageEditorCoverSwfPath(true), 2 * project.CoverWidth(), project.CoverHeight());
    copyFileIfMissing(core::GetExeButtonCfgPath(), core::GetButtonCfgPath(true));
    unpackIntoNewFolder(core::GetGuiArchivePath(), core::GetGuiFolder(true));
    copyFolder(core::GetExeLangsFolder(), core::GetLangsFolder(true), false);
    copyFolder(core::GetExeSndFolder(), core::GetSndFolder(true), true);
    copyFolder(core::GetExeFlagsFolder(), core::GetFlagsFolder(true), false);
    copyFolder(core::GetExeJsFolder(), core::GetWorkJsFolder(true), false);
    unpackIntoNewFolder(core::GetMobileArchivePath(), core::GetWorkMobileFolder(true));
    if (!QDir().mkpath(core::GetBookDataFolder(true)))
        logWorkFile(core::GetBookDataFolder(true), QStringLiteral("cannot create"));
    writeSounds(project);
}

} // namespace preview
