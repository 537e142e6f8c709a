#pragma once

#include "app/dialogs/smalldialog.h"

#include <functional>

class QTreeWidget;

namespace core {
class TBookcase;
}

namespace app {

// The bookcase shelf: its books in order, added, edited, deleted and moved in place. Every refill saves the
// shelf to the work folder, so the edits stay whatever the answer.
class TBookCaseForm : public SmallDialog {
    Q_OBJECT
public:
    explicit TBookCaseForm(core::TBookcase& bookcase, QWidget* parent = nullptr);

    QTreeWidget* rlv_bookcase = nullptr;
    // The item dialog (index -1 adds); tests replace it.
    std::function<int(core::TBookcase&, int index)> EditItem;

    void AddClick();
    void EditRow(int row);
    void DeleteClick();
    // -1 up, +1 down.
    void MoveClick(int step);
    void FillList();

private:
    core::TBookcase& m_bookcase;
};

int ShowBookCaseForm(core::TBookcase& bookcase, QWidget* parent = nullptr);

} // namespace app
