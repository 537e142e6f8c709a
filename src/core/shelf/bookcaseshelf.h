#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>

#include <array>

class QRandomGenerator;

namespace core {

// One book on the shelf: its cover picture, the caption under it and the caller's data.
struct BookcaseItem {
    QString path; // the cover (JPEG)
    QString caption; // the cover's name without extension
    QVariant data;
    bool selected = false;
    int pictureState = 0; // 0 not read yet, 1 read, 2 unreadable (not tried again)
    QImage picture;
};

// The bookcase without painting: books on pages of three shelves of six, the slots' places in a given
// size, hit tests and the arrow keys.
class BookcaseShelf {
public:
    static constexpr int Rows = 3;
    static constexpr int Columns = 6;
    static constexpr int PerPage = Rows * Columns;
    static constexpr QSize TitleSize { 100, 20 };
    static constexpr QSize FrameSize { 114, 138 };

    // Adds a book when the cover file exists; false otherwise.
    bool add(const QString& coverPath, const QVariant& data = {});
    void remove(int index);
    void clear();
    int count() const { return int(m_items.size()); }
    const BookcaseItem& item(int index) const { return m_items.at(index); }

    int pageCount() const { return (count() + PerPage - 1) / PerPage; }
    int page() const { return m_page; } // from 1; 1 while empty
    void setPage(int page);

    int selectedIndex() const { return m_selected; }
    void select(int index); // -1 selects nothing

    // The slot (row and column from 1) of the current page at a book index, and back.
    static int indexOf(int page, int row, int column) { return Columns * (row + (page - 1) * Rows - 1) + column - 1; }
    // The caption plate and the frame of a slot in a bookcase of that size.
    static QRect plateRect(QSize size, int row, int column);
    static QRect frameRect(QSize size, int row, int column);
    // The book under a point of the current page, -1 where there is none.
    int hitTest(QSize size, QPoint point) const;

    // Moves the selection by an arrow key (Qt::Key_Left ... Qt::Key_Down), turning the page from the first or
    // last shelf; true when the selection changed.
    bool moveSelection(int key);

    // The cover, read on first use; an unreadable one is marked and not read again.
    const QImage& cover(int index);

    // A shelf's frame pictures (1..6) in shuffled order.
    static std::array<int, Columns> shuffledFrames(QRandomGenerator& random);

private:
    QList<BookcaseItem> m_items;
    int m_page = 1;
    int m_selected = -1;
};

} // namespace core
