/*
 * Builds paths by joining a fixed name to one of three roots: the work folder under the temp root,
 * the program's own folder and the user data folder. InitPathGetter must fill the roots first;
 * they are then read under one mutex, and a path is put together afresh on each call, so one asked
 * for after ResetWorkFolder lies in the new work folder. The path getters do not check that
 * anything exists. ResetWorkFolder and RemoveDeadWorkFolders delete folders, and
 * FindPathIgnoringCase reads directories to match a stored path to its spelling on disk.
 */
#include "core/pathgetter.h"

#include "core/foldertree.h"
#include "core/orllog.h"
#include "core/orlutils.h"
#include "platform/folderowner.h"
#include "platform/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <mutex>

#ifndef PAGEWING_VERSION
// Used when the build defines no version; ProgramVersion() then gives this string.
#define PAGEWING_VERSION "0.0.0"
#endif

namespace core {

// Atomic and outside Roots, so that it can be read and set without taking the roots' mutex.
std::atomic<qint64> LastActionTime { 0 };
std::atomic<bool> BatchPublishing { false };

namespace {

struct Roots {
    std::mutex mutex; // RunGuid changes on the main thread while workers may read other values
    QString runGuid;
    QString exeFolder;
    QString programVersion;
    QString userDataFolder;
};

Roots& roots()
{
    // Made on the first call, which C++ guarantees happens once even when several threads arrive
    // together.
    static Roots r;
    return r;
}

QString fromEnvironmentOr(const char* name, const QString& fallback)
{
    // A variable that is set but empty counts as unset. cleanPath resolves ".." and drops the last
    // slash, which is then put back: "/opt/pw/../app/" becomes "/opt/app/".
    const QString value = qEnvironmentVariable(name);
    return IncludeTrailingSeparator(value.isEmpty() ? fallback : QDir::cleanPath(value));
}

QString runningProgramFolder()
{
    // On Linux this link leads to the running executable, so the answer depends neither on the
    // current directory nor on how the program was called.
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return QFileInfo(exe).absolutePath();
}

// With `absolute` false the work root is empty, so work() gives the bare name and files() gives
// "files/" plus the name.
QString work(bool absolute, const char* name) { return GetWorkFolder(absolute) + QLatin1String(name); }
QString files(bool absolute, const char* name) { return GetFilesFolder(absolute) + QLatin1String(name); }
QString workAbs(const char* name) { return GetWorkFolder(true) + QLatin1String(name); }
QString exe(const char* name) { return ExeFolder() + QLatin1String(name); }
QString user(const char* name) { return UserDataFolder() + QLatin1String(name); }

} // namespace

void InitPathGetter()
{
    auto& r = roots();
    // Held to the end of the function, so nothing called below may use RunGuid, ExeFolder or the
    // other locking getters: the mutex is not recursive and the thread would block itself.
    std::lock_guard lock(r.mutex);
    r.runGuid = NewGuidString();
    r.exeFolder = fromEnvironmentOr("PAGEWING_EXE_FOLDER", runningProgramFolder());
    r.programVersion = QStringLiteral(PAGEWING_VERSION);
    const QString user = qEnvironmentVariable("PAGEWING_USER_FOLDER");
    // No separator is added after DocumentsFolder(), so its result has to end with one.
    r.userDataFolder = user.isEmpty() ? platform::DocumentsFolder() + QStringLiteral("orlanta/Leafwright4/")
                                      : IncludeTrailingSeparator(QDir::cleanPath(user));
    LastActionTime = QDateTime::currentMSecsSinceEpoch();
}

// Paths built after this start from empty roots, so no getter may be needed any more.
void FinalizePathGetter()
{
    auto& r = roots();
    std::lock_guard lock(r.mutex);
    r.runGuid.clear();
    r.exeFolder.clear();
    r.programVersion.clear();
    r.userDataFolder.clear();
}

QString RunGuid()
{
    std::lock_guard lock(roots().mutex);
    return roots().runGuid;
}

QString ExeFolder()
{
    std::lock_guard lock(roots().mutex);
    return roots().exeFolder;
}

QString ProgramVersion()
{
    std::lock_guard lock(roots().mutex);
    return roots().programVersion;
}

QString UserDataFolder()
{
    std::lock_guard lock(roots().mutex);
    return roots().userDataFolder;
}

QString TempFolder() { return IncludeTrailingSeparator(QDir::tempPath()); }

QString GetWorkFolder(bool Absolute)
{
    if (!Absolute)
        return {};
    // The folder name must keep matching workFolderName in RemoveDeadWorkFolders; with another
    // prefix or GUID form, folders left by a crash would no longer be recognized.
    return TempFolder() + QStringLiteral("pagewing_") + RunGuid() + u'/';
}

void ResetWorkFolder()
{
    // Read before the lock below is taken, because GetWorkFolder locks the same mutex through
    // RunGuid.
    const QString folder = GetWorkFolder(true);
    ReleaseWorkFolder(folder);
    if (QFileInfo::exists(folder))
        DeleteFolderTree(folder);
    // From here on GetWorkFolder(true) names another folder, which is neither created nor claimed
    // here. Path strings fetched earlier still point into the old one.
    std::lock_guard lock(roots().mutex);
    roots().runGuid = NewGuidString();
}

bool ClaimWorkFolder(const QString& folder) { return platform::ClaimFolder(folder); }

void ReleaseWorkFolder(const QString& folder) { platform::ReleaseFolder(folder); }

QStringList RemoveDeadWorkFolders(const QString& tempFolder)
{
    // Matches "pagewing_" or "pagewing_batch_" and then a GUID in braces, its hex digits grouped
    // 8-4-4-4-12. The anchors at both ends keep out longer names that merely contain such a part.
    static const QRegularExpression workFolderName(
        QStringLiteral("^pagewing_(batch_)?\\{[0-9A-Fa-f]{8}(-[0-9A-Fa-f]{4}){3}-[0-9A-Fa-f]{12}\\}$"));
    QStringList removed;
    const QDir temp(tempFolder);
    // Links are not listed: a link named like a work folder is nobody's work folder.
    const QStringList names = temp.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden);
    for (const QString& name : names) {
        if (!workFolderName.match(name).hasMatch())
            continue;
        const QString folder = temp.filePath(name);
        // Gone is the one state that permits deletion; every other answer leaves the folder alone.
        if (platform::FolderOwner(folder) != platform::FolderOwnerState::Gone)
            continue;
        // Only folders whose deletion succeeded enter the result; a failure is logged and the loop
        // goes on.
        if (DeleteFolderTree(folder))
            removed << folder;
        else
            WriteLog(QStringLiteral("work folder of an ended copy not deleted: ") + folder);
    }
    return removed;
}

