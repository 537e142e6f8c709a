#include "app/mainform/mainform.h"

#include "projectfile/projectrecords.h"
#include "core/bookhelpers/projectbook.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/ui/bitmapbutton.h"
#include "core/ui/popupmenu.h"
#include "core/uilanguage.h"
#include "platform/ui/shockwaveflashex.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QListWidget>

namespace app {

namespace {

// What the preview's book is made of, as the file system tells it: a publication that leaves it as it was
// leaves nothing for the preview to read again.
QStringList designWorkFilesStamp()
{
    QStringList stamp;
    QDirIterator files(
        core::GetWorkFolder(true), QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        stamp << QStringLiteral("%1 %2 %3")
                     .arg(file.filePath())
                     .arg(file.size())
                     .arg(file.lastModified().toMSecsSinceEpoch());
    }
    stamp.sort();
    return stamp;
}

} // namespace

// Every finished publication is in the recent list the publisher keeps; only one with a file is catalogued.
void TMainForm::recordPublished(const PublishOutcome& outcome, bool batch)
{
    if (outcome.result != HookDone)
        return;
    if (!outcome.out.isEmpty())
        projectfile::AddPublishedEntry(*m_projectList, m_hooks.welcome->CurrentCategory(), outcome.out, batch);
    BuildRecentOutputsMenu();
}

// The preview stays as it is through a publication (a reload would leave it blank for seconds); it is
// loaded again only when the publisher changed the book's files, a failure and a cancel included. The
// rebuilt layout is what the preview already shows: it follows the settings as they change.
void TMainForm::rbt_publishClick()
{
    if (!guard() || !m_project)
        return;
    RebuildLayoutXml();
    const QStringList before = designWorkFilesStamp();
    const PublishOutcome outcome = m_hooks.publish->PublishProject(*m_project, 0);
    recordPublished(outcome, false);
    reloadAfterPublishing(before);
}

void TMainForm::reloadAfterPublishing(const QStringList& workFilesBefore)
{
    if (swf_design->isEmpty() || swf_design->Movie() != core::GetBookSwfPath(true)
        || designWorkFilesStamp() != workFilesBefore)
        reloadBookSwf();
}

void TMainForm::pm_videoClick()
{
    if (!m_project)
        return;
    RebuildLayoutXml();
    m_hooks.publish->PublishProject(*m_project, 1);
}

void TMainForm::lb_open_bookcaseClick()
{
    if (!guard())
        return;
    const bool previewShown = isDesignShown();
    if (!m_project)
        NewProject();
    RebuildLayoutXml();
    const QStringList before = designWorkFilesStamp();
    const PublishOutcome outcome = m_hooks.publish->PublishBatch(*m_project);
    recordPublished(outcome, true);
    if (previewShown)
        reloadAfterPublishing(before);
}

void TMainForm::rbt_downClick() { core::ui::PopupMenuUnder(rbt_publish, pm_publish); }

void TMainForm::rbt_downloadClick()
{
    if (m_hooks.welcome->ShowUpdateForm() == HookCancelled)
        close();
}

void TMainForm::rbt_editpageClick()
{
    if (!guard() || !m_project)
        return;
    if (m_project->GetPageCount() < 1) {
        warn(QStringLiteral("LANG_NO_PAGE"), QStringLiteral("Orlanta Leafwright"));
        return;
    }
    RebuildLayoutXml();
    UnloadDesignMovie();
    hide();
    const int page = qMax(0, imv_display->currentRow());
    // An editor that failed may have changed the book before it did: the project counts as changed then.
    bool changed = true;
    try {
        changed = m_hooks.pageEditor->EditBook(*m_project, core::GetWorkFolder(true), page);
    } catch (const std::exception& error) {
        core::WriteLog(QStringLiteral("[TMainForm.rbt_editpageClick]: Error: ") + QString::fromUtf8(error.what()));
    }
    // The project takes the pages' states (2 for mixed), so that the next save, publication or page
    // change keeps what the editor set on single pages instead of applying one rule to all of them.
    m_project->SetIsLandScape(core::GetPagesLandscapeState(m_project.get()));
    m_project->SetIsHardCover(core::GetCoverStiffState(m_project.get()));
    m_project->SetIsHardPage(core::GetInnerPagesStiffState(m_project.get()));
    m_hooks.settings->ShowPageStates(m_project->IsLandScape(), m_project->IsHardCover(), m_project->IsHardPage());
    if (changed)
        core::MarkProjectChanged(*m_project);
    core::WriteBookXml(m_project.get());
    reloadBookSwf();
    show();
}

void TMainForm::rbt_previewClick()
{
    if (!guard() || !m_project)
        return;
    UnloadDesignMovie();
    RebuildLayoutXml();
    m_hooks.welcome->ShowPreview(*m_project);
    reloadBookSwf();
}

} // namespace app
