/*
 * Runs the thumbnail grid of the book's pages: sizing, picking, moving by drag and drop, and
 * delayed deletion. A deletion changes the grid at once, but the book follows only in
 * FlushPendingDeletions(), when the timer fires or another action needs the two to agree. A move
 * works the other way round: the book moves the page first, then the thumbnail follows. Grid rows
 * stand for book pages, so pending deletions have to be flushed before a row is used as a page
 * index.
 */
#include "app/mainform/design/pagespanel.h"

#include "core/bookhelpers/pagearrangement.h"
#include "core/project/project.h"
#include "core/toc/tocxmlex.h"
#include "core/ui/untintedicon.h"
#include "preview/flashadapter.h"

#include <QAbstractButton>
#include <QDropEvent>
#include <QListWidget>
#include <QSlider>
#include <QTimer>

#include <cmath>

namespace app {

// Position 5 gives a factor of 1.0, so 120 by 180 and 240 / 120 = 2 columns. Position 1 gives 24
// by 36 and 10 columns, position 10 gives 240 by 360 and 1 column. Values outside 1 to 10 are
// clamped first.
ThumbnailGeometry ThumbnailGeometryAt(int position)
{
    const double k = qBound(1, position, 10) * 0.2;
    const int width = int(std::lround(120 * k));
    return { QSize(width, int(std::lround(180 * k))), qMax(1, 240 / width) };
}

PagesPanel::PagesPanel(
    QListWidget& grid, QAbstractButton& deleteButton, QSlider& sizeSlider, preview::TFlashAdapter* adapter)
    : QObject(&grid)
    , m_grid(grid)
    , m_delete(deleteButton)
    , m_slider(sizeSlider)
    , m_adapter(adapter)
{
    // The default lets every click through, so Allowed can be called without a check until the
    // window sets its own guard.
    Allowed = [] { return true; };
    tm_del = new QTimer(this);
    tm_del->setSingleShot(true);
    tm_del->setInterval(2000);
    connect(tm_del, &QTimer::timeout, this, &PagesPanel::FlushPendingDeletions);

    m_slider.setRange(1, 10);
    m_slider.setValue(5);
    connect(&m_slider, &QSlider::valueChanged, this, &PagesPanel::rtb_displayChange);
    // A page's number is no text to edit: a double click opens nothing.
    m_grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid.setDragEnabled(true);
    m_grid.setAcceptDrops(true);
    // Our own red line marks where a dragged page lands.
    m_grid.setDropIndicatorShown(false);
    m_insertion = new QWidget(m_grid.viewport());
    m_insertion->setObjectName(QStringLiteral("pnl_insertion"));
    m_insertion->setStyleSheet(QStringLiteral("background: red;"));
    // The line lies on the viewport, so without this it would take mouse events meant for the
    // thumbnails below.
    m_insertion->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_insertion->hide();
    m_grid.setDragDropMode(QAbstractItemView::InternalMove);
    // A grid whose thumbnails do not move by themselves (Static movement) refuses drops on its viewport, and
    // the window system then cancels every drag: the pages are moved by the book, so the viewport takes them.
    m_grid.viewport()->setAcceptDrops(true);
    // The selected page keeps its number readable: dark on white, not highlight text on a pale box.
    m_grid.setStyleSheet(QStringLiteral("QListWidget { background: white; } "
                                        "QListWidget::item:selected { border: 2px solid red; color: black; "
                                        "background: white; }"));
    m_grid.viewport()->installEventFilter(this);
    connect(&m_delete, &QAbstractButton::clicked, this, &PagesPanel::rbt_delClick);
    // A click, not a change of the current row: deleting a thumbnail changes that too.
    connect(&m_grid, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (!Allowed())
            return;
        // The grid has already lost the deleted thumbnails while the book still has their pages,
        // so the book must catch up before a row can stand for a page.
        FlushPendingDeletions();
        if (m_adapter)
            m_adapter->GotoPage(m_grid.row(item));
        if (PageSent)
            PageSent(m_grid.row(item));
    });
    // The slider got its value before its signal was connected, so the size for position 5 is
    // applied here.
    rtb_displayChange(5);
}

QListWidgetItem* NewPageThumbItem(const QString& thumbFile, int number)
{
    auto* item = new QListWidgetItem(core::ui::UntintedIcon(thumbFile), QString::number(number));
    // A page is dropped in front of another page's thumbnail: the grid accepts the drag there, not only on
    // empty space.
    item->setFlags(item->flags() | Qt::ItemIsDropEnabled);
    item->setData(Qt::UserRole, thumbFile);
    return item;
}

void PagesPanel::rtb_displayChange(int position)
{
    const ThumbnailGeometry geometry = ThumbnailGeometryAt(position);
    m_grid.setIconSize(geometry.size);
    // A cell is 4 wider and 20 higher than its picture, so 124 by 200 at position 5.
    m_grid.setGridSize(geometry.size + QSize(4, 20));
}

