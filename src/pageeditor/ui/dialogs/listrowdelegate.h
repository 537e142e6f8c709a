#pragma once

#include <QColor>
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace pageeditor::ui {

// The colours of one row of the editor's dialog lists: even rows light grey, odd rows the window colour, the
// selected row the highlight colour with white text.
struct ListRowColours {
    QColor background;
    QColor text;
};
ListRowColours ListRowColoursFor(int row, bool selected, const QColor& window, const QColor& highlight);

// Draws the rows of the gallery, music and action lists in the editor's look: the row inset by a pixel and
// filled with its colours, the icon at the left, the caption on one line, ended by "..." when it is too long.
class ListRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Gives a list that look.
void UseListRowLook(QAbstractItemView& view);

} // namespace pageeditor::ui
