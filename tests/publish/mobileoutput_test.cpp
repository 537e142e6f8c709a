/*
 * Checks the mobile version of a book: a viewer unpacked from an archive in the program folder,
 * with data files generated from the project laid over it. The publishing routines are run
 * directly for the mobile-only and the HTML format, WriteMobileData and the menu rules are also
 * tried on their own, and the last tests send whole publications through the publish thread. The
 * fixture's viewer holds marked data files, so a test can see whether a file was generated or came
 * out of the archive.
 */
#include "publish/mobileoutput.h"

#include "core/book/bookmarks.h"
#include "core/folderzip.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/shellcopy.h"
#include "core/viewer/mobilebookinfo.h"
#include "core/viewer/mobilemenus.h"
#include "projectfixture.h"
#include "publish/htmloutput.h"
#include "publish/publishcontext.h"
#include "publish/publisherror.h"
#include "publish/publishthread.h"
#include "publishfixture.h"
#include "support/pagemovie.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

namespace publishtest {
namespace {

using importtest::ReadAll;
using importtest::SampleProject;
using publish::PublishContext;
using publish::PublishFormat;

// Returns the top element of an XML file. The parser's result is not looked at here: a file that
// is missing or cannot be read shows up in the callers as absent elements and empty attributes.
QDomElement rootOf(const QString& file)
{
    QDomDocument document;
    document.setContent(ReadAll(file));
    return document.documentElement();
}

// Sets up a publication of 800 by 600 pages with the mobile version switched on. Tests choose the
// format themselves and may replace the project or the viewer archive before they publish.
class MobileOutputTest : public PublishTest {
protected:
    void SetUp() override
    {
        PublishTest::SetUp();
        // The publish thread reads its program folder from the roots; the sample's pages need the converter.
        program = useProgramFolderWithConverter();
        // The viewer archive carries data files of its own, which the generated ones must replace.
        writeViewer({ { "index.html", "<html>viewer</html>" }, { "data/pages.xml", "<pages>ARCHIVE</pages>" },
            { "data/sounds.xml", "<sounds>ARCHIVE</sounds>" }, { "data/bookinfo.xml", "<bookinfo>ARCHIVE</bookinfo>" },
            { "data/extra.xml", "EXTRA" }, { "content/images/menuBackground.png", "PNG" } });
        sample = importtest::BuildSampleProject(path(QStringLiteral("outside/")), QString());
        // The page size is also part of the text from which the tokens in the data files are
        // computed, where it appears as 800600.
        sample.project->book()->Setpagewidth(800);
        sample.project->book()->Setpageheight(600);
        context.programFolder = program;
        context.workFolder = sample.work;
        context.stagingRoot = path(QStringLiteral("staging/"));
        context.request.outputName = QStringLiteral("demo");
        context.request.mobile = true;
        context.project = sample.project.get();
        context.sink = &sink;
        QDir().mkpath(context.stagingRoot);
    }
    // Writes the given files to a folder and packs that folder as Tuvell.dll, which is a ZIP
    // archive in spite of its extension. ASSERT_TRUE needs the void return type.
    void writeViewer(const std::vector<std::pair<const char*, QByteArray>>& files)
    {
        const QString folder = path(QStringLiteral("viewer/"));
        for (const auto& [name, content] : files)
            m_sandbox.writeFile(QStringLiteral("viewer/") + QLatin1String(name), content);
        ASSERT_TRUE(core::ZipFolder(1, folder, program + QStringLiteral("Tuvell.dll"), 0));
    }
    // Gives the path of a generated data file in staging; an empty name gives the data folder
    // itself.
    QString data(const char* file) const { return context.stagingRoot + QStringLiteral("mobile/data/") + file; }

