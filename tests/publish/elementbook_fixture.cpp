// The sample book with an element of every kind (written by tests/viewer/elementbook.mjs into
// $PAGEWING_ELEMENT_SAMPLE) taken as a project and published by the program as an HTML folder into
// $PAGEWING_PUBLISH_OUT/elementbook/, which tests/viewer/browser/published.test.mjs opens. The sample's files
// lie in the work folder, where a project keeps its resources; its SWF files are real movies of the program.
#include "core/foldertree.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"
#include "core/book/action.h"
#include "core/book/bookmarks.h"
#include "core/book/chapter.h"
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/page.h"
#include "core/project/project.h"
#include "core/shellcopy.h"
#include "core/uilanguage.h"
#include "publish/publishmodule.h"
#include "publish/publishroutines.h"
#include "publish/publishthread.h"
#include "support/recordingsink.h"
#include "support/testsandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

void replaceWithMovie(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(testsupport::ProgramFolder() + QStringLiteral("preloader/classic.swf"), path))
        << path.toStdString();
}

void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == text.size()) << path.toStdString();
}

// The sample's files in the work folder of the sandbox, its book loaded into `project`.
void loadSample(core::TProject& project, QString& work)
{
    const QString sample = qEnvironmentVariable("PAGEWING_ELEMENT_SAMPLE");
    ASSERT_FALSE(sample.isEmpty() || qEnvironmentVariable("PAGEWING_PUBLISH_OUT").isEmpty())
        << "PAGEWING_ELEMENT_SAMPLE and PAGEWING_PUBLISH_OUT name the folders";
    ASSERT_TRUE(QFileInfo(sample + QStringLiteral("/book.xml")).isFile()) << "the sample book is written first";
    publish::InitPublishModule();
    core::GlobalUILanguage = std::make_unique<core::TUILanguage>();
    core::GlobalUILanguage->LoadFromIndex(testsupport::ProgramFolder() + QStringLiteral("UILanguages/UILangCFG.xml"));
    project.SetBookLangs(QStringLiteral("en"));
    work = core::IncludeTrailingSeparator(core::GetWorkFolder(true));
    ASSERT_TRUE(core::ShellCopyFiles(core::IncludeTrailingSeparator(sample), work, QStringLiteral("*.*")));
    // elements/shape/hexagon.swf stays missing
    for (const char* movie : { "files/elements/movie.swf", "elements/shape/roundrect.swf", "elements/shape/star.swf",
             "elements/shape/ellipse.swf", "elements/DyText/Introduction.swf", "elements/Bubbles/bubble_left.swf" })
        replaceWithMovie(work + QLatin1String(movie));
    project.book()->LoadFromFile(work + QStringLiteral("book.xml"));
    ASSERT_EQ(project.GetPageCount(), 8);
    // The page editor names a mask and a player skin by the program folder's movies, and notes each in
    // `srcorg` too.
    auto* masked = dynamic_cast<core::Timg*>(project.book()->GetChapter(0)->GetPage(1)->GetElement(4));
    ASSERT_TRUE(masked && !masked->mask().isEmpty());
    masked->Setmask(testsupport::ProgramFolder() + QStringLiteral("elements/image/Mask/star.swf"));
    masked->Setsrcorg(masked->mask());
    auto* video = dynamic_cast<core::Tvid*>(project.book()->GetChapter(0)->GetPage(3)->GetElement(1));
    ASSERT_TRUE(video);
    video->Setgui(testsupport::ProgramFolder() + QStringLiteral("elements/Player/Basic/player01.swf"));
    video->Setsrcorg(video->gui());
}

// Publishes into $PAGEWING_PUBLISH_OUT/<name>/, an earlier run's book removed first (it would hide what this
// one lacks).
void publishAs(core::TProject& project, const QString& name, publish::PublishFormat format)
{
    publish::PublishRequest request;
    request.outputFolder = qEnvironmentVariable("PAGEWING_PUBLISH_OUT");
    request.outputName = name;
    request.format = format;
    ASSERT_TRUE(core::DeleteFolderTree(request.outputFolder + u'/' + name + u'/'));
    testsupport::RecordingSink sink;
    publish::TPublishThread thread(project, request, sink);
    thread.start();
    thread.wait();
    ASSERT_EQ(thread.Result(), publish::PublishResult::Done) << thread.ErrorText().toStdString();
    core::GlobalUILanguage.reset();
}

