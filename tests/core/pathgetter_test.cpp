/*
 * Checks the functions that build the program's file paths, and the life of its work folders. Two
 * tables pair getters with the path expected below a root, and one loop per table compares them;
 * the roots themselves are checked against the sandbox. Further tests cover replacing the work
 * folder, converting separators for the web, and removing folders left by ended processes. That
 * last part runs real child processes that lock the owner mark, so it depends on the flock
 * program.
 */
#include "core/pathgetter.h"

#include "platform/folderowner.h"
#include "support/testsandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <memory>

#include <gtest/gtest.h>

using namespace core;

namespace {

// One getter with a switch: false asks for the path relative to the work folder, true for the same
// path with the work folder in front. The name is kept for the failure trace, where a function
// pointer would say nothing.
struct RelativeCase {
    const char* name;
    QString (*getter)(bool);
    const char* relative;
};

// The text is compared exactly, including letter case and the slash that closes a folder path,
// since paths are joined by plain concatenation. Two getters may share a folder, as the two search
// ones do. A getter is covered once it has a row; nothing collects them automatically.
const RelativeCase kWorkAndFilesGetters[] = {
    { "GetWorkJsFolder", GetWorkJsFolder, "js/" },
    { "GetWorkMobileFolder", GetWorkMobileFolder, "mobile/" },
    { "GetFilesFolder", GetFilesFolder, "files/" },
    { "GetPagesFolder", GetPagesFolder, "files/pages/" },
    { "GetAssetsFolder", GetAssetsFolder, "files/assets/" },
    { "GetGuiFolder", GetGuiFolder, "files/gui/" },
    { "GetLangsFolder", GetLangsFolder, "files/langs/" },
    { "GetSearchIndexFolder", GetSearchIndexFolder, "files/search_index/" },
    { "GetSearchTextFolder", GetSearchTextFolder, "files/search_index/" },
    { "GetSndFolder", GetSndFolder, "files/snd/" },
    { "GetFlagsFolder", GetFlagsFolder, "files/flags/" },
    { "GetPluginsFolder", GetPluginsFolder, "files/plugins/" },
    { "GetOtherFolder", GetOtherFolder, "files/other/" },
    { "GetElementsFolder", GetElementsFolder, "files/elements/" },
    { "GetImagesFolder", GetImagesFolder, "files/images/" },
    { "GetBookDataFolder", GetBookDataFolder, "files/data/" },
    { "GetIndexHtmlPath", GetIndexHtmlPath, "index.html" },
    { "GetBookXmlPath", GetBookXmlPath, "book.xml" },
    { "GetBookSwfPath", GetBookSwfPath, "book.swf" },
    { "GetFrameworkSwfPath", GetFrameworkSwfPath, "framework.swf" },
    { "GetPageEditorSwfPath", GetPageEditorSwfPath, "PageEditor.swf" },
    { "GetLSPageEditorSwfPath", GetLSPageEditorSwfPath, "LSPageEditor.swf" },
    { "GetPageEditorCoverSwfPath", GetPageEditorCoverSwfPath, "PageEditorCover.swf" },
    { "GetLSPageEditorCoverSwfPath", GetLSPageEditorCoverSwfPath, "LSPageEditorCover.swf" },
    { "GetTocXmlPath", GetTocXmlPath, "files/data/toc.xml" },
    { "GetAboutXmlPath", GetAboutXmlPath, "files/data/about.xml" },
    { "GetBookcaseXmlPath", GetBookcaseXmlPath, "files/data/bookcase.xml" },
    { "GetSoundsXmlPath", GetSoundsXmlPath, "files/data/sounds.xml" },
    { "GetButtonCfgPath", GetButtonCfgPath, "files/data/buttoncfg.xml" },
    { "GetBgJpgPath", GetBgJpgPath, "files/elements/bg.jpg" },
    { "GetLogoJpgPath", GetLogoJpgPath, "files/elements/logo.jpg" },
    { "GetProjectXmlPath", GetProjectXmlPath, "files/other/project.xml" },
    { "GetMobileBookInfoXmlPath", GetMobileBookInfoXmlPath, "mobile/data/bookinfo.xml" },
    { "GetMobileBookmarksXmlPath", GetMobileBookmarksXmlPath, "mobile/data/bookmarks.xml" },
    { "GetMobileButtonsXmlPath", GetMobileButtonsXmlPath, "mobile/data/buttons.xml" },
    { "GetMobileContentsXmlPath", GetMobileContentsXmlPath, "mobile/data/contents.xml" },
    { "GetMobilePagesXmlPath", GetMobilePagesXmlPath, "mobile/data/pages.xml" },
    { "GetMobileSearchXmlPath", GetMobileSearchXmlPath, "mobile/data/search.xml" },
    { "GetMobileSoundsXmlPath", GetMobileSoundsXmlPath, "mobile/data/sounds.xml" },
    { "GetMobileVideosXmlPath", GetMobileVideosXmlPath, "mobile/data/videos.xml" },
    { "GetMobileTextsXmlPath", GetMobileTextsXmlPath, "mobile/data/texts.xml" },
    { "GetMobilePagesFolder", GetMobilePagesFolder, "mobile/content/pages/" },
    { "GetMobileMediumFolder", GetMobileMediumFolder, "mobile/content/medium/" },
    { "GetMobileThumbsFolder", GetMobileThumbsFolder, "mobile/content/thumbs/" },
};

// A getter without the switch, which returns a full path, so its row has to say which root the
// path stands under.
struct RootedCase {
    const char* name;
    QString (*getter)();
    // Kept as a tag instead of a path, because the table is built before any sandbox exists. The
    // test turns it into the real root while its sandbox is alive.
    enum { Work, Exe, User } root;
    const char* relative;
};

const RootedCase kRootedGetters[] = {
    { "GetTempTocXmlPath", GetTempTocXmlPath, RootedCase::Work, "files/data/temptoc.xml" },
    { "GetWorkPagesFolder", GetWorkPagesFolder, RootedCase::Work, "pages/" },
    { "GetWorkCopyHtmlPath", GetWorkCopyHtmlPath, RootedCase::Work, "copy.html" },
    { "GetQuickImportDatPath", GetQuickImportDatPath, RootedCase::Work, "files/other/name.dat" },
    { "GetExeJsFolder", GetExeJsFolder, RootedCase::Exe, "js/" },
    { "GetGuiArchivePath", GetGuiArchivePath, RootedCase::Exe, "Brindo.dll" },
    { "GetMobileArchivePath", GetMobileArchivePath, RootedCase::Exe, "Tuvell.dll" },
    { "GetExeLangsFolder", GetExeLangsFolder, RootedCase::Exe, "langs/" },
    { "GetExeSndFolder", GetExeSndFolder, RootedCase::Exe, "snd/" },
    { "GetExeFlagsFolder", GetExeFlagsFolder, RootedCase::Exe, "flags/" },
    { "GetExeTemplatesFolder", GetExeTemplatesFolder, RootedCase::Exe, "templates/" },
    { "GetTemplateStyleFolder", GetTemplateStyleFolder, RootedCase::Exe, "templates/style/" },
    { "GetTemplateDataFolder", GetTemplateDataFolder, RootedCase::Exe, "templates/data/" },
    { "GetExePreloaderFolder", GetExePreloaderFolder, RootedCase::Exe, "preloader/" },
    { "GetExeBookcaseSwfPath", GetExeBookcaseSwfPath, RootedCase::Exe, "preloader/bookcase.swf" },
    { "GetExePageEditorSwfPath", GetExePageEditorSwfPath, RootedCase::Exe, "PageEditor.swf" },
    { "GetExeOtherIndexHtmlPath", GetExeOtherIndexHtmlPath, RootedCase::Exe, "other/index.html" },
    { "GetExeFrameworkSwfPath", GetExeFrameworkSwfPath, RootedCase::Exe, "other/framework.swf" },
    { "GetExeCopyHtmlPath", GetExeCopyHtmlPath, RootedCase::Exe, "other/copy.html" },
    { "GetExeButtonCfgPath", GetExeButtonCfgPath, RootedCase::Exe, "other/buttoncfg.xml" },
    { "GetExeMacFolder", GetExeMacFolder, RootedCase::Exe, "mac/" },
    { "GetSkinFolder", GetSkinFolder, RootedCase::Exe, "skin/" },
    { "GetBlankJpgPath", GetBlankJpgPath, RootedCase::Exe, "blank.jpg" },
    { "GetRecentProjectsPath", GetRecentProjectsPath, RootedCase::User, "recentpro.xml" },
    { "GetRecentPublishedPath", GetRecentPublishedPath, RootedCase::User, "recentpub.xml" },
    { "GetRecentTemplatesPath", GetRecentTemplatesPath, RootedCase::User, "templates_recent.xml" },
    { "GetTutorialXmlPath", GetTutorialXmlPath, RootedCase::User, "tutorail.xml" },
    { "GetProjectManagerXmlPath", GetProjectManagerXmlPath, RootedCase::User, "promanager.xml" },
    { "GetFtpAccountIniPath", GetFtpAccountIniPath, RootedCase::User, "FtpAccount.ini" },
    { "GetOnlineFolder", GetOnlineFolder, RootedCase::User, "online/" },
    { "GetOnlineXmlPath", GetOnlineXmlPath, RootedCase::User, "online/online.xml" },
    { "GetUpdateXmlPath", GetUpdateXmlPath, RootedCase::User, "update.xml" },
};

} // namespace

