#include "projectfile/projectfilejobs.h"

#include "core/pathgetter.h"
#include "core/uilanguage.h"
#include "core/workermessages.h"
#include "projectfixture.h"
#include "standinhost.h"
#include "support/testsandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace projectfile {
namespace {

using namespace importtest;

class ProjectFileJobsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::GlobalUILanguage = std::make_unique<core::TUILanguage>();
        core::GlobalUILanguage->LoadFromIndex(
            testsupport::ProgramFolder() + QStringLiteral("UILanguages/UILangCFG.xml"));
    }
    void TearDown() override { core::GlobalUILanguage.reset(); }
    QString path(const QString& name) const { return m_sandbox.root() + name; }
    QStringList stagingFolders() const
    {
        return QDir(core::GetWorkFolder(true)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter(QStringLiteral("{"));
    }
    // What still reaches the host once the job has returned.
    QStringList lateMessages(StandInHost& host)
    {
        const qsizetype seen = host.log.size();
        QCoreApplication::processEvents();
        QThread::msleep(20);
        QCoreApplication::processEvents();
        return host.log.mid(seen);
    }

    testsupport::TestSandbox m_sandbox;
};

TEST_F(ProjectFileJobsTest, SaveThenOpenReportsToTheDialogAndTheMainWindow)
{
    const QString package = path(QStringLiteral("saved/b/b.pw"));
    SampleProject sample = BuildPlainProject(path(QStringLiteral("outside/")), package, 2);
    sample.project->Change();
    {
        StandInHost host;
        EXPECT_EQ(SaveProjectFile(*sample.project, host), FileJobResult::Done);
        EXPECT_EQ(host.log, QStringList({ "modal 1" }));
    }
    EXPECT_FALSE(sample.project->Modified());
    EXPECT_TRUE(QFileInfo::exists(package));

    core::ResetWorkFolder();
    StandInHost host;
    host.project = std::make_unique<core::TProject>();
    EXPECT_EQ(OpenProjectFile(package, false, *host.project, host), FileJobResult::Done);
    EXPECT_EQ(host.log, QStringList({ "thumb page_1.jpg", "thumb page_2.jpg", "prepare", "ready 1", "modal 1" }));
    ASSERT_TRUE(host.project);
    EXPECT_EQ(host.project->GetPageCount(), 2);
    EXPECT_TRUE(host.project->Modified());
    EXPECT_EQ(host.project->ProjectName(), package);
}

TEST_F(ProjectFileJobsTest, FailuresAreShownTranslatedAndTheProjectClosed)
{
    StandInHost host;
    host.project = std::make_unique<core::TProject>();
    const QString file = WritePicture(path(QStringLiteral("picture.pw")), 4, 4);
    EXPECT_EQ(OpenProjectFile(file, false, *host.project, host), FileJobResult::Failed);
    EXPECT_EQ(host.log,
        QStringList({ "modal 1", "error " + core::GetLangConstant(QStringLiteral("LANG_OPEN_NOT_PACKAGE")), "close" }));
    EXPECT_FALSE(host.project);
    EXPECT_FALSE(core::GetLangConstant(QStringLiteral("LANG_OPEN_NOT_PACKAGE")).isEmpty());

    SampleProject sample = BuildPlainProject(path(QStringLiteral("outside/")), QString(), 1);
    StandInHost saving;
    EXPECT_EQ(SaveProjectFile(*sample.project, saving), FileJobResult::Failed);
    EXPECT_EQ(
        saving.log, QStringList({ "modal 1", "error " + core::GetLangConstant(QStringLiteral("LANG_SAVE_FAILED")) }));
}

