/*
 * Publishes a sample project as an HTML folder and as a single movie file, then reads the results
 * back from the staging folder. The fixture builds a program folder and a project in the test's
 * sandbox and ties them together in one PublishContext, which the tests adjust before handing it
 * to the publishing routines. Progress goes to a recording sink, so the tests can also compare the
 * last steps reported. Missing program files are tried as well: these have to end in a
 * PublishError or, for the preloader copy, in a false result.
 */
#include "publish/htmloutput.h"

#include "core/project/project.h"
#include "core/shellcopy.h"
#include "core/ziparchive.h"
#include "platform/swf/swfstreamreader.h"
#include "projectfixture.h"
#include "publish/publishcontext.h"
#include "publish/publisherror.h"
#include "publish/publishthread.h"
#include "publishfixture.h"
#include "support/pagemovie.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace publishtest {
namespace {

using importtest::SampleProject;
using publish::PublishContext;

class HtmlOutputTest : public PublishTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the calls after it already write below its sandbox
        // paths.
        PublishTest::SetUp();
        program = writeProgramFolder();
        sample = importtest::BuildSampleProject(path(QStringLiteral("outside/")), QString());
        // This width comes back as the title of the start page, which shows that the template was
        // filled from the project.
        sample.project->book()->Setpagewidth(640);
        context.programFolder = program;
        context.workFolder = sample.work;
        context.stagingRoot = path(QStringLiteral("staging/"));
        // The context holds bare pointers to the project and the sink, so both are fixture members
        // and live as long as the context does.
        context.project = sample.project.get();
        context.sink = &sink;
    }

    QString program;
    SampleProject sample;
    PublishContext context;
    testsupport::RecordingSink sink;
};

TEST_F(HtmlOutputTest, TheHtmlFolderHoldsTheStartPageTheMoviesAndTheScripts)
{
    publish::ProgramRoutines routines;
    routines.HtmlPublishFiles(context);
    const QString S = context.stagingRoot;
    EXPECT_EQ(testsupport::ReadFile(S + QStringLiteral("index.html")), "<title>640</title>\r\n");
    EXPECT_EQ(testsupport::ReadFile(S + QStringLiteral("js/main.js")), "start();");
    EXPECT_TRUE(QFileInfo::exists(S + QStringLiteral("framework.swf")));
    EXPECT_TRUE(QFileInfo::exists(S + QStringLiteral("book.xml")));
    int width = 0, height = 0;
    EXPECT_TRUE(platform::swf::GetSwfSize(S + QStringLiteral("book.swf"), width, height));
    // The stage size belongs to the preloader movie and has nothing to do with the project's page
    // width of 640.
    EXPECT_EQ(QSize(width, height), QSize(1100, 700));
    // Comparing the last four steps leaves the number of steps reported before them open.
    EXPECT_EQ(sink.steps.mid(sink.steps.size() - 4), QStringList({ "82/100", "85/100", "88/100", "90/100" }));
}

