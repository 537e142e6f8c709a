/*
 * Takes an import from the choice of files to the end of its thread. The form collects files and
 * settings while its reader runs; after OK the file book goes to TImportThread in PDF mode or to
 * TImportOtherThread otherwise, and runImport waits behind the progress dialog. Messages for the
 * main window reach the host through a receiver that lives as long as the import.
 */
#include "import/ui/importform.h"

#include "core/project/project.h"
#include "core/uilanguage.h"
#include "core/ui/bitmapbutton.h"
#include "core/workerhost.h"
#include "core/workermessages.h"
#include "import/filemanager.h"
#include "import/importotherthread.h"
#include "import/importthread.h"
#include "import/quickjob.h"
#include "import/ui/importhost.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>

namespace import::ui {

namespace {

// Pairs of description and patterns parted by |. The first pair holds the types of the three after
// it and, alone, PDF.
const QString ChoiceFilter = QStringLiteral(
    "Support Files(*.pdf;*.png;*.jpg;*.jpeg;*.gif;*.bmp;*.tif;*.emf;*.wmf;*.ico;*.swf;*.doc;*.docx;*.ppt;*.pptx;"
    "*.xls;*.xlsx)|*.pdf;*.png;*.jpg;*.jpeg;*.gif;*.bmp;*.tif;*.emf;*.wmf;*.ico;*.swf;*.doc;*.docx;*.ppt;*.pptx;"
    "*.xls;*.xlsx|Image Files|*.png;*.jpg;*.jpeg;*.gif;*.bmp;*.tif;*.emf;*.wmf;*.ico|SWF Files|*.swf|"
    "Office Files|*.doc;*.docx;*.ppt;*.pptx;*.xls;*.xlsx");

// The import thread's messages to the main window go to the host.
class MainWindowStandIn {
public:
    explicit MainWindowStandIn(ImportHost& host)
        : m_receiver([&host](unsigned msg, platform::WParam wParam, platform::LParam) {
            return core::DeliverToMainWindow(host, msg, wParam);
        })
    {
    }
    platform::WindowHandle handle() const { return m_receiver.handle(); }

private:
    platform::MessageReceiver m_receiver;
};

// The job and the project stay untouched by us until the thread has ended.
template <typename Thread> int runImport(Thread& thread, ImportHost& host)
{
    thread.start();
    const int result = host.ShowProgressModal();
    if (result == core::ui::mrCancel)
        thread.Terminate();
    // Reached after a cancel as well: the thread object lives on the caller's stack and works on
    // the form's file book, so neither may go while it runs. Messages are served meanwhile, since
    // the thread may still send some.
    platform::WaitServingMessages(thread);
    return result;
}

} // namespace

int ShowImportForm(core::TProject* project, ImportHost& host)
{
    if (!project || project->IsQuick())
        return 0;
    TImportForm form(project, host, host.DialogParent());
    form.rbt_advance->setEnabled(project->GetPageCount() == 0);
    form.AddSheetsFromProject();
    if (!form.ChooseFiles(ChoiceFilter))
        return 0;
    form.ArrangeForMode();
    form.StartReader();
    const int chosen = host.RunImportForm(form);
    // Stopped on both answers, and before the import thread gets the same file book.
    form.StopReader();
    if (chosen != core::ui::mrOk)
        return core::ui::mrCancel;
    // Declared before the threads, so it is destroyed after them and its handle stays valid for
    // their messages.
    MainWindowStandIn mainWindow(host);
    if (!form.IsPdfMode()) {
        TImportOtherThread thread(form.FileBook(), true, mainWindow.handle(), host.ProgressHandle(), project);
        const int result = runImport(thread, host);
        // Read after runImport, when the thread has ended; a cancelled import lists its failures
        // too.
        if (!thread.FailedFiles().isEmpty()) {
            host.ShowMessage(core::GetLangConstant(QStringLiteral("LANG_FILES_NOT_IMPORTED")) + QLatin1Char('\n')
                + thread.FailedFiles().join(QLatin1Char('\n')));
        }
        return result;
    }
    project->SetIsQuick(form.rck_quick->isChecked());
    // Kept before the thread reads the job; when that fails the thread writes name.dat as the job stands.
    const bool jobKept = project->IsQuick() && KeepQuickJob(*form.FileBook());
    if (project->IsQuick())
        project->SetQuickFile(form.rdt_filename->text());
    TImportThread thread(project, form.FileBook(), form.WorkId(), host.ProgressHandle(), mainWindow.handle(), true);
    // False once the job is kept here; true when keeping it failed, and also for a project that is
    // not quick.
    thread.SetKeepsQuickJob(!jobKept);
    return runImport(thread, host);
}

} // namespace import::ui
