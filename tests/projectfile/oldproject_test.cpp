/*
 * Opens files of the old single-file project format and checks what comes out: settings, pages,
 * resource files in the work folder, the messages sent on the way, and what a refused or cancelled
 * run leaves behind. The tests go in through OpenProjectFile with a recording host, through
 * TLoadProjectThread with message receivers, or through TProjectOpener directly, where Open has to
 * come before ApplyTo. They unpack into one global work folder, so a test that opens again resets
 * it in between.
 */
#include "projectfile/oldprojectopener.h"
#include "projectfile/packagereader.h"
#include "projectfile/packagewriter.h"
#include "projectfile/projectfilejobs.h"

#include "core/book/action.h"
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/textelems.h"
#include "core/pathgetter.h"
#include "core/uilanguage.h"
#include "core/workermessages.h"
#include "oldfilebuilder.h"
#include "projectfixture.h"
#include "standinhost.h"
#include "support/testsandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <gtest/gtest.h>

namespace projectfile {
namespace {

using namespace importtest;
using testsupport::ReadFile;

// The pages of each chapter, named by their first element's class ("-" for none), chapters apart by "|".
QString chapterShape(const core::TProject& project)
{
    // Count() is asked first, since a page without elements has no element 0 to name.
    return ChapterShape(project,
        [](const core::Tpage& page) { return page.Count() ? page.GetElement(0)->ClassName() : QStringLiteral("-"); });
}

class OldProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The language table is global and has to be loaded before a test runs, because expected
        // messages are looked up in it with GetLangConstant; TearDown drops it again.
        core::GlobalUILanguage = std::make_unique<core::TUILanguage>();
        core::GlobalUILanguage->LoadFromIndex(
            testsupport::ProgramFolder() + QStringLiteral("UILanguages/UILangCFG.xml"));
    }
    void TearDown() override { core::GlobalUILanguage.reset(); }
    QString work() const { return core::GetWorkFolder(true); }
    QString writeSample() const
    {
        // The file's base name matters: the first test expects "Old Book" as the project's default
        // name.
        return m_sandbox.writeFile(QStringLiteral("old/Old Book.pw"),
            BuildSampleOldProject(m_sandbox.root() + QStringLiteral("scratch.zip")).file);
    }

    testsupport::TestSandbox m_sandbox;
};

