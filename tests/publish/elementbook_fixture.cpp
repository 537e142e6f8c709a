// The sample book with an element of every kind (written by tests/viewer/elementbook.mjs into
// $PAGEWING_ELEMENT_SAMPLE) taken as a project and published by the program as an HTML folder into
// $PAGEWING_PUBLISH_OUT/elementbook/, which tests/viewer/browser/published.test.mjs opens. The sample's files
// lie in the work folder, where a project keeps its resources; its SWF files are real movies of the program.
#include "core/foldertree.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"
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

TEST(ElementBook, TheSampleProjectPublishedAsAnHtmlFolder)
{
    const QString sample = qEnvironmentVariable("PAGEWING_ELEMENT_SAMPLE");
    const QString out = qEnvironmentVariable("PAGEWING_PUBLISH_OUT");
    ASSERT_FALSE(sample.isEmpty() || out.isEmpty())
        << "PAGEWING_ELEMENT_SAMPLE and PAGEWING_PUBLISH_OUT name the folders";
    ASSERT_TRUE(QFileInfo(sample + QStringLiteral("/book.xml")).isFile()) << "the sample book is written first";
    testsupport::TestSandbox sandbox;
    publish::InitPublishModule();
    core::GlobalUILanguage = std::make_unique<core::TUILanguage>();
    core::GlobalUILanguage->LoadFromIndex(testsupport::ProgramFolder() + QStringLiteral("UILanguages/UILangCFG.xml"));

    core::TProject project;
    project.SetBookLangs(QStringLiteral("en"));
    const QString work = core::IncludeTrailingSeparator(core::GetWorkFolder(true));
    ASSERT_TRUE(core::ShellCopyFiles(core::IncludeTrailingSeparator(sample), work, QStringLiteral("*.*")));
    // elements/shape/hexagon.swf stays missing
    for (const char* movie : { "files/elements/movie.swf", "elements/shape/roundrect.swf", "elements/shape/star.swf",
             "elements/shape/ellipse.swf", "elements/DyText/Introduction.swf", "elements/Bubbles/bubble_left.swf" })
        replaceWithMovie(work + QLatin1String(movie));
    project.book()->LoadFromFile(work + QStringLiteral("book.xml"));
    ASSERT_EQ(project.GetPageCount(), 8);
    project.SetUseBackSound(true);
    core::Tmusic* track = project.Playlist()->AddMusic();
    track->Setname(QStringLiteral("Background"));
    track->Setsrc(work + QStringLiteral("files/snd/bs0.mp3"));

    publish::PublishRequest request;
    request.outputFolder = out;
    request.outputName = QStringLiteral("elementbook");
    request.format = publish::PublishFormat::Html;
    const QString book = out + QStringLiteral("/elementbook/");
    ASSERT_TRUE(core::DeleteFolderTree(book)); // a book of an earlier run would hide what this one lacks
    testsupport::RecordingSink sink;
    publish::TPublishThread thread(project, request, sink);
    thread.start();
    thread.wait();
    ASSERT_EQ(thread.Result(), publish::PublishResult::Done) << thread.ErrorText().toStdString();
    EXPECT_TRUE(QFileInfo(book + QStringLiteral("index.html")).isFile());
    EXPECT_TRUE(QFileInfo(book + QStringLiteral("files/snd/flip.mp3")).isFile());
    core::GlobalUILanguage.reset();
}

} // namespace
