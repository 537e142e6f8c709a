/*
 * Runs the main window's project commands: new, open, save, close, start from a template and add
 * pages. The state they share is m_project, where null means that no book is open; the work folder
 * and the contents helper are set up and removed together with it. CloseProject drops the book
 * without a question, so the click handlers that replace it call AskSaveProject first and stop
 * when that returns false. Opening and templates meet in OpenProjectFile, while new books and
 * templates both end in the import form.
 */
#include "app/mainform/mainform.h"
#include "app/mainform/design/pagespanel.h"

#include "preview/booksettings.h"
#include "preview/rebuildlayout.h"
#include "preview/workfolder.h"
#include "projectfile/projectpaths.h"
#include "projectfile/publishedbook.h"
#include "core/bookhelpers/projectbook.h"
#include "core/bookhelpers/projectfiles.h"
#include "core/config/catalogxml.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/book/book.h"
#include "core/project/project.h"
#include "core/toc/tocxmlex.h"
#include "core/uilanguage.h"
#include "platform/ui/shockwaveflashex.h"
#include "projectfile/projectfilejobs.h"
#include "projectfile/projectrecords.h"
#include "projectfile/ui/saveform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>

namespace app {

bool TMainForm::guard() const
{
    // Every command works on the book without the pages waiting for deletion.
    if (m_pages)
        m_pages->FlushPendingDeletions();
    // The deletions above are carried out even when this refuses the click and the command is
    // dropped.
    return core::IsClickAllowed(Clock);
}

void TMainForm::warn(const QString& key, const QString& title) { Boxes.Warn(core::GetLangConstant(key), title); }

void TMainForm::NewProject()
{
    // Closing first removes the old work folder, so the new book does not start among the last
    // one's files. Unsaved changes are lost here without a question.
    CloseProject();
    m_project = std::make_unique<core::TProject>();
    m_project->SetPreloader(QStringLiteral("bookcase"));
    m_project->SetIsQuick(false);
    core::ApplyBookToProject(m_project.get());
    // A failure is only logged; the new project stays open.
    if (!preview::PrepareWorkFolder())
        core::WriteLog(QStringLiteral("[TMainForm.NewProject]: Error: the work folder could not be prepared"));
}

void TMainForm::CloseProject()
{
    // The preview plays the book from the work folder, so it is unloaded before that folder is
    // deleted. With no project open, this call and the two resets at the end are all that happens.
    UnloadDesignMovie();
    if (m_project) {
        imv_display->clear();
        m_hooks.contents->Clear();
        m_project.reset();
        preview::DeleteWorkFolder();
        core::FreeTocHelper();
    }
    m_designMovie.clear();
    UpdateCommandStates();
}

// A name that is given is resolved to its .pw file; an empty one makes the user choose. An open
// project is loaded into, not closed, so a caller that wants a fresh one calls CloseProject first.
bool TMainForm::OpenProjectFile(const QString& fileName, int asTemplate)
{
    QString file;
    if (!fileName.isEmpty()) {
        file = projectfile::ResolveProjectFile(fileName);
        if (file.isEmpty()) {
            warn(QStringLiteral("LANG_NO_PROJECT"));
            return false;
        }
    } else {
        file = Boxes.ChooseFile(QStringLiteral("Pagewing Files (*.pw)"));
        if (file.isEmpty())
            return false;
    }
    QCoreApplication::processEvents();
    // The load fills an existing project and its work folder, and NewProject provides both.
    if (!m_project)
        NewProject();
    const auto result = projectfile::OpenProjectFile(file, asTemplate != 0, *m_project, *this);
    // Only a finished load gets into the recent list.
    if (result != projectfile::FileJobResult::Done)
        return false;
    // Opening is no change: closing right after asks nothing.
    m_project->SetModified(false);
    projectfile::AddRecentProject(file);
    BuildRecentProjectsMenu();
    return true;
}

QString TMainForm::saveProjectThroughDialog(bool saveAs)
{
    return projectfile::ui::SaveProjectAs(m_project.get(), *m_projectList, saveAs, *this, this);
}

bool TMainForm::SaveProject()
{
    if (!m_project)
        return true;
    if (!SaveAs(false).isEmpty())
        BuildRecentProjectsMenu();
    // The answer is the modified flag, not the path from the dialog: a save that was cancelled
    // leaves the flag set, gives false and so stops the command that asked.
    return !m_project->Modified();
}

// True means the caller may go on and discard the project. A book without pages is never asked
// about, even when modified. Yes passes on the result of the save, so a cancelled save dialog
// holds the command back just as Cancel does.
bool TMainForm::AskSaveProject()
{
    if (!m_project || !m_project->Modified() || m_project->GetPageCount() < 1)
        return true;
    const int answer
        = Boxes.Ask(core::GetLangConstant(QStringLiteral("LANG_SAVE_PROJECT")), QStringLiteral("Orlanta Leafwright4"));
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Yes)
        return SaveProject();
    return true;
}

bool TMainForm::FormCloseQuery()
{
    if (!m_project || !m_project->Modified())
        return true;
    return AskSaveProject();
}

void TMainForm::showManager()
{
    m_hooks.welcome->FillCategoryCombo();
    m_hooks.welcome->ShowProjectManager(CurrentSort);
}