TEST_F(OldProjectTest, OpensEverySettingPageAndFileOfAnOldProject)
{
    const QString path = writeSample();
    // Built a second time for its list of resources. The bytes are compared with what the file on
    // disk unpacked to, so both builds have to come out alike.
    const SampleOldProject sample = BuildSampleOldProject(m_sandbox.root() + QStringLiteral("scratch.zip"));
    StandInHost host;
    host.project = std::make_unique<core::TProject>();
    ASSERT_EQ(OpenProjectFile(path, false, *host.project, host), FileJobResult::Done);
    // One "thumb" entry for each of the six pages, with a picture name only for the first. "modal
    // 1" comes last here, while a refused file logs it first.
    EXPECT_EQ(host.log,
        QStringList({ "thumb page_0000.jpg", "thumb ", "thumb ", "thumb ", "thumb ", "thumb ", "prepare", "ready 0",
            "modal 1" }));
    const core::TProject& p = *host.project;
    const QString w = work();

    // The old file's path does not become the project's name; only its base name is kept, as the
    // default name.
    EXPECT_EQ(p.ProjectName(), QString());
    EXPECT_EQ(p.DefaultName(), "Old Book");
    EXPECT_FALSE(p.UseMiniMode());
    EXPECT_EQ(p.MiniWidth(), 500);
    EXPECT_EQ(p.MiniHeight(), 350);
    EXPECT_EQ(p.PSW(), "secret");
    EXPECT_TRUE(p.UsePSW());
    EXPECT_EQ(p.StartPage(), 3);
    EXPECT_TRUE(p.UseBackSound());
    const core::TBackgd& bg = *p.Backgd();
    EXPECT_TRUE(bg.UseBackImg());
    EXPECT_EQ(bg.BackColor1(), 1122867);
    EXPECT_EQ(bg.BackColor2(), 4473924);
    EXPECT_EQ(bg.ColorStyle(), "linear");
    EXPECT_EQ(bg.ImageStyle(), "Tile");
    EXPECT_EQ(bg.ImagePath(), w + "files/elements/bg.jpg");
    EXPECT_EQ(bg.TransParent(), 2); // alpha 0,25 in tenths, the half to the even neighbour
    EXPECT_EQ(bg.AType(), 0);
    EXPECT_DOUBLE_EQ(p.FoldLine(), 0.75);
    EXPECT_EQ(p.DragArea(), "top");
    EXPECT_FALSE(p.IsCenterBook());
    EXPECT_TRUE(p.IsAnimate());
    EXPECT_TRUE(p.IsRight2Left());
    EXPECT_FALSE(p.UseFlipSound());
    EXPECT_DOUBLE_EQ(p.PageThick(), 0.4);
    EXPECT_EQ(p.RefTransparent(), 65); // reflection alpha 0.35 is 65 % transparent
    EXPECT_TRUE(p.UseReflection());
    EXPECT_EQ(p.SpineColor(), 255);
    EXPECT_DOUBLE_EQ(p.Curvature(), -0.3);
    EXPECT_EQ(p.IsOpenBook(), 2);
    EXPECT_TRUE(p.IsAutoPlay());
    EXPECT_DOUBLE_EQ(p.DurationPlay(), 4.5);
    EXPECT_TRUE(p.IsRepeat());
    EXPECT_EQ(p.DownloadUrl(), "http://example.org/book.pdf");
    EXPECT_DOUBLE_EQ(p.FlipSpeed(), 0.7);
    EXPECT_EQ(p.MyFont()->Text(), "Old Book");
    EXPECT_EQ(p.Langs(), "en");
    EXPECT_EQ(p.BookLangs(), "de,en");
    EXPECT_EQ(p.SearchOrder(), "ltr");
    EXPECT_EQ(p.PageWidth(), 800);
    EXPECT_EQ(p.PageHeight(), 600);
    EXPECT_EQ(p.CoverWidth(), 800);
    EXPECT_EQ(p.TemplateGroup(), "float");
    ASSERT_EQ(p.Bookmarks()->Count(), 2);
    EXPECT_EQ(p.Bookmarks()->GetBookmark(1)->content(), "End");
    EXPECT_EQ(p.Bookmarks()->GetBookmark(1)->page(), 6);
    EXPECT_EQ(p.Bookmarks()->GetBookmark(1)->color(), 65280u);
    ASSERT_EQ(p.Playlist()->Count(), 1);
    // Resource paths point at the unpacked copy in the work folder, not at anything inside the old
    // file.
    EXPECT_EQ(p.Playlist()->GetMusic(0)->src(), w + "files/elements/bg.mp3");
    EXPECT_EQ(p.Playlist()->GetMusic(0)->name(), "bg");
    EXPECT_TRUE(ReadFile(core::GetSoundsXmlPath(true)).contains("files/elements/bg.mp3"));

    // Six pages, two to a chapter, each named by its first element. The checks below rely on this
    // shape when they pick chapters and pages by index and cast the elements.
    EXPECT_EQ(chapterShape(p), "Timg Timg | Tarea Tvid | Tsnds Ttxt");
    const core::TBookEx& book = *p.book();
    const QString low = w + "files/pages/en/low/";
    const auto* picture = dynamic_cast<core::Timg*>(book.GetChapter(0)->GetPage(0)->GetElement(0));
    EXPECT_EQ(picture->filetype(), 0);
    EXPECT_EQ(picture->GetSrc(0)->nodevalue(), low + "p1.jpg");
    EXPECT_EQ(picture->GetSrc(0)->lang(), "en");
    EXPECT_EQ(QSize(picture->width(), picture->height()), QSize(800, 600)); // refitted to the page
    const auto* visit = dynamic_cast<core::Ttxt*>(book.GetChapter(0)->GetPage(0)->GetElement(1));
    EXPECT_EQ(visit->content(), "Visit");
    EXPECT_TRUE(visit->bold());
    // The action ids seen in this test: 1 goes with a page number, 2 with a web address and 3 with
    // a mail address.
    EXPECT_EQ(visit->action()->actionid(), 2);
    EXPECT_EQ(visit->action()->url(), "http://example.org");
    const auto* gif = dynamic_cast<core::Timg*>(book.GetChapter(0)->GetPage(1)->GetElement(0));
    // Type 4 belongs to the GIF picture, against 0 for the .jpg above; the file name keeps its
    // upper-case ending.
    EXPECT_EQ(gif->filetype(), 4);
    EXPECT_EQ(gif->GetSrc(0)->nodevalue(), low + "anim.GIF");
    const auto* shape = dynamic_cast<core::Tarea*>(book.GetChapter(1)->GetPage(0)->GetElement(0));
    // found in the program folder's "shape", however the old program spelled it
    EXPECT_EQ(shape->src(), core::ExeFolder() + "elements/shape/Action Button/DZAN12.swf");
    EXPECT_TRUE(QFileInfo(shape->src()).size() > 0);
    EXPECT_EQ(shape->color(), 16711680u);
    EXPECT_EQ(shape->bordercolor(), 16711680u);
    EXPECT_DOUBLE_EQ(shape->borderalpha(), 0.5);
    EXPECT_EQ(shape->action()->actionid(), 1);
    EXPECT_EQ(shape->action()->page(), 5);
    const auto* video = dynamic_cast<core::Tvid*>(book.GetChapter(1)->GetPage(1)->GetElement(0));
    EXPECT_EQ(video->src(), low + "clip.mp4");
    EXPECT_EQ(video->preview(), low + "clip.jpg");
    EXPECT_FALSE(video->autoplay());
    EXPECT_EQ(dynamic_cast<core::Tsnds*>(book.GetChapter(2)->GetPage(0)->GetElement(0))->src(), low + "ding.mp3");
    const auto* mail = dynamic_cast<core::Ttxt*>(book.GetChapter(2)->GetPage(1)->GetElement(0));
    EXPECT_EQ(mail->action()->actionid(), 3);
    EXPECT_EQ(mail->action()->email(), "a@example.org");

    // Every resource must arrive unchanged at its place, whichever part of the old file referred
    // to it.
    for (const auto& [place, bytes] : sample.resources)
        EXPECT_EQ(ReadFile(w + place), bytes) << place.toStdString();
    EXPECT_EQ(ReadFile(w + "files/data/toc.xml"),
        "<contents><content title=\"One\" page=\"1\"><content title=\"Two\" page=\"3\"/></content></contents>");
    // The flags come out of an archive: its entries land in pages/ with their folders kept, and
    // the archive itself is not left there.
    EXPECT_EQ(ReadFile(w + "pages/de.png"), "flag de");
    EXPECT_EQ(ReadFile(w + "pages/flags/en.png"), "flag en");
    EXPECT_FALSE(QFileInfo::exists(w + "pages/flag.zip"));
    // The first page's thumbnail belongs under files/images/ and must not stay in pages/ as well.
    // Its 200 x 150 keeps the 4:3 shape of the 800 x 600 page.
    EXPECT_EQ(QImageReader(w + "files/images/en/low/page_0000.jpg").size(), QSize(200, 150));
    EXPECT_FALSE(QFileInfo::exists(w + "pages/page_0000.jpg"));
    // The book XML is written out as part of opening, so it already names the shape that was
    // found.
    EXPECT_TRUE(ReadFile(core::GetBookXmlPath(true)).contains("DZAN12.swf"));
    EXPECT_TRUE(ReadFile(w + "files/other/project.xml").contains("<project>"));
    EXPECT_TRUE(ReadFile(w + "files/other/bookcase.xml").contains("<book "));
}