QString GetFilesFolder(bool Absolute) { return GetWorkFolder(Absolute) + QStringLiteral("files/"); }
// The same place inside a folder other than the work folder. `Folder` must already end with "/".
QString GetFilesFolderOf(const QString& Folder) { return Folder + QStringLiteral("files/"); }

QString ToWebPath(const QString& Path)
{
    // A path with a drive is returned untouched, backslashes included. Others are rewritten:
    // "pages\1.jpg" becomes "pages/1.jpg".
    if (HasDrive(Path))
        return Path;
    QString web = Path;
    web.replace(u'\\', u'/');
    return web;
}

QString GetWorkJsFolder(bool Absolute) { return work(Absolute, "js/"); }
QString GetWorkMobileFolder(bool Absolute) { return work(Absolute, "mobile/"); }
QString GetPagesFolder(bool Absolute) { return files(Absolute, "pages/"); }
QString GetAssetsFolder(bool Absolute) { return files(Absolute, "assets/"); }
QString GetGuiFolder(bool Absolute) { return files(Absolute, "gui/"); }
QString GetLangsFolder(bool Absolute) { return files(Absolute, "langs/"); }
QString GetSearchIndexFolder(bool Absolute) { return files(Absolute, "search_index/"); }
// The same folder as the search index, so clearing one clears the other.
QString GetSearchTextFolder(bool Absolute) { return GetSearchIndexFolder(Absolute); }
QString GetSndFolder(bool Absolute) { return files(Absolute, "snd/"); }
QString GetFlagsFolder(bool Absolute) { return files(Absolute, "flags/"); }
QString GetPluginsFolder(bool Absolute) { return files(Absolute, "plugins/"); }
QString GetOtherFolder(bool Absolute) { return files(Absolute, "other/"); }
QString GetElementsFolder(bool Absolute) { return files(Absolute, "elements/"); }
QString GetImagesFolder(bool Absolute) { return files(Absolute, "images/"); }
QString GetBookDataFolder(bool Absolute) { return files(Absolute, "data/"); }
QString GetIndexHtmlPath(bool Absolute) { return work(Absolute, "index.html"); }
QString GetBookXmlPath(bool Absolute) { return work(Absolute, "book.xml"); }
QString GetBookSwfPath(bool Absolute) { return work(Absolute, "book.swf"); }
QString GetFrameworkSwfPath(bool Absolute) { return work(Absolute, "framework.swf"); }
QString GetPageEditorSwfPath(bool Absolute) { return work(Absolute, "PageEditor.swf"); }
QString GetLSPageEditorSwfPath(bool Absolute) { return work(Absolute, "LSPageEditor.swf"); }
QString GetPageEditorCoverSwfPath(bool Absolute) { return work(Absolute, "PageEditorCover.swf"); }
QString GetLSPageEditorCoverSwfPath(bool Absolute) { return work(Absolute, "LSPageEditorCover.swf"); }
// These file paths spell out their folder again instead of calling GetBookDataFolder or
// GetElementsFolder, so a folder renamed there must be renamed here too.
QString GetTocXmlPath(bool Absolute) { return files(Absolute, "data/toc.xml"); }
QString GetAboutXmlPath(bool Absolute) { return files(Absolute, "data/about.xml"); }
QString GetBookcaseXmlPath(bool Absolute) { return files(Absolute, "data/bookcase.xml"); }
QString GetSoundsXmlPath(bool Absolute) { return files(Absolute, "data/sounds.xml"); }
QString GetButtonCfgPath(bool Absolute) { return files(Absolute, "data/buttoncfg.xml"); }
QString GetBgJpgPath(bool Absolute) { return files(Absolute, "elements/bg.jpg"); }
QString GetLogoJpgPath(bool Absolute) { return files(Absolute, "elements/logo.jpg"); }
QString GetProjectXmlPath(bool Absolute) { return files(Absolute, "other/project.xml"); }
QString GetMobileBookInfoXmlPath(bool Absolute) { return work(Absolute, "mobile/data/bookinfo.xml"); }
QString GetMobileBookmarksXmlPath(bool Absolute) { return work(Absolute, "mobile/data/bookmarks.xml"); }
QString GetMobileButtonsXmlPath(bool Absolute) { return work(Absolute, "mobile/data/buttons.xml"); }
QString GetMobileContentsXmlPath(bool Absolute) { return work(Absolute, "mobile/data/contents.xml"); }
QString GetMobilePagesXmlPath(bool Absolute) { return work(Absolute, "mobile/data/pages.xml"); }
QString GetMobileSearchXmlPath(bool Absolute) { return work(Absolute, "mobile/data/search.xml"); }
QString GetMobileSoundsXmlPath(bool Absolute) { return work(Absolute, "mobile/data/sounds.xml"); }
QString GetMobileVideosXmlPath(bool Absolute) { return work(Absolute, "mobile/data/videos.xml"); }
QString GetMobileTextsXmlPath(bool Absolute) { return work(Absolute, "mobile/data/texts.xml"); }
QString GetMobilePagesFolder(bool Absolute) { return work(Absolute, "mobile/content/pages/"); }
QString GetMobileMediumFolder(bool Absolute) { return work(Absolute, "mobile/content/medium/"); }
QString GetMobileThumbsFolder(bool Absolute) { return work(Absolute, "mobile/content/thumbs/"); }

