#include "import/ui/progressform.h"

#include "core/workermessages.h"
#include "support/testsandbox.h"

#include <gtest/gtest.h>

using namespace core;
using import::ui::TProgressForm;

namespace {

class ProgressSessionTest : public ::testing::Test {
protected:
    testsupport::TestSandbox sandbox;
};

TEST_F(ProgressSessionTest, PublishesItsHandleWhileItLives)
{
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
    EXPECT_EQ(form.ShowModal(), 1);
    EXPECT_FALSE(form.isVisible());

    // A later finish of the same run changes nothing; the next run starts open.
    platform::SendMessage(form.Handle(), CM_PROGRESS_CANCEL);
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
    EXPECT_EQ(platform::SendMessage(first, CM_PUBLISH_FINISH), 0);
    platform::PostMessage(second, CM_PRINT_PROGRESS, 30);
    platform::PostMessage(second, CM_PROGRESS_CANCEL);
    EXPECT_EQ(form.ShowModal(), 2);
}

} // namespace
