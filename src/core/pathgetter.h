#pragma once

#include <QDateTime>
#include <QString>

#include <atomic>

namespace core {

// The one place that names the program's folders and files. Folder paths end with "/", file paths never do.
// A getter taking `Absolute` returns, when false, the same path relative to the book's root.

// Sets the process-wide values: RunGuid, ExeFolder, ProgramVersion, UserDataFolder, LastActionTime.
// PAGEWING_EXE_FOLDER and PAGEWING_USER_FOLDER override the program and user roots; the temp root is
// QDir::tempPath() (TMPDIR).
void InitPathGetter();
void FinalizePathGetter();

QString RunGuid();
QString ExeFolder();
QString ProgramVersion();
QString UserDataFolder();
QString TempFolder();

// Read and renewed only by the click guard; kept as milliseconds since the epoch.
extern std::atomic<qint64> LastActionTime;
// Set by the publish thread while a batch or quick import runs. Nothing reads it: those imports are given
// folders of their own, so the work folder stays the open project's for every thread.
extern std::atomic<bool> BatchPublishing;

QString GetWorkFolder(bool Absolute);
void ResetWorkFolder();
// Marks the work folder (or a batch folder) as this running copy's, so that a later start can tell it from
// the folder of a copy that crashed or was killed; released before the folder is deleted.
bool ClaimWorkFolder(const QString& folder);
void ReleaseWorkFolder(const QString& folder);
// Deletes the work and batch folders under `tempFolder` whose owning copy has ended without deleting them;
// folders of running copies and folders without an owner mark stay. Gives the folders deleted.
QStringList RemoveDeadWorkFolders(const QString& tempFolder);
QString GetFilesFolder(bool Absolute);
QString GetFilesFolderOf(const QString& Folder);
QString ToWebPath(const QString& Path);

QString GetWorkJsFolder(bool Absolute);
QString GetWorkMobileFolder(bool Absolute);
QString GetPagesFolder(bool Absolute);
QString GetAssetsFolder(bool Absolute);
QString GetGuiFolder(bool Absolute);
QString GetLangsFolder(bool Absolute);
QString GetSearchIndexFolder(bool Absolute);
QString GetSearchTextFolder(bool Absolute);
QString GetSndFolder(bool Absolute);
QString GetFlagsFolder(bool Absolute);
QString GetPluginsFolder(bool Absolute);
QString GetOtherFolder(bool Absolute);
QString GetElementsFolder(bool Absolute);
QString GetImagesFolder(bool Absolute);
QString GetBookDataFolder(bool Absolute);
QString GetIndexHtmlPath(bool Absolute);
QString GetBookXmlPath(bool Absolute);
QString GetBookSwfPath(bool Absolute);
QString GetFrameworkSwfPath(bool Absolute);
QString GetPageEditorSwfPath(bool Absolute);
QString GetLSPageEditorSwfPath(bool Absolute);
QString GetPageEditorCoverSwfPath(bool Absolute);
QString GetLSPageEditorCoverSwfPath(bool Absolute);
QString GetTocXmlPath(bool Absolute);
QString GetAboutXmlPath(bool Absolute);
QString GetBookcaseXmlPath(bool Absolute);
QString GetSoundsXmlPath(bool Absolute);
QString GetButtonCfgPath(bool Absolute);
QString GetBgJpgPath(bool Absolute);
QString GetLogoJpgPath(bool Absolute);
QString GetProjectXmlPath(bool Absolute);
QString GetMobileBookInfoXmlPath(bool Absolute);
QString GetMobileBookmarksXmlPath(bool Absolute);
QString GetMobileButtonsXmlPath(bool Absolute);
QString GetMobileContentsXmlPath(bool Absolute);
QString GetMobilePagesXmlPath(bool Absolute);
QString GetMobileSearchXmlPath(bool Absolute);
QString GetMobileSoundsXmlPath(bool Absolute);
QString GetMobileVideosXmlPath(bool Absolute);
QString GetMobileTextsXmlPath(bool Absolute);
QString GetMobilePagesFolder(bool Absolute);
QString GetMobileMediumFolder(bool Absolute);
QString GetMobileThumbsFolder(bool Absolute);

QString GetTempTocXmlPath();
QString GetWorkPagesFolder();
QString GetWorkCopyHtmlPath();
QString GetQuickImportDatPath();

QString GetExeJsFolder();
QString GetGuiArchivePath();
QString GetMobileArchivePath();
QString GetExeLangsFolder();
QString GetExeSndFolder();
QString GetExeFlagsFolder();
QString GetExeTemplatesFolder();
QString GetTemplateStyleFolder();
QString GetTemplateDataFolder();
QString GetExePreloaderFolder();
QString GetExeBookcaseSwfPath();
QString GetExePageEditorSwfPath();
QString GetExeOtherIndexHtmlPath();
QString GetExeFrameworkSwfPath();
QString GetExeCopyHtmlPath();
QString GetExeButtonCfgPath();
QString GetExeMacFolder();
QString GetSkinFolder();
QString GetBlankJpgPath();

QString GetRecentProjectsPath();
QString GetRecentPublishedPath();
QString GetRecentTemplatesPath();
QString GetTutorialXmlPath();
QString GetProjectManagerXmlPath();
QString GetFtpAccountIniPath();
QString GetOnlineFolder();
QString GetOnlineXmlPath();
QString GetUpdateXmlPath();

// A path inside a folder, its parts matched without regard to case when the exact spelling is missing
// (stored paths such as "elements\\Shape\\..." were written on a system that ignores case). "\\" counts as
// "/"; ".." and empty parts are refused. Empty when nothing matches.
QString FindPathIgnoringCase(const QString& folder, const QString& relative);

} // namespace core
