#pragma once

#include <QWidget>

#include <functional>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace core {
class TProject;
}
namespace preview {
class TFlashAdapter;
}

namespace app {

class TPropertyEditLink;

// The bookmarks tab of the design page: one row per project bookmark (title, page as shown, colour). Every
// change is written into the project at once and sent to the design preview.
class BookmarksPanel : public QWidget {
    Q_OBJECT
public:
    BookmarksPanel(preview::TFlashAdapter* adapter, QWidget* parent = nullptr);

    void FillBookmarkList(core::TProject* project);
    void Clear() { FillBookmarkList(nullptr); }

    void rbt_add_bookmarkClick();
    void rbt_insert_bookmarkClick();
    void rbt_delete_bookmarkClick();
    // Double click on the colour cell.
    void ChooseColour(int row);

    // Replaced by tests: the colour of a new bookmark (0xRRGGBB) and the colour picker ("" cancelled).
    std::function<quint32()> RandomColour;
    std::function<bool(quint32& colour)> PickColour;
    // The page on view (1-based) where a new bookmark goes; page 1 when unset.
    std::function<int()> PageOnView;

    QPushButton* rbt_add_bookmark = nullptr;
    QPushButton* rbt_insert_bookmark = nullptr;
    QPushButton* rbt_delete_bookmark = nullptr;
    QTreeWidget* tlv_bookmark = nullptr;

private:
    QTreeWidgetItem* makeRow(const QString& title, int page, quint32 colour) const;
    void StoreBookmarks();
    int newBookmarkPage() const;
    void rowEdited(int row, int column, const QString& text);
    void sendUpdate(int row);

    core::TProject* m_project = nullptr;
    preview::TFlashAdapter* m_adapter = nullptr;
    TPropertyEditLink* m_editLink = nullptr;
};

} // namespace app
