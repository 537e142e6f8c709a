/*
 * Checks PrepareWorkFolder, which makes a new work folder, and PrepareWorkFiles, which fills it
 * for a project. The fixture builds a small program folder in the sandbox and points the path
 * functions at it, and each source has its own short content, so a copy can be traced to where it
 * came from. The order is useProgramFolder, then PrepareWorkFolder, then PrepareWorkFiles. The
 * contents helper set up along the way is global, so the tests free it themselves.
 */
#include "preview/workfiles.h"
#include "preview/workfolder.h"

#include "core/folderzip.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/toc/tocxmlex.h"
#include "platform/swf/swfstreamreader.h"
#include "support/pagemovie.h"
#include "support/testsandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using testsupport::ReadFile;

// The whole log as it stands, so a check on it shows that a message was written but not when.
QByteArray logText() { return ReadFile(core::GlobalLog()->fileName()); }

QSize stageOf(const QString& swf)
{
    int width = 0;
    int height = 0;
    platform::swf::GetSwfSize(swf, width, height);
    return QSize(width, height);
}

// A program folder with every source the work files come from (or only the viewer's movies), pointed at as
// the program folder.
class WorkFilesTest : public ::testing::Test {
protected:
    QString exe() const { return m_sandbox.root() + QStringLiteral("program/"); }
    // Asked anew on each call, because PrepareWorkFolder changes the path; a copy kept from before
    // it would name the deleted folder.
    QString work() const { return core::GetWorkFolder(true); }
    QString files() const { return core::GetFilesFolder(true); }

    void useProgramFolder(bool complete)
    {
        write("preloader/bookcase.swf", "BOOKCASE");
        write("preloader/classic.swf", "CLASSIC");
        write("other/framework.swf", "FRAMEWORK");
        write("other/buttoncfg.xml", "<buttons/>");
        if (complete) {
            // This has to be a real movie, unlike the plain texts around it: the page editor
            // movies are made from it at other sizes and their stage sizes are read back.
            WritePageMovie(exe() + QStringLiteral("PageEditor.swf"), QSize(100, 50));
            write("langs/en/lang.xml", "EN");
            write("snd/flip.mp3", "FLIP");
            write("flags/en.png", "FLAG");
            write("js/index.html", "VIEWER");
            // ZIP archives in spite of their names; the first is unpacked into files/gui/, the
            // second into mobile/.
            archive("Brindo.dll", "gui.txt", "GUI");
            archive("Tuvell.dll", "mobile.txt", "MOBILE");
        }
        // Set before InitPathGetter runs, so that the path functions pick up this folder.
        qputenv("PAGEWING_EXE_FOLDER", exe().toUtf8());
        core::InitPathGetter();
    }
    void write(const char* relative, const QByteArray& content)
    {
        m_sandbox.writeFile(QStringLiteral("program/") + QLatin1String(relative), content);
    }
    void archive(const char* name, const char* entry, const QByteArray& content)
    {
        const QString folder = m_sandbox.root() + QStringLiteral("zip_") + QLatin1String(name) + u'/';
        // writeFile takes a path relative to the sandbox root, while ZipFolder gets the absolute
        // one, so the root is cut off here.
        m_sandbox.writeFile(folder.mid(m_sandbox.root().size()) + QLatin1String(entry), content);
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes
        // on.
        ASSERT_TRUE(core::ZipFolder(1, folder, exe() + QLatin1String(name), 6));
    }
    // A project whose pages and covers have their own sizes and whose first chapter names sounds.xml.
    static void sizeProject(core::TProject& project)
    {
        // Four different numbers, so that swapping width with height or page with cover shows up
        // in a stage size.
        project.SetPageWidth(300);
        project.SetPageHeight(400);
        project.SetCoverWidth(310);
        project.SetCoverHeight(410);
        project.book()->AddChapter()->Setbgsound(QStringLiteral("files/data/sounds.xml"));
        project.Playlist()->AddMusic()->Setsrc(QStringLiteral("/music/song.mp3"));
    }

    testsupport::TestSandbox m_sandbox;
};

