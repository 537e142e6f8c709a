#include "app/mainform/design/designcontents.h"

#include "app/mainform/design/bookmarkspanel.h"
#include "app/mainform/design/contentspanel.h"
#include "core/pathgetter.h"

#include <QTabWidget>

namespace app {

DesignContentsHook::DesignContentsHook(QTabWidget& tabs, preview::TFlashAdapter* adapter)
    : m_bookmarks(new BookmarksPanel(adapter, &tabs))
    , m_contents(new ContentsPanel(adapter, &tabs))
{
    m_bookmarks->setObjectName(QStringLiteral("tsBookmark"));
    m_contents->setObjectName(QStringLiteral("tsOutline"));
    tabs.addTab(m_bookmarks, QObject::tr("Bookmarks"));
    tabs.addTab(m_contents, QObject::tr("Contents"));
}

void DesignContentsHook::SaveContents(core::TProject&) { m_contents->SaveContents(); }

void DesignContentsHook::LoadContents(core::TProject&) { m_contents->LoadContents(core::GetTocXmlPath(true)); }

void DesignContentsHook::FillBookmarkList(core::TProject& project) { m_bookmarks->FillBookmarkList(&project); }

void DesignContentsHook::Clear()
{
    m_bookmarks->Clear();
    m_contents->Clear();
}

} // namespace app
