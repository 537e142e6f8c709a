#include "projectfile/projectfilejobs.h"

#include "core/book/imageelems.h"
#include "core/model/addnew.h"
#include "core/pathgetter.h"
#include "core/uilanguage.h"
#include "core/workermessages.h"
#include "projectfile/packagewriter.h"
#include "projectfile/projectrecords.h"
#include "projectfixture.h"
#include "standinhost.h"
#include "support/readonlyfolder.h"
#include "support/testsandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

namespace projectfile {
namespace {

using namespace importtest;

// GoogleTest makes a new fixture for each test, so each has its own sandbox and freshly loaded
// language texts.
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
    // Looks only at direct subfolders whose name holds a brace. An empty list after a job means
    // that no such folder was left behind.
    QStringList stagingFolders() const
    {
        return QDir(core::GetWorkFolder(true)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter(QStringLiteral("{"));
    }
    // What still reaches the host once the job has returned.
    QStringList lateMessages(StandInHost& host)
    {
        // The first pass delivers what was already queued, the pause gives a worker that is still
        // running time to post more, and the second pass delivers that. Only entries past the old
        // end of the log are returned, so an empty list means that nothing came late.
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
    // Marks the project as changed, so that the check after the save proves that the save cleared
    // the mark.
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
    // One thumbnail entry per page comes first, and the dialog ends last. In these logs "modal 1"
    // stands for a finished or failed job and "modal 2" for a cancelled one.
    EXPECT_EQ(host.log, QStringList({ "thumb page_1.jpg", "thumb page_2.jpg", "prepare", "ready 1", "modal 1" }));
    ASSERT_TRUE(host.project);
    EXPECT_EQ(host.project->GetPageCount(), 2);
    // Opening leaves the project marked as changed, unlike saving.
    EXPECT_TRUE(host.project->Modified());
    EXPECT_EQ(host.project->ProjectName(), package);
}

TEST_F(ProjectFileJobsTest, FailuresAreShownTranslatedAndTheProjectClosed)
{
    StandInHost host;
    host.project = std::make_unique<core::TProject>();
    // The name has the right extension but the file holds a JPEG, so it has to be turned down by
    // its content.
    const QString file = WritePicture(path(QStringLiteral("picture.pw")), 4, 4);
    EXPECT_EQ(OpenProjectFile(file, false, *host.project, host), FileJobResult::Failed);
    // The dialog ends before the error is shown, and the project is closed last.
    EXPECT_EQ(host.log,
        QStringList({ "modal 1", "error " + core::GetLangConstant(QStringLiteral("LANG_OPEN_NOT_PACKAGE")), "close" }));
    EXPECT_FALSE(host.project);
    // If the text were empty, the comparison above could hold without any message for the user to
    // read.
    EXPECT_FALSE(core::GetLangConstant(QStringLiteral("LANG_OPEN_NOT_PACKAGE")).isEmpty());

    // Without a target name the save cannot succeed. The expected log has no "close": a failed
    // save leaves the project open.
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
    // With a page fewer, a new package would differ from the old one, so equal bytes below prove
    // that the old file was not replaced.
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
        // Thumbnails may come before the cancel in varying number, so only the last three entries
        // are compared. The size is asserted first because mid() would otherwise get a negative
        // start.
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
    // The folder named in the package is removed after the move, so if it exists at the end, a
    // later save has made it again.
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
        // A name set by the open is kept, and only an empty one gets the target. Had the open
        // taken the name stored in the package, the save would go there and the last check would
        // fail.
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

TEST_F(ProjectFileJobsTest, ASaveThatFailsSaysWhy)
{
    const QString package = path(QStringLiteral("saved/r/r.pw"));
    SampleProject sample = BuildPlainProject(path(QStringLiteral("outside/")), package, 1);
    QDir().mkpath(path(QStringLiteral("saved/r")));
    testsupport::ReadOnlyFolder guard(path(QStringLiteral("saved/r")));
    // Some users, such as root, can write in spite of the permissions. The failure cannot be
    // provoked then, so the test is skipped.
    if (!guard.holds())
        GTEST_SKIP() << "no way to make a folder read-only here";
    StandInHost host;
    EXPECT_EQ(SaveProjectFile(*sample.project, host), FileJobResult::Failed);
    EXPECT_EQ(host.log,
        QStringList({ "modal 1",
            "error " + core::GetLangConstant(QStringLiteral("LANG_SAVE_FAILED")) + "\nThe folder is read-only." }));
}

TEST_F(ProjectFileJobsTest, SaveFailureReasonsInTheUsersWords)
{
    QDir().mkpath(path(QStringLiteral("here")));
    // An empty reason means that nothing stands in the way of a save. The second row asks for 2 to
    // the power of 60 bytes, more than a million terabytes.
    const struct {
        const char* what;
        QString folder;
        qint64 needed;
        const char* reason;
    } cases[] = {
        { "room enough", path(QStringLiteral("here")), 1000, "" },
        { "more than the disk holds", path(QStringLiteral("here")), qint64(1) << 60, "The disk is full." },
        { "no folder", path(QStringLiteral("here/file.txt")), 0, "The folder does not exist and cannot be made." },
    };
    // The third row names this file as its folder. It has to exist before the loop, since a folder
    // cannot be made where a file lies.
    m_sandbox.writeFile(QStringLiteral("here/file.txt"), "x");
    for (const auto& c : cases)
        EXPECT_EQ(SaveFailureReason(c.folder, c.needed).toStdString(), c.reason) << c.what;
}

// An open that drops a reference leading out of the project says which element lost its file.
TEST_F(ProjectFileJobsTest, AnOpenTellsWhichElementsLostAFileOutsideTheProject)
{
    const QString package = path(QStringLiteral("saved/o/o.pw"));
    SampleProject sample = BuildPlainProject(path(QStringLiteral("outside/")), package, 2);
    // A file missing at the save keeps its absolute path in the package, as a stranger's package may.
    auto* area = core::AddNewItem<core::Tarea>(*sample.project->book()->GetChapter(0)->GetPage(1));
    area->Setsrc(path(QStringLiteral("outside/gone.png")));
    {
        StandInHost host;
        ASSERT_EQ(SaveProjectFile(*sample.project, host), FileJobResult::Done);
    }
    core::ResetWorkFolder();
    StandInHost host;
    host.project = std::make_unique<core::TProject>();
    EXPECT_EQ(OpenProjectFile(package, false, *host.project, host), FileJobResult::Done);
    // The open still counts as done, and the lost file is reported in the last entry. The message
    // numbers pages from 1: the shape was added to GetPage(1), hence "page 2".
    EXPECT_EQ(host.log.last(),
        "error " + core::GetLangConstant(QStringLiteral("LANG_OPEN_OUTSIDE_FILES")) + "\npage 2: shape");
}

// Bytes this process has handed to write() so far, by the kernel's count.
qint64 bytesWrittenByThisProcess()
{
    // The counter covers the whole process and only grows, so callers subtract two readings.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        // "wchar:" has six characters, so mid(6) leaves the number with its blanks, which
        // trimmed() removes.
        if (line.startsWith("wchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

// The crafted packages of data/bombs (recipe: make.py there), 719 bytes each: a bzip2 entry of 512 MiB of
// zeros declared as it is, and declaring 1,000 bytes. Each is refused with a message before it fills the
// temporary folder; a file size limit on the process keeps a failing run from filling it either.
TEST_F(ProjectFileJobsTest, APackageThatWouldFillTheDiskIsRefusedAtOpen)
{
    const struct {
        const char* what;
        const char* file;
        const char* key;
    } cases[] = {
        { "declared as it is", "bzip2-declared.pw", "LANG_OPEN_TOO_LARGE" },
        { "declaring less than it holds", "bzip2-lying.pw", "LANG_OPEN_DAMAGED" },
    };
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write fails with an error instead and the test can go on.
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit before;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    struct rlimit limit = before;
    // 64 << 20 is 67,108,864 bytes, or 64 MiB, an eighth of the 512 MiB of zeros. Only the soft
    // limit is lowered, so the old value can be set again afterwards without privileges.
    limit.rlim_cur = 64 << 20;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        core::ResetWorkFolder();
        StandInHost host;
        host.project = std::make_unique<core::TProject>();
        // Read after the work folder and the host are set up, so that the difference covers the
        // open alone. It has to stay below 1 MiB.
        const qint64 written = bytesWrittenByThisProcess();
        EXPECT_EQ(OpenProjectFile(QStringLiteral(PAGEWING_PROJECTFILE_TEST_DATA "bombs/") + QLatin1String(c.file),
                      false, *host.project, host),
            FileJobResult::Failed);
        EXPECT_LT(bytesWrittenByThisProcess() - written, 1 << 20);
        EXPECT_EQ(
            host.log, QStringList({ "modal 1", "error " + core::GetLangConstant(QLatin1String(c.key)), "close" }));
    }
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(core::GetLangConstant(QStringLiteral("LANG_OPEN_TOO_LARGE")).isEmpty());
}

// Only the temporary files a killed save leaves beside a project go: "<name>.pw.XXXXXX" holding a ZIP
// archive's beginning or nothing, never a link or anything else.
TEST_F(ProjectFileJobsTest, AStartRemovesOnlyTheTemporariesOfUnfinishedSaves)
{
    // Four signature bytes and the four letters of "rest" make 8. The r is no hex digit, so it
    // ends the escape before it.
    const QByteArray zip("PK\x03\x04rest", 8);
    const QString outside = m_sandbox.writeFile(QStringLiteral("elsewhere/keep.bin"), zip);
    // A name goes only if exactly six characters follow ".pw.", with the extension in either case,
    // and the content is empty or starts like a ZIP archive. "book.pw.abc" has three characters,
    // and "book.pw.Hello1" has six but the wrong content.
    const struct {
        const char* name;
        QByteArray content;
        bool removed;
    } cases[] = {
        { "book.pw.Ab12Cd", zip, true },
        { "book.PW.zzzzzz", {}, true },
        { "book.pw", zip, false },
        { "book.pw.abc", zip, false },
        { "book.pw.Ab12Cd.txt", zip, false },
        { "notes.txt.Ab12Cd", zip, false },
        { "book.pw.Hello1", "hello", false },
    };
    const QString folders[]
        = { path(QStringLiteral("recent/")), core::UserDataFolder() + QStringLiteral("project/n/") };
    for (const QString& folder : folders) {
        QDir().mkpath(folder);
        for (const auto& c : cases) {
            QFile file(folder + QLatin1String(c.name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        // The name and the content behind the link both match, so only the fact that it is a link
        // can spare it.
        ASSERT_TRUE(QFile::link(outside, folder + QStringLiteral("book.pw.Link01")));
    }
    // Makes the first folder known, so it has to come before the clean-up. The second folder,
    // under the user's data, is not announced in any way.
    AddRecentProject(path(QStringLiteral("recent/book.pw")));

    RemoveStaleSaveTemporaries();
    for (const QString& folder : folders) {
        for (const auto& c : cases)
            EXPECT_EQ(QFileInfo::exists(folder + QLatin1String(c.name)), !c.removed) << folder.toStdString() << c.name;
        // exists() would follow the link, while isSymLink() looks at the link itself.
        EXPECT_TRUE(QFileInfo(folder + QStringLiteral("book.pw.Link01")).isSymLink());
    }
    EXPECT_EQ(testsupport::ReadFile(outside), zip);
}

} // namespace
} // namespace projectfile
