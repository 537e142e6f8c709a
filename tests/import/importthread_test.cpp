/*
 * Runs PDF imports through TImportThread and checks the pages, files, texts, contents and events
 * they leave behind. makeJob turns a short plan into a job, and the thread takes it together with
 * a project, an id that goes into the file names, and a sink. The first sheet creates book pages,
 * and later sheets add sources to them. The second fixture puts a faulty converter in front of the
 * real one, so that crashes and hangs happen on known pages. Checks read the work folder after the
 * thread has ended, and most tests use a fresh project.
 */
#include "import/importthread.h"

#include "core/book/imageelems.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "import/bookarrangement.h"
#include "import/filemanager.h"
#include "import/importmodule.h"
#include "platform/swf/swfmovie.h"
#include "platform/swf/swfrender.h"

#include "support/addresslimit.h"
#include "support/contentsshape.h"
#include "support/fakeconverter.h"
#include "support/recordingsink.h"
#include "support/testpdf.h"
#include "support/testsandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

namespace import {
namespace {

using namespace core;
using importtest::BuildPdf;
using importtest::TestOutlineItem;
using importtest::TestPage;
using importtest::WriteFile;

using testsupport::RecordingSink;

// What the progress dialog and the main window would have been told.
QStringList progressSeen(const RecordingSink& sink) { return sink.seen({ "start", "text", "step", "finish" }); }
QStringList mainSeen(const RecordingSink& sink) { return sink.seen({ "prepare", "ready" }); }

// One sheet with one PDF. An empty range takes the whole document, "1-2" a span, and "4,2" single
// pages in that order; "quick" goes with a project set to quick.
struct SheetPlan {
    QString language;
    QString file;
    QString range;
    QString password;
};

// The order of the plans matters, as the first sheet makes the pages that the others join. The
// thread works on the bare pointer, so the returned job has to outlive it.
std::unique_ptr<TFileBook> makeJob(const std::vector<SheetPlan>& sheets)
{
    auto job = std::make_unique<TFileBook>();
    for (const SheetPlan& plan : sheets) {
        TFileSheet* sheet = job->AddSheet();
        sheet->SetLanguage(plan.language);
        TFilePage* page = sheet->AddPage();
        page->SetFileName(plan.file);
        page->SetPrivateName(plan.file);
        page->SetRange(plan.range);
        page->SetPassword(plan.password);
        page->SetFormat(QStringLiteral("SWF"));
    }
    return job;
}

// Waits without a time limit and without handling events. Tests that expect a possible hang, or
// need to act during the run, start and wait on their own.
void runToEnd(TImportThread& thread)
{
    thread.start();
    thread.wait();
}

// A file that cannot be opened reads as empty text. That fails a check for contained text, but a
// check that a file is absent has to use QFile::exists.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Both numbers count from zero; source 0 is the first language and 1 the second. The page itself
// must exist, since its pointer is used unchecked, so callers assert the page count first. A
// missing source gives an empty string.
QString srcOf(const TProject& project, int index, int source = 0)
{
    const auto* img = dynamic_cast<const Timg*>(GetPageAt(project, index)->GetElement(0));
    return img && img->GetSrc(source) ? img->GetSrc(source)->nodevalue() : QString();
}

class ImportThreadTest : public ::testing::Test {
protected:
    ImportThreadTest() { InitImportModule(); }
    QString path(const QString& name) const { return m_sandbox.root() + name; }
    QString work() const { return GetWorkFolder(true); }
    // Four pages; the outline nests two sections under the first chapter.
    QString fourPagePdf()
    {
        // Each item is a title, a one-based page of the PDF and its children.
        const std::vector<TestOutlineItem> outline = {
            { "Chapter A", 1, { { "Section A1", 2, {} }, { "Section A2", 3, {} } } },
            { "Chapter B", 4, {} },
        };
        return WriteFile(path("Report.pdf"),
            BuildPdf({ { 612, 792, 0, "Page one" }, { 612, 792, 0, "Page two" }, { 612, 792, 0, "Page three" },
                         { 612, 792, 0, "Page four" } },
                outline));
    }

