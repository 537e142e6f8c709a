#include "app/mainform/design/designcontents.h"
#include "app/languages/languageeditform.h"
#include "app/mainform/design/contentspanel.h"
#include "app/mainform/design/languagestab.h"
#include "app/mainform/design/pagespanel.h"
#include "app/mainform/design/templategallery.h"
#include "app/mainform/mainform.h"
#include "core/bookhelpers/projectbook.h"
#include "core/bookhelpers/projectfiles.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/ui/bitmapbutton.h"
#include "preview/flashadapter.h"

#include <QLayout>
#include <QSlider>

namespace app {

// The thumbnail size slider under the grid, the page moves and deletions of the pages tab, and what
// choosing a template and editing the book's languages do.
void TMainForm::installPagesPanel()
{
    rtb_display = new QSlider(Qt::Horizontal, tsPages);
    rtb_display->setObjectName(QStringLiteral("rtb_display"));
    tsPages->layout()->addWidget(rtb_display);
    m_pages = new PagesPanel(*imv_display, *rbt_del, *rtb_display, preview::GlobalPreviewAdapter);
    m_pages->Project = [this] { return m_project.get(); };
    m_pages->Contents = [this]() -> core::TTocXmlEx* {
        auto* contents = dynamic_cast<DesignContentsHook*>(m_hooks.contents.get());
        return contents ? contents->Contents()->Toc() : nullptr;
    };
    m_pages->PagesChanged = [this] {
        if (!m_project)
            return;
        // The contents and bookmarks followed their pages in the model; the tabs show them again before the
        // layout is rebuilt, which writes the contents back from the tree.
        m_hooks.contents->LoadContents(*m_project);
        m_hooks.contents->FillBookmarkList(*m_project);
        m_hooks.settings->ApplyLandscapeToPages(*m_project);
    };
    m_pages->Allowed = [this] { return core::IsClickAllowed(Clock); };
    m_pages->PageSent = [this](int page) { m_previewPage = page; };

    auto* contents = dynamic_cast<DesignContentsHook*>(m_hooks.contents.get());
    if (!contents)
        return;
    contents->Gallery()->Choose = [this](const QString& group, const QString& name) {
        if (!m_project || !guard())
            return;
        RebuildLayoutXml();
        m_hooks.contents->ApplyTemplate(*m_project, group, name, false);
        // A template the user chose says which of the book's settings it replaced.
        if (auto* design = dynamic_cast<DesignContentsHook*>(m_hooks.contents.get()))
            design->Gallery()->ShowReplaced(design->LastReplaced());
        m_hooks.settings->LoadSettingsControls(*m_project);
        ReloadDesignMovie();
    };
    contents->EditLanguages = [this](QStringList& codes) {
        return ShowLanguageEditForm(core::LanguageRoots::Current(), codes, core::GetLangsFolder(true), this);
    };
    contents->BookChanged = [](core::TProject& project) {
        core::ApplyProjectToBook(&project);
        core::WriteBookXml(&project);
    };
}

} // namespace app
