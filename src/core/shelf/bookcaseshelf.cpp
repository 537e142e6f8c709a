/*
 * Keeps the books in one flat list and computes page, row and column from a book's index, 18 to a
 * page. The current page and the selection are stored beside the list, so removing a book and
 * moving by key adjust both. Hit tests go the other way, from a point through a slot to an index.
 * Covers are read on demand and cached in their items.
 */
#include "core/shelf/bookcaseshelf.h"

#include <QFileInfo>
#include <QImageReader>
#include <QRandomGenerator>

namespace core {

bool BookcaseShelf::add(const QString& coverPath, const QVariant& data)
{
    if (!QFileInfo(coverPath).isFile())
        return false;
    BookcaseItem item;
    item.path = coverPath;
    item.caption = QFileInfo(coverPath).completeBaseName();
    item.data = data;
    m_items << item;
    return true;
}

void BookcaseShelf::remove(int index)
{
    if (index < 0 || index >= count())
        return;
    m_items.removeAt(index);
    // Later books move down by one: with book 5 selected, removing book 2 makes the selection 4.
    if (m_selected == index)
        m_selected = -1;
    else if (m_selected > index)
        --m_selected;
    // Clamps again because the last page may have vanished: 19 books on page 2 become 18, which
    // leaves one page.
    setPage(m_page);
}

void BookcaseShelf::clear()
{
    m_items.clear();
    m_selected = -1;
    m_page = 1;
}

void BookcaseShelf::setPage(int page) { m_page = qBound(1, page, qMax(1, pageCount())); }

void BookcaseShelf::select(int index)
{
    // An index past the end keeps the current selection, while a negative one matches no book
    // below and so clears every flag.
    if (index >= count())
        return;
    for (int i = 0; i < count(); ++i)
        m_items[i].selected = i == index;
    m_selected = index < 0 ? -1 : index;
}

QRect BookcaseShelf::plateRect(QSize size, int row, int column)
{
    const int shelf = size.height() / Rows;
    // The free width is split into seven gaps, one on each side of every plate. At 1000 by 600 the
    // gap is 400 / 7 = 57, so row 1, column 2 has its plate at x = 57 + 157 = 214 and y = 200 - 20
    // - 1 = 179.
    const int gap = (size.width() - Columns * TitleSize.width()) / (Columns + 1);
    const int x = gap + (gap + TitleSize.width()) * (column - 1);
    const int y = shelf * row - TitleSize.height() - 1;
    return QRect(QPoint(x, y), TitleSize);
}

QRect BookcaseShelf::frameRect(QSize size, int row, int column)
{
    const QRect plate = plateRect(size, row, column);
    // QRect::center rounds down for an even width; the + 1 makes up for it, so the frame extends 7
    // pixels past the plate on both sides.
    return QRect(QPoint(plate.center().x() - FrameSize.width() / 2 + 1, plate.top() - FrameSize.height()), FrameSize);
}

int BookcaseShelf::hitTest(QSize size, QPoint point) const
{
    for (int row = 1; row <= Rows; ++row) {
        for (int column = 1; column <= Columns; ++column) {
            if (!frameRect(size, row, column).contains(point) && !plateRect(size, row, column).contains(point))
                continue;
            // Where narrow gaps make frames overlap, the first slot in row and column order wins.
            // A slot without a book gives -1.
            const int index = indexOf(m_page, row, column);
            return index < count() ? index : -1;
        }
    }
    return -1;
}

bool BookcaseShelf::moveSelection(int key)
{
    if (m_selected < 0)
        return false;
    const int onPage = m_selected % PerPage;
    const int row = onPage / Columns + 1;
    const int column = onPage % Columns + 1;
    const int page = m_selected / PerPage + 1;
    int target = -1;
    switch (key) {
    case Qt::Key_Left:
        target = column > 1 ? m_selected - 1 : -1;
        break;
    case Qt::Key_Right:
        target = column < Columns ? m_selected + 1 : -1;
        break;
    case Qt::Key_Up:
        // Going up from the first shelf lands on the last shelf of the page before: index 20 (page
        // 2, row 1, column 3) becomes 14 (page 1, row 3, column 3).
        target = row > 1 || page > 1 ? m_selected - Columns : -1;
        break;
    case Qt::Key_Down:
        target = m_selected + Columns;
        break;
    default:
        break;
    }
    // Also stops Down when no book lies six places further on.
    if (target < 0 || target >= count())
        return false;
    select(target);
    setPage(target / PerPage + 1);
    return true;
}

const QImage& BookcaseShelf::cover(int index)
{
    // The index must be valid. The returned reference points into the list, so it should not be
    // kept across add, remove or clear.
    BookcaseItem& item = m_items[index];
    if (item.pictureState == 0) {
        QImageReader reader(item.path);
        // Has to be set before read, which then applies the orientation stored in the image.
        reader.setAutoTransform(true);
        item.picture = reader.read();
        item.pictureState = item.picture.isNull() ? 2 : 1;
    }
    return item.picture;
}

std::array<int, BookcaseShelf::Columns> BookcaseShelf::shuffledFrames(QRandomGenerator& random)
{
    std::array<int, Columns> frames { 1, 2, 3, 4, 5, 6 };
    for (int i = 0; i < Columns; ++i) {
        // The draw leaves out the slot being filled, so no frame number keeps its starting
        // position. The last round has nothing left to draw from and swaps slot 0 with itself.
        const int j = i == Columns - 1 ? 0 : int(random.bounded(Columns - 1 - i));
        std::swap(frames[j], frames[Columns - 1 - i]);
    }
    return frames;
}

} // namespace core
