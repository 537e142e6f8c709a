/*
 * Forwards what an import needs to the main window: progress goes to its ProgressForm, reports to
 * its CM handlers, and questions and warnings to its Boxes.
 */
#include "app/mainform/mainimporthost.h"

#include "app/mainform/mainform.h"
#include "core/ui/progressform.h"
#include "import/ui/importform.h"

namespace app {

platform::WindowHandle MainImportHost::ProgressHandle() { return m_form.ProgressForm->Handle(); }

int MainImportHost::ShowProgressModal() { return m_form.ProgressForm->ShowModal(); }

void MainImportHost::PageThumb(const QString& thumbFile) { m_form.CMPageThumb(thumbFile); }

void MainImportHost::PrepareWorkFiles() { m_form.CMPrepareWorkFiles(); }

void MainImportHost::ProjectReady(int kind) { m_form.CMProjectReady(kind); }

void MainImportHost::SetProgressText(const QString& text) { m_form.ProgressForm->SetDisplayText(text); }

QWidget* MainImportHost::DialogParent() { return &m_form; }

QStringList MainImportHost::ChooseFiles(const QString& filter, const QString& folder)
{
    // Boxes.ChooseFiles is a replaceable callable and may be empty; the base class's chooser then
    // does the work.
    return m_form.Boxes.ChooseFiles ? m_form.Boxes.ChooseFiles(filter, folder)
                                    : ImportHost::ChooseFiles(filter, folder);
}

void MainImportHost::ShowMessage(const QString& text) { m_form.Boxes.Warn(text, QStringLiteral("Orlanta Leafwright")); }

// The project is handed over by address and stays the caller's; m_host answers for the window
// during the dialog.
int ImportDialogHook::ShowImportForm(core::TProject& project) { return import::ui::ShowImportForm(&project, m_host); }

} // namespace app
