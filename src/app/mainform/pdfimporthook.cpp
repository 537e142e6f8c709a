/*
 * Asks for one PDF, wraps it in a job of one sheet and one page, and runs that job on an import
 * thread while the progress dialog is modal. The thread is given the project and the job as raw
 * pointers, so the method keeps the job alive and returns only when the thread has ended. The
 * result depends on both the dialog's answer and the thread's own completion flag.
 */
#include "app/mainform/pdfimporthook.h"

#include "core/project/project.h"
#include "core/uilanguage.h"
#include "import/filemanager.h"
#include "import/importthread.h"
#include "platform/messages.h"
#include "projectfile/projectfilehost.h"

#include <QCoreApplication>
#include <QUuid>

namespace app {

namespace {

std::unique_ptr<import::TFileBook> makeJob(const QString& pdf, const QString& language)
{
    auto job = std::make_unique<import::TFileBook>();
    import::TFileSheet* sheet = job->AddSheet();
    sheet->SetLanguage(language);
    import::TFilePage* page = sheet->AddPage();
    page->SetFileName(pdf);
    page->SetPrivateName(pdf);
    page->SetFormat(QStringLiteral("SWF"));
    return job;
}

} // namespace

PdfImportHook::PdfImportHook(projectfile::ProjectFileHost& progress, Chooser choosePdf)
    : m_progress(progress)
    , m_choosePdf(std::move(choosePdf))
{
}

int PdfImportHook::ShowImportForm(core::TProject& project, platform::WindowHandle mainWindow)
{
    const QString pdf = m_choosePdf ? m_choosePdf() : QString();
    if (pdf.isEmpty())
        return HookCancelled;
    const QStringList languages = core::SplitLangString(project.BookLangs(), QStringLiteral(","));
    // With "fr,en" the job is in "fr"; a project that lists no language falls back to "en".
    const QString language = languages.isEmpty() ? QStringLiteral("en") : languages.first();
    auto job = makeJob(pdf, language);
    import::TImportThread thread(&project, job.get(), QUuid::createUuid().toString(QUuid::WithoutBraces).left(8),
        m_progress.ProgressHandle(), mainWindow, true);
    thread.start();
    const bool cancelled = m_progress.ShowProgressModal() == HookCancelled;
    if (cancelled)
        thread.Terminate();
    // Needed after a cancel too: the thread and the job are locals, and leaving earlier would
    // destroy them while the thread still works.
    platform::WaitServingMessages(thread);
    return cancelled || !thread.Completed() ? HookCancelled : HookDone;
}

} // namespace app
