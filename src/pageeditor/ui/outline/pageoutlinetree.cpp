/*
 * Shows a book as a two-level tree and keeps it in step with edits made elsewhere. A node stores
 * only its chapter and page; the element a child stands for is worked out from its position among
 * its siblings. Each added or deleted element must therefore be passed on once, or positions and
 * element indexes drift apart until SyncElementNodes evens them out. FillOutline supplies the book
 * that the later calls read captions from. Changes by the program run under an OutlineUpdate,
 * while the user's selections leave through selectedChanged as nodeChosen.
 */
#include "pageeditor/ui/outline/pageoutlinetree.h"

#include "core/book/book.h"
#include "core/book/chapter.h"
#include "core/book/page.h"
#include "pageeditor/elements/outlinepositions.h"
#include "pageeditor/pageindex.h"

#include <QKeyEvent>
#include <QSignalBlocker>

#include <algorithm>

namespace pageeditor::ui {

namespace {

constexpr int kChapterRole = Qt::UserRole;
constexpr int kPageRole = Qt::UserRole + 1;

// Holds painting and the tree's signals for one change; what the program selects is not the user's choice.
class OutlineUpdate {
public:
    // Remembers whether painting was on, so guards can nest: when SyncElementNodes calls
    // RefreshElementCaptions, the inner guard finds painting off and leaves it off, and only the
    // outer one turns it on again.
    explicit OutlineUpdate(QTreeWidget& tree)
        : m_tree(tree)
        , m_updates(tree.updatesEnabled())
        , m_signals(&tree)
    {
        tree.setUpdatesEnabled(false);
    }
    ~OutlineUpdate() { m_tree.setUpdatesEnabled(m_updates); }
    OutlineUpdate(const OutlineUpdate&) = delete;
    OutlineUpdate& operator=(const OutlineUpdate&) = delete;

private:
    QTreeWidget& m_tree;
    bool m_updates;
    // Blocks signals sent by the tree object alone; its model and selection model still signal, so
    // the view itself keeps up with the change.
    QSignalBlocker m_signals;
};

// Null for no book or for an index out of range. The chapter is fetched only after its index has
// passed the test.
const core::Tpage* pageOf(const core::TBookEx* book, int chapter, int page)
{
    if (!book || chapter < 0 || chapter >= book->Count())
        return nullptr;
    const core::Tchapter* pages = book->GetChapter(chapter);
    return page >= 0 && page < pages->Count() ? pages->GetPage(page) : nullptr;
}

// An index outside the page is turned into a null element for GetElementCaption, so GetElement is
// never asked for it.
QString captionAt(const core::Tpage& page, int element)
{
    return GetElementCaption(element >= 0 && element < page.Count() ? page.GetElement(element) : nullptr);
}

// Callers hold an OutlineUpdate around this; without it the new selection would reach
// selectedChanged and be reported as the user's.
void selectNode(QTreeWidget& tree, QTreeWidgetItem* node)
{
    if (node->parent())
        node->parent()->setExpanded(true);
    tree.setCurrentItem(node, 0, QItemSelectionModel::ClearAndSelect);
    tree.scrollToItem(node);
}

} // namespace

PageOutlineTree::PageOutlineTree(QWidget* parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("PageListTree"));
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &PageOutlineTree::selectedChanged);
}

// The node has no parent yet, so the caller must put it in the tree. An element node gets its
// page's numbers but no element index, which would go stale as soon as a sibling was inserted or
// removed.
QTreeWidgetItem* PageOutlineTree::makeNode(const QString& caption, int chapter, int page) const
{
    auto* node = new QTreeWidgetItem(QStringList { caption });
    node->setData(0, kChapterRole, chapter);
    node->setData(0, kPageRole, page);
    return node;
}

