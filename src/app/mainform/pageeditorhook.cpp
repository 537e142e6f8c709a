/*
 * Connects the main window's page-edit command to the page editor, with the main window as the
 * owner of the editor's window.
 */
#include "app/mainform/pageeditorhook.h"

#include "core/project/project.h"
#include "pageeditor/ui/elementediting.h"

namespace app {

namespace {

class PageEditorWindowHook : public PageEditorHook {
public:
    explicit PageEditorWindowHook(QWidget& owner)
        : m_owner(owner)
    {
    }
    bool available() const override { return true; }
    bool EditBook(core::TProject& project, const QString& workFolder, int pageIndex) override
    {
        // Without a book there is nothing to edit, so the editor is not opened and the caller gets
        // false.
        if (!project.book())
            return false;
        return pageeditor::ui::EditBookWithFrames(*project.book(), workFolder, pageIndex, &m_owner);
    }

private:
    // Held by reference, so the owner must outlive the hook.
    QWidget& m_owner;
};

} // namespace

std::unique_ptr<PageEditorHook> MakePageEditorHook(QWidget& owner)
{
    return std::make_unique<PageEditorWindowHook>(owner);
}

} // namespace app
