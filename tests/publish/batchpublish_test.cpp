/*
 * Publishes batches of PDFs as separate books, and projects whose quick import still has to be
 * completed, then checks the output folders, the skipped files and what is left in the temporary
 * folder. The tests write their PDFs into the sandbox, build a request and run a TPublishThread
 * with routines that point at a program folder made by the fixture. The thread object is kept
 * after it ends, because its result, error key and context are read then. The open project
 * supplies settings such as the logo, while its pages and work folder must come out as they went
 * in.
 */
#include "publish/batchpublish.h"

#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/shellcopy.h"
#include "core/uilanguage.h"
#include "import/filemanager.h"
#include "import/importmodule.h"
#include "import/importthread.h"
#include "import/quickjob.h"
#include "projectfixture.h"
#include "publish/htmloutput.h"
#include "publish/publishcontext.h"
#include "publish/publishthread.h"
#include "publishfixture.h"
#include "support/pagemovie.h"
#include "support/testpdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace publishtest {
namespace {

using importtest::BuildPdf;
using importtest::WriteFile;
using publish::PublishContext;
using publish::PublishRequest;
using publish::PublishResult;
using publish::TPublishThread;

// The program's outputs, with a program folder the test makes (the build's has no start page yet).
class TestProgramRoutines : public publish::ProgramRoutines {
public:
    explicit TestProgramRoutines(const QString& program)
        : m_program(program)
    {
    }
    // Puts the test's program folder into the context before handing over to the base routine,
    // which gets the same context.
    void HtmlPublishFiles(PublishContext& context) override
    {
        // Thrown before the base routine runs, and only for the book of that name, so the other
        // books of the batch take the normal path.
        if (context.project->DefaultName() == failingBook)
            throw std::runtime_error("a broken template");
        context.programFolder = m_program;
        ProgramRoutines::HtmlPublishFiles(context);
    }

    QString failingBook; // the book (by its file's stem) whose output fails

private:
    QString m_program;
};

// Calls `onText` with every text shown, on the thread that shows it.
class WatchingSink : public testsupport::RecordingSink {
public:
    // The text is recorded first, so it is already in the list when the callback runs.
    void ProgressText(const QString& text) override
    {
        RecordingSink::ProgressText(text);
        if (onText)
            onText(text);
    }
    // Set this before the thread starts: the thread that shows the texts reads it without a lock.
    std::function<void(const QString&)> onText;
};

class BatchPublishTest : public PublishTest {
protected:
    void SetUp() override
    {
        PublishTest::SetUp();
        QDir().mkpath(path(QStringLiteral("in/other")));
        program = writeProgramFolder();

        // The open project: a logo given relative to its work folder, and contents of its own.
        work = core::GetWorkFolder(true);
        importtest::WritePicture(work + QStringLiteral("files/images/logo.png"), 20, 10);
        // writeFile is given a path relative to the sandbox root, so the absolute work folder path
        // is converted. The chapter title serves as a marker: it must not turn up in the contents
        // of a batch book.
        m_sandbox.writeFile(QDir(m_sandbox.root()).relativeFilePath(work + QStringLiteral("files/data/toc.xml")),
            "<content><item title=\"Open project chapter\" page=\"1\"/></content>");
        project.SetBookLangs(QStringLiteral("en"));
        // Unlike the contents above, the logo is a setting of the open project that each batch
        // book must carry.
        project.Logo()->SetUseLogo(true);
        project.Logo()->SetImagePath(QStringLiteral("files/images/logo.png"));
    }

    // Waits without a time limit and leaves the finished thread in the member, where the test
    // reads its context; another call replaces it. Tests that stop the thread or prepare its
    // routines build it themselves, since both have to be arranged before it starts.
    PublishResult run(const PublishRequest& request)
    {
        thread
            = std::make_shared<TPublishThread>(project, request, sink, std::make_unique<TestProgramRoutines>(program));
        thread->start();
        thread->wait();
        return thread->Result();
    }

