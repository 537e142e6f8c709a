#pragma once

#include "app/dialogs/smalldialog.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace core {
class TBookcase;
}

namespace app {

// One book of the bookcase shelf: its address, the thumbnail (an address, or a local picture whose fitted
// copy lands in the work folder's pages), caption and link target.
class TAddBookCaseForm : public SmallDialog {
    Q_OBJECT
public:
    // index -1 adds an item on OK; another edits that item.
    TAddBookCaseForm(core::TBookcase& bookcase, int index, QWidget* parent = nullptr);

    QLineEdit* rdt_website = nullptr;
    QComboBox* rcb_target = nullptr;
    QRadioButton* rrb_url = nullptr;
    QLineEdit* rdt_url = nullptr;
    QRadioButton* rrb_local = nullptr;
    QLineEdit* rdt_local = nullptr;
    QLabel* mg_thumbnail = nullptr;
    QLineEdit* rdt_title = nullptr;
    // The local picture chosen, "" when cancelled; tests replace it.
    std::function<QString()> ChooseFile;

protected:
    bool okClick() override;
    // Entering an address or a file selects its kind.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A fitted copy of an existing picture beside the pages, shown; an empty preview on any failure.
    void showPreview(const QString& text);

    core::TBookcase& m_bookcase;
    int m_index;
};

int ShowAddBookCaseForm(core::TBookcase& bookcase, int index, QWidget* parent = nullptr);

} // namespace app