    QString program;
    SampleProject sample;
    PublishContext context;
    testsupport::RecordingSink sink;
};

// The expected steps are a base plus a share that is rounded by itself. With four pages the second
// element step is 15 plus 17.5, rounded to 18, which makes 33; the third page step is 50 plus
// 22.5, rounded to 22, which makes 72.
TEST_F(MobileOutputTest, TheMobileOnlyFolderIsTheViewerWithTheGeneratedDataFiles)
{
    context.request.format = PublishFormat::Mobile;
    // A picture of the work folder before publishing, to be compared with its state afterwards.
    const auto work = TreeOf(sample.work);
    publish::ProgramRoutines().MobilePublishFiles(context);
    const QString M = context.stagingRoot + QStringLiteral("mobile/");

    EXPECT_EQ(QDir(context.stagingRoot).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({ "mobile" }));
    EXPECT_EQ(ReadAll(M + QStringLiteral("index.html")), "<html>viewer</html>");
    // A data file that has no generated counterpart survives, so the data folder is filled up and
    // not replaced as a whole.
    EXPECT_EQ(ReadAll(data("extra.xml")), "EXTRA");
    // The generated files replace the archive's.
    for (const char* file : { "pages.xml", "sounds.xml", "bookinfo.xml" }) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(ReadAll(data(file)).contains("ARCHIVE"));
    }
    const QDomElement pages = rootOf(data("pages.xml"));
    // The sample project has four pages, and each of them needs its entry here as well as its
    // image and thumbnail.
    EXPECT_EQ(pages.elementsByTagName(QStringLiteral("page")).size(), 4);
    EXPECT_EQ(pages.firstChildElement().attribute(QStringLiteral("source")), QStringLiteral("content/pages/page1.jpg"));
    EXPECT_TRUE(QFileInfo::exists(M + QStringLiteral("content/thumbs/page4.jpg")));
    EXPECT_EQ(rootOf(data("sounds.xml")).elementsByTagName(QStringLiteral("sound")).size(), 1);
    EXPECT_EQ(TreeOf(sample.work), work) << "nothing is written into the work folder";
    // Elements 15 to 50 and pages 50 to 80 by page (halves to even), then the data files.
    EXPECT_EQ(sink.steps,
        QStringList({ "24/100", "33/100", "41/100", "50/100", "58/100", "65/100", "72/100", "80/100", "85/100" }));
}

// Both versions end up in one staging folder: the book at its root and the viewer below mobile,
// each with an index.html of its own.
TEST_F(MobileOutputTest, TheHtmlFolderWithAMobileVersionUnpacksTheViewerBeforeTheStaging)
{
    context.request.format = PublishFormat::Html;
    publish::ProgramRoutines().HtmlPublishFiles(context);
    const QString S = context.stagingRoot;

    EXPECT_TRUE(QFileInfo::exists(S + QStringLiteral("index.html")));
    EXPECT_TRUE(QFileInfo::exists(S + QStringLiteral("files/pages/en/high/page1.swf")));
    // The pages are published under plain numbers, so a name padded with zeros must not turn up
    // beside them.
    EXPECT_FALSE(QFileInfo::exists(S + QStringLiteral("files/pages/en/high/page0001.swf")));
    EXPECT_EQ(ReadAll(S + QStringLiteral("mobile/index.html")), "<html>viewer</html>");
    EXPECT_EQ(rootOf(data("pages.xml")).elementsByTagName(QStringLiteral("page")).size(), 4);
    EXPECT_FALSE(ReadAll(data("sounds.xml")).contains("ARCHIVE"));
    // The step 92/100 comes on top of the HTML folder's own steps, which end at 90/100 when no
    // mobile version is asked for.
    EXPECT_EQ(sink.steps.mid(sink.steps.size() - 5), QStringList({ "82/100", "85/100", "88/100", "90/100", "92/100" }));
}

TEST_F(MobileOutputTest, TheDataFilesCarryTheProjectsTitleTokensBookmarksAndContents)
{
    core::TProject& project = *sample.project;
    // The markup characters in the title test the escaping: after parsing, the attribute has to
    // give back exactly this text.
    project.MyFont()->SetText(QStringLiteral("A <title> & more"));
    project.SetUsePSW(true);
    project.SetPSW(QStringLiteral("secret"));
    // The project counts pages from 0 and the published bookmarks from 1, so these two have to
    // come out as 1 and 5.
    for (const int page : { 0, 4 }) {
        core::Tbookmark* mark = project.Bookmarks()->AddBookmark();
        mark->Settitle(QStringLiteral("at %1").arg(page));
        mark->Setpage(page);
    }
    context.request.format = PublishFormat::Mobile;
    publish::ProgramRoutines().MobilePublishFiles(context);

    const QDomElement info = rootOf(data("bookinfo.xml"));
    // The tokens are pieces of one MD5 digest over the company name and the page size. Its 32 hex
    // digits are split 10, 11 and 11: digits 0 to 9 go to the sounds, 10 to 20 to the book info
    // and 21 to 31 to the pages. The company name is taken from the written file, so the test does
    // not depend on its value.
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(
        (info.attribute(QStringLiteral("companyName")) + QStringLiteral("800600")).toUtf8(), QCryptographicHash::Md5)
                                                   .toHex());
    struct Row {
        const char* what;
        QString actual, expected;
    };
    const Row rows[] = {
        { "width", info.attribute(QStringLiteral("pageWidth")), QStringLiteral("800") },
        { "height", info.attribute(QStringLiteral("pageHeight")), QStringLiteral("600") },
        { "title", info.attribute(QStringLiteral("title")), QStringLiteral("A <title> & more") },
        { "password", info.attribute(QStringLiteral("password")), QStringLiteral("secret") },
        { "sounds token", rootOf(data("sounds.xml")).attribute(QStringLiteral("ab")), digest.mid(0, 10) },
        { "bookinfo token", info.attribute(QStringLiteral("ab")), digest.mid(10, 11) },
        { "pages token", rootOf(data("pages.xml")).attribute(QStringLiteral("ab")), digest.mid(21, 11) },
        { "first bookmark", rootOf(data("bookmarks.xml")).firstChildElement().attribute(QStringLiteral("page")),
            QStringLiteral("1") },
        { "second bookmark", rootOf(data("bookmarks.xml")).lastChildElement().attribute(QStringLiteral("page")),
            QStringLiteral("5") },
        { "bookmark title", rootOf(data("bookmarks.xml")).lastChildElement().attribute(QStringLiteral("title")),
            QStringLiteral("at 4") },
        { "contents", QString::fromUtf8(ReadAll(data("contents.xml"))),
            QString::fromUtf8(ReadAll(sample.work + QStringLiteral("files/data/toc.xml"))) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.actual, row.expected);
    }
    // The shift by one must happen in the published data alone. If it changed the project's own
    // bookmarks, a second publication would shift them again.
    EXPECT_EQ(project.Bookmarks()->GetBookmark(1)->page(), 4) << "the project copy's bookmarks stay";

