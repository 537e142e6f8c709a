/*
 * Checks that a staged book's data files get script copies: for a file X, X.js holds one
 * pagewingFile call with the name and text of X, and files/start.js collects some of them in an
 * array. The first test pins the escaping done by TwinScript; the fixture tests put files into a
 * staging folder, run WriteFileTwins or PublishByFormat over the context and read back what
 * appeared. Expected scripts are compared as exact text, so a change to their form has to be made
 * here too.
 */
#include "publish/filetwins.h"

#include "publish/publishcontext.h"
#include "publish/publishroutines.h"
#include "publishfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace publishtest {
namespace {

using publish::PublishContext;
using publish::PublishFormat;
using publish::TwinScript;

TEST(TwinScriptTest, NothingInAFileCanEndTheStringOrTheScriptAroundIt)
{
    struct Row {
        const char* what;
        QString text;
        const char* escaped;
    };
    const Row rows[] = {
        { "plain text", QStringLiteral("a b"), "a b" },
        { "quotes and backslashes", QStringLiteral("say \"hi\" \\ 'ok'"), "say \\\"hi\\\" \\\\ 'ok'" },
        { "the end of a script element and a comment", QStringLiteral("</script><!--x-->"),
            "\\u003c/script>\\u003c!--x-->" },
        { "line ends, tab, form feed and other controls", QStringLiteral("a\r\nb\tc\fd\x01\x7f"),
            "a\\r\\nb\\tc\\u000cd\\u0001\\u007f" },
        { "line and paragraph separators", QString(QChar(0x2028)) + QChar(0x2029), "\\u2028\\u2029" },
        { "letters outside ASCII, one beyond the basic plane", QString::fromUtf8("é\xF0\x9F\x98\x80"),
            "\\u00e9\\ud83d\\ude00" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QString script = TwinScript(QStringLiteral("files/data/\"a\".xml"), row.text);
        // The name in the first argument is escaped like the text, hence the quotes in the test's
        // path.
        EXPECT_EQ(script,
            QStringLiteral("pagewingFile(\"files/data/\\\"a\\\".xml\", \"") + QLatin1String(row.escaped)
                + QStringLiteral("\");\n"));
        // The limit shuts out 0x7f itself, so DEL must be escaped as well.
        for (const QChar c : script) {
            EXPECT_LT(int(c.unicode()), 0x7f) << "not plain ASCII";
        }
    }
}

class FileTwinsTest : public PublishTest {
protected:
    void SetUp() override
    {
        PublishTest::SetUp();
        // The trailing slash is needed: relative names are appended straight to stagingRoot.
        context.stagingRoot = path(QStringLiteral("staging/"));
        QDir().mkpath(context.stagingRoot);
    }
    void write(const QString& relative, const QByteArray& bytes = "<x/>")
    {
        m_sandbox.writeFile(QStringLiteral("staging/") + relative, bytes);
    }
    bool hasTwin(const QString& relative) const
    {
        // The suffix is added to the whole name, so book.xml has the twin book.xml.js and not
        // book.js.
        return QFileInfo::exists(context.stagingRoot + relative + QStringLiteral(".js"));
    }

    PublishContext context;
};

TEST_F(FileTwinsTest, EveryDataFileOfTheBookGetsATwinButTheViewersAndTheProgramsOwn)
{
    // start: the file is also in files/start.js, which holds what the viewer reads before its first spread
    struct Row {
        const char* file;
        bool twin;
        bool start;
    };
    // The extension alone does not decide: js/settings.xml and files/other/project.xml are XML and
    // get no twin, while Lang.XML gets one in spite of its capitals. The search index and the
    // mobile pages have twins but stay out of the start script.
    const Row rows[] = {
        { "book.xml", true, true },
        { "files/data/layout.xml", true, true },
        { "files/search_index/en.txt", true, false },
        { "files/langs/en/Lang.XML", true, true },
        { "mobile/data/pages.xml", true, false },
        { "files/pages/en/high/page0001.jpg", false, false },
        { "index.html", false, false },
        { "js/settings.xml", false, false },
        { "files/other/project.xml", false, false },
    };
    // Each file contains its own path, so an entry in the start script that paired a name with
    // another file's text would not match.
    for (const Row& row : rows)
        write(QLatin1String(row.file), QByteArray("<x>") + row.file + "</x>");
    const QString outside = m_sandbox.writeFile(QStringLiteral("outside/secret.xml"), "<secret/>");
    // The link sits in a folder whose XML files do get twins, so only its being a link can keep it
    // out.
    ASSERT_TRUE(QFile::link(outside, context.stagingRoot + QStringLiteral("files/data/linked.xml")));

    publish::WriteFileTwins(context);

    const QByteArray start = testsupport::ReadFile(context.stagingRoot + QStringLiteral("files/start.js"));
    EXPECT_TRUE(start.startsWith("self.pagewingStartFiles = [\n")) << start.constData();
    EXPECT_TRUE(start.endsWith("];\n"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        EXPECT_EQ(hasTwin(QLatin1String(row.file)), row.twin);
        const QByteArray entry = QByteArray("[\"") + row.file + "\", \"\\u003cx>" + row.file + "\\u003c/x>\"],\n";
        EXPECT_EQ(start.contains(entry), row.start);
    }
    EXPECT_FALSE(hasTwin(QStringLiteral("files/data/linked.xml"))) << "a link may lead out of the book";
    EXPECT_FALSE(start.contains("secret"));
    EXPECT_EQ(testsupport::ReadFile(context.stagingRoot + QStringLiteral("files/data/layout.xml.js")),
        TwinScript(QStringLiteral("files/data/layout.xml"), QStringLiteral("<x>files/data/layout.xml</x>")).toLatin1());
}

TEST_F(FileTwinsTest, AFolderWithoutABookHasNoStartScript)
{
    // A data file without book.xml beside it: the twin is still written, the start script is not.
    write(QStringLiteral("mobile/data/pages.xml"));
    publish::WriteFileTwins(context);
    EXPECT_TRUE(hasTwin(QStringLiteral("mobile/data/pages.xml")));
    EXPECT_FALSE(QFileInfo::exists(context.stagingRoot + QStringLiteral("files/start.js")));
}

TEST_F(FileTwinsTest, TheTwinCarriesTheTextTheBrowserWouldRead)
{
    // The text starts with a UTF-8 byte order mark, which must not reach the twin, and has a form
    // feed between pages, which must. In C++ a hex escape takes in all hex digits after it, so the
    // letter following one here may not be a to f.
    write(QStringLiteral("files/search_index/en.txt"), "\xEF\xBB\xBFZebra \xC3\xA9t\xC3\xA9\x0CPage two");
    publish::WriteFileTwins(context);
    EXPECT_EQ(testsupport::ReadFile(context.stagingRoot + QStringLiteral("files/search_index/en.txt.js")),
        "pagewingFile(\"files/search_index/en.txt\", \"Zebra \\u00e9t\\u00e9\\u000cPage two\");\n");
}

TEST_F(FileTwinsTest, OnlyOutputsThatLeaveABookFolderEndWithTwins)
{
    class Routines : public StandInRoutines {
    public:
        void MobilePublishFiles(PublishContext& context) override { writeBook(context); }
        void SWFPublishFiles(PublishContext& context) override { writeBook(context); }
        static void writeBook(PublishContext& context)
        {
            QFile book(context.stagingRoot + QStringLiteral("book.xml"));
            ASSERT_TRUE(book.open(QIODevice::WriteOnly));
        }
    };
    const struct {
        PublishFormat format;
        bool twins;
    } rows[] = { { PublishFormat::Html, true }, { PublishFormat::Mobile, true }, { PublishFormat::SingleSwf, false } };
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.format));
        // The folder is emptied for each format; otherwise the twin left by the Html and Mobile
        // rounds would still be there when SingleSwf is checked.
        QDir(context.stagingRoot).removeRecursively();
        QDir().mkpath(context.stagingRoot);
        Routines routines;
        // The HTML output is replaced through a callable member, the other two through overrides;
        // all of them write the same empty book.xml, so the rows differ in the format alone.
        routines.html = [](PublishContext& context) { Routines::writeBook(context); };
        context.request.format = row.format;
        publish::PublishByFormat(context, routines);
        EXPECT_EQ(hasTwin(QStringLiteral("book.xml")), row.twins);
    }
}

} // namespace
} // namespace publishtest
