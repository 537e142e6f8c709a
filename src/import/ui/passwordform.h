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
    explicit TPasswordForm(QWidget* parent = nullptr);

    QLabel* lb_name = nullptr;
    QLineEdit* rdt_password = nullptr;
    core::ui::BitmapButton* rbt_ok = nullptr;
    core::ui::BitmapButton* rbt_cancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    core::ui::SkinTitleBar m_titleBar;
};

// The typed password, or "" when the prompt was cancelled.
QString AskPdfPassword(QWidget* parent = nullptr);

} // namespace import::ui