    // Being in the base class, it is ready before a derived constructor writes into it.
    testsupport::TestSandbox m_sandbox;
};

TEST_F(ImportThreadTest, ImportsEveryPageWithItsFilesTextsAndContents)
{
    const QString pdf = fourPagePdf();
    TProject project;
    project.SetModified(false); // as after a save
    RecordingSink sink;
    auto job = makeJob({ { "en", pdf, "", "" } });
    TImportThread thread(&project, job.get(), QStringLiteral("{W1}"), sink);
    runToEnd(thread);

    EXPECT_TRUE(thread.Completed());
    EXPECT_TRUE(project.Modified()) << "new pages make the project changed, so closing asks to save";
    EXPECT_TRUE(project.ListChanged());
    ASSERT_EQ(project.GetPageCount(), 4);
    EXPECT_EQ(project.DefaultName(), QStringLiteral("Report"));
    EXPECT_EQ(project.book()->searchindex(), QStringLiteral("files/search_index/en.txt"));
    const char* texts[] = { "Page one", "Page two", "Page three", "Page four" };
    // n is the page number in the PDF, used as it stands in file names, while the project counts
    // from zero. Page 2 has Report_2_{W1}_en with .swf, .jpg and .txt in the high folder and a
    // .jpg in the low one.
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const QString stem = QStringLiteral("Report_%1_{W1}_en").arg(n);
        const QString swf = work() + QStringLiteral("files/pages/en/high/") + stem + QStringLiteral(".swf");
        EXPECT_EQ(srcOf(project, n - 1), swf);
        // One point of the PDF becomes one unit of the stage.
        EXPECT_EQ(platform::swf::InspectSwf(swf).stage, QSize(612, 792));
        EXPECT_TRUE(QImageReader(QFileInfo(swf).path() + u'/' + stem + QStringLiteral(".jpg")).canRead());
        const QSize thumb
            = QImageReader(work() + QStringLiteral("files/images/en/low/") + stem + QStringLiteral(".jpg")).size();
        // The longer side is scaled to 200 and the other follows: 612 x 792 gives a height of 200
        // and a width of about 155.
        EXPECT_EQ(std::max(thumb.width(), thumb.height()), 200);
        EXPECT_TRUE(readText(QFileInfo(swf).path() + u'/' + stem + QStringLiteral(".txt")).contains(texts[n - 1]));
        const auto* img = dynamic_cast<const Timg*>(GetPageAt(project, n - 1)->GetElement(0));
        EXPECT_EQ(img->widthorg(), 612);
        EXPECT_EQ(img->filetype(), 1);
    }
    EXPECT_EQ(sink.thumbs.size(), 4);
    EXPECT_TRUE(sink.thumbs.at(0).endsWith(QStringLiteral("files/images/en/low/Report_1_{W1}_en.jpg")));
    // One start, one text, four steps and one finish make seven.
    ASSERT_EQ(progressSeen(sink).size(), 7);
    EXPECT_EQ(progressSeen(sink).at(0), QStringLiteral("start"));
    EXPECT_TRUE(progressSeen(sink).at(1).endsWith(QStringLiteral("Report.pdf")));
    EXPECT_EQ(progressSeen(sink).mid(2), QStringList({ "step 0/4", "step 1/4", "step 2/4", "step 3/4", "finish" }));
    EXPECT_EQ(mainSeen(sink), QStringList({ "prepare", "ready 0" }));

    EXPECT_EQ(testsupport::ContentsFileShape(work() + QStringLiteral("files/data/toc.xml")),
        "Chapter A:1[Section A1:2 Section A2:3] Chapter B:4");
    EXPECT_FALSE(QFile::exists(work() + QStringLiteral("files/data/temptoc.xml")));