QString GetTempTocXmlPath() { return workAbs("files/data/temptoc.xml"); }
// Directly under the work folder, unlike GetPagesFolder, which is "files/pages/".
QString GetWorkPagesFolder() { return workAbs("pages/"); }
QString GetWorkCopyHtmlPath() { return workAbs("copy.html"); }
QString GetQuickImportDatPath() { return workAbs("files/other/name.dat"); }

QString GetExeJsFolder() { return exe("js/"); }
QString GetGuiArchivePath() { return exe("Brindo.dll"); }
QString GetMobileArchivePath() { return exe("Tuvell.dll"); }
QString GetExeLangsFolder() { return exe("langs/"); }
QString GetExeSndFolder() { return exe("snd/"); }
QString GetExeFlagsFolder() { return exe("flags/"); }
QString GetExeTemplatesFolder() { return exe("templates/"); }
QString GetTemplateStyleFolder() { return exe("templates/style/"); }
QString GetTemplateDataFolder() { return exe("templates/data/"); }
QString GetExePreloaderFolder() { return exe("preloader/"); }
QString GetExeBookcaseSwfPath() { return exe("preloader/bookcase.swf"); }
QString GetExePageEditorSwfPath() { return exe("PageEditor.swf"); }
QString GetExeOtherIndexHtmlPath() { return exe("other/index.html"); }
QString GetExeFrameworkSwfPath() { return exe("other/framework.swf"); }
QString GetExeCopyHtmlPath() { return exe("other/copy.html"); }
QString GetExeButtonCfgPath() { return exe("other/buttoncfg.xml"); }
QString GetExeMacFolder() { return exe("mac/"); }
QString GetSkinFolder() { return exe("skin/"); }
QString GetBlankJpgPath() { return exe("blank.jpg"); }