    // Without the password switch no password is published; without a table of contents none is written.
    project.SetUsePSW(false);
    // Both the source and the copy made by the first run are removed; otherwise the old
    // contents.xml would still be there when its absence is checked.
    QFile::remove(sample.work + QStringLiteral("files/data/toc.xml"));
    QFile::remove(data("contents.xml"));
    // The data files are written again into the folder that is already staged, without unpacking
    // the viewer a second time.
    publish::WriteMobileData(context);
    EXPECT_EQ(rootOf(data("bookinfo.xml")).attribute(QStringLiteral("password")), QString());
    EXPECT_FALSE(QFileInfo::exists(data("contents.xml")));
}

// Each row turns one of the project's switches off (they are all on by default): exactly its buttons hide.
TEST_F(MobileOutputTest, EachMenuSwitchShowsItsOwnButtons)
{
    using Switch = void (*)(core::TProject&);
    struct Row {
        const char* what;
        // A plain function pointer is enough, because the lambdas in the rows capture nothing.
        Switch off;
        QStringList hidden;
    };
    const Row rows[] = {
        { "none", [](core::TProject&) {}, {} },
        { "contents", [](core::TProject& p) { p.SetShowToc(false); }, { "leftmenu/toc" } },
        { "thumbnails", [](core::TProject& p) { p.SetShowThumbnail(false); }, { "leftmenu/thumbs" } },
        { "download", [](core::TProject& p) { p.SetShowDownload(false); }, { "leftmenu/download" } },
        { "print", [](core::TProject& p) { p.SetShowPrint(false); }, { "leftmenu/print" } },
        { "exit", [](core::TProject& p) { p.SetShowExit(false); }, { "leftmenu/close" } },
        { "share", [](core::TProject& p) { p.SetShowShare(false); }, { "leftmenu/sns" } },
        { "zoom bar", [](core::TProject& p) { p.SetShowZoomBar(false); }, { "leftmenu/showTabBackground" } },
        { "zoom", [](core::TProject& p) { p.SetShowZoom(false); }, { "bottommenu/zoom" } },
        { "bookmark", [](core::TProject& p) { p.SetShowBookmark(false); }, { "bottommenu/bookmark" } },
        { "previous and next", [](core::TProject& p) { p.SetShowPreNext(false); },
            { "bottommenu/back", "bottommenu/next" } },
        { "music", [](core::TProject& p) { p.SetShowMusic(false); }, { "bottommenu/sound" } },
        { "search", [](core::TProject& p) { p.SetShowSearch(false); }, { "bottommenu/search" } },
        { "full screen", [](core::TProject& p) { p.SetShowScreen(false); }, { "bottommenu/fullscreen" } },
        { "text", [](core::TProject& p) { p.SetShowText(false); }, { "bottommenu/txt" } },
    };
    // Shown with every switch on; the others keep the viewer's defaults, and About is always hidden.
    const QStringList shownByDefault
        = { "leftmenu/toc", "leftmenu/thumbs", "leftmenu/sns", "leftmenu/print", "leftmenu/download",
              "leftmenu/setting", "leftmenu/close", "leftmenu/showTabBackground", "bottommenu/help", "bottommenu/info",
              "bottommenu/zoom", "bottommenu/autoflip", "bottommenu/search", "bottommenu/bookmark", "bottommenu/notes",
              "bottommenu/fullscreen", "bottommenu/sound", "bottommenu/back", "bottommenu/next", "bottommenu/txt" };
    // No viewer is unpacked in this test, so the data folder has to be made by hand.
    QDir().mkpath(data(""));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new project for each row brings the switches back to their defaults, so a switch
        // turned off in one row does not reach the next.
        core::TProject project;
        project.book()->Setpagewidth(800);
        row.off(project);
        // The pointer is valid for this round of the loop only, and the next round sets it again
        // before it is used.
        context.project = &project;
        // WriteMobileData puts its token into the pages and sounds files too. Here it runs without
        // the steps that make them, so bare root elements take their place.
        m_sandbox.writeFile(QStringLiteral("staging/mobile/data/pages.xml"), "<pages/>");
        m_sandbox.writeFile(QStringLiteral("staging/mobile/data/sounds.xml"), "<sounds/>");
        publish::WriteMobileData(context);
        QStringList shown;
        const QDomElement info = rootOf(data("bookinfo.xml"));
        for (const QString& menu : { QStringLiteral("leftmenu"), QStringLiteral("bottommenu") }) {
            const QDomElement element = info.firstChildElement(menu);
            // The tab background is an attribute of the menu element and not a button below it, so
            // the loop over the children would miss it. It is listed under the menu's name like a
            // button.
            if (element.attribute(QStringLiteral("showTabBackground")) == QLatin1String("true"))
                shown << menu + QStringLiteral("/showTabBackground");
            for (QDomElement button = element.firstChildElement(); !button.isNull();
                 button = button.nextSiblingElement()) {
                if (button.attribute(QStringLiteral("visible")) == QLatin1String("true"))
                    shown << menu + u'/' + button.tagName();
            }
        }
        // Taking the row's buttons away from the full list also catches a switch that hides too
        // much, since a button missing without being named in the row makes the lists differ.
        QStringList expected = shownByDefault;
        for (const QString& hidden : row.hidden)
            expected.removeAll(hidden);
        // Sorting both lists leaves the order of the buttons in the file out of the comparison.
        shown.sort();
        expected.sort();
        EXPECT_EQ(shown, expected);
    }
}

