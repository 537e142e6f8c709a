/*
 * Shows the books of a bookcase as rows and lets the user add, edit, delete and reorder them. Each
 * handler changes the bookcase directly and then calls FillList, which rebuilds the rows and saves
 * the file. Row n must stand for book n, because the handlers use the row number as the index into
 * the bookcase.
 */
#include "app/dialogs/bookcaseform.h"

#include "app/dialogs/addbookcaseform.h"
#include "core/book/bookcase.h"
#include "core/model/modelerror.h"
#include "core/orllog.h"
#include "core/pathgetter.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>

namespace app {

TBookCaseForm::TBookCaseForm(core::TBookcase& bookcase, QWidget* parent)
    : SmallDialog("frmBookCase", QStringLiteral("Bookcase"), parent)
    , m_bookcase(bookcase)
{
    rlv_bookcase = new QTreeWidget(Content());
    rlv_bookcase->setObjectName(QStringLiteral("rlv_bookcase"));
    rlv_bookcase->setRootIsDecorated(false);
    rlv_bookcase->setHeaderLabels({ tr("URL"), tr("Thumbnail") });
    rlv_bookcase->setColumnWidth(0, 200);
    Column()->addWidget(rlv_bookcase, 1);
    auto* row = new QHBoxLayout;
    const auto button = [this, row](const char* name, const QString& caption) {
        auto* widget = new QPushButton(caption, Content());
        widget->setObjectName(QString::fromLatin1(name));
        row->addWidget(widget);
        return widget;
    };
    connect(button("rbt_add", tr("Add")), &QPushButton::clicked, this, &TBookCaseForm::AddClick);
    connect(button("rbt_delete", tr("Delete")), &QPushButton::clicked, this, &TBookCaseForm::DeleteClick);
    connect(button("rbt_up", tr("Up")), &QPushButton::clicked, this, [this] { MoveClick(-1); });
    connect(button("rbt_down", tr("Down")), &QPushButton::clicked, this, [this] { MoveClick(1); });
    row->addStretch(1);
    Column()->addLayout(row);
    AddButtons();
    // The handlers call this member at click time, so it can be swapped after construction.
    EditItem = [this](core::TBookcase& shelf, int index) { return ShowAddBookCaseForm(shelf, index, this); };
    connect(rlv_bookcase, &QTreeWidget::itemDoubleClicked, this,
        [this](QTreeWidgetItem* item) { EditRow(rlv_bookcase->indexOfTopLevelItem(item)); });
    resize(460, 340);
    finishCreate();
    // FillList also saves, so opening the dialog already writes the file.
    FillList();
}

// Clearing the tree drops the selection, so a handler that wants to keep it must select the row
// again afterwards.
void TBookCaseForm::FillList()
{
    rlv_bookcase->clear();
    for (int i = 0; i < m_bookcase.Count(); ++i) {
        const core::Titem* item = m_bookcase.GetItem(i);
        new QTreeWidgetItem(rlv_bookcase, { item->url(), item->thumbnail() });
    }
    // A failed save is only logged; the rows and the bookcase in memory keep the change.
    try {
        m_bookcase.SaveToFile(core::GetBookcaseXmlPath(true));
    } catch (const core::ModelError& error) {
        core::WriteLog(error.message());
    }
}

void TBookCaseForm::AddClick()
{
    hide();
    if (EditItem(m_bookcase, -1) == core::ui::mrOk)
        FillList();
    show();
}

void TBookCaseForm::EditRow(int row)
{
    if (row < 0 || row >= m_bookcase.Count())
        return;
    // An edit leaves the count and order alone, so the same row number is still valid after the
    // refill.
    if (EditItem(m_bookcase, row) == core::ui::mrOk) {
        FillList();
        rlv_bookcase->setCurrentItem(rlv_bookcase->topLevelItem(row));
    }
}

void TBookCaseForm::DeleteClick()
{
    // Without a current item the index is -1, and the check below ends the call.
    const int row = rlv_bookcase->indexOfTopLevelItem(rlv_bookcase->currentItem());
    if (row < 0 || row >= m_bookcase.Count())
        return;
    m_bookcase.Delete(row);
    FillList();
}

void TBookCaseForm::MoveClick(int step)
{
    const int row = rlv_bookcase->indexOfTopLevelItem(rlv_bookcase->currentItem());
    const int target = row + step;
    // The row needs its own test: with nothing selected, -1 + 1 gives target 0, which would pass
    // as valid. With three books, moving row 2 down gives 3 and stops here.
    if (row < 0 || target < 0 || target >= m_bookcase.Count())
        return;
    m_bookcase.Exchange(row, target);
    FillList();
    // Selecting the moved book again lets repeated clicks carry it further.
    rlv_bookcase->setCurrentItem(rlv_bookcase->topLevelItem(target));
}

int ShowBookCaseForm(core::TBookcase& bookcase, QWidget* parent)
{
    TBookCaseForm form(bookcase, parent);
    return form.exec();
}

} // namespace app