// These lie under the user data root, so ResetWorkFolder, which deletes only the work folder,
// leaves them in place.
QString GetRecentProjectsPath() { return user("recentpro.xml"); }
QString GetRecentPublishedPath() { return user("recentpub.xml"); }
QString GetRecentTemplatesPath() { return user("templates_recent.xml"); }
QString GetTutorialXmlPath() { return user("tutorail.xml"); } // the stored file's name, spelled so
QString GetProjectManagerXmlPath() { return user("promanager.xml"); }
QString GetFtpAccountIniPath() { return user("FtpAccount.ini"); }
QString GetOnlineFolder() { return user("online/"); }
QString GetOnlineXmlPath() { return user("online/online.xml"); }
QString GetUpdateXmlPath() { return user("update.xml"); }

// Walks down from `folder` one part at a time, taking the spelling found on disk. With
// "elements/shape/a.png" on disk, "elements\Shape\a.png" finds "elements" exactly, then "shape" by
// listing, then "a.png" exactly.
QString FindPathIgnoringCase(const QString& folder, const QString& relative)
{
    QString path = QDir(folder).absolutePath();
    // Empty parts are dropped: "a//b" gives "a" and "b", and a leading slash vanishes, so such a
    // path is still looked up below `folder`.
    const QStringList parts = QString(relative).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    for (const QString& part : parts) {
        // Refusing these parts keeps the walk from stepping up out of `folder`.
        if (part == QLatin1String("..") || part == QLatin1String("."))
            return {};
        // The exact spelling is tried first, so it wins over a neighbour that differs only in
        // case, and the directory need not be listed.
        const QString exact = path + u'/' + part;
        if (QFileInfo::exists(exact)) {
            path = exact;
            continue;
        }
        QString found;
        // Sorted by name, so that among several entries differing only in case the first in that
        // order is taken. The walk does not come back to try another if a later part is then
        // missing.
        const QStringList names
            = QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& name : names) {
            if (name.compare(part, Qt::CaseInsensitive) == 0) {
                found = name;
                break;
            }
        }
        if (found.isEmpty())
            return {};
        path += u'/' + found;
    }
    return path;
}

} // namespace core