TEST(PathGetter, RootsComeFromTheSandbox)
{
    // The sandbox has to exist before a root is read, because the user folder and the work folder
    // are expected inside it.
    testsupport::TestSandbox sandbox;
    EXPECT_EQ(ExeFolder(), testsupport::ProgramFolder());
    EXPECT_EQ(UserDataFolder(), sandbox.userFolder());
    // The GUID goes into the name of the work folder as it is, so its braces and upper case are
    // part of the path.
    EXPECT_TRUE(RunGuid().startsWith(u'{') && RunGuid().endsWith(u'}'));
    EXPECT_EQ(RunGuid(), RunGuid().toUpper());
    EXPECT_EQ(GetWorkFolder(true), sandbox.tempFolder() + QStringLiteral("pagewing_") + RunGuid() + u'/');
    // Without the switch the root is an empty string, in line with the getters of the first table,
    // which then return bare relative paths.
    EXPECT_EQ(GetWorkFolder(false), QString());
    // The anchors make the pattern cover the whole text: 1.2.3 passes, while 1.2 and 1.2.3b do
    // not.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(ProgramVersion()).hasMatch());
}

TEST(PathGetter, WorkAndFilesGettersAreRelativeOrUnderTheWorkFolder)
{
    testsupport::TestSandbox sandbox;
    for (const auto& c : kWorkAndFilesGetters) {
        SCOPED_TRACE(c.name);
        // For GetPagesFolder this expects files/pages/ here, and the work folder followed by
        // files/pages/ in the next check.
        EXPECT_EQ(c.getter(false), QLatin1String(c.relative));
        EXPECT_EQ(c.getter(true), GetWorkFolder(true) + QLatin1String(c.relative));
    }
}

