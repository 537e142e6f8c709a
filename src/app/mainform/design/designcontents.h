#pragma once

#include "app/mainform/hooks.h"

class QTabWidget;

namespace preview {
class TFlashAdapter;
}

namespace app {

class BookmarksPanel;
class ContentsPanel;

// The main window's contents and bookmarks: the two tabs it adds to the design page's right side, serving
// the window's contents interface.
class DesignContentsHook : public ContentsHook {
public:
    DesignContentsHook(QTabWidget& tabs, preview::TFlashAdapter* adapter);

    void SaveContents(core::TProject&) override;
    void LoadContents(core::TProject&) override;
    void FillBookmarkList(core::TProject& project) override;
    void Clear() override;

    BookmarksPanel* Bookmarks() const { return m_bookmarks; }
    ContentsPanel* Contents() const { return m_contents; }

private:
    BookmarksPanel* m_bookmarks = nullptr;
    ContentsPanel* m_contents = nullptr;
};

} // namespace app
