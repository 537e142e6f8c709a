#pragma once

#include "core/ui/baseform.h"
#include "core/ui/skintitlebar.h"

class QVBoxLayout;

namespace core::ui {
class BitmapButton;
}

namespace app {

// The frame the small settings dialogs share: skin, title bar with its close button (2), a column for the
// controls and, once AddButtons ran, OK (1) and Cancel (2). A descendant builds its controls on Content(),
// then calls AddButtons and finishCreate.
class SmallDialog : public core::ui::TBaseForm {
    Q_OBJECT
public:
    SmallDialog(const char* name, const QString& title, QWidget* parent);

    QWidget* Content() const { return m_content; }
    QVBoxLayout* Column() const { return m_column; }
    core::ui::BitmapButton* rbt_ok = nullptr;
    core::ui::BitmapButton* rbt_cancel = nullptr;

protected:
    // OK runs okClick, which closes with 1 unless it says otherwise.
    void AddButtons();
    virtual bool okClick() { return true; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_content = nullptr;
    QVBoxLayout* m_column = nullptr;
    core::ui::SkinTitleBar m_titleBar;
};

} // namespace app