    // A second import appends its pages and numbers its contents after the first four.
    project.SetModified(false);
    // The range keeps its order: page 4 of the PDF becomes book page 5, and page 2 becomes book
    // page 6.
    auto second = makeJob({ { "en", pdf, "4,2", "" } });
    TImportThread more(&project, second.get(), QStringLiteral("{W2}"), sink);
    runToEnd(more);
    ASSERT_EQ(project.GetPageCount(), 6);
    EXPECT_TRUE(project.Modified());
    EXPECT_TRUE(srcOf(project, 4).endsWith(QStringLiteral("Report_4_{W2}_en.swf")));
    EXPECT_TRUE(srcOf(project, 5).endsWith(QStringLiteral("Report_2_{W2}_en.swf")));
    // New entries go after the old ones. Section A2 is on PDF page 3, which was not imported, so
    // it drops out. Chapter A starts on PDF page 1, also left out, but stays as the parent of
    // Section A1 and takes over its page, 6. Chapter B is on PDF page 4, hence book page 5.
    EXPECT_EQ(testsupport::ContentsFileShape(work() + QStringLiteral("files/data/toc.xml")),
        "Chapter A:1[Section A1:2 Section A2:3] Chapter B:4 Chapter A:6[Section A1:6] Chapter B:5");
}

// A manual of 36 pages imported as a page range: every entry of the contents points into the ten imported
// pages, at the page that holds its source page.
TEST_F(ImportThreadTest, APageRangeGetsContentsInsideItsPages)
{
    const std::vector<TestOutlineItem> outline = {
        { "1 Intro", 1, { { "1.1 Scope", 2, {} }, { "1.2 Terms", 9, {} } } },
        { "2 Install", 11, { { "2.1 Linux", 12, {} }, { "2.2 Other", 16, {} } } },
        { "3 Use", 20, {} },
        { "A Copying Information", 27, { { "A.1 Licence", 27, {} }, { "A.2 Notices", 30, {} } } },
        { "Index", 36, {} },
    };
    // The pages need no content of their own; the outline refers to them by number alone.
    const QString pdf = WriteFile(path("Manual.pdf"), BuildPdf(std::vector<TestPage>(36), outline));
    const struct {
        const char* range;
        const char* contents;
    } rows[] = {
        { "1-10", "1 Intro:1[1.1 Scope:2 1.2 Terms:9]" },
        { "5-14", "1 Intro:5[1.2 Terms:5] 2 Install:7[2.1 Linux:8]" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.range);
        TProject project;
        RecordingSink sink;
        // The sandbox lasts for the whole test and an import appends to the contents it finds, so
        // the entries of the previous row have to go first.
        QFile::remove(work() + QStringLiteral("files/data/toc.xml"));
        auto job = makeJob({ { "en", pdf, row.range, "" } });
        TImportThread thread(&project, job.get(), QStringLiteral("{R}"), sink);
        runToEnd(thread);
        ASSERT_EQ(project.GetPageCount(), 10);
        // With range 5-14 a PDF page p becomes book page p - 4. Terms on 9 goes to 5, Install on
        // 11 to 7 and Linux on 12 to 8. Scope on 2 and Other on 16 fall outside and disappear.
        // Intro on 1 is outside too, but is kept for the sake of Terms and takes its page, 5. With
        // 1-10 the numbers stay, and Install goes with its children.
        EXPECT_EQ(testsupport::ContentsFileShape(work() + QStringLiteral("files/data/toc.xml")), row.contents);
    }
}

TEST_F(ImportThreadTest, FurtherLanguagesAddTheirSourcesToThePages)
{
    const QString en = WriteFile(path("en.pdf"), BuildPdf({ { 400, 400, 0, "one" }, { 400, 400, 0, "two" } }));
    const QString de = WriteFile(path("de.pdf"), BuildPdf({ { 400, 400, 0, "eins" }, { 400, 400, 0, "zwei" } }));
    TProject project;
    project.SetIsQuick(true);
    RecordingSink sink;
    // The language code becomes part of folder and file names, so "../x" does not qualify. Its
    // sheet stands in the middle to show that the one after it is still imported.
    auto job = makeJob({ { "en", en, "quick", "" }, { "../x", de, "", "" }, { "de", de, "quick", "" } });
    TImportThread thread(&project, job.get(), QStringLiteral("{L}"), sink);
    runToEnd(thread);
    ASSERT_EQ(project.GetPageCount(), 2) << "the sheet with an unfit language code is skipped";
    EXPECT_TRUE(srcOf(project, 1, 1).endsWith(QStringLiteral("/files/pages/de/high/de_2_{L}_de.swf")));
    EXPECT_EQ(dynamic_cast<const Timg*>(GetPageAt(project, 1)->GetElement(0))->GetSrc(1)->lang(), QStringLiteral("de"));
    // The first language is a bare path; a further one is written as its code with the path in
    // brackets, after a comma.
    EXPECT_EQ(project.book()->searchindex(), QStringLiteral("files/search_index/en.txt,de(files/search_index/de.txt)"));
    // Two accepted sheets of two pages each make four steps; the skipped sheet does not count
    // towards the total.
    EXPECT_EQ(progressSeen(sink).filter(QStringLiteral("step")),
        QStringList({ "step 0/4", "step 1/4", "step 2/4", "step 3/4" }));
    EXPECT_EQ(sink.thumbs.size(), 2) << "only new pages are announced";
    EXPECT_FALSE(QDir(work() + QStringLiteral("files/pages/x")).exists());
    TFileBook saved; // a quick import keeps its job for the completion at publishing
    saved.LoadFromFile(work() + QStringLiteral("files/other/name.dat"));
    // The job is saved as it was given, with the skipped sheet in it, which is why "de" is found
    // at index 2.
    ASSERT_EQ(saved.Count(), 3);
    EXPECT_EQ(saved.GetSheet(2)->GetPage(0)->Range(), QStringLiteral("quick"));
}

// The contents of a book in two languages are its first language's outline, whatever the second one has.
TEST_F(ImportThreadTest, TheFirstLanguagesOutlineIsTheBooksContents)
{
    const QString en = fourPagePdf();
    const std::vector<TestPage> four(4, TestPage { 612, 792, 0, "Seite" });
    const struct {
        const char* name;
        std::vector<TestOutlineItem> outline;
    } rows[] = {
        { "second language without an outline", {} },
        { "second language with its own outline", { { "Kapitel", 2, {} } } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both rows write to the same path, so the second PDF replaces the first.
        const QString de = WriteFile(path("de.pdf"), BuildPdf(four, row.outline));
        QFile::remove(work() + QStringLiteral("files/data/toc.xml"));
        TProject project;
        RecordingSink sink;
        auto job = makeJob({ { "en", en, "", "" }, { "de", de, "", "" } });
        TImportThread thread(&project, job.get(), QStringLiteral("{T}"), sink);
        runToEnd(thread);
        ASSERT_EQ(project.GetPageCount(), 4);
        // The same text is expected for both rows: an outline in the second PDF neither replaces
        // nor extends that of the first, and "Kapitel" appears nowhere.
        EXPECT_EQ(testsupport::ContentsFileShape(work() + QStringLiteral("files/data/toc.xml")),
            "Chapter A:1[Section A1:2 Section A2:3] Chapter B:4");
    }
}

TEST_F(ImportThreadTest, CancellingDropsThePageInHandAndEndsQuietly)
{
    const QString pdf = fourPagePdf();
    TProject project;
    project.SetModified(false);
    RecordingSink sink;
    auto job = makeJob({ { "en", pdf, "", "" } });
    TImportThread thread(&project, job.get(), QStringLiteral("{C}"), sink);
    // Terminate is the import's own method and not QThread::terminate: the thread still runs to a
    // regular end, drops what is not in the book and leaves a line in the log.
    sink.onThumb = [&](const QString&) {
        if (sink.thumbs.size() == 2)
            thread.Terminate(); // the pages after the second may be made already: none of them may stay
    };
    runToEnd(thread);
    EXPECT_TRUE(thread.Cancelled());
    EXPECT_FALSE(thread.Completed());
    EXPECT_EQ(project.GetPageCount(), 2);
    EXPECT_TRUE(project.Modified()) << "the pages made before the cancel stay in the book";
    EXPECT_EQ(
        QDir(work() + QStringLiteral("files/pages/en/high/")).entryList(QDir::Files).filter(QStringLiteral("_3_")),
        QStringList())
        << "nothing of the page in hand is left";
    // One thumbnail for each page that stayed, so pages made ahead by the workers have left none
    // behind.
    EXPECT_EQ(QDir(work() + QStringLiteral("files/images/en/low/")).entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(mainSeen(sink).empty()) << "no prepare, no project-ready";
    EXPECT_FALSE(progressSeen(sink).contains(QStringLiteral("finish")));
    EXPECT_FALSE(QFile::exists(work() + QStringLiteral("files/data/toc.xml")));
    EXPECT_TRUE(readText(GlobalLog()->fileName()).contains(QStringLiteral("import cancelled")));
}

TEST_F(ImportThreadTest, EncryptedPdfImportsWithItsPasswordWithoutAProgressDialog)
{
    const QString plain = fourPagePdf();
    const QString locked = path("Locked.pdf");
    ASSERT_TRUE(importtest::EncryptPdf(plain, locked, QStringLiteral("s3cret pass")));
    TProject project;
    {
        RecordingSink sink;
        auto wrong = makeJob({ { "en", locked, "1-2", "wrong" } });
        TImportThread refused(&project, wrong.get(), QStringLiteral("{E}"), sink);
        runToEnd(refused);
        // Completed says that the run was not cancelled, not that it produced pages: a wrong
        // password ends as a completed import of nothing.
        EXPECT_TRUE(refused.Completed());
        EXPECT_EQ(project.GetPageCount(), 0) << "a PDF that does not open gives no pages";
        EXPECT_EQ(mainSeen(sink), QStringList({ "ready 0" })) << "nothing to prepare";
        EXPECT_TRUE(progressSeen(sink).contains(QStringLiteral("finish")));
    }

    // The project is used again, which works for the count below because the refused import added
    // no page.
    auto job = makeJob({ { "en", locked, "1-2", "s3cret pass" } });
    // Without window handles and with showUI false there is no one to answer a request for a
    // snapshot, so the thread has to make the pictures itself.
    TImportThread thread(&project, job.get(), QStringLiteral("{E}"), 0, 0, false);
    runToEnd(thread);
    ASSERT_EQ(project.GetPageCount(), 2);
    const QString stem = work() + QStringLiteral("files/pages/en/high/Locked_2_{E}_en");
    EXPECT_TRUE(QFileInfo::exists(stem + QStringLiteral(".swf")));
    EXPECT_TRUE(QImageReader(stem + QStringLiteral(".jpg")).canRead()) << "drawn on the worker without a dialog";
    EXPECT_TRUE(readText(stem + QStringLiteral(".txt")).contains(QStringLiteral("Page two")));
}

// Page 2 of data/hostile/nested-forms.pdf (made by make-hostile-pdfs.py) draws 10^9 squares through forms
// nested nine deep, which no converter ends. Past the page's time limit its converter is stopped: the page
// gets the placeholder of a failed page and no text, and the pages around it are imported as ever.
TEST_F(ImportThreadTest, APageOverItsTimeLimitGetsAPlaceholderAndTheImportGoesOn)
{
    const QString pdf = QStringLiteral(PAGEWING_IMPORT_TEST_DATA "/hostile/nested-forms.pdf");
    TProject project;
    RecordingSink sink;
    auto job = makeJob({ { "en", pdf, "", "" } });
    TImportThread thread(&project, job.get(), QStringLiteral("{T}"), sink);
    // With two workers one can go on with the other pages while the second is held up by page 2.
    thread.SetWorkerCount(2);
    thread.SetPageTimeLimit(5000);
    thread.start();
    // Two minutes leave ample room above the page limit of 5 seconds. FAIL returns from the test
    // at once, and destroying a QThread that still runs aborts the process, so the thread is
    // stopped and waited for first.
    if (!thread.wait(120000)) {
        thread.Terminate();
        thread.wait();
        FAIL() << "the import never ended";
    }
    EXPECT_TRUE(thread.Completed());
    ASSERT_EQ(project.GetPageCount(), 3);
    // The null entry marks the page for which no text file may exist at all.
    const char* texts[] = { "Plain page one", nullptr, "Plain page three" };
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const QString stem = work() + QStringLiteral("files/pages/en/high/nested-forms_%1_{T}_en").arg(n);
        EXPECT_EQ(srcOf(project, n - 1), stem + QStringLiteral(".swf"));
        EXPECT_EQ(platform::swf::InspectSwf(stem + QStringLiteral(".swf")).stage, QSize(612, 792));
        // The placeholder's snapshot has one pixel per point, like the stage; a much larger page
        // is scaled down, as the test with the huge page shows.
        EXPECT_EQ(QImageReader(stem + QStringLiteral(".jpg")).size(), QSize(612, 792));
        EXPECT_TRUE(
            QImageReader(work() + QStringLiteral("files/images/en/low/nested-forms_%1_{T}_en.jpg").arg(n)).canRead());
        if (texts[n - 1])
            EXPECT_TRUE(readText(stem + QStringLiteral(".txt")).contains(texts[n - 1]));
        else
            EXPECT_FALSE(QFile::exists(stem + QStringLiteral(".txt")));
    }
    EXPECT_TRUE(readText(GlobalLog()->fileName()).contains(QStringLiteral("_2_{T}_en.swf (the page took longer")));
}

// A converter that crashes on page 2 and hangs on page 3, in front of the real one.
class FaultyConverterTest : public ImportThreadTest {
protected:
    // The base constructor has set up the sandbox and the module by now. Page 2 is the one that
    // crashes and page 3 the one that hangs, so the tests choose by their page range which fault
    // they meet. The folder variable has to be set before InitPathGetter runs, or the paths would
    // be worked out without it.
    FaultyConverterTest()
    {
        const QString folder = m_sandbox.root() + QStringLiteral("exe");
        testsupport::WriteFakeConverter(folder, 2, 3, pidFile());
        qputenv("PAGEWING_EXE_FOLDER", folder.toUtf8());
        InitPathGetter();
    }
    QString pidFile() const { return m_sandbox.root() + QStringLiteral("converter.pid"); }
};

TEST_F(FaultyConverterTest, AFailedPageGetsAPlaceholderAndKeepsItsPlace)
{
    const QString pdf = fourPagePdf();
    TProject project;
    RecordingSink sink;
    // Leaves out page 3, on which the converter would hang.
    auto job = makeJob({ { "en", pdf, "1,2,4", "" } });
    TImportThread thread(&project, job.get(), QStringLiteral("{F}"), sink);
    runToEnd(thread);
    ASSERT_EQ(project.GetPageCount(), 3);
    const QString stem = work() + QStringLiteral("files/pages/en/high/Report_2_{F}_en");
    // The file name keeps the PDF's page number, whatever place the page gets in the book.
    EXPECT_EQ(srcOf(project, 1), stem + QStringLiteral(".swf"));
    EXPECT_EQ(platform::swf::InspectSwf(stem + QStringLiteral(".swf")).stage, QSize(612, 792));
    EXPECT_TRUE(QImageReader(work() + QStringLiteral("files/images/en/low/Report_2_{F}_en.jpg")).canRead());
    // The text survives the crash of the converter, unlike that of a page stopped by its time
    // limit, which gets no text file.
    EXPECT_TRUE(readText(stem + QStringLiteral(".txt")).contains(QStringLiteral("Page two")));
    EXPECT_TRUE(
        readText(GlobalLog()->fileName()).contains(QStringLiteral("HighSWF: ") + stem + QStringLiteral(".swf")));
    // PDF page 4 is the third one imported, so Chapter B points to 3. Section A2 on page 3 is
    // gone, while Section A1 keeps its entry although its page is a placeholder.
    EXPECT_EQ(testsupport::ContentsFileShape(work() + QStringLiteral("files/data/toc.xml")),
        "Chapter A:1[Section A1:2] Chapter B:3");
}

// A failed page of 14,400 pt square (data/hostile/huge-pages.pdf) gets its placeholder within an address-space
// limit: the movie keeps the page's size, its pictures are bounded as the converter's are. At the page's
// size the placeholder's snapshot alone took some 800 MB.
TEST_F(FaultyConverterTest, AHugeFailedPageGetsABoundedPlaceholder)
{
    const QString pdf = QStringLiteral(PAGEWING_IMPORT_TEST_DATA "/hostile/huge-pages.pdf");
    TProject project;
    RecordingSink sink;
    // Page 2 is the one on which the fake converter crashes, so the placeholder is made for a huge
    // page.
    auto job = makeJob({ { "en", pdf, "2", "" } });
    TImportThread thread(&project, job.get(), QStringLiteral("{P}"), sink);
    {
        // 512 shifted left by 20 is 536,870,912 bytes. A picture of 14,400 x 14,400 at four bytes
        // a pixel needs 829,440,000 and would not fit. The block ends the limit with the run, so
        // that the checks below are not bound by it.
        const testsupport::SoftAddressLimit limit(qint64(512) << 20);
        // Without a limit in force the test would prove nothing, so it stops here.
        ASSERT_TRUE(limit.isSet());
        runToEnd(thread);
    }
    ASSERT_EQ(project.GetPageCount(), 1);
    const QString stem = work() + QStringLiteral("files/pages/en/high/huge-pages_2_{P}_en");
    EXPECT_TRUE(readText(GlobalLog()->fileName()).contains(QStringLiteral("HighSWF: ") + stem));
    EXPECT_EQ(platform::swf::InspectSwf(stem + QStringLiteral(".swf")).stage, QSize(14400, 14400));
    const QSize snapshot = QImageReader(stem + QStringLiteral(".jpg")).size();
    // A lower bound, so that shrinking the snapshot to next to nothing does not pass as staying
    // within the area.
    EXPECT_GT(snapshot.width(), 1000);
    EXPECT_EQ(snapshot.width(), snapshot.height());
    // The cast makes the product 64 bits wide; as int it would overflow from a side of 46,341.
    EXPECT_LE(qint64(snapshot.width()) * snapshot.height(), platform::swf::MaxRenderArea);
    EXPECT_EQ(
        QImageReader(work() + QStringLiteral("files/images/en/low/huge-pages_2_{P}_en.jpg")).size(), QSize(200, 200));
}

TEST_F(FaultyConverterTest, CancellingStopsTheRunningConverter)
{
    const QString pdf = fourPagePdf();
    TProject project;
    RecordingSink sink;
    // Page 3 alone, the one that hangs, so the import cannot end before it is cancelled.
    auto job = makeJob({ { "en", pdf, "3", "" } });
    TImportThread thread(&project, job.get(), QStringLiteral("{H}"), sink);
    thread.start();
    while (!thread.wait(5)) {
        QCoreApplication::processEvents();
        // The file may exist before the number is in it, and empty text converts to 0, so the test
        // waits for a positive number. Checking for the interruption request keeps later rounds
        // from cancelling again.
        if (QFile::exists(pidFile()) && readText(pidFile()).trimmed().toInt() > 0 && !thread.isInterruptionRequested())
            thread.Terminate();
    }
    QCoreApplication::processEvents();
    const pid_t converter = readText(pidFile()).trimmed().toInt();
    // Has to hold before the next call, because kill with 0 addresses the test's own process group
    // and would succeed.
    ASSERT_GT(converter, 0);
    // Signal 0 is not delivered; the call just tells whether the process exists. An ended child
    // that nobody has waited for still counts as existing, so a failure here also means that it
    // was collected.
    EXPECT_NE(::kill(converter, 0), 0) << "the converter was stopped";
    EXPECT_TRUE(thread.Cancelled());
    EXPECT_EQ(project.GetPageCount(), 0);
    EXPECT_EQ(QDir(work() + QStringLiteral("files/pages/en/high/")).entryList(QDir::Files), QStringList());
    EXPECT_TRUE(mainSeen(sink).empty());
}

} // namespace
} // namespace import
