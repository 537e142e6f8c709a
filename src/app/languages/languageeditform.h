#pragma once

#include "app/dialogs/smalldialog.h"
#include "core/languages/languageedit.h"

#include <functional>

class QListWidget;
class QPushButton;

namespace app {

// The book's interface languages: every language there is, the book's own ticked, in the book's order.
// OK needs a ticked language; closing the window is Cancel. Skinned and translated as every dialog; its
// buttons are its own (beside the list), not the frame's row.
class TLanguageEditForm : public SmallDialog {
    Q_OBJECT
public:
    TLanguageEditForm(const core::LanguageRoots& roots, const QStringList& given, const QString& projectLangs,
        QWidget* parent = nullptr);

    QStringList TickedCodes() const;
    // Message boxes, replaced by tests: a text and its title.
    std::function<void(const QString& text, const QString& title)> Warn;
    // The add-language dialog, replaced by tests: 1 with the code added.
    std::function<int(const QStringList& existing, QString& code)> AddLanguage;

    void BtnAddClick();

    void BtnDeleteClick();
    void MoveRow(int step);
    void BtnOkClick();

    QListWidget* LVLangs = nullptr;
    QPushButton* BtnAdd = nullptr;
    QPushButton* BtnDelete = nullptr;
    QPushButton* BtnUp = nullptr;
    QPushButton* BtnDown = nullptr;
    QPushButton* rbt_ok = nullptr;
    QPushButton* rbt_cancel = nullptr;

private:
    core::LanguageRoots m_roots;
};

// 1 with Codes replaced by the ticked ones, 2 when cancelled (also by closing the window).
int ShowLanguageEditForm(
    const core::LanguageRoots& roots, QStringList& codes, const QString& projectLangs, QWidget* parent = nullptr);

} // namespace app