// A menu is shown exactly when one of its buttons is: a hidden menu would hide the buttons turned on in it.
void leftOnlyThumbnails(core::TProject& p, core::TMbookinfo& info)
{
    // The settings button is not covered by the switches turned off below, so it is hidden in the
    // book info directly.
    info.leftmenu->setting->visible = false;
    p.SetShowToc(false);
    p.SetShowDownload(false);
    p.SetShowPrint(false);
    p.SetShowExit(false);
    p.SetShowShare(false);
}

// Works on the book info in memory, without the fixture's folders, and looks at the visibility of
// the two menus after the project's switches have been applied.
TEST(MobileMenus, AMenuShowsWhenOneOfItsButtonsDoes)
{
    struct Row {
        const char* what;
        void (*prepare)(core::TProject&, core::TMbookinfo&);
        bool left, bottom;
    };
    const Row rows[] = {
        { "every switch on", [](core::TProject&, core::TMbookinfo&) {}, true, true },
        { "the thumbnails alone in the left menu", leftOnlyThumbnails, true, true },
        { "no left button",
            [](core::TProject& p, core::TMbookinfo& info) {
                // Starts from the menu with just the thumbnails left and takes that last button
                // away, which is the point where the menu itself has to disappear.
                leftOnlyThumbnails(p, info);
                p.SetShowThumbnail(false);
            },
            false, true },
        { "no bottom button",
            [](core::TProject& p, core::TMbookinfo& info) {
                // These four are hidden in the book info directly; the remaining bottom buttons go
                // through the project's switches below.
                for (auto* b : { info.bottommenu->help.get(), info.bottommenu->info.get(),
                         info.bottommenu->autoflip.get(), info.bottommenu->notes.get() })
                    b->visible = false;
                p.SetShowZoom(false);
                p.SetShowBookmark(false);
                p.SetShowPreNext(false);
                p.SetShowMusic(false);
                p.SetShowSearch(false);
                p.SetShowScreen(false);
                p.SetShowText(false);
            },
            true, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        core::TProject project;
        core::TMbookinfo info;
        // The preparation has to come before the project is applied, because that call works out
        // from the buttons whether each menu shows.
        row.prepare(project, info);
        core::ApplyProjectToMobileBookInfo(project, info);
        EXPECT_EQ(info.leftmenu->visible, row.left);
        EXPECT_EQ(info.bottommenu->visible, row.bottom);
    }
}

// The download button leads to the project's download address when that is a web address.
TEST(MobileMenus, TheDownloadButtonTakesAWebAddressOnly)
{
    const struct {
        const char* address;
        const char* written;
    } rows[] = {
        { "https://example.org/book.pdf", "https://example.org/book.pdf" },
        { " http://example.org/a b.zip ", "http://example.org/a b.zip" },
        { "files/other/book.pdf", "" }, // the book's folder, not the mobile one
        { "javascript:alert(1)", "" },
        { "", "" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.address);
        core::TProject project;
        project.SetDownloadUrl(QString::fromUtf8(row.address));
        // A new book info for each row keeps an address accepted earlier from showing up in a row
        // that expects none.
        core::TMbookinfo info;
        core::ApplyProjectToMobileBookInfo(project, info);
        EXPECT_EQ(info.leftmenu->download->url, QString::fromUtf8(row.written));
    }
}

TEST_F(MobileOutputTest, AMissingOrDamagedViewerFailsNamingIt)
{
    struct Row {
        const char* what;
        QByteArray archive; // empty: no archive
        const char* key;
    };
    // A missing archive and an unreadable one are told apart by the error's key, while the subject
    // is the archive's path in both cases.
    const Row rows[] = {
        { "missing", {}, "LANG_PUBLISH_MISSING" },
        { "no archive", "not a zip", "LANG_PUBLISH_FAILED" },
    };
    const QString viewer = program + QStringLiteral("Tuvell.dll");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The archive from SetUp or from the previous row goes first; a row with empty content
        // then leaves the place empty.
        QFile::remove(viewer);
        if (!row.archive.isEmpty())
            m_sandbox.writeFile(QStringLiteral("program/Tuvell.dll"), row.archive);
        // The mobile switch is still on from SetUp, so the HTML format needs the viewer as much as
        // the mobile one does.
        for (const PublishFormat format : { PublishFormat::Html, PublishFormat::Mobile }) {
            context.request.format = format;
            // The sink is shared by the rounds, and steps left from an earlier one would spoil the
            // check for an empty list.
            sink.steps.clear();
            try {
                if (format == PublishFormat::Html)
                    publish::ProgramRoutines().HtmlPublishFiles(context);
                else
                    publish::ProgramRoutines().MobilePublishFiles(context);
                ADD_FAILURE() << "no failure";
            } catch (const publish::PublishError& failure) {
                EXPECT_EQ(failure.key(), QLatin1String(row.key));
                EXPECT_EQ(failure.subject(), viewer);
            }
            EXPECT_EQ(sink.steps, QStringList()) << "it fails before the staging";
        }
    }
}

