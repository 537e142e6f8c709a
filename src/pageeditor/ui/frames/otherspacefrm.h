#pragma once

#include "core/ui/baseform.h"
#include "core/ui/skintitlebar.h"

class QLabel;
class QSpinBox;

namespace core::ui {
class BitmapButton;
}

namespace pageeditor::ui {

// "Set Space": asks for a line or letter spacing the presets do not offer. OK closes with result 1, Cancel
// and the title bar's close button with 2.
class TotherSpaceFrm : public core::ui::TBaseForm {
    Q_OBJECT
public:
    TotherSpaceFrm(const QString& title, int value, QWidget* parent = nullptr);

    int value() const;

    QLabel* lbltitle = nullptr;
    QSpinBox* edtSpace = nullptr;
    core::ui::BitmapButton* rbt_ok = nullptr;
    core::ui::BitmapButton* rbt_cancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    core::ui::SkinTitleBar m_titleBar;
};

} // namespace pageeditor::ui
