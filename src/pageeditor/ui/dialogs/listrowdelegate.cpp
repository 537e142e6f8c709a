/*
 * Paints list rows in the dialogs' own look in place of the style's drawing. UseListRowLook
 * installs the delegate on a view, and paint then asks ListRowColoursFor for the colours of each
 * row from its number and selection state.
 */
#include "pageeditor/ui/dialogs/listrowdelegate.h"

#include <QAbstractItemView>
#include <QPainter>

#include <algorithm>

namespace pageeditor::ui {

ListRowColours ListRowColoursFor(int row, bool selected, const QColor& window, const QColor& highlight)
{
    if (selected)
        return { highlight, Qt::white };
    return { row % 2 == 0 ? QColor(0xEB, 0xEB, 0xEB) : window, Qt::black };
}

void ListRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.column() != 0)
        return;
    const QRect box = option.rect.adjusted(1, 1, -1, -1);
    // The highlight is taken from the active colour group, so a selected row looks the same when
    // the window loses the focus.
    const ListRowColours colours = ListRowColoursFor(index.row(), option.state & QStyle::State_Selected,
        option.palette.color(QPalette::Window), option.palette.color(QPalette::Active, QPalette::Highlight));
    painter->save();
    painter->fillRect(box, colours.background);
    QRect label = box;
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull()) {
        const QSize size = option.decorationSize;
        // The height is capped to keep the icon inside the box. Example: a 200 by 20 row at 0,0
        // gives a box from 1,1 to 198,18; a 16 by 16 icon sits at 2,2, ends at x 17, and the label
        // starts at 21.
        const QRect at(box.left() + 1, box.top() + 1, size.width(), std::min(size.height(), box.height() - 1));
        icon.paint(painter, at);
        label.setLeft(at.right() + 4);
    }
    const QString caption = index.data(Qt::DisplayRole).toString();
    // An item without an alignment yields 0 here and is drawn at the left; a vertical alignment is
    // dropped, as captions are centred.
    const Qt::Alignment horizontal
        = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
    painter->setFont(option.font);
    painter->setPen(colours.text);
    painter->drawText(label, (horizontal ? horizontal : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine,
        option.fontMetrics.elidedText(caption, Qt::ElideRight, label.width()));
    painter->restore();
}

void UseListRowLook(QAbstractItemView& view)
{
    // The view does not take ownership of its delegate, so the view is made its parent and deletes
    // it.
    view.setItemDelegate(new ListRowDelegate(&view));
    view.setAlternatingRowColors(false);
}

} // namespace pageeditor::ui
