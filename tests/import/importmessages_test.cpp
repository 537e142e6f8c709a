/*
 * Runs a two-page PDF import through the TImportThread constructor that takes window handles and
 * compares what each window hears with a fixed list. WindowsStandIn supplies two message receivers
 * that turn messages into short lines of text, one list per window. The import runs on its own
 * thread while the test keeps its event loop turning, so that the receivers can be served. One
 * case has the dialog switched on, the other off, and the files left in the work folder are
 * checked as well.
 */
#include "import/importthread.h"

#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/workermessages.h"
#include "import/filemanager.h"
#include "import/importmodule.h"
#include "platform/messages.h"

#include "support/testpdf.h"
#include "support/testsandbox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

#include <gtest/gtest.h>

namespace import {
namespace {

using namespace core;

// The progress dialog and the main window as the window-handle constructor meets them, on the test's thread.
// The dialog would answer a snapshot request by writing nothing, so a snapshot file is the converter's own.
class WindowsStandIn {
public:
    // Both handlers capture this, so the object must stay where it was built. The two lists are
    // declared before the receivers and thus exist before a message can arrive.
    WindowsStandIn()
        : m_progress([this](unsigned msg, platform::WParam wp, platform::LParam lp) {
            if (msg == CM_PROGRESS_START)
                progress << QStringLiteral("start");
            else if (msg == CM_PROGRESS_TEXT)
                progress << QStringLiteral("text ") + QFileInfo(*reinterpret_cast<const QString*>(wp)).fileName();
            else if (msg == CM_PROGRESS_STEP)
                progress << QStringLiteral("step %1/%2").arg(wp).arg(lp);
            else if (msg == CM_PUBLISH_FINISH)
                progress << QStringLiteral("finish");
            else if (msg == CM_SNAPSHOT_SWF)
                progress << QStringLiteral("snapshot");
            return platform::LResult(0);
        })
        , m_main([this](unsigned msg, platform::WParam wp, platform::LParam) {
            // Here wp is the address of a QString, read while the message is handled. Just the
            // file name is kept, as the sandbox folder has no fixed name to compare with.
            if (msg == CM_PAGE_THUMB)
                main << QStringLiteral("thumb ") + QFileInfo(*reinterpret_cast<const QString*>(wp)).fileName();
            else if (msg == CM_PREPARE_WORK_FILES)
                main << QStringLiteral("prepare");
            else if (msg == CM_PROJECT_READY)
                main << QStringLiteral("ready %1").arg(wp);
            return platform::LResult(0);
        })
    {
        SetProgressFormHandle(m_progress.handle());
    }
    // The destructor body runs before the members go, so the handle is withdrawn while its
    // receiver still exists.
    ~WindowsStandIn() { SetProgressFormHandle(0); }
    platform::WindowHandle progressHandle() const { return m_progress.handle(); }
    platform::WindowHandle mainHandle() const { return m_main.handle(); }

    QStringList progress;
    QStringList main;

private:
    platform::MessageReceiver m_progress;
    platform::MessageReceiver m_main;
};

TEST(ImportThreadMessages, WindowHandlesHearWhatTheyHeardBefore)
{
    const struct {
        const char* what;
        bool showUI;
        QStringList progress;
        QStringList main;
        // Whether files/other/name.dat is there after the import; the project is quick in both
        // cases, so showUI makes the difference.
        bool jobKept;
    } cases[] = {
        { "with a progress dialog", true,
            { "start", "text Two.pdf", "step 0/2", "step 1/2", "finish" }, // snapshots come with the pages
            { "thumb Two_1_{M}_en.jpg", "thumb Two_2_{M}_en.jpg", "prepare", "ready 0" }, true },
        { "while publishing: steps only", false, { "step 0/2", "step 1/2" }, {}, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TestSandbox sandbox;
        InitImportModule();
        const QString pdf = importtest::WriteFile(sandbox.root() + QStringLiteral("Two.pdf"),
            importtest::BuildPdf({ { 300, 400, 0, "one" }, { 300, 400, 0, "two" } }));
        TFileBook job;
        TFileSheet* sheet = job.AddSheet();
        sheet->SetLanguage(QStringLiteral("en"));
        TFilePage* page = sheet->AddPage();
        page->SetFileName(pdf);
        page->SetPrivateName(pdf);
        TProject project;
        project.SetIsQuick(true);
        WindowsStandIn windows;
        TImportThread thread(
            &project, &job, QStringLiteral("{M}"), windows.progressHandle(), windows.mainHandle(), c.showUI);
        thread.start();
        // Waits in slices of 5 ms and handles events in between, because the receivers live on
        // this thread.
        while (!thread.wait(5))
            QCoreApplication::processEvents();
        // Picks up what was posted after the last pass of the loop.
        QCoreApplication::processEvents();

        EXPECT_EQ(project.GetPageCount(), 2);
        EXPECT_EQ(windows.progress, c.progress);
        EXPECT_EQ(windows.main, c.main);
        const QString work = GetWorkFolder(true);
        EXPECT_TRUE(QImageReader(work + QStringLiteral("files/pages/en/high/Two_2_{M}_en.jpg")).canRead());
        EXPECT_EQ(QFileInfo::exists(work + QStringLiteral("files/other/name.dat")), c.jobKept);
    }
}

} // namespace
} // namespace import