void PageOutlineTree::FillOutline(const core::TBookEx* book)
{
    OutlineUpdate update(*this);
    clear();
    m_book = book;
    if (!book)
        return;
    QList<QTreeWidgetItem*> nodes;
    for (int c = 0; c < book->Count(); ++c) {
        const core::Tchapter* chapter = book->GetChapter(c);
        for (int p = 0; p < chapter->Count(); ++p) {
            // The number runs on over chapters: with three pages in the first chapter, the second
            // one starts at Page4.
            QTreeWidgetItem* node = makeNode(QStringLiteral("Page%1").arg(nodes.size() + 1), c, p);
            for (const QString& caption : ElementNodeCaptions(*chapter->GetPage(p)))
                node->addChild(makeNode(caption, c, p));
            nodes << node;
        }
    }
    // All pages go in with one insertion, after their children have been attached.
    insertTopLevelItems(0, nodes);
}

// The global index only decides from which end to search; the match is made on the stored chapter
// and page. A wrong hint therefore costs time but still finds the right node.
QTreeWidgetItem* PageOutlineTree::FindPageNode(int chapter, int page, int globalIndex) const
{
    const int count = topLevelItemCount();
    if (globalIndex < 0 && m_book)
        globalIndex = GlobalPageIndex(*m_book, chapter, page);
    const bool backwards = SearchPageNodeBackwards(globalIndex, count);
    for (int n = 0; n < count; ++n) {
        // With 10 nodes, a backward search visits rows 9 down to 0.
        QTreeWidgetItem* node = topLevelItem(backwards ? count - 1 - n : n);
        if (node->data(0, kChapterRole).toInt() == chapter && node->data(0, kPageRole).toInt() == page)
            return node;
    }
    return nullptr;
}

// Turns an element index into a child using the present number of children, so the result holds
// only while the tree and the page agree. Null when the page has no node or the index has no
// position.
QTreeWidgetItem* PageOutlineTree::elementNode(int chapter, int page, int index) const
{
    QTreeWidgetItem* pageNode = FindPageNode(chapter, page);
    const int position = pageNode ? ElementNodePosition(pageNode->childCount(), index) : -1;
    return position >= 0 ? pageNode->child(position) : nullptr;
}

void PageOutlineTree::AddElementNode(int chapter, int page)
{
    const core::Tpage* source = pageOf(m_book, chapter, page);
    QTreeWidgetItem* pageNode = FindPageNode(chapter, page);
    // A page has one child node fewer than it has elements, as SyncElementNodes also counts, so a
    // page with a single element gets none.
    if (!source || !pageNode || source->Count() < 2)
        return;
    OutlineUpdate update(*this);
    QTreeWidgetItem* node = makeNode(GetElementCaption(source->GetElement(source->Count() - 1)), chapter, page);
    // The appended element has the highest index and the top layer comes first, so its node goes
    // to row 0.
    pageNode->insertChild(0, node);
    selectNode(*this, node);
}

void PageOutlineTree::InsertElementNode(int chapter, int page, bool select, const core::TBaseElem* element, int index)
{
    QTreeWidgetItem* pageNode = FindPageNode(chapter, page);
    if (!pageNode)
        return;
    OutlineUpdate update(*this);
    QTreeWidgetItem* node = makeNode(GetElementCaption(element), chapter, page);
    // The position is worked out from the child count before the insertion, as the new node is not
    // yet attached.
    pageNode->insertChild(InsertNodePosition(pageNode->childCount(), index), node);
    if (select)
        selectNode(*this, node);
}

void PageOutlineTree::DeleteElementNode(int chapter, int page, int index)
{
    QTreeWidgetItem* node = elementNode(chapter, page, index);
    if (!node)
        return;
    OutlineUpdate update(*this);
    // Deleting an item also takes it out of its parent. If that moves the selection, the held
    // signals keep the move from being reported.
    delete node;
}

void PageOutlineTree::SelectElementNode(int chapter, int page, int index)
{
    QTreeWidgetItem* node = elementNode(chapter, page, index);
    const core::Tpage* source = pageOf(m_book, chapter, page);
    if (!node || !source)
        return;
    OutlineUpdate update(*this);
    node->setSelected(false);
    node->setText(0, captionAt(*source, index));
    selectNode(*this, node);
}

