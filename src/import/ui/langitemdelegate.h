#pragma once

#include <QStyledItemDelegate>

namespace import::ui {

// Draws a language item as the language dialog shows it: the code, the flag at 30 pixels scaled to a square
// of the row height, the name at 55; selected rows dark blue, the others alternating white and light grey.
class LangItemDelegate : public QStyledItemDelegate {
public:
    static constexpr int NameRole = Qt::UserRole + 1;
    static constexpr int FlagRole = Qt::UserRole + 2;
    static constexpr QRgb SelectedColor = 0x0A246A; // the colour value 6956042
    static constexpr QRgb EvenRowColor = 0xE5E5E5; // the colour value 15066597

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The background of a row: rows count from 0, so row 0 is odd in the dialog's terms (white).
    static QColor RowColor(int row, bool selected);
};

} // namespace import::ui