TEST(PathGetter, RootedGettersStandUnderTheirRoot)
{
    testsupport::TestSandbox sandbox;
    for (const auto& c : kRootedGetters) {
        SCOPED_TRACE(c.name);
        // Whatever is neither Work nor Exe falls through to the user folder, so a further root
        // value would need its own branch here.
        const QString root = c.root == RootedCase::Work ? GetWorkFolder(true)
            : c.root == RootedCase::Exe                 ? ExeFolder()
                                                        : UserDataFolder();
        EXPECT_EQ(c.getter(), root + QLatin1String(c.relative));
    }
}

TEST(PathGetter, TheWorkFolderStaysTheOpenProjectsWhileABatchRuns)
{
    testsupport::TestSandbox sandbox;
    // A global flag, so it is put back right after the one call. Left on, it would reach the tests
    // that run later in the same process.
    BatchPublishing = true;
    const QString during = GetFilesFolder(true);
    BatchPublishing = false;
    // Equal paths alone could both be wrong, so the next check also pins the path to the folder
    // named after this run's GUID.
    EXPECT_EQ(during, GetFilesFolder(true));
    EXPECT_EQ(during, sandbox.tempFolder() + QStringLiteral("pagewing_") + RunGuid() + QStringLiteral("/files/"));
}

TEST(PathGetter, ResetWorkFolderDeletesTheOldFolderAndNamesANewOne)
{
    testsupport::TestSandbox sandbox;
    const QString old = GetWorkFolder(true);
    // The root is cut off the front of the path, so the work folder has to lie below the sandbox
    // root. Writing a file makes the old folder exist with nested content before the reset.
    sandbox.writeFile(old.mid(sandbox.root().size()) + QStringLiteral("files/pages/1.swf"), "FWS");
    ResetWorkFolder();
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_NE(GetWorkFolder(true), old);
    // The reset hands out a new name but does not create the folder, so the second reset meets a
    // folder that does not exist.
    EXPECT_FALSE(QFileInfo::exists(GetWorkFolder(true)));
    ResetWorkFolder(); // a folder that was never created is no failure
}