TEST_F(WorkFilesTest, AFreshWorkFolderHasEveryFolderAndAnEmptyContentsFile)
{
    useProgramFolder(true);
    const QString before = core::GetWorkFolder(true);
    // Made by hand so that there is an old folder for PrepareWorkFolder to remove.
    QDir().mkpath(before);
    ASSERT_TRUE(preview::PrepareWorkFolder());
    EXPECT_NE(work(), before) << "a new work folder for every project";
    EXPECT_FALSE(QFileInfo::exists(before)) << "the old one is gone";
    // It lies in the shared temp folder: no other account may read the project or plant links in it.
    EXPECT_EQ(QFileInfo(work()).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const char* folder : { "pages/", "files/gui/", "files/images/", "files/other/", "files/data/",
             "files/search_index/", "files/elements/" })
        EXPECT_TRUE(QFileInfo(work() + QLatin1String(folder)).isDir()) << folder;
    EXPECT_EQ(ReadFile(files() + QStringLiteral("gui/gui.txt")), "GUI");
    // PrepareWorkFolder also sets up the global contents helper, bound to the toc.xml of the new
    // folder.
    ASSERT_TRUE(core::GlobalTocHelper());
    EXPECT_EQ(core::GlobalTocHelper()->Path(), core::GetTocXmlPath(true));
    EXPECT_TRUE(ReadFile(core::GetTocXmlPath(true)).contains("contents"));
    core::FreeTocHelper();
}

TEST_F(WorkFilesTest, WorkFolderFailuresAreReportedAndDeletionStaysInside)
{
    // A program folder without the viewer GUI archive: the folder is made all the same.
    useProgramFolder(false);
    ASSERT_TRUE(preview::PrepareWorkFolder());
    EXPECT_TRUE(QFileInfo(files() + QStringLiteral("gui/")).isDir());
    EXPECT_TRUE(logText().contains("no viewer GUI archive"));

    const QString outside = m_sandbox.writeFile(QStringLiteral("outside/keep.txt"), "KEEP");
    // A symbolic link to a folder outside: a recursive delete that walked through it would remove
    // keep.txt.
    ASSERT_TRUE(QFile::link(QFileInfo(outside).path(), work() + QStringLiteral("files/link")));
    preview::DeleteWorkFolder();
    EXPECT_FALSE(QFileInfo::exists(work()));
    EXPECT_EQ(ReadFile(outside), "KEEP") << "a link inside the work folder is never followed";
    core::FreeTocHelper();

    // A temp root where nobody, not even root, can make a folder.
    qputenv("TMPDIR", "/proc");
    // Makes sure that the changed variable takes effect; with a remembered temp folder the next
    // call would succeed.
    ASSERT_EQ(core::TempFolder(), QStringLiteral("/proc/"));
    EXPECT_FALSE(preview::PrepareWorkFolder());
    // Put back at once, so that nothing after this line works under /proc.
    qputenv("TMPDIR", m_sandbox.tempFolder().toUtf8());
    EXPECT_TRUE(logText().contains("work folder: cannot create"));
}

TEST_F(WorkFilesTest, EveryViewerFileIsMadeAtTheProjectsSizes)
{
    useProgramFolder(true);
    ASSERT_TRUE(preview::PrepareWorkFolder());
    core::TProject project;
    sizeProject(project);
    project.SetPreloader(QStringLiteral("classic"));
    project.SetUseBackSound(true);
    preview::PrepareWorkFiles(project);

    // The preloader is picked by name but stored under the fixed name book.swf, so its content is
    // the only sign of which one was taken.
    EXPECT_EQ(ReadFile(work() + QStringLiteral("book.swf")), "CLASSIC");
    EXPECT_EQ(ReadFile(work() + QStringLiteral("framework.swf")), "FRAMEWORK");
    EXPECT_EQ(stageOf(work() + QStringLiteral("PageEditor.swf")), QSize(300, 400));
    // The LS movies are twice as wide and equally high: 2 x 300 = 600 by 400 for pages, 2 x 310 =
    // 620 by 410 for covers.
    EXPECT_EQ(stageOf(work() + QStringLiteral("LSPageEditor.swf")), QSize(600, 400));
    EXPECT_EQ(stageOf(work() + QStringLiteral("PageEditorCover.swf")), QSize(310, 410));
    EXPECT_EQ(stageOf(work() + QStringLiteral("LSPageEditorCover.swf")), QSize(620, 410));
    EXPECT_EQ(ReadFile(files() + QStringLiteral("data/buttoncfg.xml")), "<buttons/>");
    EXPECT_EQ(ReadFile(files() + QStringLiteral("gui/gui.txt")), "GUI");
    EXPECT_EQ(ReadFile(files() + QStringLiteral("langs/en/lang.xml")), "EN");
    EXPECT_EQ(ReadFile(files() + QStringLiteral("snd/flip.mp3")), "FLIP");
    EXPECT_EQ(ReadFile(files() + QStringLiteral("flags/en.png")), "FLAG");
    EXPECT_EQ(ReadFile(work() + QStringLiteral("js/index.html")), "VIEWER");
    EXPECT_EQ(ReadFile(work() + QStringLiteral("mobile/mobile.txt")), "MOBILE");
    const QString sounds = core::GetSoundsXmlPath(true);
    EXPECT_TRUE(ReadFile(sounds).contains("/music/song.mp3"));
    // The relative name given by sizeProject is replaced by the full path of the sounds file in
    // the work folder.
    EXPECT_EQ(project.book()->GetChapter(0)->bgsound(), sounds);
    core::FreeTocHelper();
}

