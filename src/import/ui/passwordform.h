#pragma once

#include "core/ui/baseform.h"
#include "core/ui/skintitlebar.h"

class QLabel;
class QLineEdit;

namespace core::ui {
class BitmapButton;
}

namespace import::ui {

// The prompt for a PDF's open password.
class TPasswordForm : public core::ui::TBaseForm {
    Q_OBJECT
public:
    // again: the password typed before did not open the file, and the form says so.
    explicit TPasswordForm(QWidget* parent = nullptr, bool again = false);

    QLabel* lb_name = nullptr;
    QLabel* lb_wrong = nullptr;
    QLineEdit* rdt_password = nullptr;
    core::ui::BitmapButton* rbt_ok = nullptr;
    core::ui::BitmapButton* rbt_cancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    core::ui::SkinTitleBar m_titleBar;
};

// The typed password, or "" when the prompt was cancelled; again: the last one did not open the file.
QString AskPdfPassword(QWidget* parent = nullptr, bool again = false);

} // namespace import::ui