TEST(PathGetter, ToWebPath)
{
    // Backslashes become slashes in relative paths alone. A path that starts with a slash, a drive
    // such as C: or a double backslash is absolute and comes back as it was, even if it mixes both
    // separators. Empty text stays empty.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        { "files\\pages\\1.swf", "files/pages/1.swf" },
        { "files/pages/1.swf", "files/pages/1.swf" },
        { "/tmp/a\\b.jpg", "/tmp/a\\b.jpg" }, // absolute: unchanged
        { "C:\\book\\1.swf", "C:\\book\\1.swf" },
        { "\\\\server\\share\\1.swf", "\\\\server\\share\\1.swf" },
        { "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(ToWebPath(QString::fromLatin1(c.in)), QLatin1String(c.out));
    }
}

namespace {

// A process holding the owner mark of a folder as a running copy of the program does (flock on the mark); its
// child does not inherit the mark, as the tools the program starts do not.
std::unique_ptr<QProcess> holdOwnerMark(const QString& folder)
{
    auto holder = std::make_unique<QProcess>();
    // With -o, flock closes the locked file before it starts sleep, so the lock belongs to the
    // flock process alone. Killing flock then frees the mark even though sleep may live on. The 60
    // seconds limit how long a forgotten holder can last.
    holder->start(QStringLiteral("flock"),
        { QStringLiteral("-o"), QDir(folder).filePath(QStringLiteral(".pagewing-owner")), QStringLiteral("sleep"),
            QStringLiteral("60") });
    // Started means that the process runs, not that it has the lock yet. The loop therefore polls
    // the folder's state, at most 200 times with 10 ms between, about 2 seconds.
    holder->waitForStarted();
    for (int tries = 0; tries < 200 && platform::FolderOwner(folder) != platform::FolderOwnerState::Alive; ++tries)
        QThread::msleep(10);
    // A lock that did not come in time is not reported here; the caller has to check the states.
    // It must also keep the pointer, because destroying a QProcess kills its process.
    return holder;
}

} // namespace

