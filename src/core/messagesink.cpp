/*
 * Turns a worker's progress calls into window messages for the progress dialog or the main window.
 * A sent message returns after the receiver has handled it, while a posted one is queued and
 * returns at once. Calls that pass the address of a text or list are therefore sent, as the
 * caller's object need not outlive the call.
 */
#include "core/messagesink.h"

#include "core/workermessages.h"

namespace core {

using platform::LParam;
using platform::WParam;

MessageSink::MessageSink(platform::WindowHandle progress, platform::WindowHandle mainWindow, Delivery delivery,
    const std::atomic<bool>* stop)
    : m_progress(progress)
    , m_mainWindow(mainWindow)
    , m_delivery(delivery)
    , m_stop(stop)
{
}

void MessageSink::ProgressStart() { platform::PostMessage(m_progress, CM_PROGRESS_START); }

void MessageSink::ProgressText(const QString& text)
{
    platform::SendMessage(m_progress, CM_PROGRESS_TEXT, WParam(&text), 0);
}

void MessageSink::ProgressStep(int done, int total)
{
    // With PreparationSent the steps are posted, so the worker does not wait for the dialog to
    // draw them.
    if (m_delivery == Delivery::StepsSent)
        platform::SendMessage(m_progress, CM_PROGRESS_STEP, WParam(done), LParam(total));
    else
        platform::PostMessage(m_progress, CM_PROGRESS_STEP, WParam(done), LParam(total));
}

void MessageSink::ProgressPage(int done, int total)
{
    platform::PostMessage(m_progress, CM_PROGRESS_PAGE, WParam(done), LParam(total));
}

void MessageSink::PageThumb(const QString& thumbFile)
{
    platform::SendMessage(m_mainWindow, CM_PAGE_THUMB, WParam(&thumbFile), 0);
}

// One message for many: each message waits for the main window's turn.
void MessageSink::PageThumbs(const QStringList& thumbFiles)
{
    platform::SendMessage(m_mainWindow, CM_PAGE_THUMBS, WParam(&thumbFiles), 0);
}

void MessageSink::SnapshotSwf(const QString& swfFile)
{
    // The dialog is looked up at each call instead of using m_progress. An answer of 0 means it
    // wrote nothing, and the base class then draws the snapshot.
    const platform::WindowHandle form = ProgressFormHandle();
    if (!form || platform::SendMessage(form, CM_SNAPSHOT_SWF, WParam(&swfFile), 0) == 0)
        JobSink::SnapshotSwf(swfFile);
}

void MessageSink::PrepareWorkFiles()
{
    // Sent, this holds the worker until the main window has handled the message.
    if (m_delivery == Delivery::PreparationSent)
        platform::SendMessage(m_mainWindow, CM_PREPARE_WORK_FILES);
    else
        platform::PostMessage(m_mainWindow, CM_PREPARE_WORK_FILES);
}

void MessageSink::ProjectReady(int kind) { platform::PostMessage(m_mainWindow, CM_PROJECT_READY, WParam(kind), 0); }

void MessageSink::JobFinished() { platform::PostMessage(m_progress, CM_PUBLISH_FINISH); }

void MessageSink::JobCancelled() { platform::SendMessage(m_progress, CM_PROGRESS_CANCEL); }

} // namespace core
