/*
 * Turns a worker's reports into window messages for the progress dialog and the main window. Texts
 * and paths travel as pointers to the caller's string, so they are sent and not posted: the string
 * has to live until the receiver has handled the message.
 */
#include "projectfile/projectfilesink.h"

#include "core/workermessages.h"

namespace projectfile {

MessageSink::MessageSink(
    platform::WindowHandle progress, platform::WindowHandle mainWindow, const std::atomic<bool>& stop)
    : m_progress(progress)
    , m_mainWindow(mainWindow)
    , m_stop(stop)
{
}

void MessageSink::ProgressText(const QString& text)
{
    platform::SendMessage(m_progress, core::CM_PROGRESS_TEXT, platform::WParam(&text), 0);
}

void MessageSink::ProgressStep(int done, int total)
{
    platform::SendMessage(m_progress, core::CM_PROGRESS_STEP, platform::WParam(done), platform::LParam(total));
}

void MessageSink::ProgressPage(int done, int total)
{
    // Posted, so the caller does not wait for the dialog; both numbers travel by value.
    platform::PostMessage(m_progress, core::CM_PROGRESS_PAGE, platform::WParam(done), platform::LParam(total));
}

void MessageSink::PageThumb(const QString& thumbFile)
{
    platform::SendMessage(m_mainWindow, core::CM_PAGE_THUMB, platform::WParam(&thumbFile), 0);
}

void MessageSink::SnapshotSwf(const QString& swfFile)
{
    // Without a progress form the request is dropped.
    if (const platform::WindowHandle form = core::ProgressFormHandle())
        platform::SendMessage(form, core::CM_SNAPSHOT_SWF, platform::WParam(&swfFile), 0);
}

} // namespace projectfile
