/*
 * Shows one page of a BookcaseShelf as framed covers and turns mouse and key input into selection
 * changes and signals. The shelf model holds the books, page and selection; the widget adds the
 * scaling, the painting and a list of shuffled frame numbers. Methods that alter the shelf finish
 * in changed(), which extends that list, emits pageChanged and asks for a repaint, unless a
 * BeginUpdate is open. Layout and hit tests work in the drawn case's own coordinates, so points
 * from the widget first pass through toCase().
 */
#include "app/controls/bookcase.h"

#include "app/controls/bookcasepictures.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>

namespace app {

using core::BookcaseShelf;

TOrlBookcase::TOrlBookcase(QWidget* parent, QRandomGenerator* random)
    : QWidget(parent)
    , m_random(random ? random : QRandomGenerator::global())
{
    setObjectName(QStringLiteral("kbc_view"));
    // The case is drawn at its own size and scaled into the widget, never above that size; its picture is
    // drawn on a worker from here on, while the rest of the window is built.
    StartDrawingBookcaseBackground();
    setMinimumSize(BookcaseSize() / 2);
    setMaximumSize(BookcaseSize());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

bool TOrlBookcase::AddBook(const QString& coverPath, const QVariant& data)
{
    // A refused book leaves the page and picture as they were, so nothing is announced.
    if (!m_shelf.add(coverPath, data))
        return false;
    changed();
    return true;
}

void TOrlBookcase::DeleteBook(int index)
{
    m_shelf.remove(index);
    changed();
}

void TOrlBookcase::Clear()
{
    m_shelf.clear();
    changed();
}

void TOrlBookcase::SetPage(int page)
{
    m_shelf.setPage(page);
    changed();
}

void TOrlBookcase::SelectBook(int index)
{
    m_shelf.select(index);
    changed();
}

void TOrlBookcase::EndUpdate()
{
    // Calls nest, and only the one that brings the count back to 0 refreshes. An EndUpdate without
    // a BeginUpdate is ignored, so the count never goes below 0.
    if (m_updating > 0 && --m_updating == 0)
        changed();
}

void TOrlBookcase::changed()
{
    // Within a batch the shelf itself has already changed; only the frames, the signal and the
    // repaint wait for EndUpdate.
    if (m_updating > 0)
        return;
    // An empty case still counts as one page, so its shelves have frames ready for the first
    // books.
    const size_t shelves = size_t(qMax(1, m_shelf.pageCount()) * BookcaseShelf::Rows);
    // The list only grows. Shelves already shuffled keep their frames when books are added or
    // removed, so the pictures do not jump about.
    while (m_frames.size() < shelves)
        m_frames.push_back(BookcaseShelf::shuffledFrames(*m_random));
    emit pageChanged(m_shelf.page(), m_shelf.pageCount());
    update();
}

QSize TOrlBookcase::sizeHint() const { return BookcaseSize(); }

QTransform TOrlBookcase::toWidget() const
{
    const QSizeF area = BookcaseSize();
    const qreal scale = qMin(width() / area.width(), height() / area.height());
    QTransform transform;
    // The shift is set before the scale, so a point is scaled first and then moved. In a widget of
    // 814 x 274 the scale is 0.5, the case is 407 wide and starts at x = 203.5.
    transform.translate((width() - area.width() * scale) / 2, (height() - area.height() * scale) / 2);
    transform.scale(scale, scale);
    return transform;
}

QPoint TOrlBookcase::toCase(QPointF point) const { return toWidget().inverted().map(point).toPoint(); }

void TOrlBookcase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setTransform(toWidget());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(0, 0, BookcaseBackground());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int row = 1; row <= BookcaseShelf::Rows; ++row) {
        for (int column = 1; column <= BookcaseShelf::Columns; ++column) {
            const int index = BookcaseShelf::indexOf(m_shelf.page(), row, column);
            // The last page may be partly filled; slots past the last book show the bare case.
            if (index < m_shelf.count())
                paintBook(painter, row, column, index);
        }
    }
}

