/*
 * Stacks a caption label and an icon grid for each group in one body widget that scrolls as a
 * whole. The index returned by AddGroup is the group's position in m_groups and its key in the
 * other calls. Changes to the items, the thumbnail size or the box's size go through fitGrid,
 * which makes a grid tall enough to need no scrolling of its own. Clicks and SelectItem both go
 * through selectOnly, which keeps a single selection across the separate grids.
 */
#include "core/ui/groupimagebox.h"

#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QScrollBar>
#include <QVBoxLayout>

namespace core::ui {

namespace {

// Each item carries its name and picture path under these roles, clear of the roles Qt uses
// itself.
constexpr int NameRole = Qt::UserRole + 1;
constexpr int PictureRole = Qt::UserRole + 2;

} // namespace

TGroupImageBox::TGroupImageBox(QWidget* parent)
    : QScrollArea(parent)
    , m_body(new QWidget)
{
    m_layout = new QVBoxLayout(m_body);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(2);
    // The stretch stays last in the layout and takes up the spare height, so the groups sit at the
    // top.
    m_layout->addStretch(1);
    // The scroll area takes ownership of the body here.
    setWidget(m_body);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TGroupImageBox::setThumbnailSize(const QSize& size)
{
    m_thumbnail = size;
    for (const Group& group : m_groups) {
        group.grid->setIconSize(size);
        fitGrid(*group.grid);
    }
}

int TGroupImageBox::AddGroup(const QString& caption)
{
    Group group;
    group.caption = new QLabel(caption, m_body);
    group.caption->setStyleSheet(QStringLiteral("font-weight: bold; background: #dde3ea; padding: 2px;"));
    group.grid = new QListWidget(m_body);
    group.grid->setViewMode(QListView::IconMode);
    group.grid->setMovement(QListView::Static);
    group.grid->setResizeMode(QListView::Adjust);
    group.grid->setIconSize(m_thumbnail);
    group.grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    group.grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    group.grid->setFrameShape(QFrame::NoFrame);
    // The click handler captures this index by value. It stays right because groups are never
    // removed singly: Clear deletes all of them, and their grids and connections with them.
    const int index = int(m_groups.size());
    connect(group.grid, &QListWidget::itemClicked, this, [this, index](QListWidgetItem* item) {
        // Selecting before emitting lets a receiver of ItemChosen already read the new
        // SelectedGroup and SelectedName.
        selectOnly(index, item);
        emit ItemChosen(index, item->data(NameRole).toString(), item->data(PictureRole).toString());
    });
    // The position count() - 1 is just before the stretch. In an empty box the caption goes in at
    // 0 and the grid at 1, with the stretch after them.
    m_layout->insertWidget(m_layout->count() - 1, group.caption);
    m_layout->insertWidget(m_layout->count() - 1, group.grid);
    m_groups.append(group);
    fitGrid(*group.grid);
    return index;
}

void TGroupImageBox::AddItem(int group, const QString& picture, const QString& name)
{
    if (group < 0 || group >= m_groups.size())
        return;
    QPixmap pixmap(picture);
    // A picture that cannot be loaded is not scaled, but its item is still added, with the name
    // and no image.
    if (!pixmap.isNull())
        pixmap = pixmap.scaled(m_thumbnail, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    auto* item = new QListWidgetItem(QIcon(pixmap), name);
    item->setData(NameRole, name);
    item->setData(PictureRole, picture);
    item->setToolTip(name);
    m_groups[group].grid->addItem(item);
    fitGrid(*m_groups[group].grid);
}

void TGroupImageBox::ClearGroup(int group)
{
    if (group < 0 || group >= m_groups.size())
        return;
    // The selected item is about to be deleted, so the box returns to having no selection.
    if (m_selectedGroup == group)
        m_selectedGroup = -1;
    m_groups[group].grid->clear();
    fitGrid(*m_groups[group].grid);
}

void TGroupImageBox::Clear()
{
    // Deleting a widget also takes it out of the layout. The stretch remains, so AddGroup works
    // again afterwards, counting from 0.
    for (const Group& group : m_groups) {
        delete group.caption;
        delete group.grid;
    }
    m_groups.clear();
    m_selectedGroup = -1;
}

int TGroupImageBox::ItemCount(int group) const
{
    return group >= 0 && group < m_groups.size() ? m_groups[group].grid->count() : 0;
}

QString TGroupImageBox::ItemName(int group, int index) const
{
    // Only the group needs a range check, as QListWidget::item gives null for an index outside the
    // grid.
    const QListWidgetItem* item = group >= 0 && group < m_groups.size() ? m_groups[group].grid->item(index) : nullptr;
    return item ? item->data(NameRole).toString() : QString();
}

QString TGroupImageBox::ItemPicture(int group, int index) const
{
    const QListWidgetItem* item = group >= 0 && group < m_groups.size() ? m_groups[group].grid->item(index) : nullptr;
    return item ? item->data(PictureRole).toString() : QString();
}

bool TGroupImageBox::SelectItem(int group, const QString& name)
{
    if (group < 0 || group >= m_groups.size())
        return false;
    QListWidget& grid = *m_groups[group].grid;
    for (int i = 0; i < grid.count(); ++i) {
        if (grid.item(i)->data(NameRole).toString().compare(name, Qt::CaseInsensitive) == 0) {
            selectOnly(group, grid.item(i));
            return true;
        }
    }
    return false;
}

QString TGroupImageBox::SelectedName() const
{
    if (m_selectedGroup < 0)
        return {};
    const QListWidgetItem* item = m_groups[m_selectedGroup].grid->currentItem();
    return item ? item->data(NameRole).toString() : QString();
}

QRect TGroupImageBox::ItemRect(int group, int index) const
{
    if (group < 0 || group >= m_groups.size() || !m_groups[group].grid->item(index))
        return {};
    QListWidget& grid = *m_groups[group].grid;
    const QRect cell = grid.visualItemRect(grid.item(index));
    // The item's rectangle is relative to the grid's viewport, so its corner is mapped up to the
    // box.
    return QRect(grid.viewport()->mapTo(this, cell.topLeft()), cell.size());
}

void TGroupImageBox::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    for (const Group& group : m_groups)
        fitGrid(*group.grid);
}

void TGroupImageBox::fitGrid(QListWidget& grid) const
{
    // Each grid shows all its rows; the box scrolls them together.
    const QSize cell = m_thumbnail + QSize(10, 24);
    grid.setGridSize(cell);
    // At least one cell wide, so a box that is still very narrow gets one column.
    const int width = qMax(cell.width(), viewport()->width() - 8);
    const int columns = qMax(1, width / cell.width());
    // Rounds up to whole rows. With 110 × 90 thumbnails a cell is 120 × 114; a viewport 400 wide
    // leaves 392, which gives 3 columns, so 7 items take (7 + 2) / 3 = 3 rows and a height of 3 ×
    // 114 + 4 = 346. An empty grid keeps the height of one row.
    const int rows = (grid.count() + columns - 1) / columns;
    grid.setFixedHeight(qMax(1, rows) * cell.height() + 4);
}

void TGroupImageBox::selectOnly(int group, QListWidgetItem* item)
{
    // Each grid has a selection of its own, so the others are cleared by hand, with their signals
    // blocked to keep the change silent.
    for (int g = 0; g < m_groups.size(); ++g) {
        QListWidget& grid = *m_groups[g].grid;
        const QSignalBlocker quiet(grid);
        if (g != group) {
            grid.clearSelection();
            grid.setCurrentItem(nullptr);
        }
    }
    const QSignalBlocker quiet(*m_groups[group].grid);
    m_groups[group].grid->setCurrentItem(item);
    m_selectedGroup = group;
}

} // namespace core::ui