// Goes through the publish thread instead of a single routine, so it also covers the way from
// staging to the output folder and the clearing up afterwards.
TEST_F(MobileOutputTest, AnHtmlPublicationWithAMobileVersionReachesTheOutputWhole)
{
    publish::PublishRequest asked = request(QStringLiteral("demo"));
    asked.mobile = true;
    // The archive is written into the output folder under the output's name, as demo.zip, and its
    // entries must include the mobile files with paths relative to the book.
    asked.zip = true;
    auto thread = std::make_shared<publish::TPublishThread>(*sample.project, asked, sink);
    thread->start();
    // The result and the error text are read after the thread has ended.
    thread->wait();
    // If the publication failed, the checks on its files would say nothing new, so the test stops
    // here and prints the thread's own error.
    ASSERT_EQ(thread->Result(), publish::PublishResult::Done) << thread->ErrorText().toStdString();
    const QString out = path(QStringLiteral("out/demo/"));
    for (const char* file : { "index.html", "files/pages/en/high/page1.swf", "mobile/index.html",
             "mobile/content/pages/page1.jpg", "mobile/data/bookinfo.xml", "mobile/data/contents.xml" }) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(QFileInfo::exists(out + QLatin1String(file)));
    }
    EXPECT_FALSE(ReadAll(out + QStringLiteral("mobile/data/pages.xml")).contains("ARCHIVE"));
    EXPECT_TRUE(
        importtest::ArchiveEntries(out + QStringLiteral("demo.zip")).contains(QStringLiteral("mobile/data/pages.xml")));
    // The temporary folder must hold no staging folder once the publication is done.
    EXPECT_EQ(StagingFoldersIn(m_sandbox.tempFolder()), QStringList());
}

