/*
 * Edits a project's bookmarks as rows of a tree, the rows being the working copy. FillBookmarkList
 * binds a project and builds the rows; after that an accepted change alters a row, StoreBookmarks
 * rebuilds the project's list from the rows, and the preview adapter, if there is one, is told of
 * that single change by row index. Pages are 1-based in the rows and towards the preview but
 * 0-based in the project. Colours are 0xRRGGBB except towards the preview, which gets them through
 * RgbToBgr.
 */
#include "app/mainform/design/bookmarkspanel.h"

#include "app/mainform/design/propertyeditlink.h"
#include "core/book/bookmarks.h"
#include "core/colorutils.h"
#include "core/project/project.h"
#include "core/uilanguage.h"
#include "preview/flashadapter.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace app {

namespace {

// The colour is kept as a number in the cell's own role, so storing and sending read back the
// exact value instead of deriving it from the painted background.
constexpr int ColourRole = Qt::UserRole + 1;

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QLayout* layout)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    layout->addWidget(button);
    return button;
}

} // namespace

BookmarksPanel::BookmarksPanel(preview::TFlashAdapter* adapter, QWidget* parent)
    : QWidget(parent)
    , m_adapter(adapter)
{
    // bounded() excludes its limit, so the result runs from 0 to 0xFFFFFE.
    RandomColour = [] { return quint32(QRandomGenerator::global()->bounded(16777215)); };
    // A cancelled dialog gives an invalid QColor; colour then keeps its value and the false result
    // makes ChooseColour stop before storing. rgb() carries the alpha in the top byte, so
    // 0xFF336699 is masked to 0x336699.
    PickColour = [this](quint32& colour) {
        const QColor chosen = QColorDialog::getColor(QColor::fromRgb(colour), this);
        if (chosen.isValid())
            colour = chosen.rgb() & 0xFFFFFF;
        return chosen.isValid();
    };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* buttons = new QHBoxLayout;
    rbt_add_bookmark = makeButton(this, "rbt_add_bookmark", tr("Add"), buttons);
    rbt_insert_bookmark = makeButton(this, "rbt_insert_bookmark", tr("Insert"), buttons);
    rbt_delete_bookmark = makeButton(this, "rbt_delete_bookmark", tr("Delete"), buttons);
    layout->addLayout(buttons);
    tlv_bookmark = new QTreeWidget(this);
    tlv_bookmark->setObjectName(QStringLiteral("tlv_bookmark"));
    tlv_bookmark->setHeaderLabels({ tr("Title"), tr("Page"), tr("Color") });
    tlv_bookmark->setRootIsDecorated(false);
    tlv_bookmark->setUniformRowHeights(true);
    tlv_bookmark->header()->resizeSection(0, 120);
    tlv_bookmark->header()->resizeSection(1, 40);
    tlv_bookmark->header()->resizeSection(2, 100);
    tlv_bookmark->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_editLink = new TPropertyEditLink(tlv_bookmark);
    // rowEdited compares the new text with what the row still holds, so this must run before the
    // row itself changes, or the edit would pass for no change and not be stored.
    m_editLink->Accept
        = [this](const QModelIndex& index, const QString& text) { rowEdited(index.row(), index.column(), text); };
    tlv_bookmark->setItemDelegate(m_editLink);
    layout->addWidget(tlv_bookmark);

    connect(rbt_add_bookmark, &QPushButton::clicked, this, &BookmarksPanel::rbt_add_bookmarkClick);
    connect(rbt_insert_bookmark, &QPushButton::clicked, this, &BookmarksPanel::rbt_insert_bookmarkClick);
    connect(rbt_delete_bookmark, &QPushButton::clicked, this, &BookmarksPanel::rbt_delete_bookmarkClick);
    connect(tlv_bookmark, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 2)
            ChooseColour(tlv_bookmark->indexOfTopLevelItem(item));
    });
}

QTreeWidgetItem* BookmarksPanel::makeRow(const QString& title, int page, quint32 colour) const
{
    auto* item = new QTreeWidgetItem({ title, QString::number(page), QString() });
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    item->setData(2, ColourRole, colour);
    item->setBackground(2, QColor::fromRgb(colour));
    item->setSizeHint(0, QSize(0, 20));
    return item;
}

// Null empties the tab and unbinds it, which turns the handlers into no-ops. The project is not
// owned: rebind or clear the panel before the project is destroyed, as the pointer is kept for
// later edits.
void BookmarksPanel::FillBookmarkList(core::TProject* project)
{
    m_project = project;
    tlv_bookmark->clear();
    if (!project)
        return;
    const core::Tbookmarks& marks = *project->Bookmarks();
    for (int i = 0; i < marks.Count(); ++i) {
        const core::Tbookmark* mark = marks.GetBookmark(i);
        if (mark)
            tlv_bookmark->addTopLevelItem(makeRow(mark->title(), mark->page() + 1, mark->color() & 0xFFFFFF));
    }
}

