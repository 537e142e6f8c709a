#pragma once

#include <QWidget>

#include <memory>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace core {
class Tcontent;
class TTocXmlEx;
}
namespace preview {
class TFlashAdapter;
}

namespace app {

class TPropertyEditLink;

// The contents tab of the design page: the table of contents (toc.xml) as an editable tree of titles and
// 1-based pages. Every change rewrites toc.xml whole and tells the design preview.
class ContentsPanel : public QWidget {
    Q_OBJECT
public:
    ContentsPanel(preview::TFlashAdapter* adapter, QWidget* parent = nullptr);
    ~ContentsPanel() override;

    // An unreadable file is logged, kept as toc.xml.bad and the tree starts empty.
    void LoadContents(const QString& tocPath);
    // False (logged) when the file cannot be written; the old file then stays.
    bool SaveContents();
    void Clear();
    // The contents as loaded and edited; null when none is open.
    core::TTocXmlEx* Toc() const { return m_toc.get(); }

    void rbt_add_tocClick();
    void rbt_insert_tocClick();
    void rbt_addchild_tocClick();
    void rbt_delete_tocClick();

    QPushButton* rbt_add_toc = nullptr;
    QPushButton* rbt_insert_toc = nullptr;
    QPushButton* rbt_addchild_toc = nullptr;
    QPushButton* rbt_delete_toc = nullptr;
    QTreeWidget* vts_content = nullptr;

private:
    QTreeWidgetItem* newEntry() const;
    void FillTocTree(const core::Tcontent& entry, QTreeWidgetItem* parent);
    void WriteTocNodes(core::Tcontent& entry, QTreeWidgetItem* parent) const;
    void changed();
    void entryEdited(QTreeWidgetItem* item, int column, const QString& text);

    preview::TFlashAdapter* m_adapter = nullptr;
    TPropertyEditLink* m_editLink = nullptr;
    std::unique_ptr<core::TTocXmlEx> m_toc;
};

} // namespace app