void PageOutlineTree::RefreshElementCaptions(int chapter, int page)
{
    QTreeWidgetItem* pageNode = FindPageNode(chapter, page);
    const core::Tpage* source = pageOf(m_book, chapter, page);
    if (!pageNode || !source)
        return;
    OutlineUpdate update(*this);
    const int count = pageNode->childCount();
    for (int position = 0; position < count; ++position) {
        // NodeElement turns a row into an element index for this number of children, so the count
        // must already fit the page for the captions to land on the right rows.
        pageNode->child(position)->setText(0, captionAt(*source, NodeElement(count, position)));
    }
}

void PageOutlineTree::DeselectElementNode()
{
    OutlineUpdate update(*this);
    for (int n = 0; n < topLevelItemCount(); ++n) {
        QTreeWidgetItem* pageNode = topLevelItem(n);
        // Only one node can be selected, so the search ends at the first one found; a selected
        // page node ends it unchanged.
        if (pageNode->isSelected())
            return;
        for (int position = 0; position < pageNode->childCount(); ++position) {
            if (pageNode->child(position)->isSelected()) {
                pageNode->child(position)->setSelected(false);
                return;
            }
        }
    }
}

void PageOutlineTree::SelectPageNode(int chapter, int page)
{
    if (QTreeWidgetItem* node = FindPageNode(chapter, page)) {
        OutlineUpdate update(*this);
        selectNode(*this, node);
    }
}

void PageOutlineTree::SyncElementNodes(int chapter, int page)
{
    QTreeWidgetItem* pageNode = FindPageNode(chapter, page);
    const core::Tpage* source = pageOf(m_book, chapter, page);
    if (!pageNode || !source)
        return;
    OutlineUpdate update(*this);
    // Four elements give three child nodes; an empty page gives 0 rather than -1.
    const int wanted = std::max(0, source->Count() - 1);
    // Adding and removing at the end is enough, whichever element changed, because every caption
    // is rewritten afterwards. New nodes stay blank until then.
    while (pageNode->childCount() > wanted)
        delete pageNode->child(pageNode->childCount() - 1);
    while (pageNode->childCount() < wanted)
        pageNode->addChild(makeNode(QString(), chapter, page));
    RefreshElementCaptions(chapter, page);
}

// Returns false for a null node and leaves the outputs as they were. For an element node the
// chapter and page are read from its parent.
bool PageOutlineTree::NodeTarget(const QTreeWidgetItem* node, int& chapter, int& page, int& element)
{
    if (!node)
        return false;
    const QTreeWidgetItem* pageNode = node->parent() ? node->parent() : node;
    chapter = pageNode->data(0, kChapterRole).toInt();
    page = pageNode->data(0, kPageRole).toInt();
    element = node->parent()
        ? NodeElement(pageNode->childCount(), pageNode->indexOfChild(const_cast<QTreeWidgetItem*>(node)))
        : -1;
    return true;
}

void PageOutlineTree::selectedChanged()
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // The selection can also become empty, which is not a choice to report.
    if (selected.isEmpty())
        return;
    QTreeWidgetItem* node = selected.first();
    if (node->parent())
        node->parent()->setExpanded(true);
    int chapter = 0;
    int page = 0;
    int element = -1;
    if (NodeTarget(node, chapter, page, element))
        emit nodeChosen(chapter, page, element);
}

void PageOutlineTree::keyPressEvent(QKeyEvent* event)
{
    // The keypad's decimal key arrives as a period with the keypad modifier. A period from the
    // main keyboard goes on to the tree's own handling.
    if (event->key() == Qt::Key_Delete
        || (event->key() == Qt::Key_Period && (event->modifiers() & Qt::KeypadModifier))) {
        emit deletePressed();
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

} // namespace pageeditor::ui