TEST_F(MobileOutputTest, WithoutTheViewerThePublicationFailsAndTheOutputStaysAsItWas)
{
    // SetUp has already packed a viewer, so it is taken out again before the first publication.
    QFile::remove(program + QStringLiteral("Tuvell.dll"));
    // An earlier publication under the same name makes a premature clearing or overwriting of the
    // output visible.
    m_sandbox.writeFile(QStringLiteral("out/demo/index.html"), "an earlier publication");
    const auto before = TreeOf(path(QStringLiteral("out")));
    for (const PublishFormat format : { PublishFormat::Html, PublishFormat::Mobile }) {
        SCOPED_TRACE(int(format));
        publish::PublishRequest asked = request(QStringLiteral("demo"), format);
        // The switch is set for both formats, so the HTML publication fails over the missing
        // viewer too.
        asked.mobile = true;
        auto thread = std::make_shared<publish::TPublishThread>(*sample.project, asked, sink);
        thread->start();
        thread->wait();
        EXPECT_EQ(thread->Result(), publish::PublishResult::Failed);
        EXPECT_EQ(thread->ErrorKey(), QStringLiteral("LANG_PUBLISH_MISSING"));
        // The message has to end with the archive's full path, so that the user learns which file
        // is missing.
        EXPECT_TRUE(thread->ErrorText().endsWith(program + QStringLiteral("Tuvell.dll")))
            << thread->ErrorText().toStdString();
        // Names and contents of the output are compared with the state before the loop, so neither
        // format may have touched the earlier publication.
        EXPECT_EQ(TreeOf(path(QStringLiteral("out"))), before);
        EXPECT_EQ(StagingFoldersIn(m_sandbox.tempFolder()), QStringList());
    }
}

} // namespace
} // namespace publishtest
