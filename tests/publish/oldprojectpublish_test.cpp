// An old single-file project opened, saved as a package and published, elements the old program made included.
#include "core/book/imageelems.h"
#include "core/book/page.h"
#include "core/folderzip.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "oldfilebuilder.h"
#include "projectfile/oldprojectopener.h"
#include "projectfile/packagereader.h"
#include "projectfile/packagewriter.h"
#include "publish/publishcontext.h"
#include "projectfixture.h"
#include "publishfixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace oldprojectpublishtest {
namespace {

// Gives the test a program folder with a converter and a viewer archive to publish with.
class OldProjectPublishTest : public publishtest::PublishTest {
protected:
    void SetUp() override
    {
        // Comes first because the lines after it use the base fixture's sandbox. Tuvell.dll is
        // written as a zip of the viewer folder, whatever its ending says.
        PublishTest::SetUp();
        program = useProgramFolderWithConverter();
        m_sandbox.writeFile(QStringLiteral("viewer/index.html"), "<html>viewer</html>");
        ASSERT_TRUE(core::ZipFolder(1, path(QStringLiteral("viewer/")), program + QStringLiteral("Tuvell.dll"), 0));
    }

    QString program;
    testsupport::RecordingSink sink;
};

// The old program kept a YouTube picture's video id in its source; the element converted from it is saved,
// opened again and published with that id.
TEST_F(OldProjectPublishTest, AYouTubePictureIsSavedAndPublished)
{
    core::ResetWorkFolder();
    const QString W = core::GetWorkFolder(true);
    // The page holds two pictures: an ordinary one, then the video, whose src is the id and not a
    // file name.
    const QString old = m_sandbox.writeFile(QStringLiteral("old.pw"),
        importtest::OldFileBuilder().finish(
            QStringLiteral("<book><Chapters><chapter><Pages><page><elem><img src=\"p1.jpg\"/>"
                           "<img yt=\"True\" src=\"dQw4w9WgXcQ\" width=\"320\" height=\"240\"/></elem></page>"
                           "</Pages></chapter></Chapters></book>"),
            QStringLiteral("<project/>")));
    core::TProject project;
    projectfile::TProjectOpener opener(project, W, sink);
    opener.Open(old);
    opener.ApplyTo();

    const QString saved = path(QStringLiteral("saved/book.pw"));
    // WritePackage takes no path; the name set here tells it where to write, so this has to come
    // before it.
    project.SetProjectName(saved);
    projectfile::PackageWriter(project, W, sink).WritePackage();
    ASSERT_TRUE(QFileInfo::exists(saved));

    const QString staging = stageHtmlWithMobile(project, program, W, sink);
    EXPECT_TRUE(QFileInfo::exists(staging + QStringLiteral("index.html")));
    bool published = false;
    // The file is read before published is looked at. The other way round, || would skip it.next()
    // after the first hit, the iterator would stand still and the loop would not end.
    for (QDirIterator it(staging, { QStringLiteral("*.xml") }, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        published = importtest::ReadAll(it.next()).contains("dQw4w9WgXcQ") || published;
    EXPECT_TRUE(published);

    core::ResetWorkFolder();
    const QString again = core::GetWorkFolder(true);
    // A new project object reads the package, so the id checked below cannot be left over from the
    // first one.
    core::TProject reopened;
    projectfile::PackageReader(reopened, again, sink).OpenPackage(saved, false);
    // Index 1 is the second picture of the page. The cast gives null for an element of another
    // type, hence the fatal check before its use.
    const auto* picture = dynamic_cast<core::Timg*>(reopened.book()->GetChapter(0)->GetPage(0)->GetElement(1));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->id(), QStringLiteral("dQw4w9WgXcQ"));
    EXPECT_EQ(picture->filetype(), 2);
}

} // namespace
} // namespace oldprojectpublishtest