void PagesPanel::renumber()
{
    for (int i = 0; i < m_grid.count(); ++i)
        m_grid.item(i)->setText(QString::number(i + 1));
}

bool PagesPanel::DropSelectedPage(int target)
{
    core::TProject* project = Project ? Project() : nullptr;
    const int from = m_grid.currentRow();
    if (!project || from < 0)
        return false;
    // Both from and target count thumbnails without the deleted ones, so the book has to drop
    // those pages before it is given these numbers.
    FlushPendingDeletions();
    // When the book refuses the move, the grid, bookmarks and contents have not been touched yet.
    if (!core::DropBookPage(*project->book(), from, target))
        return false;
    core::TTocXmlEx* toc = Contents ? Contents() : nullptr;
    core::Tcontent scratch;
    core::FollowDroppedPage(*project->Bookmarks(), toc ? *toc->Contents() : scratch, from, target);
    if (toc) {
        // A standard exception from Save() ends here, because the book has already moved the page
        // and the grid still has to follow.
        try {
            toc->Save();
        } catch (const std::exception&) {
        }
    }
    QListWidgetItem* item = m_grid.takeItem(from);
    // takeItem() moves the rows behind the page up by one, so target cannot serve as the insert
    // row as it is: with from 1, the thumbnail that was at row 4 is now at row 3.
    const int landing = core::DroppedPageIndex(from, target);
    m_grid.insertItem(landing, item);
    renumber();
    m_grid.setCurrentRow(landing);
    if (PagesChanged)
        PagesChanged();
    return true;
}

void PagesPanel::rbt_delClick()
{
    core::TProject* project = Project ? Project() : nullptr;
    const int row = m_grid.currentRow();
    if (!project || project->IsQuick() || row < 0 || row >= m_grid.count() || !Allowed())
        return;
    // Each row is counted in the grid as it stands after the earlier deletions. Deleting row 2
    // twice stores 2, 2, which means the pages first at rows 2 and 3, so the order of the list
    // matters.
    m_pending << row;
    // takeItem() hands the item over to the caller, so it is deleted here.
    delete m_grid.takeItem(row);
    renumber();
    // Starting a running timer restarts it, so the two seconds count from the last click.
    tm_del->start();
}

void PagesPanel::FlushPendingDeletions()
{
    // A flush can come from a click or a drop before the timeout, and the timer must not fire
    // again for the same pages.
    tm_del->stop();
    core::TProject* project = Project ? Project() : nullptr;
    // With no project open the noted rows refer to nothing, so they are dropped instead of being
    // kept for the next book.
    if (m_pending.isEmpty() || !project) {
        m_pending.clear();
        return;
    }
    m_delete.setEnabled(false);
    m_grid.setEnabled(false);
    // The list is emptied before the pass, so a flush called during it finds nothing pending and
    // does not delete the same rows twice.
    const QList<int> pending = std::exchange(m_pending, {});
    core::RunPageDeletions(*project, Contents ? Contents() : nullptr, pending);
    m_grid.setEnabled(true);
    m_delete.setEnabled(true);
    if (PagesChanged)
        PagesChanged();
}

int PagesPanel::dropTarget(const QPoint& position) const
{
    const QModelIndex under = m_grid.indexAt(position);
    // A point over no thumbnail counts as behind the last one, and that includes gaps between
    // thumbnails.
    return under.isValid() ? under.row() : m_grid.count();
}

QRect PagesPanel::InsertionLineAt(const QPoint& position) const
{
    if (m_grid.count() == 0)
        return {};
    const int target = dropTarget(position);
    const bool atEnd = target >= m_grid.count();
    const QRect item = m_grid.visualItemRect(m_grid.item(atEnd ? m_grid.count() - 1 : target));
    // The line is 2 wide. For a thumbnail from x 100 with width 124 it covers 99 and 100 in front,
    // or 223 and 224 behind, since QRect::right() is the last pixel inside, here 223.
    return QRect((atEnd ? item.right() + 1 : item.left()) - 1, item.top(), 2, item.height());
}

void PagesPanel::showInsertionLine(const QPoint& position)
{
    const QRect line = InsertionLineAt(position);
    m_insertion->setGeometry(line);
    m_insertion->setVisible(!line.isEmpty());
    m_insertion->raise();
}

bool PagesPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid.viewport() && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
        auto* move = static_cast<QDragMoveEvent*>(event);
        if (move->source() == &m_grid && m_grid.isEnabled())
            showInsertionLine(move->position().toPoint());
        // False lets the grid handle the drag as well, which it needs in order to accept it.
        return false;
    }
    if (watched == m_grid.viewport() && event->type() == QEvent::DragLeave)
        m_insertion->hide();
    if (watched == m_grid.viewport() && event->type() == QEvent::Drop) {
        m_insertion->hide();
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->source() != &m_grid || !m_grid.isEnabled())
            return false;
        // The result is not used: a refused move is swallowed like a successful one, so the grid
        // does not move the item on its own.
        DropSelectedPage(dropTarget(drop->position().toPoint()));
        // The book decided; the grid must not move the item a second time.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace app
