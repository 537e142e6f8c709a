#pragma once

#include "app/mainform/hooks.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class QTabWidget;
class QWidget;

namespace preview {
class TFlashAdapter;
}

namespace app {

class BookmarksPanel;
class ContentsPanel;
class LanguagesTab;
class TemplateGallery;

// The main window's contents, bookmarks and templates: the two tabs it adds to the design page's right side
// the gallery of the template tab and the book languages tab, serving the window's contents interface.
class DesignContentsHook : public ContentsHook {
public:
    DesignContentsHook(QTabWidget& tabs, QWidget& templateTab, QWidget& languageTab, preview::TFlashAdapter* adapter);

    void SaveContents(core::TProject&) override;
    void LoadContents(core::TProject&) override;
    void FillBookmarkList(core::TProject& project) override;
    void FillBookLanguages(core::TProject& project) override;
    void Clear() override;
    // Copies the template's files into the work folder (the project's layout.xml kept when keepLayout) and,
    // for a new layout, reads its title font and background back into the settings.
    void ApplyTemplate(core::TProject& project, const QString& group, const QString& name, bool keepLayout) override;

    BookmarksPanel* Bookmarks() const { return m_bookmarks; }
    ContentsPanel* Contents() const { return m_contents; }
    TemplateGallery* Gallery() const { return m_gallery; }
    // The book's settings that the last template applied replaced (none when its layout was kept).
    QStringList LastReplaced() const { return m_replaced; }
    // The book languages tab, built when its tab first shows or a project's languages first fill it.
    LanguagesTab* Languages();
    // Handed to the languages tab when it is built: see LanguagesTab.
    std::function<int(QStringList& codes)> EditLanguages;
    std::function<void(core::TProject&)> BookChanged;

private:
    BookmarksPanel* m_bookmarks = nullptr;
    ContentsPanel* m_contents = nullptr;
    TemplateGallery* m_gallery = nullptr;
    QStringList m_replaced;
    QPointer<QWidget> m_languageTab;
    preview::TFlashAdapter* m_adapter = nullptr;
    QPointer<LanguagesTab> m_languages;
};

} // namespace app
