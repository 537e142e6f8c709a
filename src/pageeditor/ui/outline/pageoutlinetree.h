#pragma once

#include <QTreeWidget>

namespace core {
class TBaseElem;
class TBookEx;
} // namespace core

namespace pageeditor::ui {

// The outline of the editor's left panel: one top-level node per page in book order (the node index is the
// global page index), under it one node per element, top layer first. Every node keeps the chapter and the
// page of its page. Changes the program makes never report as the user's choice: each runs with the tree's
// painting and signals held, released however the change ends.
class PageOutlineTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit PageOutlineTree(QWidget* parent = nullptr);

    // The outline of a book (null: empty). The book must outlive the tree or the next call.
    void FillOutline(const core::TBookEx* book);
    // The page node of (chapter, page); `globalIndex` -1 means it is computed. Null when there is none.
    QTreeWidgetItem* FindPageNode(int chapter, int page, int globalIndex = -1) const;
    // After a tool appended an element: a new first child with the page's last element's caption, selected.
    void AddElementNode(int chapter, int page);
    // After `element` was put back at `index`: its node at the place that index has.
    void InsertElementNode(int chapter, int page, bool select, const core::TBaseElem* element, int index);
    void DeleteElementNode(int chapter, int page, int index);
    // Selects the node of the element at `index`, with the element's current caption.
    void SelectElementNode(int chapter, int page, int index);
    void RefreshElementCaptions(int chapter, int page);
    // Deselects the selected element node; a selected page node stays selected.
    void DeselectElementNode();
    void SelectPageNode(int chapter, int page);
    // Gives a page node one child per element of its page, with their captions (after a change the tree was
    // not told of, such as an undo on a page that was not open).
    void SyncElementNodes(int chapter, int page);

    // What a node stands for: its page and, for an element node, the element (-1 for a page node).
    static bool NodeTarget(const QTreeWidgetItem* node, int& chapter, int& page, int& element);

signals:
    // The user selected a node.
    void nodeChosen(int chapter, int page, int element);
    // Delete or the keypad's decimal key.
    void deletePressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTreeWidgetItem* elementNode(int chapter, int page, int index) const;
    QTreeWidgetItem* makeNode(const QString& caption, int chapter, int page) const;
    void selectedChanged();

    const core::TBookEx* m_book = nullptr;
};

} // namespace pageeditor::ui
