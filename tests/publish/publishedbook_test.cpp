// The published book of the browser tests: a PDF made here is imported with the real page converter and
// published as an HTML folder with its archive into $PAGEWING_PUBLISH_OUT/book/ (with the mobile version
// when $PAGEWING_PUBLISH_MOBILE is 1), which publishedbook.test.mjs then opens in the browsers; and as the
// single file, from the same program folder.
#include "core/foldertree.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/uilanguage.h"
#include "import/filemanager.h"
#include "import/importmodule.h"
#include "import/importthread.h"
#include "publish/publishmodule.h"
#include "publish/publishroutines.h"
#include "publish/publishthread.h"
#include "support/recordingsink.h"
#include "support/testpdf.h"
#include "support/testsandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using importtest::TestOutlineItem;
using importtest::TestPage;

// What the browser tests look for: the outline as the contents, a word only page 3 holds, and an About
// text that must come through a file's script twin unchanged.
const char kAboutText[] = "He said \"hi\" \\ </script> <!-- x --> a\xE2\x80\xA8"
                          "b \xC3\xA9t\xC3\xA9";

QString makePdf(const testsupport::TestSandbox& sandbox)
{
    const std::vector<TestOutlineItem> outline = {
        { "Chapter A", 1, { { "Section A1", 2, {} }, { "Section A2", 3, {} } } },
        { "Chapter B", 4, {} },
    };
    return importtest::WriteFile(sandbox.root() + QStringLiteral("Report.pdf"),
        importtest::BuildPdf(
            { { 612, 792, 0, "Page one of the report" }, { 612, 792, 0, "Page two of the report" },
                { 612, 792, 0, "Page three holds the quokka" }, { 612, 792, 0, "Page four of the report" } },
            outline));
}

void importPdf(core::TProject& project, const QString& pdf)
{
    import::TFileBook job;
    import::TFileSheet* sheet = job.AddSheet();
    sheet->SetLanguage(QStringLiteral("en"));
    import::TFilePage* page = sheet->AddPage();
    page->SetFileName(pdf);
    page->SetPrivateName(pdf);
    page->SetFormat(QStringLiteral("SWF"));
    testsupport::RecordingSink sink;
    import::TImportThread thread(&project, &job, QStringLiteral("{E2E}"), sink);
    thread.start();
    thread.wait();
    ASSERT_TRUE(thread.Completed());
}

TEST(PublishedBook, APdfImportedAndPublishedAsAnHtmlFolderAndAsOneFile)
{
    const QString out = qEnvironmentVariable("PAGEWING_PUBLISH_OUT");
    ASSERT_FALSE(out.isEmpty()) << "PAGEWING_PUBLISH_OUT names the folder of the published book";
    testsupport::TestSandbox sandbox;
    import::InitImportModule();
    publish::InitPublishModule();
    core::GlobalUILanguage = std::make_unique<core::TUILanguage>();
    core::GlobalUILanguage->LoadFromIndex(testsupport::ProgramFolder() + QStringLiteral("UILanguages/UILangCFG.xml"));

    core::TProject project;
    project.SetBookLangs(QStringLiteral("en"));
    importPdf(project, makePdf(sandbox));
    ASSERT_EQ(project.GetPageCount(), 4);
    const QString work = core::IncludeTrailingSeparator(core::GetWorkFolder(true));
    sandbox.writeFile(QDir(sandbox.root()).relativeFilePath(work + QStringLiteral("files/data/about.xml")),
        QByteArray("<TKwindow version=\"4.0\" height=\"200\" width=\"360\" title=\"About\"><wincontents><![CDATA[")
            + kAboutText + "]]></wincontents></TKwindow>\n");

    publish::PublishRequest request;
    request.outputFolder = out;
    request.outputName = QStringLiteral("book");
    request.format = publish::PublishFormat::Html;
    request.zip = true;
    request.mobile = qEnvironmentVariable("PAGEWING_PUBLISH_MOBILE") == QLatin1String("1");
    const QString book = out + QStringLiteral("/book/");
    ASSERT_TRUE(core::DeleteFolderTree(book)); // a book of an earlier run would hide what this one lacks
    testsupport::RecordingSink sink;
    publish::TPublishThread thread(project, request, sink);
    thread.start();
    thread.wait();
    ASSERT_EQ(thread.Result(), publish::PublishResult::Done) << thread.ErrorText().toStdString();

    const QByteArray index = testsupport::ReadFile(book + QStringLiteral("index.html"));
    EXPECT_FALSE(index.contains("###")) << "a placeholder was left";
    EXPECT_FALSE(index.contains("UA-xxxx-yy")) << "no analytics id: the block is cut";
    for (const char* file : { "js/pagewing.js", "book.xml.js", "files/data/toc.xml.js", "book.zip", "book.swf" }) {
        EXPECT_TRUE(QFileInfo(book + QLatin1String(file)).isFile()) << file;
    }
    EXPECT_EQ(QFile(book + QStringLiteral("js/pagewing.js")).size(),
        QFile(testsupport::ProgramFolder() + QStringLiteral("js/pagewing.js")).size());

    // The single file needs the same program files (the snippet, the framework movie, a preloader).
    publish::PublishRequest single = request;
    single.format = publish::PublishFormat::SingleSwf;
    single.zip = false;
    single.outputFolder = sandbox.root() + QStringLiteral("single");
    publish::TPublishThread one(project, single, sink);
    one.start();
    one.wait();
    ASSERT_EQ(one.Result(), publish::PublishResult::Done) << one.ErrorText().toStdString();
    EXPECT_GT(QFileInfo(single.outputFolder + QStringLiteral("/book/book.swf")).size(), 1000);
    EXPECT_TRUE(testsupport::ReadFile(work + QStringLiteral("copy.html")).contains("LwmPlayer.exe \"book.swf\""))
        << "the dialog says how the single file is opened";
    core::GlobalUILanguage.reset();
}

} // namespace
