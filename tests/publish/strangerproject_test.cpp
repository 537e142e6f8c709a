// A project made by someone else must not carry the user's own files away: references that lead out of the
// work folder are dropped on opening, and neither the next save nor a publication reads them.
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/page.h"
#include "core/book/textelems.h"
#include "core/folderzip.h"
#include "core/model/addnew.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "projectfile/packagereader.h"
#include "projectfile/packagewriter.h"
#include "projectfixture.h"
#include "publish/publishcontext.h"
#include "publish/htmloutput.h"
#include "publishfixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace publishtest {
namespace {

using importtest::ReadAll;

// Every byte string that must never leave the user's disk by way of a stranger's project.
const char* const Secrets[] = { "STRANGER-ABSOLUTE", "STRANGER-DOTDOT", "STRANGER-LINK", "STRANGER-LOGO" };

// The secrets found in the files under a folder, with the file that holds each.
QStringList secretsUnder(const QString& folder)
{
    QStringList found;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        const QByteArray bytes = ReadAll(file);
        for (const char* secret : Secrets) {
            if (bytes.contains(secret))
                found << QLatin1String(secret) + QStringLiteral(" in ") + file;
        }
    }
    return found;
}

class StrangerProjectTest : public PublishTest {
protected:
    void SetUp() override
    {
        PublishTest::SetUp();
        program = useProgramFolderWithConverter();
        m_sandbox.writeFile(QStringLiteral("viewer/index.html"), "<html>viewer</html>");
        ASSERT_TRUE(core::ZipFolder(1, path(QStringLiteral("viewer/")), program + QStringLiteral("Tuvell.dll"), 0));
    }

    // The recipe of the crafted package: an honest package of the sample book, re-packed with a page that
    // names an absolute path, a way out by "../" and a file of the work folder that is a link leading out,
    // and a logo that leads out.
    QString craftPackage(const QString& work)
    {
        const QString honest = path(QStringLiteral("honest/book.pw"));
        importtest::SampleProject sample = importtest::BuildSampleProject(path(QStringLiteral("outside/")), honest);
        projectfile::PackageWriter(*sample.project, core::GetWorkFolder(true), sink).WritePackage();

        const QString absolute = m_sandbox.writeFile(QStringLiteral("home/.ssh/id_rsa"), "STRANGER-ABSOLUTE");
        const QString dotdot = m_sandbox.writeFile(QStringLiteral("home/FtpAccount.ini"), "STRANGER-DOTDOT");
        const QString linked = m_sandbox.writeFile(QStringLiteral("home/linked.png"), "STRANGER-LINK");
        const QString logo = m_sandbox.writeFile(QStringLiteral("home/logo.jpg"), "STRANGER-LOGO");

        const QString unpacked = path(QStringLiteral("crafted/"));
        EXPECT_TRUE(core::UnzipToFolder(honest, unpacked));
        const QString xml = unpacked + QStringLiteral("files/other/project.xml");
        core::TProject project;
        project.LoadFromFile(xml);
        core::Tpage* page = project.book()->GetChapter(1)->GetPage(0);
        auto addPicture = [page](const QString& reference, const QString& caption) {
            auto* picture = core::AddNewItem<core::Timg>(*page);
            picture->Setcaption(caption);
            auto source = std::make_unique<core::Tsrc>();
            source->Setnodevalue(reference);
            picture->AddSrc(std::move(source));
        };
        addPicture(absolute, QStringLiteral("absolute"));
        auto* video = core::AddNewItem<core::Tvid>(*page);
        video->Setcaption(QStringLiteral("dotdot"));
        video->Setsrc(QDir(work).relativeFilePath(dotdot));
        addPicture(QStringLiteral("files/elements/linked.png"), QStringLiteral("linked"));
        auto* text = core::AddNewItem<core::Ttxt>(*page);
        text->action()->Setactionid(7);
        text->action()->Setsrc(absolute);
        project.Logo()->SetUseLogo(true);
        project.Logo()->SetImagePath(QDir(work).relativeFilePath(logo));
        project.SaveToFile(xml);

        // A link the work folder holds already (a stale one, or one another program left there).
        QDir().mkpath(work + QStringLiteral("files/elements"));
        EXPECT_TRUE(QFile::link(linked, work + QStringLiteral("files/elements/linked.png")));

        const QString crafted = path(QStringLiteral("crafted.pw"));
        EXPECT_TRUE(core::ZipFolder(1, unpacked, crafted, 9));
        return crafted;
    }

    QString program;
    testsupport::RecordingSink sink;
};

TEST_F(StrangerProjectTest, NoOutsideFileReachesTheSavedPackageOrThePublishedBook)
{
    core::ResetWorkFolder();
    const QString W = core::GetWorkFolder(true);
    const QString crafted = craftPackage(W);

    core::TProject project;
    projectfile::PackageReader reader(project, W, sink);
    reader.OpenPackage(crafted, false);

    // The user is told which elements lost their files (the shape is the sample's file that was missing at
    // the save), and the references are gone from the model.
    EXPECT_EQ(reader.RefusedReferences().join(QStringLiteral(" | ")).toStdString(),
        "page 3: shape | page 3: picture \"absolute\" | page 3: video \"dotdot\" | page 3: picture \"linked\" | "
        "page 3: text | logo");
    EXPECT_FALSE(project.GetXml().contains(QStringLiteral("home/")));

    const QString saved = path(QStringLiteral("saved/again.pw"));
    project.SetProjectName(saved);
    projectfile::PackageWriter(project, W, sink).WritePackage();
    ASSERT_TRUE(core::UnzipToFolder(saved, path(QStringLiteral("saved/unpacked/"))));
    EXPECT_EQ(secretsUnder(path(QStringLiteral("saved/unpacked/"))), QStringList());

    const QString staging = stageHtmlWithMobile(project, program, W, sink);
    EXPECT_TRUE(QFileInfo::exists(staging + QStringLiteral("index.html")));
    EXPECT_EQ(secretsUnder(staging), QStringList());
}

} // namespace
} // namespace publishtest