// Replaces the project's whole list instead of patching one mark, so the project ends up in row
// order after an add, insert, delete or edit. Marks are recreated each time, so no pointer to an
// old one may be kept across this call. A row showing page 5 is stored as page 4.
void BookmarksPanel::StoreBookmarks()
{
    if (!m_project)
        return;
    core::Tbookmarks& marks = *m_project->Bookmarks();
    while (marks.Count() > 0)
        marks.Delete(marks.Count() - 1);
    for (int i = 0; i < tlv_bookmark->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = tlv_bookmark->topLevelItem(i);
        core::Tbookmark* mark = marks.AddBookmark();
        mark->Settitle(row->text(0));
        mark->Setpage(row->text(1).toInt() - 1);
        mark->Setcolor(row->data(2, ColourRole).toUInt());
    }
}

// Gives the page on view when it exists in the project, otherwise 1. With 10 pages, a view on page
// 12 gives 1; so does a project without pages, where no page lies within 1 to 0.
int BookmarksPanel::newBookmarkPage() const
{
    const int pages = m_project ? m_project->GetPageCount() : 0;
    const int page = PageOnView ? PageOnView() : 1;
    return page >= 1 && page <= pages ? page : 1;
}

void BookmarksPanel::rbt_add_bookmarkClick()
{
    if (!m_project)
        return;
    const quint32 colour = RandomColour() & 0xFFFFFF;
    const QString caption = core::GetLangConstant(QStringLiteral("LANG_BKMARK_DEF"));
    const int page = newBookmarkPage();
    tlv_bookmark->addTopLevelItem(makeRow(caption, page, colour));
    StoreBookmarks();
    if (m_adapter)
        m_adapter->AddBookmark(page, caption, core::RgbToBgr(colour));
}

// Needs a current row and puts the new one right below it: with row 2 current, the new row becomes
// row 3, while the adapter is given 2, the row it follows.
void BookmarksPanel::rbt_insert_bookmarkClick()
{
    const int i = tlv_bookmark->currentItem() ? tlv_bookmark->indexOfTopLevelItem(tlv_bookmark->currentItem()) : -1;
    if (!m_project || i < 0)
        return;
    const quint32 colour = RandomColour() & 0xFFFFFF;
    const QString caption = core::GetLangConstant(QStringLiteral("LANG_BKMARK_DEF"));
    const int page = newBookmarkPage();
    tlv_bookmark->insertTopLevelItem(i + 1, makeRow(caption, page, colour));
    StoreBookmarks();
    if (m_adapter)
        m_adapter->InsertBookmark(page, caption, core::RgbToBgr(colour), i);
}

void BookmarksPanel::rbt_delete_bookmarkClick()
{
    const int i = tlv_bookmark->currentItem() ? tlv_bookmark->indexOfTopLevelItem(tlv_bookmark->currentItem()) : -1;
    if (!m_project || i < 0)
        return;
    if (m_adapter)
        m_adapter->RemoveBookmark(i);
    // takeTopLevelItem only detaches the row and hands over its ownership, hence the delete. The
    // project is stored afterwards, from the rows that remain.
    delete tlv_bookmark->takeTopLevelItem(i);
    StoreBookmarks();
}

void BookmarksPanel::ChooseColour(int row)
{
    QTreeWidgetItem* item = tlv_bookmark->topLevelItem(row);
    if (!item || !m_project)
        return;
    quint32 colour = item->data(2, ColourRole).toUInt();
    if (!PickColour(colour))
        return;
    item->setData(2, ColourRole, colour & 0xFFFFFF);
    item->setBackground(2, QColor::fromRgb(colour));
    StoreBookmarks();
    sendUpdate(row);
}

// Takes an edit only if it changes something. An empty title is refused and the old one stays; the
// colour column is not edited as text, since ChooseColour handles it.
void BookmarksPanel::rowEdited(int row, int column, const QString& text)
{
    QTreeWidgetItem* item = tlv_bookmark->topLevelItem(row);
    if (!item || !m_project)
        return;
    if (column == 0) {
        if (text.isEmpty() || text == item->text(0))
            return;
        item->setText(0, text);
    } else if (column == 1) {
        // qMax keeps the range at 1 to 1 for a project without pages. The parsed number, not the
        // typed text, is compared and shown, so input that parses to the page already there
        // triggers no store.
        const std::optional<int> page = ParsePageText(text, 1, qMax(1, m_project->GetPageCount()), false);
        if (!page || QString::number(*page) == item->text(1))
            return;
        item->setText(1, QString::number(*page));
    } else {
        return;
    }
    StoreBookmarks();
    sendUpdate(row);
}

// Sends the row's title, page and colour together, whichever of them changed, with the row index
// as the bookmark's position.
void BookmarksPanel::sendUpdate(int row)
{
    const QTreeWidgetItem* item = tlv_bookmark->topLevelItem(row);
    if (m_adapter && item)
        m_adapter->UpdateBookmark(
            item->text(1).toInt(), item->text(0), core::RgbToBgr(item->data(2, ColourRole).toUInt()), row);
}

} // namespace app