TEST(ElementBook, TheSampleProjectPublishedAsAnHtmlFolder)
{
    testsupport::TestSandbox sandbox;
    core::TProject project;
    QString work;
    ASSERT_NO_FATAL_FAILURE(loadSample(project, work));
    project.SetUseBackSound(true);
    core::Tmusic* track = project.Playlist()->AddMusic();
    track->Setname(QStringLiteral("Background"));
    track->Setsrc(work + QStringLiteral("files/snd/bs0.mp3"));
    ASSERT_NO_FATAL_FAILURE(publishAs(project, QStringLiteral("elementbook"), publish::PublishFormat::Html));
    const QString book = qEnvironmentVariable("PAGEWING_PUBLISH_OUT") + QStringLiteral("/elementbook/");
    EXPECT_TRUE(QFileInfo(book + QStringLiteral("index.html")).isFile());
    EXPECT_TRUE(QFileInfo(book + QStringLiteral("files/snd/flip.mp3")).isFile());
}

// A second language as the import of a second PDF leaves it: every page picture gets a source of that
// language, with its own text beside it.
void addSecondLanguage(core::TProject& project, const QString& work)
{
    project.SetBookLangs(QStringLiteral("en,de"));
    int number = 0;
    for (int c = 0; c < project.book()->Count(); ++c) {
        core::Tchapter* chapter = project.book()->GetChapter(c);
        for (int p = 0; p < chapter->Count(); ++p) {
            auto* content = dynamic_cast<core::Timg*>(chapter->GetPage(p)->GetElement(0));
            ASSERT_TRUE(content);
            const QString page = QStringLiteral("files/pages/de/page%1").arg(++number);
            QDir().mkpath(work + QStringLiteral("files/pages/de"));
            ASSERT_TRUE(QFile::copy(
                work + QStringLiteral("files/pages/page%1.png").arg(number), work + page + QStringLiteral(".png")));
            writeText(work + page + QStringLiteral(".txt"),
                QByteArray("Zweite Sprache, Seite ") + QByteArray::number(number));
            auto source = std::make_unique<core::Tsrc>();
            source->Setlang(QStringLiteral("de"));
            source->Setnodevalue(page + QStringLiteral(".png"));
            content->AddSrc(std::move(source));
        }
    }
}

// The same sample as a mobile folder ($PAGEWING_PUBLISH_OUT/elementmobile/mobile/), with what its panels
// show: page texts in two languages, a table of contents, bookmarks, captions to roll over and a picture
// that opens a link.
TEST(ElementBook, TheSampleProjectPublishedAsAMobileFolder)
{
    testsupport::TestSandbox sandbox;
    core::TProject project;
    QString work;
    ASSERT_NO_FATAL_FAILURE(loadSample(project, work));
    const char* texts[] = { "Front cover of the sample", "Pictures: a photo, a movie, a GIF and a mask",
        "Shapes and texts of every kind", "A video, music and a gallery", "Online videos wait for a tap",
        "Every click action in a grid", "Zooming text and the sound switch", "The last page" };
    for (int n = 0; n < 8; ++n)
        writeText(work + QStringLiteral("files/pages/page%1.txt").arg(n + 1), texts[n]);
    writeText(work + QStringLiteral("files/data/toc.xml"),
        "<contents version=\"4.0\" page=\"0\" title=\"\"><content page=\"2\" title=\"Pictures\">"
        "<content page=\"3\" title=\"Shapes and texts\"/></content><content page=\"4\" title=\"Media\"/>"
        "<content page=\"6\" title=\"Actions\"/></contents>");
    for (const auto& [page, title] : { std::pair { 3, "Media page" }, std::pair { 5, "Actions page" } }) {
        core::Tbookmark* mark = project.Bookmarks()->AddBookmark();
        mark->Settitle(QString::fromUtf8(title));
        mark->Setpage(page);
        mark->Setcolor(0x3366cc);
    }
    project.book()->GetChapter(0)->GetPage(1)->GetElement(1)->Setcaption(QStringLiteral("A photo of the sample"));
    auto* masked = dynamic_cast<core::Timg*>(project.book()->GetChapter(0)->GetPage(1)->GetElement(4));
    ASSERT_TRUE(masked);
    masked->action()->Setactionid(2);
    masked->action()->Seturl(QStringLiteral("https://example.org/star"));
    masked->action()->Settarget(QStringLiteral("blank_"));
    ASSERT_NO_FATAL_FAILURE(addSecondLanguage(project, work));
    ASSERT_NO_FATAL_FAILURE(publishAs(project, QStringLiteral("elementmobile"), publish::PublishFormat::Mobile));
    const QString mobile = qEnvironmentVariable("PAGEWING_PUBLISH_OUT") + QStringLiteral("/elementmobile/mobile/");
    for (const char* file : { "index.html", "data/search.xml", "data/contents.xml", "data/bookmarks.xml" })
        EXPECT_TRUE(QFileInfo(mobile + QLatin1String(file)).isFile()) << file;
}

} // namespace
