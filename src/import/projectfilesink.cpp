/*
 * Passes an import's progress on as window messages, to the progress window or the main window.
 * Texts and file names travel as pointers to the caller's QString, so they are sent and not
 * posted: the string must still exist when the message is handled.
 */
#include "import/projectfilesink.h"

#include "core/workermessages.h"
#include "import/quickpdf.h"

namespace import {

TMessageSink::TMessageSink(
    platform::WindowHandle progress, platform::WindowHandle mainWindow, const std::atomic<bool>& stop)
    : m_progress(progress)
    , m_mainWindow(mainWindow)
    , m_stop(stop)
{
}

void TMessageSink::ProgressText(const QString& text)
{
    platform::SendMessage(m_progress, core::CM_PROGRESS_TEXT, platform::WParam(&text), 0);
}

void TMessageSink::ProgressStep(int done, int total)
{
    platform::SendMessage(m_progress, core::CM_PROGRESS_STEP, platform::WParam(done), platform::LParam(total));
}

// Two plain numbers point to nothing that could go out of scope, so this message can be posted
// without waiting.
void TMessageSink::ProgressPage(int done, int total)
{
    platform::PostMessage(m_progress, core::CM_PROGRESS_PAGE, platform::WParam(done), platform::LParam(total));
}

void TMessageSink::PageThumb(const QString& thumbFile)
{
    platform::SendMessage(m_mainWindow, core::CM_PAGE_THUMB, platform::WParam(&thumbFile), 0);
}

// Goes to the form TQuickPDF looks up, not to m_progress.
void TMessageSink::SnapshotSwf(const QString& swfFile) { TQuickPDF::SnapshotSwf(swfFile); }

} // namespace import