    // The three lists run in parallel, one entry for each source. The passwords may be fewer:
    // value(i) gives an empty string past the end, so with seven sources and three passwords the
    // last four are empty.
    PublishRequest batch(const QStringList& sources, const QStringList& passwords = {})
    {
        PublishRequest asked = request(QStringLiteral("books"));
        asked.batch = true;
        asked.zip = true;
        asked.sourceFiles = sources;
        for (int i = 0; i < sources.size(); ++i) {
            asked.pageRanges << QStringLiteral("all");
            asked.passwords << passwords.value(i);
        }
        return asked;
    }

    // A book that was not made gives an empty list, so a comparison of page counts fails plainly.
    QStringList pagesOf(const QString& book) const
    {
        return QDir(book + QStringLiteral("/files/pages/en/high")).entryList({ QStringLiteral("page*.swf") });
    }

    // Lists the batch work folders and staging folders still there. An empty list means the run
    // cleared up after itself, whether it finished, failed or was stopped.
    QStringList leftInTemp() const
    {
        return QDir(m_sandbox.tempFolder())
                   .entryList({ QStringLiteral("pagewing_batch_*") }, QDir::Dirs | QDir::NoDotAndDotDot)
            + StagingFoldersIn(m_sandbox.tempFolder());
    }

    QString program;
    QString work;
    core::TProject project;
    WatchingSink sink;
    // Declared last and so destroyed first, before the project and the sink it was given.
    std::shared_ptr<TPublishThread> thread;
};

TEST_F(BatchPublishTest, EachReadablePdfBecomesItsOwnBookAndTheOthersAreNamed)
{
    const QString a = WriteFile(path(QStringLiteral("in/a.pdf")),
        BuildPdf({ { 400, 500, 0, "Alpha one" }, { 400, 500, 0, "Alpha two" }, { 400, 500, 0, "Alpha three" } },
            { { QStringLiteral("Alpha chapter"), 2, {} } }));
    // The same file name in another folder: both books would be called "a", so one needs a
    // different folder. The outlines differ to show which book got which contents.
    const QString again = WriteFile(path(QStringLiteral("in/other/a.pdf")),
        BuildPdf({ { 300, 300, 0, "Other one" }, { 300, 300, 0, "Other two" } },
            { { QStringLiteral("Other chapter"), 1, {} } }));
    // Only the source for the encrypted b.pdf; it is not part of the batch itself.
    const QString plain
        = WriteFile(path(QStringLiteral("in/plain.pdf")), BuildPdf({ { 400, 400, 0, "Bee" }, { 400, 400, 0, "Bee" } }));
    ASSERT_TRUE(importtest::EncryptPdf(plain, path(QStringLiteral("in/b.pdf")), QStringLiteral("secret")));
    const QString b = path(QStringLiteral("in/b.pdf"));
    // Begins like a PDF but breaks off inside its first object, which has to be reported
    // differently from d.pdf, where no PDF header exists at all.
    const QString damaged = WriteFile(path(QStringLiteral("in/c.pdf")), "%PDF-1.4\n1 0 obj << /Type /Catal");
    const QString text = WriteFile(path(QStringLiteral("in/d.pdf")), "just some text, no PDF at all\n");
    // A sound PDF whose only fault is the lack of an extension.
    const QString bare = WriteFile(path(QStringLiteral("in/e")), BuildPdf({ { 400, 400, 0, "no extension" } }));
    const QString missing = path(QStringLiteral("in/gone.pdf"));
    const auto workBefore = TreeOf(work);

    // Three of the seven sources become books and four are skipped, yet the result is still Done.
    // The password stands third because b.pdf does.
    ASSERT_EQ(run(batch({ a, again, b, damaged, text, bare, missing }, { {}, {}, QStringLiteral("secret") })),
        PublishResult::Done);

    const QString out = path(QStringLiteral("out/books/"));
    // The names come back sorted: "a", then the second one with its suffix starting with "{", then
    // "b". The size is asserted first, as the table below relies on these positions.
    QStringList books = QDir(out).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(books.size(), 3) << books.join(u' ').toStdString();
    EXPECT_EQ(books.value(0), QStringLiteral("a"));
    EXPECT_TRUE(books.value(1).startsWith(QStringLiteral("a{"))) << books.value(1).toStdString();
    EXPECT_EQ(books.value(2), QStringLiteral("b"));
    struct Book {
        QString folder;
        int pages;
        const char* own; // its own outline's entry; null: none
        const char* foreign; // what its contents must not hold
    };
    // The file b has no outline. Its foreign text is the bare word "chapter", which occurs in all
    // three titles used here, so contents taken from either other book or from the open project
    // would be caught.
    const Book expected[] = { { out + QStringLiteral("a"), 3, "Alpha chapter", "Other chapter" },
        { out + books.value(1), 2, "Other chapter", "Alpha chapter" },
        { out + QStringLiteral("b"), 2, nullptr, "chapter" } };
    for (const Book& book : expected) {
        SCOPED_TRACE(book.folder.toStdString());
        EXPECT_EQ(pagesOf(book.folder).size(), book.pages);
        const QByteArray toc = testsupport::ReadFile(book.folder + QStringLiteral("/files/data/toc.xml"));
        EXPECT_FALSE(toc.contains("Open project chapter"));
        EXPECT_FALSE(toc.contains(book.foreign));
        if (book.own) {
            EXPECT_TRUE(toc.contains(book.own));
        }
        // The project's logo is a PNG; each book holds it as logo.jpg.
        EXPECT_TRUE(QFileInfo(book.folder + QStringLiteral("/files/elements/logo.jpg")).isFile());
        EXPECT_TRUE(QFileInfo(book.folder + QStringLiteral("/index.html")).isFile());
        // The ZIP takes its name from the request, "books", and not from the folder of the single
        // book.
        EXPECT_TRUE(importtest::ArchiveEntries(book.folder + QStringLiteral("/books.zip"))
                        .contains(QStringLiteral("index.html")));
    }

    struct Skipped {
        QString file;
        const char* reason;
    };
    const Skipped skipped[] = { { damaged, "LANG_BATCH_DAMAGED" }, { text, "LANG_BATCH_NOT_PDF" },
        { bare, "LANG_BATCH_NO_EXTENSION" }, { missing, "LANG_BATCH_MISSING" } };
    const auto& named = thread->Context().skipped;
    // Skipped files are listed in the order of the sources and compared by position, so the sizes
    // must agree before the loop indexes both lists.
    ASSERT_EQ(named.size(), std::size(skipped));
    for (size_t i = 0; i < named.size(); ++i) {
        SCOPED_TRACE(skipped[i].reason);
        EXPECT_EQ(named[i].file, skipped[i].file);
        EXPECT_EQ(named[i].reason, core::GetLangConstant(QLatin1String(skipped[i].reason)));
    }
    const QString message = publish::SkippedFilesText(thread->Context());
    EXPECT_TRUE(message.startsWith(core::GetLangConstant(QStringLiteral("LANG_BATCH_SKIPPED"))));
    EXPECT_TRUE(message.contains(text));
    // The numbers count sources, not finished books: b.pdf is the third of seven files, and the
    // unreadable ones are in the total.
    EXPECT_TRUE(sink.texts.contains(
        QStringLiteral("b.pdf (3/7): ") + core::GetLangConstant(QStringLiteral("LANG_PUBLISH_COPY"))));

    // The books use the open project's settings, but its work folder must match the snapshot taken
    // before the run.
    EXPECT_TRUE(TreeOf(work) == workBefore);
    EXPECT_EQ(leftInTemp(), QStringList());
    // This flag is global, so leaving it set would carry over into whatever runs next.
    EXPECT_FALSE(core::BatchPublishing);
    // One finish for the whole batch, although it made three books.
    EXPECT_EQ(sink.events.count(QStringLiteral("finish")), 1);
}

TEST_F(BatchPublishTest, AWrongPasswordOrNothingReadableMakesNoBook)
{
    const QString plain = WriteFile(path(QStringLiteral("in/plain.pdf")), BuildPdf({ { 400, 400, 0, "Bee" } }));
    ASSERT_TRUE(importtest::EncryptPdf(plain, path(QStringLiteral("in/b.pdf")), QStringLiteral("secret")));
    // With no readable file left the batch fails as a whole, unlike a mixed batch, which ends as
    // Done and just names what it skipped.
    EXPECT_EQ(run(batch({ path(QStringLiteral("in/b.pdf")) }, { QStringLiteral("wrong") })), PublishResult::Failed);
    EXPECT_EQ(thread->ErrorKey(), QStringLiteral("LANG_BATCH_NONE"));
    ASSERT_EQ(thread->Context().skipped.size(), 1u);
    EXPECT_EQ(thread->Context().skipped[0].reason, core::GetLangConstant(QStringLiteral("LANG_BATCH_PASSWORD")));
    // Even the folder meant to hold the books must not exist.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out/books"))));
    EXPECT_EQ(leftInTemp(), QStringList());
}

TEST_F(BatchPublishTest, ABookWhoseOutputFailsLeavesNoFolderAndTheOthersGoOn)
{
    QStringList sources;
    for (const char* name : { "first", "broken", "third" })
        sources << WriteFile(path(QStringLiteral("in/%1.pdf").arg(QLatin1String(name))),
            BuildPdf({ { 300, 300, 0, QString::fromLatin1(name) } }));
    // Built here and not through run(), because failingBook has to be set before the routines are
    // moved into the thread.
    auto routines = std::make_unique<TestProgramRoutines>(program);
    routines->failingBook = QStringLiteral("broken");
    thread = std::make_shared<TPublishThread>(project, batch(sources), sink, std::move(routines));
    thread->start();
    thread->wait();

    EXPECT_EQ(thread->Result(), PublishResult::Done);
    // The failing book is the middle one, so "third" shows that the batch went on after it, and
    // the missing "broken" folder that nothing half-made was left.
    EXPECT_EQ(QDir(path(QStringLiteral("out/books"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
        QStringList({ "first", "third" }));
    ASSERT_EQ(thread->Context().skipped.size(), 1u);
    EXPECT_EQ(thread->Context().skipped[0].file, sources[1]);
    // The skipped entry carries the general failure text, not the message of the exception.
    EXPECT_EQ(thread->Context().skipped[0].reason, core::GetLangConstant(QStringLiteral("LANG_PUBLISH_FAILED")));
    EXPECT_EQ(leftInTemp(), QStringList());
}

TEST_F(BatchPublishTest, AStopDuringTheSecondImportKeepsTheFirstBookOnly)
{
    const QString a = WriteFile(path(QStringLiteral("in/a.pdf")),
        BuildPdf({ { 400, 500, 0, "Alpha one" }, { 400, 500, 0, "Alpha two" }, { 400, 500, 0, "Alpha three" } }));
    const QString second = WriteFile(path(QStringLiteral("in/second.pdf")),
        BuildPdf({ { 400, 500, 0, "Two one" }, { 400, 500, 0, "Two two" }, { 400, 500, 0, "Two three" } }));
    TPublishThread* running = nullptr;
    // The file name and "(2/2)" tie the stop to the second import; the process text alone could
    // already match during the first.
    const QString importing
        = QStringLiteral("second.pdf (2/2): ") + core::GetLangConstant(QStringLiteral("LANG_PROCESS_FILE"));
    // Captures the pointer variable by reference; it is filled in before start(), so the callback
    // finds the thread there.
    sink.onText = [&](const QString& shown) {
        if (shown.startsWith(importing))
            running->Stop();
    };
    thread = std::make_shared<TPublishThread>(
        project, batch({ a, second }), sink, std::make_unique<TestProgramRoutines>(program));
    running = thread.get();
    thread->start();
    // A limit of 240000 ms, four minutes, makes a stop that goes unnoticed fail the test instead
    // of blocking it for good.
    ASSERT_TRUE(thread->wait(QDeadlineTimer(240000)));

    // Cancelling does not undo finished work: the first book keeps its three pages and its ZIP,
    // while the second leaves no folder.
    EXPECT_EQ(thread->Result(), PublishResult::Cancelled);
    EXPECT_EQ(
        QDir(path(QStringLiteral("out/books"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({ "a" }));
    EXPECT_EQ(pagesOf(path(QStringLiteral("out/books/a"))).size(), 3);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("out/books/a/books.zip"))));
    EXPECT_EQ(leftInTemp(), QStringList());
    EXPECT_FALSE(core::BatchPublishing);
}

class QuickCompletionTest : public BatchPublishTest {
protected:
    void SetUp() override
    {
        BatchPublishTest::SetUp();
        import::InitImportModule(); // name.dat's classes
    }

    // A quick import of the PDF's first ten pages into the open project, as the import dialog makes it.
    void quickImport(const QString& pdf)
    {
        project.SetIsQuick(true);
        // Records the PDF as the user's own choice. A later publish reads the rest of a document
        // outside the work folder only when it is this one.
        project.SetQuickFile(pdf);
        import::TFileBook job;
        import::TFileSheet* sheet = job.AddSheet();
        sheet->SetLanguage(QStringLiteral("en"));
        import::TFilePage* page = sheet->AddPage();
        page->SetFileName(pdf);
        page->SetPrivateName(pdf);
        // This range cuts the import short: a PDF of 30 pages gives the project 10.
        page->SetRange(QStringLiteral("quick"));
        page->SetQuality(80);
        testsupport::RecordingSink importSink;
        import::TImportThread importing(&project, &job, QStringLiteral("q1"), importSink, work);
        // The job, the sink and the thread are locals, so the import has to end before this method
        // returns.
        importing.start();
        importing.wait();
    }
};

TEST_F(QuickCompletionTest, TheRestOfTheFileIsPublishedOrTheMissingFileNamed)
{
    std::vector<importtest::TestPage> pages;
    for (int n = 1; n <= 30; ++n)
        pages.push_back({ 300, 400, 0, QStringLiteral("Page %1").arg(n) });
    const QString pdf = WriteFile(path(QStringLiteral("in/long.pdf")), BuildPdf(pages));
    quickImport(pdf);
    ASSERT_EQ(project.GetPageCount(), 10);
    ASSERT_TRUE(QFileInfo::exists(work + QStringLiteral("files/other/name.dat")));
    // Taken after the quick import, so only changes made by the publish show up in the comparison.
    const auto workBefore = TreeOf(work);

    // An ordinary request, not a batch. The publish brings in the whole PDF for its output, so the
    // book has 30 pages while the open project still has 10.
    ASSERT_EQ(run(request(QStringLiteral("whole"))), PublishResult::Done);
    EXPECT_EQ(pagesOf(path(QStringLiteral("out/whole"))).size(), 30);
    EXPECT_TRUE(thread->Context().skipped.empty());
    EXPECT_EQ(project.GetPageCount(), 10); // the open project is left as it was
    auto workAfter = TreeOf(work);
    workAfter.remove(QStringLiteral("copy.html")); // the output dialog's snippet
    EXPECT_TRUE(workAfter == workBefore);

    // With the PDF gone from its place the publish still succeeds, using the ten pages the project
    // already has, and names the file as skipped.
    ASSERT_TRUE(QFile::rename(pdf, path(QStringLiteral("in/moved.pdf"))));
    ASSERT_EQ(run(request(QStringLiteral("first"))), PublishResult::Done);
    EXPECT_EQ(pagesOf(path(QStringLiteral("out/first"))).size(), 10);
    ASSERT_EQ(thread->Context().skipped.size(), 1u);
    EXPECT_EQ(thread->Context().skipped[0].file, pdf);
    // The heading depends on the kind of run: this one for a quick import, LANG_BATCH_SKIPPED for
    // a batch.
    EXPECT_TRUE(publish::SkippedFilesText(thread->Context())
                    .startsWith(core::GetLangConstant(QStringLiteral("LANG_QUICK_SKIPPED"))));
    EXPECT_EQ(leftInTemp(), QStringList());
    EXPECT_FALSE(core::BatchPublishing);
}

// An Office document is converted into the work folder; the quick import keeps that PDF in files/other
// and name.dat names it relative to the work folder.
TEST_F(QuickCompletionTest, AnOfficeDocumentsKeptPdfIsPublishedWhole)
{
    std::vector<importtest::TestPage> pages;
    for (int n = 1; n <= 25; ++n)
        pages.push_back({ 300, 400, 0, QStringLiteral("Page %1").arg(n) });
    QDir().mkpath(core::GetWorkPagesFolder());
    const QString converted = WriteFile(core::GetWorkPagesFolder() + QStringLiteral("report.pdf"), BuildPdf(pages));
    project.SetIsQuick(true);
    import::TFileBook job;
    import::TFileSheet* sheet = job.AddSheet();
    sheet->SetLanguage(QStringLiteral("en"));
    import::TFilePage* page = sheet->AddPage();
    // The converted PDF is the file to read, while the private name is that of the document it
    // came from. No report.docx is written here, so the pages can only come from the PDF.
    page->SetFileName(converted);
    page->SetPrivateName(path(QStringLiteral("in/report.docx")));
    page->SetRange(QStringLiteral("quick"));
    page->SetQuality(80);
    // The job is kept by this call, so the import thread below is told not to keep it again.
    ASSERT_TRUE(import::KeepQuickJob(job));
    testsupport::RecordingSink importSink;
    import::TImportThread importing(&project, &job, QStringLiteral("q1"), importSink, work);
    importing.SetKeepsQuickJob(false);
    importing.start();
    importing.wait();
    ASSERT_EQ(project.GetPageCount(), 10);

    // This test sets no quick file on the project. The kept PDF lies in the work folder, so it is
    // read all the same and the book gets all 25 pages.
    ASSERT_EQ(run(request(QStringLiteral("report"))), PublishResult::Done);
    EXPECT_EQ(pagesOf(path(QStringLiteral("out/report"))).size(), 25);
    for (const auto& skipped : thread->Context().skipped)
        ADD_FAILURE() << skipped.file.toStdString() << ": " << skipped.reason.toStdString();
}

// name.dat travels in packages: a document outside the work folder that is not the one the user picked for
// the quick import (a stranger's package names any file it likes, and the open drops its quick document) is
// not read, and named as skipped.
TEST_F(QuickCompletionTest, AnOutsideDocumentTheUserDidNotPickIsNotRead)
{
    std::vector<importtest::TestPage> pages;
    for (int n = 1; n <= 12; ++n)
        pages.push_back({ 300, 400, 0, QStringLiteral("Page %1").arg(n) });
    const QString pdf = WriteFile(path(QStringLiteral("in/private.pdf")), BuildPdf(pages));
    quickImport(pdf);
    ASSERT_EQ(project.GetPageCount(), 10);
    // Takes back the user's choice but leaves name.dat pointing at the PDF. The publish must then
    // stay with the ten imported pages of twelve and list the file as skipped.
    project.SetQuickFile(QString());

    ASSERT_EQ(run(request(QStringLiteral("book"))), PublishResult::Done);
    EXPECT_EQ(pagesOf(path(QStringLiteral("out/book"))).size(), 10);
    ASSERT_EQ(thread->Context().skipped.size(), 1u);
    EXPECT_EQ(thread->Context().skipped[0].file, pdf);
}

TEST_F(QuickCompletionTest, AStopReachesTheImport)
{
    std::vector<importtest::TestPage> pages;
    for (int n = 1; n <= 14; ++n)
        pages.push_back({ 300, 400, 0, QStringLiteral("Page %1").arg(n) });
    // Fourteen pages leave four beyond the quick import, so the publish has an import to run that
    // can be stopped. The quick import reports to a sink of its own and cannot trigger the
    // callback set below.
    quickImport(WriteFile(path(QStringLiteral("in/long.pdf")), BuildPdf(pages)));
    ASSERT_EQ(project.GetPageCount(), 10);
    TPublishThread* running = nullptr;
    sink.onText = [&](const QString& shown) {
        if (shown.startsWith(core::GetLangConstant(QStringLiteral("LANG_PROCESS_FILE"))))
            running->Stop();
    };
    thread = std::make_shared<TPublishThread>(
        project, request(QStringLiteral("stopped")), sink, std::make_unique<TestProgramRoutines>(program));
    running = thread.get();
    thread->start();
    ASSERT_TRUE(thread->wait(QDeadlineTimer(240000)));
    EXPECT_EQ(thread->Result(), PublishResult::Cancelled);
    // Ten pages were ready to publish, but a run stopped during the import must leave no output
    // folder.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out/stopped"))));
    EXPECT_EQ(leftInTemp(), QStringList());
}

} // namespace
} // namespace publishtest
