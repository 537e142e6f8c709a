/*
 * Connects the main window's contents interface to the bookmarks, contents, template gallery and
 * languages widgets. The first three are built at once and the languages tab on first need, and
 * most calls are passed on to the widget concerned. ApplyTemplate does the real work here: it
 * records the template in the project, copies its files into the work folder and, for a new
 * layout, reads the look back and notes which settings changed.
 */
#include "app/mainform/design/designcontents.h"

#include "app/mainform/design/bookmarkspanel.h"
#include "app/mainform/design/contentspanel.h"
#include "app/mainform/design/languagestab.h"
#include "app/mainform/design/templategallery.h"
#include "app/mainform/firstshowwatch.h"
#include "core/orllog.h"
#include "core/project/project.h"
#include "core/templates/templateapply.h"
#include "core/templates/templatesdata.h"
#include "core/pathgetter.h"
#include "core/ui/formtranslator.h"

#include <QLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace app {

DesignContentsHook::DesignContentsHook(
    QTabWidget& tabs, QWidget& templateTab, QWidget& languageTab, preview::TFlashAdapter* adapter)
    : m_bookmarks(new BookmarksPanel(adapter, &tabs))
    , m_contents(new ContentsPanel(adapter, &tabs))
    , m_gallery(new TemplateGallery(&templateTab))
    , m_languageTab(&languageTab)
    , m_adapter(adapter)
{
    // An existing layout is reused, as a widget can have only one; Languages() relies on the tab
    // having one.
    QLayout* languageLayout = languageTab.layout() ? languageTab.layout() : new QVBoxLayout(&languageTab);
    languageLayout->setContentsMargins(0, 0, 0, 0);
    new FirstShowWatch(&languageTab, [this] { Languages(); });
    QLayout* layout = templateTab.layout() ? templateTab.layout() : new QVBoxLayout(&templateTab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_gallery);
    m_gallery->BuildWhenNeeded(core::GetTemplateStyleFolder(), core::GetRecentTemplatesPath());
    m_bookmarks->setObjectName(QStringLiteral("tsBookmark"));
    m_contents->setObjectName(QStringLiteral("tsOutline"));
    tabs.addTab(m_bookmarks, QObject::tr("Bookmarks"));
    tabs.addTab(m_contents, QObject::tr("Contents"));
}

void DesignContentsHook::SaveContents(core::TProject&) { m_contents->SaveContents(); }

void DesignContentsHook::LoadContents(core::TProject&) { m_contents->LoadContents(core::GetTocXmlPath(true)); }

void DesignContentsHook::FillBookmarkList(core::TProject& project) { m_bookmarks->FillBookmarkList(&project); }

// Builds the tab once and returns the same one afterwards, or null when its host widget is gone.
// EditLanguages and BookChanged are copied at that moment, so they must be set before the first
// call; later assignments do not reach the tab.
LanguagesTab* DesignContentsHook::Languages()
{
    if (m_languages || !m_languageTab)
        return m_languages;
    m_languages = new LanguagesTab(m_adapter, m_languageTab);
    m_languages->EditLanguages = EditLanguages;
    m_languages->BookChanged = BookChanged;
    // The window was translated before the tab was there.
    core::ui::TranslateLateWidget(m_languages);
    m_languageTab->layout()->addWidget(m_languages);
    // The host tab may already be on screen, and a child created under a visible parent stays
    // hidden until shown.
    m_languages->show();
    return m_languages;
}

void DesignContentsHook::FillBookLanguages(core::TProject& project)
{
    if (LanguagesTab* languages = Languages()) {
        languages->setWorkFolders(core::GetLangsFolder(true), core::GetFlagsFolder(true));
        languages->FillBookLanguages(project);
    }
}

void DesignContentsHook::Clear()
{
    // Tests the member instead of calling Languages(), so clearing does not build the tab.
    if (m_languages)
        m_languages->Clear();
    m_bookmarks->Clear();
    m_contents->Clear();
}

void DesignContentsHook::ApplyTemplate(
    core::TProject& project, const QString& group, const QString& name, bool keepLayout)
{
    // Reset first, so that the early returns below leave no replaced settings from an earlier
    // template.
    m_replaced.clear();
    m_gallery->ShowReplaced({});
    const QString real = core::ResolveTemplateGroup(m_gallery->Recents(), group, name);
    project.SetTemplateGroup(real);
    project.SetTemplateName(name);
    core::TTemplatesData data;
    core::MergeTemplateCatalogues(data, core::GetExeTemplatesFolder());
    const core::TTemplate* found = core::FindTemplate(data, real, name);
    if (!found) {
        core::WriteLog(QStringLiteral("template not found: %1/%2").arg(real, name));
        return;
    }
    // A partial copy is logged and the work goes on with the files that arrived.
    const QString work = core::GetWorkFolder(true);
    if (!core::CopyTemplateFiles(data, *found, core::TemplateFolders::Current(work), keepLayout))
        core::WriteLog(QStringLiteral("template %1/%2 copied in part").arg(real, name));
    m_gallery->SelectTemplate(real, name);
    if (keepLayout)
        return;
    // The template's own look wins; what it replaced is told when the user chose it.
    const core::TemplateLook before = core::TemplateLookOf(project);
    core::ReadLayoutIntoProject(project, work + QStringLiteral("files/data/layout.xml"));
    m_replaced = core::ReplacedSettings(before, core::TemplateLookOf(project));
}

} // namespace app
