#pragma once

#include "app/dialogs/smalldialog.h"

#include <memory>

class QDoubleSpinBox;
class QLineEdit;
class QTextEdit;

namespace core {
class TKwindow;
}

namespace app {

// The book's About window: title, size and text, kept in the work folder's about.xml. A missing file is
// written with the defaults as the dialog opens, so it exists whatever the answer.
class TAboutNavForm : public SmallDialog {
    Q_OBJECT
public:
    explicit TAboutNavForm(const QString& aboutXml, QWidget* parent = nullptr);
    ~TAboutNavForm() override;

    QLineEdit* rdt_title = nullptr;
    QDoubleSpinBox* rst_width = nullptr;
    QDoubleSpinBox* rst_height = nullptr;
    QTextEdit* rmm_content = nullptr;
    // Why the file could not be read or written ("" when it could).
    QString Error;

protected:
    bool okClick() override;

private:
    std::unique_ptr<core::TKwindow> m_window;
    QString m_path;
};

// 1 after OK (about.xml written), else 2.
int ShowAboutNavForm(QWidget* parent = nullptr);

} // namespace app