TEST_F(ProjectFileJobsTest, CancelledSaveKeepsTheOldFileAndTheChangedMark)
{
    const QString package = path(QStringLiteral("saved/c/c.pw"));
    SampleProject sample = BuildPlainProject(path(QStringLiteral("outside/")), package, 40);
    {
        StandInHost host;
        ASSERT_EQ(SaveProjectFile(*sample.project, host), FileJobResult::Done);
    }
    const QByteArray before = ReadAll(package);
    sample.project->book()->GetChapter(0)->Delete(0);
    sample.project->Change();
    StandInHost host;
    host.cancelOn = core::CM_PROGRESS_START;
    EXPECT_EQ(SaveProjectFile(*sample.project, host), FileJobResult::Cancelled);
    EXPECT_EQ(host.log, QStringList({ "modal 2" }));
    EXPECT_TRUE(sample.project->Modified());
    EXPECT_EQ(ReadAll(package), before);
    EXPECT_EQ(stagingFolders(), QStringList());
    EXPECT_EQ(lateMessages(host), QStringList());
}

TEST_F(ProjectFileJobsTest, CancelledOpenClosesTheProjectOnlyAfterTheWorkerEnded)
{
    const QString package = path(QStringLiteral("saved/o/o.pw"));
    SampleProject sample = BuildPlainProject(path(QStringLiteral("outside/")), package, 30);
    {
        StandInHost host;
        ASSERT_EQ(SaveProjectFile(*sample.project, host), FileJobResult::Done);
    }
    for (unsigned cancelOn : { core::CM_PROGRESS_START, core::CM_PROGRESS_PAGE }) {
        SCOPED_TRACE(cancelOn);
        core::ResetWorkFolder();
        StandInHost host;
        host.cancelOn = cancelOn;
        host.project = std::make_unique<core::TProject>();
        EXPECT_EQ(OpenProjectFile(package, false, *host.project, host), FileJobResult::Cancelled);
        // The project is freed by the close; a worker still using it would fail here or under a sanitizer.
        EXPECT_FALSE(host.project);
        ASSERT_GE(host.log.size(), 3);
        EXPECT_EQ(host.log.mid(host.log.size() - 3), QStringList({ "modal 2", "progress cancel", "close" }));
        EXPECT_FALSE(host.log.contains(QStringLiteral("ready 1")));
        EXPECT_EQ(lateMessages(host), QStringList());
    }
}

TEST_F(ProjectFileJobsTest, TheOpenedFileIsTheOnlySaveTarget)
{
    // A package whose project.xml names a file in another folder, as one moved or made by someone else.
    const QString stored = path(QStringLiteral("elsewhere/victim/victim.pw"));
    SampleProject sample = BuildPlainProject(path(QStringLiteral("outside/")), stored, 1);
    {
        StandInHost host;
        ASSERT_EQ(SaveProjectFile(*sample.project, host), FileJobResult::Done);
    }
    const QString opened = path(QStringLiteral("mine/book.pw"));
    QDir().mkpath(QFileInfo(opened).path());
    ASSERT_TRUE(QFile::rename(stored, opened));
    ASSERT_TRUE(QDir(path(QStringLiteral("elsewhere"))).removeRecursively());

    for (const bool asTemplate : { false, true }) {
        SCOPED_TRACE(asTemplate ? "as a template" : "as a project");
        core::ResetWorkFolder();
        StandInHost host;
        host.project = std::make_unique<core::TProject>();
        ASSERT_EQ(OpenProjectFile(opened, asTemplate, *host.project, host), FileJobResult::Done);
        EXPECT_EQ(host.project->ProjectName(), asTemplate ? QString() : opened);
        const QByteArray before = ReadAll(opened);
        host.project->MyFont()->SetText(QStringLiteral("Changed title"));
        // A template's project has no file until the user names one (and no page yet).
        const QString target = asTemplate ? path(QStringLiteral("mine/copy/copy.pw")) : opened;
        host.project->SetProjectName(host.project->ProjectName().isEmpty() ? target : host.project->ProjectName());
        StandInHost saving;
        EXPECT_EQ(SaveProjectFile(*host.project, saving), FileJobResult::Done);
        EXPECT_TRUE(QFileInfo::exists(target));
        if (!asTemplate) {
            EXPECT_NE(ReadAll(opened), before) << "the save went to the opened file";
        }
    }
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("elsewhere")))) << "nothing is written where the package said";
}

} // namespace
} // namespace projectfile
