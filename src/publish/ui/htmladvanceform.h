#pragma once

#include "core/ui/baseform.h"
#include "core/ui/skintitlebar.h"

class QLineEdit;
class QPlainTextEdit;

namespace core {
class TProject;
}
namespace core::ui {
class BitmapButton;
}

namespace publish::ui {

// The page title, keywords, description and script stored with the project for its HTML publication.
class THtmlAdvanceForm : public core::ui::TBaseForm {
    Q_OBJECT
public:
    explicit THtmlAdvanceForm(core::TProject& project, QWidget* parent = nullptr);

    QLineEdit* rdt_title = nullptr;
    QLineEdit* rdt_keywords = nullptr;
    QLineEdit* rdt_description = nullptr;
    QPlainTextEdit* tdt_script = nullptr;
    core::ui::BitmapButton* rbt_ok = nullptr;
    core::ui::BitmapButton* rbt_cancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rbt_okClick();

    core::TProject& m_project;
    core::ui::SkinTitleBar m_titleBar;
};

// 1 when the texts were written into the project (through its setters, so it counts as changed), 2 when
// cancelled.
int ShowHtmlAdvance(core::TProject& project, QWidget* parent = nullptr);

} // namespace publish::ui
