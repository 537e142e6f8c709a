/*
 * Checks that each run of the progress dialog has a window handle of its own, so that messages of
 * one job cannot end another. The form publishes its handle through ProgressFormHandle and
 * replaces it once ShowModal has returned, so a worker must keep the handle of the run it belongs
 * to. A completion that arrives before ShowModal is remembered for that run. The last test uses a
 * real worker thread whose snapshot requests are answered while the main thread sits in ShowModal.
 */
#include "core/ui/progressform.h"

#include "core/workermessages.h"
#include "support/pagemovie.h"
#include "support/testsandbox.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <thread>

using namespace core;
using core::ui::TProgressForm;

namespace {

class ProgressSessionTest : public ::testing::Test {
protected:
    testsupport::TestSandbox sandbox;
};

TEST_F(ProgressSessionTest, PublishesItsHandleWhileItLives)
{
    // Lives outside the inner block so that the handle can still be probed after the form is
    // destroyed.
    platform::WindowHandle handle = 0;
    {
        TProgressForm form;
        handle = form.Handle();
        EXPECT_NE(handle, 0u);
        EXPECT_EQ(ProgressFormHandle(), handle);
    }
    EXPECT_EQ(ProgressFormHandle(), 0u);
    EXPECT_FALSE(platform::IsReceiverAlive(handle));
}

TEST_F(ProgressSessionTest, CompletionSentBeforeTheDialogIsShownIsKept)
{
    TProgressForm form;
    // The main thread's own synchronous finish (an Office conversion) before the dialog is shown.
    platform::SendMessage(form.Handle(), CM_PUBLISH_FINISH);
    // The run has already finished, so ShowModal returns its result without waiting; no other
    // message is queued that could end it.
    EXPECT_EQ(form.ShowModal(), 1);
    EXPECT_FALSE(form.isVisible());

    // A later finish of the same run changes nothing; the next run starts open.
    platform::SendMessage(form.Handle(), CM_PROGRESS_CANCEL);
    // Handle() was read again after the first run, so the cancel belongs to the next one, which
    // gives 2 and not the earlier 1.
    EXPECT_EQ(form.ShowModal(), 2);
}

TEST_F(ProgressSessionTest, StaleCompletionCannotCloseALaterRun)
{
    TProgressForm form;
    const platform::WindowHandle first = form.Handle();
    platform::SendMessage(first, CM_PROGRESS_CANCEL);
    ASSERT_EQ(form.ShowModal(), 2);

    const platform::WindowHandle second = form.Handle();
    EXPECT_NE(second, first);
    EXPECT_EQ(ProgressFormHandle(), second);
    // The cancelled job reports its end late; only the later job's own messages count.
    EXPECT_FALSE(platform::PostMessage(first, CM_PRINT_DONE));
    // A retired handle refuses both ways: posting returns false and sending returns 0.
    EXPECT_EQ(platform::SendMessage(first, CM_PUBLISH_FINISH), 0);
    platform::PostMessage(second, CM_PRINT_PROGRESS, 30);
    platform::PostMessage(second, CM_PROGRESS_CANCEL);
    // Had one of the late finish messages reached the new run, the result would be 1.
    EXPECT_EQ(form.ShowModal(), 2);
}

TEST_F(ProgressSessionTest, WorkerWaitsForItsSnapshotsWhileTheDialogRuns)
{
    TProgressForm form;
    const platform::WindowHandle handle = form.Handle();
    const QString junk = sandbox.writeFile(QStringLiteral("work/junk.swf"), "no movie");
    const QString movie = WritePageMovie(sandbox.root() + QStringLiteral("work/page1.swf"), QSize(1000, 500));
    // A fatal assertion leaves the test at once, so it stands before the thread starts: destroying
    // a std::thread that is still joinable terminates the program.
    ASSERT_FALSE(movie.isEmpty());
    const QString mobile = sandbox.root() + QStringLiteral("mobile/");
    QDir().mkpath(mobile);
    const QString target = mobile + QStringLiteral("page1.jpg");
    const QString thumb = mobile + QStringLiteral("thumb1.jpg");
    const QString junkTarget = mobile + QStringLiteral("junk.jpg");

    struct Seen {
        platform::LResult rendered = 0, boxed = 0, beside = 0, failed = 0;
        bool targetThere = false, thumbThere = false, besideThere = false;
    } seen;
    // SendMessage blocks the worker until the form has answered on the main thread. The addresses
    // of the local strings therefore stay valid, and the file checks right after each call see the
    // finished result.
    std::thread worker([&] {
        seen.rendered
            = platform::SendMessage(handle, CM_SNAPSHOT_SWF, platform::WParam(&movie), platform::LParam(&target));
        seen.targetThere = QFile::exists(target);
        // The box size goes ahead in a message of its own, because the next request already uses
        // both parameters for paths.
        platform::SendMessage(handle, CM_SNAPSHOT_BOX_SIZE, 400, 300);
        seen.boxed
            = platform::SendMessage(handle, CM_SNAPSHOT_SWF_IN_BOX, platform::WParam(&movie), platform::LParam(&thumb));
        seen.thumbThere = QFile::exists(thumb);
        seen.beside = platform::SendMessage(handle, CM_SNAPSHOT_SWF, platform::WParam(&movie));
        seen.besideThere = QFile::exists(sandbox.root() + QStringLiteral("work/page1.jpg"));
        seen.failed
            = platform::SendMessage(handle, CM_SNAPSHOT_SWF, platform::WParam(&junk), platform::LParam(&junkTarget));
        // Posted last, so the dialog keeps serving until all snapshots have been answered.
        platform::PostMessage(handle, CM_PUBLISH_FINISH);
    });
    EXPECT_EQ(form.ShowModal(), 1);
    // The fields of seen are plain values written by the worker, so they are read only after the
    // join.
    worker.join();

    EXPECT_EQ(seen.rendered, 1);
    EXPECT_TRUE(seen.targetThere);
    EXPECT_EQ(QImage(target).size(), QSize(1000, 500));
    EXPECT_EQ(seen.boxed, 1);
    EXPECT_TRUE(seen.thumbThere);
    // The picture keeps its shape and covers the box: the scale is the larger of 400/1000 and
    // 300/500, so 0.6 turns 1000 by 500 into 600 by 300.
    EXPECT_EQ(QImage(thumb).size(), QSize(600, 300));
    EXPECT_EQ(form.boxSize(), QSize(400, 300));
    EXPECT_EQ(seen.beside, 1); // no target: the picture goes beside the movie
    EXPECT_TRUE(seen.besideThere);
    EXPECT_EQ(seen.failed, 0);
    EXPECT_FALSE(QFile::exists(junkTarget));
}

} // namespace
