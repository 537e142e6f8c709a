#include "publish/publishthread.h"

#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/uilanguage.h"
#include "core/ziparchive.h"
#include "publish/publisherror.h"
#include "publishfixture.h"
#include "support/readonlyfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace publishtest {
namespace {

using publish::PublishContext;
using publish::PublishFormat;
using publish::PublishRequest;
using publish::PublishResult;
using publish::TPublishThread;

class PublishThreadTest : public PublishTest {
protected:
    // Runs a publication to its end with stand-in routines; `prepare` sees the thread before it starts.
    PublishResult publish(const PublishRequest& request, std::function<void(PublishContext&)> html = {},
        std::function<void(TPublishThread&)> prepare = {})
    {
        auto routines = std::make_unique<StandInRoutines>();
        routines->calls = &calls;
        routines->html = std::move(html);
        // Replacing the pointer releases the thread of the run before, which has ended by then
        // because publish() waits for each one. The new thread stays available afterwards for its
        // error and staging folder.
        m_thread = std::make_shared<TPublishThread>(project, request, sink, std::move(routines));
        // Called before start(), so `prepare` can stop a thread that has not begun to run.
        if (prepare)
            prepare(*m_thread);
        m_thread->start();
        m_thread->wait();
        return m_thread->Result();
    }
    // Holds for every outcome, failures and cancels included: no staging folder is left, and
    // "finish" comes exactly once, as the last event. The count covers all events since the sink
    // was last cleared, so a second run without clearing would give 2.
    void expectCleanEnd()
    {
        EXPECT_FALSE(QFileInfo::exists(m_thread->StagingRoot()));
        EXPECT_EQ(StagingFoldersIn(m_sandbox.tempFolder()), QStringList());
        ASSERT_FALSE(sink.events.isEmpty());
        EXPECT_EQ(sink.events.last(), QStringLiteral("finish"));
        EXPECT_EQ(sink.events.count(QStringLiteral("finish")), 1);
    }

