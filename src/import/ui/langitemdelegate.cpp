/*
 * Paints a row of the language list without the base class: the background first, then code, flag
 * and name over it, so a later step covers an earlier one.
 */
#include "import/ui/langitemdelegate.h"

#include <QPainter>
#include <QPixmap>

namespace import::ui {

QColor LangItemDelegate::RowColor(int row, bool selected)
{
    // Selection goes before striping. fromRgb ignores the alpha bits, which are 0 in both
    // constants, so the colours are opaque.
    if (selected)
        return QColor::fromRgb(SelectedColor);
    return row % 2 == 0 ? QColor(Qt::white) : QColor::fromRgb(EvenRowColor);
}

void LangItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QRect rect = option.rect;
    painter->save();
    painter->fillRect(rect, RowColor(index.row(), selected));
    painter->setPen(selected ? Qt::white : Qt::black);
    painter->drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
    const QPixmap flag = index.data(FlagRole).value<QPixmap>();
    // Without a flag the name still starts at 55.
    if (!flag.isNull())
        painter->drawPixmap(QRect(rect.left() + 30, rect.top(), rect.height(), rect.height()), flag);
    painter->drawText(rect.adjusted(55, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, index.data(NameRole).toString());
    painter->restore();
}

} // namespace import::ui
