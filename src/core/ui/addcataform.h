#pragma once

#include "core/ui/baseform.h"
#include "core/ui/skintitlebar.h"

#include <QStringList>

class QLineEdit;

namespace core::ui {

class BitmapButton;

// Puts a new category into the project manager's list: the typed text goes before the first entry (from the
// second on) whose lower-case text sorts after its own, or at the end; the first entry ("All") never moves.
// False, the list unchanged, for a name that trims to nothing, to "all" or to an entry already there
// (compared in lower case).
bool InsertCategory(QStringList& categories, const QString& typed);

// The dialog asking for a new category.
class TAddCataForm : public TBaseForm {
    Q_OBJECT
public:
    explicit TAddCataForm(QStringList& categories, QWidget* parent = nullptr);

    QLineEdit* rdt_name = nullptr;
    BitmapButton* rbt_ok = nullptr;
    BitmapButton* rbt_cancel = nullptr;
    // Tells the user a name was refused; tests replace it.
    std::function<void(const QString& text)> Refused;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rbt_okClick();

    QStringList& m_categories;
    SkinTitleBar m_titleBar;
};

// 1 with the new category in the list, else 2.
int ShowAddCataForm(QStringList& categories, QWidget* parent = nullptr);

} // namespace core::ui
