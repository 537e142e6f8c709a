/*
 * Shows the table of contents as an editable tree and keeps it in step with its file. LoadContents
 * creates the model for a path and fills the tree from it; from then on the tree leads, and each
 * accepted change goes through changed(), which rebuilds the model from the tree, saves it and has
 * the preview refresh. The buttons and the save need that model, so nothing is written before
 * LoadContents or after Clear. Pages pass between model and tree unshifted.
 */
#include "app/mainform/design/contentspanel.h"

#include "app/mainform/design/propertyeditlink.h"
#include "core/model/modelerror.h"
#include "core/orllog.h"
#include "core/toc/tocxmlex.h"
#include "core/uilanguage.h"
#include "preview/flashadapter.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace app {

namespace {

QPushButton* makeContentsButton(QWidget* parent, const char* name, const QString& caption, QLayout* layout)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    layout->addWidget(button);
    return button;
}

QTreeWidgetItem* makeNode(const QString& title, int page)
{
    auto* item = new QTreeWidgetItem({ title, QString::number(page) });
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    return item;
}

} // namespace

ContentsPanel::ContentsPanel(preview::TFlashAdapter* adapter, QWidget* parent)
    : QWidget(parent)
    , m_adapter(adapter)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* buttons = new QHBoxLayout;
    rbt_add_toc = makeContentsButton(this, "rbt_add_toc", tr("Add"), buttons);
    rbt_insert_toc = makeContentsButton(this, "rbt_insert_toc", tr("Insert"), buttons);
    rbt_addchild_toc = makeContentsButton(this, "rbt_addchild_toc", tr("Child"), buttons);
    rbt_delete_toc = makeContentsButton(this, "rbt_delete_toc", tr("Delete"), buttons);
    layout->addLayout(buttons);
    vts_content = new QTreeWidget(this);
    vts_content->setObjectName(QStringLiteral("vts_content"));
    vts_content->setHeaderLabels({ tr("Title"), tr("Page") });
    // The page column keeps the width of its numbers; the titles take the rest (and are cut, not the pages).
    vts_content->header()->setStretchLastSection(false);
    vts_content->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    vts_content->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // Several entries can be selected at once; rbt_delete_tocClick removes them together.
    vts_content->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vts_content->setEditTriggers(
        QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_editLink = new TPropertyEditLink(vts_content);
    // The index is resolved to its item because a row number alone does not identify an entry in a
    // nested tree.
    m_editLink->Accept = [this](const QModelIndex& index, const QString& text) {
        entryEdited(vts_content->itemFromIndex(index), index.column(), text);
    };
    vts_content->setItemDelegate(m_editLink);
    layout->addWidget(vts_content);

    connect(rbt_add_toc, &QPushButton::clicked, this, &ContentsPanel::rbt_add_tocClick);
    connect(rbt_insert_toc, &QPushButton::clicked, this, &ContentsPanel::rbt_insert_tocClick);
    connect(rbt_addchild_toc, &QPushButton::clicked, this, &ContentsPanel::rbt_addchild_tocClick);
    connect(rbt_delete_toc, &QPushButton::clicked, this, &ContentsPanel::rbt_delete_tocClick);
}

// Defined here, where TTocXmlEx is a complete type, because the header only forward-declares it
// for the unique_ptr.
ContentsPanel::~ContentsPanel() = default;

// Dropping the model along with the tree matters: SaveContents then returns early instead of
// writing the emptied tree over the file.
void ContentsPanel::Clear()
{
    vts_content->clear();
    m_toc.reset();
}

void ContentsPanel::LoadContents(const QString& tocPath)
{
    vts_content->clear();
    // The model is made before the file is looked for, so a missing file still gives an empty
    // contents that can be edited and saved to this path.
    m_toc = std::make_unique<core::TTocXmlEx>(tocPath);
    if (!QFileInfo::exists(tocPath))
        return;
    try {
        m_toc->Contents()->LoadFromFile(tocPath);
    } catch (const std::exception&) {
        core::WriteLog(QStringLiteral("toc.xml is not right"));
        // Kept for the user; the next save writes a good file from the empty tree.
        const QString bad = tocPath + QStringLiteral(".bad");
        // QFile::copy does not overwrite, so an earlier .bad copy has to go first.
        QFile::remove(bad);
        QFile::copy(tocPath, bad);
        // A load that failed midway may have left entries behind; a fresh model matches the empty
        // tree.
        m_toc = std::make_unique<core::TTocXmlEx>(tocPath);
        return;
    }
    FillTocTree(*m_toc->Contents(), nullptr);
    vts_content->expandAll();
}