// Runs the open thread with its own progress dialog and main window, recording what each receives.
struct ThreadRun {
    QStringList progress;
    QStringList main;
    // Starts as Failed, so a record that was never filled in cannot pass for a success.
    FileJobResult result = FileJobResult::Failed;
};
// Runs the job to its end and returns what both receivers saw. With cancelAtStep set, the run is
// cancelled from inside the handler of that progress step; the steps in these tests begin at 2, so
// the default 0 cancels nothing.
ThreadRun runOpenThread(const QString& path, core::TProject& project, int cancelAtStep = 0)
{
    ThreadRun run;
    // The receivers must exist before the thread, which takes their handles, yet the progress
    // handler needs the thread. It captures this pointer by reference and so sees the value set
    // just before start().
    TLoadProjectThread* running = nullptr;
    platform::MessageReceiver progress([&](unsigned msg, platform::WParam wParam, platform::LParam) {
        if (msg == core::CM_PROGRESS_STEP) {
            run.progress << QStringLiteral("step %1").arg(wParam);
            if (int(wParam) == cancelAtStep)
                running->Cancel();
        } else if (msg == core::CM_PROGRESS_TEXT) {
            // The text travels as a pointer in wParam and is copied at once, so the record does
            // not depend on how long the sender keeps it.
            run.progress << QStringLiteral("text ") + *reinterpret_cast<const QString*>(wParam);
        }
        return platform::LResult(0);
    });
    platform::MessageReceiver window([&](unsigned msg, platform::WParam wParam, platform::LParam) {
        if (msg == core::CM_PROJECT_READY)
            run.main << QStringLiteral("ready %1").arg(wParam);
        else if (msg == core::CM_PAGE_THUMB)
            run.main << QStringLiteral("thumb");
        return platform::LResult(0);
    });
    TLoadProjectThread thread(path, false, window.handle(), progress.handle(), project);
    running = &thread;
    thread.start();
    // Messages for the two receivers are handled on this thread, so it has to keep serving them
    // while it waits; a plain wait would leave them unanswered.
    platform::WaitServingMessages(thread);
    // Delivers what may still be queued once the thread has ended, before the record is read and
    // the receivers are destroyed.
    QCoreApplication::processEvents();
    run.result = thread.Result();
    return run;
}

