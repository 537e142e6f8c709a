#pragma once

#include <QStyledItemDelegate>

#include <functional>
#include <optional>

namespace app {

// The in-place editor of the contents and bookmark lists: a line edit over a cell of the first two columns. Enter ends
// the edit, Escape cancels it, Up and Down without a modifier end it and move to the neighbouring row. Numeric columns
// take only digits and "."; the owner decides whether an ended edit's text is taken (Accept), so a refused
// one keeps the old value.
class TPropertyEditLink : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TPropertyEditLink(QObject* parent = nullptr);

    void setNumericColumn(int column) { m_numericColumn = column; }
    // Whether the edited text of a cell is taken; the owner writes the model itself.
    std::function<void(const QModelIndex& index, const QString& text)> Accept;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_numericColumn = 1;
};

// A page text as the editors take it: a whole number in [Min, Max], else nothing.
std::optional<int> ParsePageText(const QString& Text, int Min, int Max, bool EmptyIsZero);

} // namespace app
