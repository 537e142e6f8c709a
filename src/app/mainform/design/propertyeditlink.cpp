/*
 * Provides the line editor used inside tree cells, and a strict parser for page numbers. An ended
 * edit never reaches the model directly: setModelData() hands the text to Accept, and the owner
 * changes the model or leaves it alone. The event filter turns plain Up and Down into a commit, a
 * close and a step to the next row.
 */
#include "app/mainform/design/propertyeditlink.h"

#include <QTreeView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace app {

TPropertyEditLink::TPropertyEditLink(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QWidget* TPropertyEditLink::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    if (index.column() > 1)
        return nullptr;
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    // The pattern limits the characters, not the form: an empty text and "1.2.3" both pass, so the
    // owner still has to check the number.
    if (index.column() == m_numericColumn)
        editor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), editor));
    // Qt declares this method const, but an event filter has to be a non-const object.
    editor->installEventFilter(const_cast<TPropertyEditLink*>(this));
    return editor;
}

void TPropertyEditLink::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<QLineEdit*>(editor)->setText(index.data(Qt::DisplayRole).toString());
}

void TPropertyEditLink::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    if (Accept)
        Accept(index, static_cast<QLineEdit*>(editor)->text());
}

bool TPropertyEditLink::eventFilter(QObject* watched, QEvent* event)
{
    auto* editor = qobject_cast<QLineEdit*>(watched);
    if (editor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool arrow = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
        if (arrow && key->modifiers() == Qt::NoModifier) {
            // The editor sits on the tree's viewport.
            QWidget* viewport = editor->parentWidget();
            auto* view = qobject_cast<QTreeView*>(viewport ? viewport->parentWidget() : nullptr);
            // The commit comes before the close because the view reads the text from the editor
            // while it is still open.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            if (view) {
                const QModelIndex current = view->currentIndex();
                const QModelIndex next
                    = key->key() == Qt::Key_Up ? view->indexAbove(current) : view->indexBelow(current);
                // Above the first row or below the last the index is invalid, and the current row
                // stays.
                if (next.isValid())
                    view->setCurrentIndex(next);
            }
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

// " 12 " gives 12. An empty text gives 0 only with EmptyIsZero and a Min of 0 or less.
std::optional<int> ParsePageText(const QString& Text, int Min, int Max, bool EmptyIsZero)
{
    const QString text = Text.trimmed();
    if (text.isEmpty())
        return EmptyIsZero && Min <= 0 ? std::optional<int>(0) : std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    // toInt() also takes a sign, so "+5" would pass as 5; this loop refuses it, and "-3" too, even
    // when Min is negative. A number too large for int has already failed in toInt().
    for (const QChar c : text) {
        if (!c.isDigit())
            ok = false;
    }
    if (!ok || value < Min || value > Max)
        return std::nullopt;
    return value;
}

} // namespace app