TEST_F(OldProjectTest, ReportsItsStepsInOrderAndStopsBetweenPagesOnCancel)
{
    const QString path = writeSample();
    core::TProject project;
    const ThreadRun run = runOpenThread(path, project);
    EXPECT_EQ(run.result, FileJobResult::Done);
    // filter() keeps the order of the entries, so this compares the sequence of the steps and not
    // just their presence.
    EXPECT_EQ(run.progress.filter(QStringLiteral("step ")),
        QStringList({ "step 2", "step 5", "step 15", "step 20", "step 25", "step 40", "step 55", "step 70", "step 85",
            "step 100" }));
    EXPECT_TRUE(run.progress.contains("text " + core::GetLangConstant(QStringLiteral("LANG_OLDPROJECT"))));
    EXPECT_EQ(run.main.filter(QStringLiteral("ready")), QStringList({ "ready 0" }));

    // The first run left its book XML in the work folder; without the reset the last check of this
    // test would find it.
    core::ResetWorkFolder();
    core::TProject cancelled;
    const ThreadRun stopped = runOpenThread(path, cancelled, 40);
    EXPECT_EQ(stopped.result, FileJobResult::Cancelled);
    // The cancel takes effect before the next step: 55 would have followed 40.
    EXPECT_EQ(stopped.progress.filter(QStringLiteral("step ")).last(), "step 40");
    // Neither a thumbnail nor "ready" reached the main window and the project has no pages, so a
    // cancelled run hands over nothing of what it had read.
    EXPECT_EQ(stopped.main, QStringList());
    EXPECT_EQ(cancelled.GetPageCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(core::GetBookXmlPath(true)));
}