// A start removes the work folders of ended copies only: not those of running copies (another process, this
// one), not a folder without an owner mark, not a folder of another name, and never through a link.
TEST(PathGetter, RemoveDeadWorkFoldersKeepsLiveAndUnknownOwners)
{
    // The owners are simulated with this program, so the test is skipped where it is not
    // installed.
    if (QStandardPaths::findExecutable(QStringLiteral("flock")).isEmpty())
        GTEST_SKIP() << "no flock program";
    testsupport::TestSandbox sandbox;
    const QString temp = sandbox.tempFolder();
    // Makes a folder with a page file deep inside, so that removal has to deal with nested
    // content, and returns its path without a closing slash.
    auto folder = [&](const char* name) {
        const QString path = temp + QString::fromLatin1(name);
        QDir().mkpath(path + QStringLiteral("/files/pages"));
        QFile page(path + QStringLiteral("/files/pages/page1.jpg"));
        page.open(QIODevice::WriteOnly);
        page.write("jpeg");
        return path;
    };
    const QString killed = folder("pagewing_{6B29FC40-CA47-1067-B31D-00DD010662DA}");
    const QString killedBatch = folder("pagewing_batch_{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");
    const QString running = folder("pagewing_{11111111-2222-3333-4444-555555555555}");
    const QString ours = folder("pagewing_{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");
    const QString unmarked = folder("pagewing_{99999999-8888-7777-6666-555555555555}");
    // Has the prefix but no GUID behind it. Its owner is ended below, so the name alone must keep
    // it.
    const QString otherName = folder("pagewing_notes");
    // The link in the temp folder is named like a work folder but leads here. The owner of this
    // folder is ended too, so a clean-up that followed the link would find it ready for deletion.
    const QString outside = sandbox.root() + QStringLiteral("outside");
    QDir().mkpath(outside);
    QFile::link(outside, temp + QStringLiteral("pagewing_{12121212-3434-5656-7878-909090909090}"));

    std::unique_ptr<QProcess> killedOwner = holdOwnerMark(killed);
    std::unique_ptr<QProcess> killedBatchOwner = holdOwnerMark(killedBatch);
    std::unique_ptr<QProcess> outsideOwner = holdOwnerMark(outside);
    std::unique_ptr<QProcess> otherNameOwner = holdOwnerMark(otherName);
    std::unique_ptr<QProcess> runningOwner = holdOwnerMark(running);
    // The test process takes this mark itself, so the clean-up also has to respect a live owner
    // that is its own process.
    ASSERT_TRUE(ClaimWorkFolder(ours));
    // Waiting for the end matters: the lock is freed when the process is gone, and the states are
    // read right after this loop.
    for (QProcess* owner : { killedOwner.get(), killedBatchOwner.get(), outsideOwner.get(), otherNameOwner.get() }) {
        owner->kill();
        owner->waitForFinished();
    }
    // The starting states are asserted before anything is deleted: Gone after a kill, Alive for a
    // mark held by another process or by this one, Unknown without a mark. If one is wrong, the
    // results below would prove nothing.
    ASSERT_EQ(platform::FolderOwner(killed), platform::FolderOwnerState::Gone);
    ASSERT_EQ(platform::FolderOwner(running), platform::FolderOwnerState::Alive);
    ASSERT_EQ(platform::FolderOwner(ours), platform::FolderOwnerState::Alive);
    ASSERT_EQ(platform::FolderOwner(unmarked), platform::FolderOwnerState::Unknown);

    // Sorting makes the check independent of the order in which folders are found. The batch
    // folder then comes first, because b sorts before the opening brace. Joined text keeps a
    // failure message readable.
    QStringList removed = RemoveDeadWorkFolders(temp);
    removed.sort();
    EXPECT_EQ(removed.join(u'|').toStdString(), (QStringList { killedBatch, killed }).join(u'|').toStdString());
    EXPECT_FALSE(QFileInfo::exists(killed));
    EXPECT_FALSE(QFileInfo::exists(killedBatch));
    // The outside folder has no page file, so the second condition lets it pass here; its owner
    // mark is checked after the loop instead.
    for (const QString& kept : { running, ours, unmarked, otherName, outside })
        EXPECT_TRUE(QFileInfo::exists(kept + QStringLiteral("/files/pages/page1.jpg")) || kept == outside)
            << kept.toStdString();
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/.pagewing-owner")));

    // Released before deletion, our own folder counts as ended from then on.
    ReleaseWorkFolder(ours);
    // One path is expected: the killed folders went in the first pass, and the running one is
    // still held until its owner is killed below.
    EXPECT_EQ(RemoveDeadWorkFolders(temp).join(u'|').toStdString(), ours.toStdString());
    runningOwner->kill();
    runningOwner->waitForFinished();
}
