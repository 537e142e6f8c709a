#include "app/mainform/mainform.h"

#include "projectfile/projectrecords.h"
#include "core/bookhelpers/projectbook.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/ui/bitmapbutton.h"
#include "core/ui/popupmenu.h"
#include "core/uilanguage.h"

#include <QListWidget>

namespace app {

// Every finished publication is in the recent list the publisher keeps; only one with a file is catalogued.
void TMainForm::recordPublished(const PublishOutcome& outcome, bool batch)
{
    if (outcome.result != HookDone)
        return;
    if (!outcome.out.isEmpty())
        projectfile::AddPublishedEntry(*m_projectList, m_hooks.welcome->CurrentCategory(), outcome.out, batch);
    BuildRecentOutputsMenu();
}

// The preview is reloaded whatever the publisher did, a failure and a cancel included.
void TMainForm::rbt_publishClick()
{
    if (!guard() || !m_project)
        return;
    UnloadDesignMovie();
    RebuildLayoutXml();
    const PublishOutcome outcome = m_hooks.publish->PublishProject(*m_project, 0);
    recordPublished(outcome, false);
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
    if (previewShown)
        UnloadDesignMovie();
    RebuildLayoutXml();
    const PublishOutcome outcome = m_hooks.publish->PublishBatch(*m_project);
    recordPublished(outcome, true);
    if (previewShown)
        reloadBookSwf();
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