TEST_F(HtmlOutputTest, MissingProgramFilesFailClearly)
{
    struct Row {
        const char* what;
        const char* remove;
        bool mobile;
        const char* key;
    };
    const Row rows[] = {
        { "start page", "other/index.html", false, "LANG_PUBLISH_MISSING" },
        { "framework movie", "other/framework.swf", false, "LANG_PUBLISH_MISSING" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The file is moved aside rather than deleted, so the same program folder can serve the
        // next row once the file is back in place.
        if (row.remove)
            QFile::rename(program + QLatin1String(row.remove), program + QStringLiteral("aside"));
        context.request.mobile = row.mobile;
        publish::ProgramRoutines routines;
        try {
            routines.HtmlPublishFiles(context);
            // ADD_FAILURE records the problem and lets the loop go on, so the file is still moved
            // back below.
            ADD_FAILURE() << "no failure";
        } catch (const publish::PublishError& failure) {
            EXPECT_EQ(failure.key(), QLatin1String(row.key));
            if (row.remove) {
                EXPECT_EQ(failure.subject(), program + QLatin1String(row.remove));
            }
        }
        if (row.remove)
            QFile::rename(program + QStringLiteral("aside"), program + QLatin1String(row.remove));
    }
}

TEST_F(HtmlOutputTest, WithoutAPreloaderTheHtmlFolderHasNoBookMovie)
{
    // With the fallback movie gone and a chosen name that leads out of the folder, there is
    // nothing to copy: the call reports false and leaves no book.swf.
    QFile::remove(program + QStringLiteral("preloader/bookcase.swf"));
    sample.project->SetPreloader(QStringLiteral("../../etc/passwd"));
    EXPECT_FALSE(publish::CopyPublishloader(context, context.stagingRoot));
    EXPECT_FALSE(QFileInfo::exists(context.stagingRoot + QStringLiteral("book.swf")));
}

TEST_F(HtmlOutputTest, TheSingleFileIsTheBookMovieThenTheArchiveThenItsLength)
{
    context.request.outputName = QStringLiteral("demo");
    QDir().mkpath(context.stagingRoot);
    publish::ProgramRoutines routines;
    routines.SWFPublishFiles(context);
    EXPECT_EQ(
        QDir(context.stagingRoot).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({ "demo.swf" }));

    const QByteArray single = testsupport::ReadFile(context.stagingRoot + QStringLiteral("demo.swf"));
    ASSERT_GT(single.size(), 4);
    // The last four bytes hold the archive's length, high byte first. In a file of 1000 bytes with
    // a length of 600, the movie takes bytes 0 to 395, the archive 396 to 995 and the length the
    // rest.
    const qint64 zipSize = qFromBigEndian<quint32>(single.constData() + single.size() - 4);
    // This leaves at least one byte for the movie and keeps the sizes cut out below from going
    // negative.
    ASSERT_LT(zipSize, single.size() - 4);
    const qint64 headSize = single.size() - 4 - zipSize;
    const QString head = m_sandbox.writeFile(QStringLiteral("parts/head.swf"), single.left(headSize));
    const QString zip = m_sandbox.writeFile(QStringLiteral("parts/book.zip"), single.mid(headSize, zipSize));
    int width = 0, height = 0;
    EXPECT_TRUE(platform::swf::GetSwfSize(head, width, height));
    EXPECT_EQ(QSize(width, height), QSize(1100, 700));
    QString error;
    const auto archive = core::ZipArchive::openForReading(zip, &error);
    ASSERT_TRUE(archive) << error.toStdString();
    QStringList names;
    for (int i = 0; i < archive->count(); ++i) {
        const core::ZipArchive::Entry entry = archive->entry(i);
        names << entry.name;
        // Files have to lie in the archive uncompressed; directory entries have no content to
        // which this could apply.
        EXPECT_TRUE(entry.stored || entry.kind == core::ZipArchive::EntryKind::Directory) << entry.name.toStdString();
    }
    // The book movie is already the head of the file, so the archive does not carry it a second
    // time.
    EXPECT_FALSE(names.contains(QStringLiteral("book.swf")));
    EXPECT_TRUE(names.contains(QStringLiteral("book.xml")));
    EXPECT_TRUE(names.contains(QStringLiteral("framework.swf")));
    EXPECT_TRUE(names.contains(QStringLiteral("files/elements/")));
    // What the player opens: the start page with its scripts, and the data files readable from disk.
    EXPECT_TRUE(names.contains(QStringLiteral("index.html")));
    EXPECT_TRUE(names.contains(QStringLiteral("js/main.js")));
    EXPECT_TRUE(names.contains(QStringLiteral("book.xml.js")));
    EXPECT_EQ(sink.steps.mid(sink.steps.size() - 3), QStringList({ "85/100", "90/100", "95/100" }));

    QFile::remove(program + QStringLiteral("preloader/bookcase.swf"));
    const QString other = path(QStringLiteral("staging2/"));
    QDir().mkpath(other);
    // The second attempt gets an empty folder of its own, since the first one still holds
    // demo.swf. The failure must not leave a partial file behind.
    context.stagingRoot = other;
    EXPECT_THROW(routines.SWFPublishFiles(context), publish::PublishError);
    EXPECT_EQ(QDir(other).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

} // namespace
} // namespace publishtest