// Walks the model depth first, keeping the order of siblings; a null parent means the entries go
// in at the top level. An entry that is null is skipped.
void ContentsPanel::FillTocTree(const core::Tcontent& entry, QTreeWidgetItem* parent)
{
    for (int i = 0; i < entry.Count(); ++i) {
        const core::Tcontent* child = entry.GetItem(i);
        if (!child)
            continue;
        QTreeWidgetItem* node = makeNode(child->title(), child->page());
        if (parent)
            parent->addChild(node);
        else
            vts_content->addTopLevelItem(node);
        FillTocTree(*child, node);
    }
}

// The reverse of FillTocTree: appends a model entry for each node under parent, or for each
// top-level node when parent is null, then descends. It only appends, so the caller must empty the
// root entry first.
void ContentsPanel::WriteTocNodes(core::Tcontent& entry, QTreeWidgetItem* parent) const
{
    const int count = parent ? parent->childCount() : vts_content->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* node = parent ? parent->child(i) : vts_content->topLevelItem(i);
        core::Tcontent* child = entry.AddContent();
        child->Settitle(node->text(0));
        child->Setpage(node->text(1).toInt());
        WriteTocNodes(*child, node);
    }
}

// Empties the model and refills it from the tree before writing, so the model matches the tree
// even when the write fails. Only a ModelError is turned into false; other exceptions reach the
// caller.
bool ContentsPanel::SaveContents()
{
    if (!m_toc)
        return false;
    core::Tcontent& root = *m_toc->Contents();
    while (root.Count() > 0)
        root.Delete(root.Count() - 1);
    WriteTocNodes(root, nullptr);
    try {
        m_toc->Save();
        return true;
    } catch (const core::ModelError& error) {
        core::WriteLog(QStringLiteral("toc.xml not saved: ") + error.message());
        return false;
    }
}

// Call this after the tree has its new state, since the save reads the tree. The preview is told
// last, whether or not the save succeeded.
void ContentsPanel::changed()
{
    SaveContents();
    if (m_adapter)
        m_adapter->RefreshTOC();
}

QTreeWidgetItem* ContentsPanel::newEntry() const
{
    return makeNode(core::GetLangConstant(QStringLiteral("LANG_BKMARK_DEF")), 1);
}

void ContentsPanel::rbt_add_tocClick()
{
    if (!m_toc)
        return;
    QTreeWidgetItem* node = newEntry();
    vts_content->addTopLevelItem(node);
    vts_content->setCurrentItem(node);
    changed();
}

// Adds a sibling directly after the current entry at the same depth: if that is child 2 of its
// parent, the new one becomes child 3. Without a current entry nothing happens.
void ContentsPanel::rbt_insert_tocClick()
{
    QTreeWidgetItem* focused = vts_content->currentItem();
    if (!m_toc || !focused)
        return;
    QTreeWidgetItem* node = newEntry();
    if (QTreeWidgetItem* parent = focused->parent())
        parent->insertChild(parent->indexOfChild(focused) + 1, node);
    else
        vts_content->insertTopLevelItem(vts_content->indexOfTopLevelItem(focused) + 1, node);
    vts_content->setCurrentItem(node);
    changed();
}

void ContentsPanel::rbt_addchild_tocClick()
{
    QTreeWidgetItem* focused = vts_content->currentItem();
    if (!m_toc || !focused)
        return;
    QTreeWidgetItem* node = newEntry();
    focused->addChild(node);
    focused->setExpanded(true);
    // Only the selection moves to the new child; the current entry stays the parent. Repeated
    // clicks therefore add more children to the same parent, while Delete, which goes by
    // selection, would remove the new child.
    vts_content->clearSelection();
    node->setSelected(true);
    changed();
}

void ContentsPanel::rbt_delete_tocClick()
{
    const QList<QTreeWidgetItem*> selected = vts_content->selectedItems();
    if (!m_toc || selected.isEmpty())
        return;
    // A selected entry inside another selected one goes with it.
    QList<QTreeWidgetItem*> tops;
    // Deleting an item also deletes its children, so an item with a selected ancestor at any depth
    // must be left out or it would be deleted twice. With a chapter and one of its sections
    // selected, only the chapter is listed.
    for (QTreeWidgetItem* item : selected) {
        bool inside = false;
        for (QTreeWidgetItem* up = item->parent(); up && !inside; up = up->parent())
            inside = selected.contains(up);
        if (!inside)
            tops << item;
    }
    qDeleteAll(tops);
    changed();
}

// Unlike in the bookmarks tab, an empty title is accepted, and the page may be anything from 0 up
// with no check against the number of pages. Text that gives no page leaves the entry as it was.
void ContentsPanel::entryEdited(QTreeWidgetItem* item, int column, const QString& text)
{
    if (!item)
        return;
    if (column == 0) {
        if (text == item->text(0))
            return;
        item->setText(0, text);
    } else {
        const std::optional<int> page = ParsePageText(text, 0, INT_MAX, true);
        if (!page || QString::number(*page) == item->text(1))
            return;
        item->setText(1, QString::number(*page));
    }
    changed();
}

} // namespace app
