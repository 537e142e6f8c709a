#include "app/mainform/mainform.h"

#include "app/mainform/design/pagespanel.h"
#include "app/mainform/mainframe.h"
#include "preview/workfiles.h"
#include "core/bookhelpers/projectbook.h"
#include "core/bookhelpers/searchtext.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/project/project.h"

#include <QFile>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabWidget>

namespace app {

void TMainForm::CMProjectReady(int isPackage)
{
    // A new project that got no page is closed by the command that started the import.
    if (!m_project || m_project->GetPageCount() < 1)
        return;
    // the design page shown early for the import's first page has had no settings loaded yet
    if (!isDesignShown() || !m_importStill.isNull())
        m_hooks.settings->LoadSettingsControls(*m_project);
    core::SetPageStiffness(m_project.get());
    RebuildLayoutXml();
    ShowDesign();
    rpc_design_right->setCurrentWidget(tsPages);
    if (m_designMovie.isEmpty()) {
        m_hooks.contents->ApplyTemplate(
            *m_project, m_project->TemplateGroup(), m_project->TemplateName(), isPackage == 1 || m_fromTemplate);
        // the template's layout has just been read into the settings: the controls show them, so that the
        // first edit builds on the template's background and not on the values shown before
        m_hooks.settings->LoadSettingsControls(*m_project);
    }
    // The search texts are written before the viewer starts reading the book, never while it reads them.
    if (!core::WriteSearchTextFiles(
            m_project.get(), core::GetWorkFolder(true), core::GetWorkFolder(true), core::CopyDurability::Scratch))
        core::WriteLog(QStringLiteral("txt is not exist"));
    LoadDesignMovie(core::GetBookSwfPath(true));
    if (imv_display->count() > 0)
        imv_display->setCurrentRow(0);
    m_frame->Maximise();
    m_hooks.contents->LoadContents(*m_project);
    m_hooks.contents->FillBookmarkList(*m_project);
    core::MarkProjectChanged(*m_project);
    UpdateCommandStates();
}

void TMainForm::CMPrepareWorkFiles()
{
    if (!m_project)
        return;
    m_hooks.contents->FillBookLanguages(*m_project);
    preview::PrepareWorkFiles(*m_project);
}

void TMainForm::CMPageThumb(const QString& thumbFile)
{
    if (!QFile::exists(thumbFile))
        return;
    auto* item = NewPageThumbItem(thumbFile, imv_display->count() + 1);
    imv_display->addItem(item);
    if (m_importStillWanted && imv_display->count() == 1 && !isDesignShown()) {
        m_importStillWanted = false;
        showImportStill(thumbFile);
    }
}

} // namespace app