void TMainForm::rbt_newClick()
{
    if (!guard() || !AskSaveProject())
        return;
    ShowWelcome();
    NewProject();
    m_importStillWanted = true;
    const int result = m_hooks.import->ShowImportForm(*m_project);
    m_importStillWanted = false;
    // The new book is kept only if the import finished and brought at least one page. A finished
    // import with no pages gets a warning, then the same clearing away as a cancelled one.
    if (result == HookDone && m_project->GetPageCount() > 0)
        return;
    if (result == HookDone)
        warn(QStringLiteral("LANG_NO_PAGE"), QStringLiteral("Orlanta Leafwright"));
    CloseProject();
    ShowWelcome();
    showManager();
}

void TMainForm::rbt_openClick()
{
    if (!guard() || !AskSaveProject())
        return;
    ShowWelcome();
    // The old project is closed before the file is chosen, so cancelling the choice leaves the
    // project manager showing and no book open.
    CloseProject();
    showManager();
    OpenProjectFile(QString(), 0);
}

void TMainForm::mi_new_fileClick()
{
    if (!AskSaveProject())
        return;
    ShowWelcome();
    CloseProject();
    showManager();
    const QString file = Boxes.ChooseFile(QStringLiteral("Pagewing Files (*.pw)"));
    if (!file.isEmpty())
        NewFromTemplate(file);
}

void TMainForm::mi_open_bookClick()
{
    if (!AskSaveProject())
        return;
    ShowWelcome();
    CloseProject();
    m_hooks.welcome->EditSelectedBook();
}

void TMainForm::rbt_newdemoClick()
{
    if (guard())
        m_hooks.welcome->PreviewSelectedBook();
}

// Takes the settings from a project file or, failing that, from a published book, then imports
// pages into the result. Returns true only when a book with pages is open at the end.
bool TMainForm::NewFromTemplate(const QString& path)
{
    const QString package = projectfile::ResolveProjectFile(path);
    if (!package.isEmpty()) {
        if (!OpenProjectFile(package, 1))
            return false;
    } else {
        // A published book carries no project file: its settings come from the files a reader's viewer reads.
        const QFileInfo given(path);
        // A folder is taken as the book itself, a file stands for its folder:
        // "/pub/book/index.html" gives "/pub/book".
        const QString book = given.isDir() ? given.absoluteFilePath() : given.absolutePath();
        if (!projectfile::IsPublishedBook(book)) {
            warn(QStringLiteral("LANG_NO_PROJECT"));
            return false;
        }
        // The settings are read into a project and its work folder, so both must exist before the
        // next call; if that fails, they are closed again.
        NewProject();
        if (!projectfile::TakePublishedBookSettings(book, *m_project, core::GetWorkFolder(true))) {
            warn(QStringLiteral("LANG_NO_PROJECT"));
            CloseProject();
            return false;
        }
        // This reads the button file in the work folder, so it has to follow the call that was
        // handed that folder.
        preview::BookSettings::ReadToolbarBoxes(*m_project, core::GetButtonCfgPath(true));
        CMPrepareWorkFiles();
    }
    // The template gives its settings and no pages; the pages come from an import, as for a new book.
    m_project->SetProjectName(QString());
    m_project->SetModified(false);
    // Both flags are up only while the import form runs and are lowered before its result is
    // looked at, so success and failure leave them alike.
    m_fromTemplate = true;
    m_importStillWanted = true;
    const int result = m_hooks.import->ShowImportForm(*m_project);
    m_importStillWanted = false;
    m_fromTemplate = false;
    if (result == HookDone && m_project->GetPageCount() > 0)
        return true;
    if (result == HookDone)
        warn(QStringLiteral("LANG_NO_PAGE"), QStringLiteral("Orlanta Leafwright"));
    CloseProject();
    ShowWelcome();
    showManager();
    return false;
}

void TMainForm::rbt_saveClick()
{
    if (!guard() || !m_project)
        return;
    // Brings the book's files up to date with the contents and settings before they are saved.
    RebuildLayoutXml();
    SaveProject();
}

void TMainForm::mi_saveasClick()
{
    if (!m_project)
        return;
    if (!SaveAs(true).isEmpty())
        BuildRecentProjectsMenu();
}

void TMainForm::rbt_closeprojectClick()
{
    if (!guard() || !AskSaveProject())
        return;
    ShowWelcome();
    CloseProject();
    showManager();
}

void TMainForm::rbt_closeClick() { close(); }

void TMainForm::rbt_addClick()
{
    if (!guard() || !m_project || m_project->IsQuick())
        return;
    // A cancelled import counts as a change too, since pages may have arrived before the cancel.
    // The landscape setting is then applied again so that added pages follow it.
    if (m_hooks.import->ShowImportForm(*m_project) != HookNothing) {
        m_hooks.settings->ApplyLandscapeToPages(*m_project);
        core::MarkProjectChanged(*m_project);
    }
}

void TMainForm::RecentProjectMenuClick(const QString& path)
{
    if (!AskSaveProject())
        return;
    ShowWelcome();
    CloseProject();
    OpenProjectFile(path, 0);
}

void TMainForm::OpenCommandLineFile(const QStringList& arguments)
{
    // An empty name is stopped here because OpenProjectFile would answer it with a file dialog.
    // Arguments after the first are ignored.
    if (!arguments.isEmpty() && !arguments.first().isEmpty())
        OpenProjectFile(arguments.first(), 0);
}

void TMainForm::RebuildLayoutXml()
{
    if (!m_project)
        return;
    // The contents go into the project first, because the XML is then written from the project.
    m_hooks.contents->SaveContents(*m_project);
    preview::RebuildLayoutXml(*m_project);
}

} // namespace app