TEST_F(OldProjectTest, FilesThatAreNoProjectAreRefusedAndLeaveNothing)
{
    const QString message = core::GetLangConstant(QStringLiteral("LANG_OPEN_NOT_PACKAGE"));
    // In this format the last four bytes are the length of the settings. The text case ends in
    // "iler", which read as little-endian is 0x72656C69, about 1.9 billion and far more than the
    // file holds. Only the last case has lengths that fit, and there the settings themselves
    // cannot be parsed.
    const std::vector<std::pair<const char*, QByteArray>> cases {
        { "empty", QByteArray() },
        { "text", "just some text that ends in nothing like a trailer" },
        { "xml without a trailer", "<?xml version=\"1.0\"?><project/>" },
        { "settings not XML", OldFileBuilder().finish(QByteArray("<book/>"), QByteArray("not xml")) },
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        core::ResetWorkFolder();
        const QString path = m_sandbox.writeFile(QStringLiteral("bad.pw"), bytes);
        StandInHost host;
        host.project = std::make_unique<core::TProject>();
        EXPECT_EQ(OpenProjectFile(path, false, *host.project, host), FileJobResult::Failed);
        // Each case gives the same message, shown once, and then the progress is closed without
        // any "thumb" or "ready".
        EXPECT_EQ(host.log, QStringList({ "modal 1", "error " + message, "close" }));
        // Hidden entries are listed too, so a leftover file with a dot name would also be noticed.
        EXPECT_EQ(QDir(work()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
}

TEST_F(OldProjectTest, SavedAsAPackageItOpensAgainWithTheSamePagesAndFiles)
{
    const QString path = writeSample();
    RecordingSink sink;
    core::TProject converted;
    TProjectOpener opener(converted, work(), sink);
    opener.Open(path);
    // Puts what Open read into the project; before this call there would be no pages to write into
    // the package.
    opener.ApplyTo();
    const QString package = m_sandbox.root() + "saved/converted.pw";
    // WritePackage takes no path, so the target has to be set as the project's name beforehand.
    converted.SetProjectName(package);
    PackageWriter(converted, work(), sink).WritePackage();

    // Emptied between saving and opening, so the files compared below can come only from the
    // package.
    core::ResetWorkFolder();
    core::TProject reopened;
    PackageReader(reopened, work(), sink).OpenPackage(package, false);
    EXPECT_EQ(chapterShape(reopened), chapterShape(converted));
    EXPECT_EQ(reopened.Bookmarks()->Count(), 2);
    const QString low = work() + "files/pages/en/low/";
    const auto* gif = dynamic_cast<core::Timg*>(reopened.book()->GetChapter(0)->GetPage(1)->GetElement(0));
    EXPECT_EQ(gif->filetype(), 4);
    EXPECT_EQ(gif->GetSrc(0)->nodevalue(), low + "anim.GIF");
    EXPECT_EQ(ReadFile(low + "anim.GIF"), "GIF89a bytes");
    const auto* video = dynamic_cast<core::Tvid*>(reopened.book()->GetChapter(1)->GetPage(1)->GetElement(0));
    EXPECT_EQ(ReadFile(video->src()), "video bytes");
    const auto* sound = dynamic_cast<core::Tsnds*>(reopened.book()->GetChapter(2)->GetPage(0)->GetElement(0));
    EXPECT_EQ(ReadFile(sound->src()), "sound bytes");
    const auto* shape = dynamic_cast<core::Tarea*>(reopened.book()->GetChapter(1)->GetPage(0)->GetElement(0));
    // "FWS" is how an uncompressed SWF movie begins, so the shape's path still leads to a real
    // movie after the round trip.
    EXPECT_EQ(ReadFile(shape->src()).left(3), "FWS");
}

} // namespace
} // namespace projectfile
