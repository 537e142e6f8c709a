/*
 * Shows an ordered list of texts with buttons to add, delete and move rows. The QListWidget holds
 * the only copy of the data: rows() reads it out and setRows() and appendRows() put it in. Add
 * merely emits addClicked, so the owner picks the new rows and passes them back. Whatever changes
 * the rows or the selection has to end in updateButtons, which derives the button states afresh.
 */
#include "pageeditor/ui/dialogs/listeditor.h"

#include "pageeditor/ui/dialogs/listrowdelegate.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace pageeditor::ui {

namespace {

QToolButton* makeButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(text);
    button->setMinimumWidth(72);
    return button;
}

} // namespace

TListEditor::TListEditor(int columnWidth, int wideFrom, QWidget* parent)
    : QWidget(parent)
    , m_columnWidth(columnWidth)
    , m_wideFrom(wideFrom)
{
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lvList"));
    UseListRowLook(*m_list);
    btnAdd = makeButton(QStringLiteral("btnAdd"), QStringLiteral("Add"), this);
    btnDelete = makeButton(QStringLiteral("btnDelete"), QStringLiteral("Delete"), this);
    btnUp = makeButton(QStringLiteral("btnUp"), QStringLiteral("Move up"), this);
    btnDown = makeButton(QStringLiteral("btnDown"), QStringLiteral("Move down"), this);
    auto* buttons = new QVBoxLayout;
    for (QToolButton* b : { btnAdd, btnDelete, btnUp, btnDown })
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_list, 1);
    row->addLayout(buttons);
    connect(btnAdd, &QToolButton::clicked, this, &TListEditor::addClicked);
    connect(btnDelete, &QToolButton::clicked, this, [this] {
        // takeItem hands the item over to the caller, so it must be deleted here. Without a
        // current row it returns null, and delete does nothing.
        delete m_list->takeItem(m_list->currentRow());
        updateButtons();
    });
    connect(btnUp, &QToolButton::clicked, this, [this] { move(-1); });
    connect(btnDown, &QToolButton::clicked, this, [this] { move(1); });
    connect(m_list, &QListWidget::currentRowChanged, this, &TListEditor::updateButtons);
    // An empty list sends no currentRowChanged, so the first button states are set by hand.
    updateButtons();
}

QStringList TListEditor::rows() const
{
    QStringList rows;
    for (int i = 0; i < m_list->count(); ++i)
        rows.append(m_list->item(i)->text());
    return rows;
}

void TListEditor::setRows(const QStringList& rows)
{
    m_list->clear();
    appendRows(rows);
}

void TListEditor::appendRows(const QStringList& rows)
{
    m_list->addItems(rows);
    // New rows raise the count without changing the current row, so no signal would come. With row
    // 0 of one row selected, adding a second is what enables Move down.
    updateButtons();
}

void TListEditor::select(int row)
{
    m_list->setCurrentRow(row);
    updateButtons();
}

void TListEditor::move(int by)
{
    const int row = m_list->currentRow();
    const int to = row + by;
    // Covers no selection (-1) and both ends: in three rows, moving row 2 by 1 gives 3, which is
    // not below the count.
    if (row < 0 || to < 0 || to >= m_list->count())
        return;
    QListWidgetItem* item = m_list->takeItem(row);
    // The target needs no correction for the removed row: in A, B, C, moving A by 1 first leaves
    // B, C, and inserting at 1 gives B, A, C.
    m_list->insertItem(to, item);
    // Taking the item out moved the selection off it; selecting it again lets repeated clicks
    // carry the same row along.
    m_list->setCurrentRow(to);
    m_list->scrollToItem(item);
}

void TListEditor::updateButtons()
{
    // Example with three rows: row 0 enables Delete and Move down, row 2 enables Delete and Move
    // up, and -1 disables all three.
    const int row = m_list->currentRow();
    const int count = m_list->count();
    btnDelete->setEnabled(row >= 0);
    btnUp->setEnabled(row > 0);
    btnDown->setEnabled(row >= 0 && count >= 2 && row < count - 1);
    m_list->setWordWrap(false);
    // The single column keeps its width for short lists, as the dialogs' layouts expect.
    m_list->setUniformItemSizes(true);
    if (count < m_wideFrom)
        m_list->setMinimumWidth(m_columnWidth);
}

} // namespace pageeditor::ui