void TOrlBookcase::paintBook(QPainter& painter, int row, int column, int index)
{
    const QSize area = BookcaseSize();
    const QRect plate = BookcaseShelf::plateRect(area, row, column);
    const QRect frame = BookcaseShelf::frameRect(area, row, column);
    // The frame pictures have a clear opening that starts 8 pixels in. The ground and cover are
    // painted first and the frame over them, so its border lies on top of their edges.
    const QRect inside = frame.adjusted(8, 8, -8, -8);
    painter.fillRect(inside, BookBgColor);
    const QImage& cover = m_shelf.cover(index);
    if (!cover.isNull()) {
        const Qt::AspectRatioMode mode = FillStyle == bfsmax ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding;
        // For a 98 x 122 opening and a square cover, bfsmax gives 98 x 98 with the ground showing
        // above and below. bfsmin gives 122 x 122, and the clip cuts 12 pixels off each side.
        const QSize fitted = cover.size().scaled(inside.size(), mode);
        QRect target(QPoint(0, 0), fitted);
        target.moveCenter(inside.center());
        painter.save();
        painter.setClipRect(inside);
        painter.drawImage(target, cover);
        painter.restore();
    }
    // Counts shelves from 0 across all pages: with three rows, page 2, row 1 is shelf 3.
    const size_t shelfNumber = size_t((m_shelf.page() - 1) * BookcaseShelf::Rows + row - 1);
    // Books put in through shelf() do not pass changed(), so a shelf may have no shuffled row yet;
    // the column number then serves as the frame.
    const int frameNumber = shelfNumber < m_frames.size() ? m_frames[shelfNumber][size_t(column - 1)] : column;
    painter.drawPixmap(frame.topLeft(), BookcaseFrame(frameNumber));
    painter.drawPixmap(plate.topLeft(), BookcaseTitlePlate());
    const core::BookcaseItem& item = m_shelf.item(index);
    painter.setPen(item.selected ? SelectColor : QColor(Qt::white));
    const QRect textArea = plate.adjusted(4, 0, -4, 0);
    const QString caption = painter.fontMetrics().elidedText(item.caption, Qt::ElideRight, textArea.width());
    painter.drawText(textArea, Qt::AlignCenter, caption);
    if (item.selected) {
        painter.setPen(QPen(SelectColor, 2));
        painter.setBrush(Qt::NoBrush);
        // The larger inset at the right and bottom leaves out the 4-pixel shadow drawn into the
        // frame picture.
        painter.drawRect(frame.adjusted(1, 1, -5, -5));
    }
}

void TOrlBookcase::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    const int index = m_shelf.hitTest(BookcaseSize(), toCase(event->position()));
    // A left click beside the books clears the selection without an OnBookSelect; other buttons
    // leave it alone.
    if (index < 0 && event->button() == Qt::LeftButton) {
        SelectBook(-1);
        return;
    }
    if (index < 0)
        return;
    // Any button selects the book, and does so before the signal, so a listener already finds it
    // selected in the shelf.
    SelectBook(index);
    emit OnBookSelect(this, index, 0);
}

int TOrlBookcase::bookAt(QPointF point) const { return m_shelf.hitTest(BookcaseSize(), toCase(point)); }

// Qt sends an ordinary press before the double click, so listeners get kind 0 for the book first
// and then kind 1.
void TOrlBookcase::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int index = m_shelf.hitTest(BookcaseSize(), toCase(event->position()));
    if (index >= 0 && event->button() == Qt::LeftButton)
        emit OnBookSelect(this, index, 1);
}

void TOrlBookcase::keyPressEvent(QKeyEvent* event)
{
    const int before = m_shelf.page();
    if (m_shelf.moveSelection(event->key())) {
        // Only a move to another page needs pageChanged; within the page a repaint is enough. Keys
        // the shelf does not take go on to QWidget.
        if (m_shelf.page() != before)
            changed();
        update();
        emit OnBookSelect(this, m_shelf.selectedIndex(), 0);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace app
