/*
 * Checks the texts made from the program's page templates: the start page of a published book and
 * the snippet for embedding it. Some tests write small templates into the sandbox to pin down
 * placeholders, line ends and the analytics block; others use the program's own folder to see that
 * its real pages and preloader movies fit the same code. The project supplies the page size,
 * analytics id and preloader, and each test reads back the written file.
 */
#include "publish/htmlpages.h"

#include "core/project/project.h"
#include "platform/swf/swfmovie.h"
#include "publish/htmloutput.h"
#include "publish/publishcontext.h"
#include "publish/publisherror.h"
#include "publishfixture.h"

namespace publishtest {
namespace {

using publish::PublishContext;

// Holds a default project of 800 by 600 pages and a context pointing at program and work folders.
// SetUp only names these folders; a test that needs files in them writes them itself.
class HtmlPagesTest : public PublishTest {
protected:
    void SetUp() override
    {
        PublishTest::SetUp();
        project.book()->Setpagewidth(800);
        project.book()->Setpageheight(600);
        context.programFolder = path(QStringLiteral("program/"));
        context.workFolder = path(QStringLiteral("work/"));
        context.project = &project;
        context.request.outputName = QStringLiteral("demo");
    }
    core::TProject project;
    PublishContext context;
};

TEST_F(HtmlPagesTest, StartPageFromItsTemplate)
{
    struct Row {
        const char* what;
        QByteArray page;
        const char* google;
        QByteArray expected;
    };
    // The id placeholder stands once inside the marked block and once after it, so the rows can
    // tell cutting the block from replacing the id throughout the page.
    const QByteArray analytics = "<p>###width###x###height### ###name###</p>\n<!-- ga -->\nid('UA-xxxx-yy')\n"
                                 "<!-- ga end -->\n<b>UA-xxxx-yy</b>\n";
    // With the id UA-1234-5 both placeholders change and the markers stay. With a blank or
    // unacceptable id the text from the start marker to the end marker goes, while the placeholder
    // after the block stays as it was.
    const Row rows[] = {
        { "blank id: the block is cut", analytics, "  ", "<p>800x600 book.swf</p>\r\n\r\n<b>UA-xxxx-yy</b>\r\n" },
        { "an id replaces every placeholder and keeps the markers", analytics, "UA-1234-5",
            "<p>800x600 book.swf</p>\r\n<!-- ga -->\r\nid('UA-1234-5')\r\n<!-- ga end -->\r\n<b>UA-1234-5</b>\r\n" },
        { "an id that could leave the script is cut", analytics, "x');alert(1);('",
            "<p>800x600 book.swf</p>\r\n\r\n<b>UA-xxxx-yy</b>\r\n" },
        { "no name placeholder, no line end at the end", "<i>###width###</i>\r\n<i>name</i>", "",
            "<i>800</i>\r\n<i>name</i>\r\n" },
        { "end marker without a start leaves the text", "a<!-- ga end -->b\n", "", "a<!-- ga end -->b\r\n" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row overwrites the same template, and the returned path is what WriteIndexHtml
        // reads.
        const QString page = m_sandbox.writeFile(QStringLiteral("program/other/index.html"), row.page);
        project.SetGoogle(QLatin1String(row.google));
        publish::WriteIndexHtml(context, page, path(QStringLiteral("index.html")));
        const QByteArray written = testsupport::ReadFile(path(QStringLiteral("index.html")));
        // Lines end in CR LF whatever the template used: a bare line feed gains a carriage return,
        // an existing pair is not doubled, and a last line without an end gets one.
        EXPECT_EQ(written, row.expected);
        // A UTF-8 byte order mark would come before the page's first character.
        EXPECT_FALSE(written.startsWith("\xEF\xBB\xBF"));
    }
}

TEST_F(HtmlPagesTest, TheSnippetEmbedsAFolderAndTheSingleFileGetsASentence)
{
    m_sandbox.writeFile(QStringLiteral("program/other/copy.html"), "<iframe src=\"###name###\" width=\"###width###\">");
    // An empty file puts the work folder in place before the snippet is written there.
    m_sandbox.writeFile(QStringLiteral("work/keep.txt"), "");
    publish::WriteCopyHtml(context, false);
    // The name filled in is book.swf, although the output is called demo: a published folder's
    // movie has a fixed name.
    EXPECT_EQ(
        testsupport::ReadFile(path(QStringLiteral("work/copy.html"))), "<iframe src=\"book.swf\" width=\"800\">\r\n");
    // No page can show the single file: the text says how it is opened, and offers no markup.
    context.request.outputName = QStringLiteral("a\"&<b>");
    publish::WriteCopyHtml(context, true);
    const QByteArray sentence = testsupport::ReadFile(path(QStringLiteral("work/copy.html")));
    // The output name appears with its quotes and angle brackets unchanged, because the sentence
    // is plain text and not markup.
    EXPECT_TRUE(sentence.startsWith("a\"&<b>.swf is the whole book in one file.")) << sentence.toStdString();
    EXPECT_TRUE(sentence.contains("LwmPlayer.exe \"a\"&<b>.swf\""));
    EXPECT_FALSE(sentence.contains("<iframe"));
}

// The program's own preloader movies: the chosen one becomes book.swf and its look is named in the start page,
// where the viewer reads which loading screen to draw.
TEST_F(HtmlPagesTest, TheChosenPreloaderReachesThePublishedBook)
{
    struct Row {
        const char* what;
        const char* chosen;
        const char* look;
    };
    // The last part of the name without its extension decides: midnight.swf and ../other/midnight
    // both lead to midnight. An empty name, or one without a movie such as ring, leads to
    // bookcase.
    const Row rows[] = {
        { "the program's own", "bookcase", "bookcase" },
        { "another", "classic", "classic" },
        { "named with its extension, as old projects did", "midnight.swf", "midnight" },
        { "missing: the fallback", "ring", "bookcase" },
        { "none", "", "bookcase" },
        { "a path out of the folder counts by its name only", "../other/midnight", "midnight" },
    };
    context.programFolder = testsupport::ProgramFolder();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        project.SetPreloader(QString::fromUtf8(row.chosen));
        // The rows share this folder, so each copy has to replace the book.swf of the row before.
        const QString root = path(QStringLiteral("staged/"));
        ASSERT_TRUE(QDir().mkpath(root));
        ASSERT_TRUE(publish::CopyPublishloader(context, root));
        // The published file has the same name for each choice, so the label inside the movie is
        // what tells which one was copied.
        const platform::swf::SwfInfo movie = platform::swf::InspectSwf(root + QStringLiteral("book.swf"));
        EXPECT_EQ(movie.label, QLatin1String(row.look));
        EXPECT_EQ(movie.stage, QSize(1100, 700));
        publish::WriteIndexHtml(
            context, context.programFolder + QStringLiteral("other/index.html"), root + "index.html");
        const QByteArray page = testsupport::ReadFile(root + QStringLiteral("index.html"));
        EXPECT_TRUE(page.contains("<meta name=\"pagewing-preloader\" content=\"" + QByteArray(row.look) + "\">"))
            << page.toStdString();
    }
}

TEST_F(HtmlPagesTest, TheProgramsPagesLeaveNoPlaceholderAndLetTheAnalyticsIn)
{
    // This switches from the sandbox's templates to the pages the program really has.
    context.programFolder = testsupport::ProgramFolder();
    const QString index = path(QStringLiteral("index.html"));
    project.SetGoogle(QStringLiteral("G-AB12CD"));
    publish::WriteIndexHtml(context, context.programFolder + QStringLiteral("other/index.html"), index);
    const QByteArray counted = testsupport::ReadFile(index);
    EXPECT_FALSE(counted.contains("###"));
    EXPECT_TRUE(counted.contains("<meta name=\"pagewing-analytics\" content=\"G-AB12CD\">"));
    EXPECT_TRUE(counted.contains("src=\"https://www.googletagmanager.com/gtag/js?id=G-AB12CD\""));
    // The page's content security policy must name the script's host as well; otherwise the
    // browser would block the tag checked above.
    EXPECT_TRUE(counted.contains("script-src 'self' https://www.googletagmanager.com;")) << "the policy lets it in";
    EXPECT_TRUE(counted.contains("data-page-width=\"800\" data-page-height=\"600\""));

    // The same file is written again without an id, and what the first run put in must be gone
    // from it.
    project.SetGoogle(QString());
    publish::WriteIndexHtml(context, context.programFolder + QStringLiteral("other/index.html"), index);
    const QByteArray plain = testsupport::ReadFile(index);
    EXPECT_FALSE(plain.contains("pagewing-analytics"));
    EXPECT_FALSE(plain.contains("gtag"));
    EXPECT_TRUE(plain.contains("<script src=\"js/pagewing.js\" defer></script>"));

    m_sandbox.writeFile(QStringLiteral("work/keep.txt"), "");
    publish::WriteCopyHtml(context, false);
    const QByteArray snippet = testsupport::ReadFile(path(QStringLiteral("work/copy.html")));
    EXPECT_TRUE(snippet.startsWith("<iframe src=\"index.html\" data-book=\"book.swf\" width=\"800\" height=\"600\""))
        << snippet.toStdString();
}

TEST_F(HtmlPagesTest, AMissingTemplateFailsNamingIt)
{
    try {
        // No template was written to the program folder, so the call has to throw, and the error's
        // subject must be the full path of the file it looked for.
        publish::WriteCopyHtml(context, false);
        ADD_FAILURE() << "no failure";
    } catch (const publish::PublishError& failure) {
        EXPECT_EQ(failure.key(), QStringLiteral("LANG_PUBLISH_MISSING"));
        EXPECT_EQ(failure.subject(), path(QStringLiteral("program/other/copy.html")));
    }
}

} // namespace
} // namespace publishtest