    // Members are destroyed in reverse order, so the thread below goes before the project, the
    // sink and the call list it works with.
    core::TProject project;
    testsupport::RecordingSink sink;
    QStringList calls;
    std::shared_ptr<TPublishThread> m_thread;
};

TEST_F(PublishThreadTest, PublishesThroughStagingIntoTheNamedFolder)
{
    const QString copyHtml = core::GetWorkFolder(true) + QStringLiteral("copy.html");
    QDir().mkpath(core::GetWorkFolder(true));
    m_sandbox.writeFile(QDir(m_sandbox.root()).relativeFilePath(copyHtml), "an earlier publication's snippet");
    project.SetBookLangs(QStringLiteral("en,de"));

    QString staging;
    EXPECT_EQ(publish(request(QStringLiteral("demo")),
                  [&](PublishContext& context) {
                      staging = context.stagingRoot;
                      EXPECT_TRUE(QFileInfo(staging).isDir());
                      // While the routine is still at work, nothing of the book may be visible in
                      // the output folder.
                      EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out/demo"))));
                      // The book the routine sees has both languages, while the check at the end
                      // still finds "en" in the fixture's project: the run works on a project of
                      // its own.
                      EXPECT_EQ(context.project->book()->lang(), QStringLiteral("en,de"));
                      // The temporary QFile creates an empty file and closes it at the end of the
                      // statement; only its name matters to the checks below.
                      QFile(staging + QStringLiteral("index.html")).open(QIODevice::WriteOnly);
                      context.Step(50);
                  }),
        PublishResult::Done);

    EXPECT_TRUE(staging.startsWith(m_sandbox.tempFolder()));
    EXPECT_EQ(sink.texts, Texts({ "LANG_PUBLISH_FILE", "LANG_PUBLISH_HTML", "LANG_PUBLISH_COPY" }));
    // Step 50 is the one reported by the routine above; 5 and 99 are the thread's own, before and
    // after it.
    EXPECT_EQ(sink.seen({ "start", "step" }), QStringList({ "start", "step 5/100", "step 50/100", "step 99/100" }));
    EXPECT_EQ(calls, QStringList({ "html", "copy html" }));
    EXPECT_EQ(TreeOf(path(QStringLiteral("out"))).keys(), QStringList({ "demo", "demo/index.html" }));
    EXPECT_FALSE(QFileInfo::exists(copyHtml));
    EXPECT_EQ(project.book()->lang(), QStringLiteral("en")); // the user's project is left alone
    expectCleanEnd();
}

TEST_F(PublishThreadTest, DispatchesEachFormatToItsRoutines)
{
    // One row per format: the language key of the text shown for it and the exact calls expected.
    // Exe and ScreenSaver share a routine and differ only in the extension passed, ".exe" or
    // ".scr".
    struct Row {
        PublishFormat format;
        const char* key;
        QStringList calls;
    };
    const Row rows[] = {
        { PublishFormat::Html, "LANG_PUBLISH_HTML", { "html", "copy html" } },
        { PublishFormat::Mobile, "LANG_PUBLISH_MOB", { "mobile" } },
        { PublishFormat::SingleSwf, "LANG_PUBLISH_SWF", { "swf", "copy swf" } },
        { PublishFormat::Exe, "LANG_PUBLISH_EXE", { "exe .exe" } },
        { PublishFormat::MacApp, "LANG_PUBLISH_APP", { "app" } },
        { PublishFormat::ScreenSaver, "LANG_PUBLISH_SRC", { "exe .scr" } },
        { PublishFormat::Video, "LANG_PUBLISH_VIDEO", { "video" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        calls.clear();
        sink.texts.clear();
        EXPECT_EQ(publish(request(QStringLiteral("b"), row.format)), PublishResult::Done);
        EXPECT_EQ(calls, row.calls);
        // Text 0 is the general LANG_PUBLISH_FILE, so the format's own text is at index 1. value()
        // returns an empty string if it is missing, which fails the check instead of ending the
        // program.
        EXPECT_EQ(sink.texts.value(1), core::GetLangConstant(QLatin1String(row.key)));
    }
}

TEST_F(PublishThreadTest, PreStepsRunBeforeTheOutputAndABatchPublishesOnItsOwn)
{
    project.SetIsQuick(true);
    EXPECT_EQ(publish(request(QStringLiteral("q"))), PublishResult::Done);
    EXPECT_EQ(calls, QStringList({ "quick", "html", "copy html" }));
    EXPECT_EQ(sink.texts.mid(0, 2), Texts({ "LANG_PUBLISH_FILE", "LANG_PUBLISH_QUICK" }));

    calls.clear();
    // expectCleanEnd wants a single "finish", so the events of the quick run have to go first.
    sink.events.clear();
    sink.texts.clear();
    PublishRequest batch = request(QStringLiteral("many"));
    batch.batch = true;
    EXPECT_EQ(publish(batch), PublishResult::Done);
    // Exactly one call is expected, although the project was marked quick above and nothing in
    // this test unmarks it: a batch skips both the quick step and the HTML routines.
    EXPECT_EQ(calls, QStringList({ "batch" }));
    EXPECT_EQ(sink.texts, Texts({ "LANG_PUBLISH_FILE", "LANG_PUBLISH_MUTI" }));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out/many"))));
    expectCleanEnd();
}

TEST_F(PublishThreadTest, AVideoWithoutASizeFailsClearly)
{
    // No routines are passed, so the thread uses its default ones here, and the request leaves the
    // video size unset.
    TPublishThread thread(project, request(QStringLiteral("later"), PublishFormat::Video), sink);
    thread.start();
    thread.wait();
    EXPECT_EQ(thread.Result(), PublishResult::Failed);
    EXPECT_EQ(thread.ErrorKey(), QStringLiteral("LANG_VIDEO_SIZE_INVALID"));
    EXPECT_FALSE(thread.ErrorText().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out/later"))));
}

// Runs one failing publication into an output folder that already holds an earlier one.
struct FailureRow {
    const char* what;
    QString name;
    std::function<void(PublishContext&)> html;
    const char* key;
    bool readOnlyOutput = false;
};

TEST_F(PublishThreadTest, AFailureLeavesTheOutputFolderAsItWas)
{
    // "fresh" is used for the read-only row because that folder does not exist yet, so making it
    // needs a write in "out" itself. The last five rows are names that must be refused; "../demo",
    // for example, would lead from "out" to a folder beside it.
    const FailureRow rows[] = {
        { "a routine raises", "demo", [](PublishContext&) { throw std::runtime_error("broken template"); },
            "LANG_PUBLISH_FAILED" },
        { "a program file is missing", "demo",
            [this](PublishContext& context) {
                // Something is already staged when the failure comes, so the tree comparison would
                // show it if it reached the output folder.
                QFile(context.stagingRoot + QStringLiteral("index.html")).open(QIODevice::WriteOnly);
                context.programFolder = path(QStringLiteral("emptyprogram/"));
                context.RequireProgramFile(QStringLiteral("other/index.html"));
            },
            "LANG_PUBLISH_MISSING" },
        { "the output folder is read-only", "fresh", {}, "LANG_PUBLISH_OUTPUT", true },
        { "empty name", "", {}, "LANG_NAME_INVALID" },
        { "dot", ".", {}, "LANG_NAME_INVALID" },
        { "dot dot", "..", {}, "LANG_NAME_INVALID" },
        { "separator", "../demo", {}, "LANG_NAME_INVALID" },
        { "control character", "de\nmo", {}, "LANG_NAME_INVALID" },
    };
    m_sandbox.writeFile(QStringLiteral("out/demo/index.html"), "earlier book");
    m_sandbox.writeFile(QStringLiteral("out/notes.txt"), "the user's own file");
    for (const FailureRow& row : rows) {
        SCOPED_TRACE(row.what);
        sink.events.clear();
        sink.texts.clear();
        const auto before = TreeOf(path(QStringLiteral("out")));
        std::unique_ptr<testsupport::ReadOnlyFolder> guard;
        if (row.readOnlyOutput) {
            guard = std::make_unique<testsupport::ReadOnlyFolder>(path(QStringLiteral("out")));
            // If the folder can't really be made read-only, this failure can't be brought about,
            // and the row is skipped.
            if (!guard->holds())
                continue;
        }
        PublishRequest asked = request(row.name);
        asked.zip = true;
        EXPECT_EQ(publish(asked, row.html), PublishResult::Failed);
        // Lifts the write protection as soon as the run is over; otherwise it would last through
        // the checks to the end of the loop body.
        guard.reset();
        EXPECT_EQ(m_thread->ErrorKey(), QLatin1String(row.key));
        // Only the beginning is compared, since details such as a path may follow the translated
        // text. startsWith is also true for two empty strings, which the next check rules out.
        EXPECT_TRUE(m_thread->ErrorText().startsWith(core::GetLangConstant(QLatin1String(row.key))));
        EXPECT_FALSE(m_thread->ErrorText().isEmpty());
        EXPECT_EQ(TreeOf(path(QStringLiteral("out"))), before);
        // The read-only row is left out because its failure lies in writing the output, so the
        // copy text may already have been shown.
        if (!row.readOnlyOutput) {
            EXPECT_FALSE(sink.texts.contains(core::GetLangConstant(QStringLiteral("LANG_PUBLISH_COPY"))));
        }
        expectCleanEnd();
    }
}

TEST_F(PublishThreadTest, AMissingProgramFileIsNamedInTheMessage)
{
    publish(request(QStringLiteral("demo")), [this](PublishContext& context) {
        context.programFolder = path(QStringLiteral("emptyprogram/"));
        context.RequireProgramFile(QStringLiteral("other/index.html"));
    });
    // The full path is expected, made of the context's program folder and the relative name asked
    // for, so the user can see which file to restore.
    EXPECT_TRUE(m_thread->ErrorText().endsWith(path(QStringLiteral("emptyprogram/other/index.html"))));
}

TEST_F(PublishThreadTest, ACancelLeavesTheOutputFolderUntouched)
{
    struct Row {
        const char* when;
        std::function<void(TPublishThread&)> prepare;
        std::function<void(PublishContext&)> html;
    };
    // The rows are built before publish() creates a thread, when m_thread is still empty. The
    // lambdas therefore keep the address of the member and read it only while running, when it
    // points to the current thread.
    std::shared_ptr<TPublishThread>* thread = &m_thread;
    // Three moments for the stop: before start(), inside the routine, which CheckStop must then
    // end, and just before the routine returns normally. In the last case the stop has to be
    // noticed afterwards, before anything is copied.
    const Row rows[] = {
        { "before the folders", [](TPublishThread& t) { t.Stop(); }, {} },
        { "during the elements", {},
            [thread](PublishContext& context) {
                QFile(context.stagingRoot + QStringLiteral("Image_0_1.png")).open(QIODevice::WriteOnly);
                (*thread)->Stop();
                context.CheckStop();
                ADD_FAILURE() << "the routine went on after the stop";
            } },
        { "after the routine", {},
            [thread](PublishContext& context) {
                QFile(context.stagingRoot + QStringLiteral("index.html")).open(QIODevice::WriteOnly);
                (*thread)->Stop();
            } },
    };
    m_sandbox.writeFile(QStringLiteral("out/demo/index.html"), "earlier book");
    const auto before = TreeOf(path(QStringLiteral("out")));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.when);
        sink.events.clear();
        sink.texts.clear();
        PublishRequest asked = request(QStringLiteral("demo"));
        asked.zip = true;
        EXPECT_EQ(publish(asked, row.html, row.prepare), PublishResult::Cancelled);
        EXPECT_EQ(TreeOf(path(QStringLiteral("out"))), before);
        EXPECT_FALSE(sink.texts.contains(core::GetLangConstant(QStringLiteral("LANG_PUBLISH_COPY"))));
        // A cancel is not an error: unlike a failed run, it leaves no error key behind.
        EXPECT_TRUE(m_thread->ErrorKey().isEmpty());
        expectCleanEnd();
    }
}

// Publishes twice under the same name, because only the second run finds an archive already in the
// folder it is about to pack.
TEST_F(PublishThreadTest, TheArchiveHoldsTheWholeOutputFolderButNeverItself)
{
    m_sandbox.writeFile(QStringLiteral("out/my.book/earlier.txt"), "from an earlier publication");
    PublishRequest asked = request(QStringLiteral("my.book"));
    asked.zip = true;
    ASSERT_EQ(publish(asked), PublishResult::Done);
    // mid(2) skips the two texts shown before the copy; compressing comes after copying because
    // the archive is made from the finished output folder.
    EXPECT_EQ(sink.texts.mid(2), Texts({ "LANG_PUBLISH_COPY", "LANG_PUBLISH_COMPRESS" }));
    sink.events.clear();
    ASSERT_EQ(publish(asked), PublishResult::Done); // again, with the first archive in the folder

    // The archive belongs inside the book's folder, so nothing may appear beside "my.book".
    EXPECT_EQ(QDir(path(QStringLiteral("out"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList({ "my.book" }));
    EXPECT_EQ(QDir(path(QStringLiteral("out/my.book"))).entryList(QDir::Files),
        QStringList({ "earlier.txt", "index.html", "my.zip" }));
    QString error;
    const auto zip = core::ZipArchive::openForReading(path(QStringLiteral("out/my.book/my.zip")), &error);
    ASSERT_TRUE(zip) << error.toStdString();
    QStringList names;
    for (int i = 0; i < zip->count(); ++i) {
        const core::ZipArchive::Entry entry = zip->entry(i);
        names << entry.name;
        // Files must be stored without compression; folder entries are exempt from the check.
        EXPECT_TRUE(entry.stored || entry.kind == core::ZipArchive::EntryKind::Directory) << entry.name.toStdString();
    }
    // The order of entries in the archive is not part of what is checked, so the names are sorted
    // before comparing.
    names.sort();
    EXPECT_EQ(names,
        QStringList(
            { "earlier.txt", "files/", "files/data/", "files/data/book.xml", "files/data/book.xml.js", "index.html" }));
    expectCleanEnd();
}

// Only what follows the last dot is replaced, so "a.b.c" keeps "a.b" and becomes "a.b.zip"; a name
// without a dot, such as "demo", just gets ".zip" added.
TEST_F(PublishThreadTest, ZipNamesChangeTheLastExtension)
{
    EXPECT_EQ(publish::ZipNameOf(QStringLiteral("my.book")), QStringLiteral("my.zip"));
    EXPECT_EQ(publish::ZipNameOf(QStringLiteral("demo")), QStringLiteral("demo.zip"));
    EXPECT_EQ(publish::ZipNameOf(QStringLiteral("a.b.c")), QStringLiteral("a.b.zip"));
}

} // namespace
} // namespace publishtest