TEST_F(WorkFilesTest, WhatTheWorkFolderHoldsIsKeptExceptTheSounds)
{
    useProgramFolder(true);
    ASSERT_TRUE(preview::PrepareWorkFolder());
    core::TProject project;
    sizeProject(project);
    preview::PrepareWorkFiles(project);
    const QStringList kept = { work() + QStringLiteral("book.swf"), work() + QStringLiteral("PageEditor.swf"),
        files() + QStringLiteral("data/buttoncfg.xml"), files() + QStringLiteral("langs/en/lang.xml"),
        work() + QStringLiteral("js/index.html") };
    // "MINE" matches none of the sources, so a second copy over any of these files would show.
    for (const QString& file : kept)
        m_sandbox.writeFile(file.mid(m_sandbox.root().size()), "MINE");
    m_sandbox.writeFile(files().mid(m_sandbox.root().size()) + QStringLiteral("snd/flip.mp3"), "OLD");
    // A different preloader for the second run: even then the book.swf already there wins.
    project.SetPreloader(QStringLiteral("classic"));
    preview::PrepareWorkFiles(project);
    for (const QString& file : kept)
        EXPECT_EQ(ReadFile(file), "MINE") << file.toStdString();
    EXPECT_EQ(ReadFile(files() + QStringLiteral("snd/flip.mp3")), "FLIP") << "sounds are always copied anew";
    core::FreeTocHelper();
}

TEST_F(WorkFilesTest, PreloaderFallsBackToTheStandardOne)
{
    useProgramFolder(true);
    // The third name leads out of the preloader folder to a movie that does exist; if it were
    // followed, book.swf would hold "FRAMEWORK".
    for (const char* name : { "", "nosuch", "../other/framework", "/etc/passwd" }) {
        SCOPED_TRACE(name);
        // A new folder for each name, because an existing book.swf is kept and would hide what the
        // later names do.
        ASSERT_TRUE(preview::PrepareWorkFolder());
        core::TProject project;
        project.SetPreloader(QString::fromUtf8(name));
        preview::PrepareWorkFiles(project);
        EXPECT_EQ(ReadFile(work() + QStringLiteral("book.swf")), "BOOKCASE");
        core::FreeTocHelper();
    }
}

TEST_F(WorkFilesTest, MissingSourcesAreSkippedAndMusicOffClearsTheBackgroundSound)
{
    useProgramFolder(false);
    ASSERT_TRUE(preview::PrepareWorkFolder());
    core::TProject project;
    sizeProject(project);
    project.SetUseBackSound(false);
    preview::PrepareWorkFiles(project);
    EXPECT_EQ(ReadFile(work() + QStringLiteral("book.swf")), "BOOKCASE");
    EXPECT_FALSE(QFileInfo::exists(work() + QStringLiteral("PageEditor.swf")));
    // A source folder that is missing leaves no empty folder behind either.
    EXPECT_FALSE(QFileInfo::exists(files() + QStringLiteral("langs")));
    EXPECT_FALSE(QFileInfo::exists(files() + QStringLiteral("snd")));
    // The sounds file is written even with the music off; only the chapter's reference to it is
    // cleared.
    EXPECT_TRUE(QFileInfo::exists(core::GetSoundsXmlPath(true)));
    EXPECT_EQ(project.book()->GetChapter(0)->bgsound(), QString()) << "no music plays while it is switched off";
    const QByteArray log = logText();
    // Each skipped source is logged with its full path, so the check includes the program folder.
    for (const char* source : { "PageEditor.swf", "Tuvell.dll", "langs/", "snd/", "flags/" })
        EXPECT_TRUE(log.contains(QByteArray("skipped: ") + exe().toUtf8() + source)) << source;
    core::FreeTocHelper();
}

} // namespace
