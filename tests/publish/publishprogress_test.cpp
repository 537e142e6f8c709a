/*
 * Runs the publishing thread against the real progress dialog, where other tests use a recording
 * sink. The worker reports to the form's handle while the test's thread sits in ShowModal, whose
 * result tells a finished run (1) from a cancelled one (2). After the dialog closes, the worker is
 * waited for with events still served.
 */
#include "core/project/project.h"
#include "core/workermessages.h"
#include "core/ui/progressform.h"
#include "publish/publishthread.h"
#include "publishfixture.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace publishtest {
namespace {

using publish::PublishResult;
using publish::TPublishThread;

class PublishProgressTest : public PublishTest { };

// Waits for the worker with events served, as the program does: it may wait for a text to be shown.
void waitServing(QThread& thread)
{
    // A plain wait() could block for good if the worker is itself waiting for this thread to
    // handle a message, so the wait is cut into slices of 10 ms with events handled in between.
    while (!thread.wait(10))
        QCoreApplication::processEvents();
}

TEST_F(PublishProgressTest, ARunThroughTheProgressDialogEndsWithItsFinish)
{
    core::TProject project;
    core::ui::TProgressForm form;
    QStringList calls;
    auto routines = std::make_unique<StandInRoutines>();
    routines->calls = &calls;
    std::shared_ptr<TPublishThread> thread
        = TPublishThread::CreateSingle(project, request(QStringLiteral("shown")), form.Handle(), std::move(routines));
    thread->start();
    EXPECT_EQ(form.ShowModal(), 1);
    waitServing(*thread);
    EXPECT_EQ(thread->Result(), PublishResult::Done);
    EXPECT_EQ(calls, QStringList({ "html", "copy html" }));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("out/shown/files/data/book.xml"))));
    EXPECT_FALSE(QFileInfo::exists(thread->StagingRoot()));
}

TEST_F(PublishProgressTest, ACancelledRunCopiesNothing)
{
    core::TProject project;
    core::ui::TProgressForm form;
    std::atomic<bool> closed { false };
    auto routines = std::make_unique<StandInRoutines>();
    // The output is still being made when the user cancels.
    routines->html = [&closed](publish::PublishContext& context) {
        // Holds the worker inside the routine until the test has called Stop, so the cancel falls
        // in the middle of the output on every run.
        while (!closed)
            QThread::msleep(2);
        context.CheckStop();
        ADD_FAILURE() << "the routine went on after the stop";
    };
    std::shared_ptr<TPublishThread> thread
        = TPublishThread::CreateSingle(project, request(QStringLiteral("stopped")), form.Handle(), std::move(routines));
    thread->start();
    // Posted, not sent: the message waits in the queue until ShowModal starts handling events.
    platform::PostMessage(form.Handle(), core::CM_PROGRESS_CANCEL);
    EXPECT_EQ(form.ShowModal(), 2);
    // Stop must come before `closed`; the other way round, the routine could leave its loop and
    // pass CheckStop before the stop was set.
    thread->Stop();
    closed = true;
    waitServing(*thread);
    EXPECT_EQ(thread->Result(), PublishResult::Cancelled);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out/stopped"))));
    EXPECT_FALSE(QFileInfo::exists(thread->StagingRoot()));
}

} // namespace
} // namespace publishtest
