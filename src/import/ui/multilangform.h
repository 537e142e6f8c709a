#pragma once

#include "core/ui/baseform.h"
#include "core/ui/skintitlebar.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;

namespace core::ui {
class BitmapButton;
}

namespace import::ui {

// Picks the code and name of a further book language from the program's language list (langs/langcode.xml),
// each with its flag; any code may be typed.
class TMultiLangForm : public core::ui::TBaseForm {
    Q_OBJECT
public:
    // `langCodeFile`: the list to read, the program's when empty. A missing or unreadable list leaves the
    // choice empty (and a log line).
    explicit TMultiLangForm(const QString& langCodeFile = QString(), QWidget* parent = nullptr);

    QString Code() const;
    // The trimmed name of the chosen item ("" when none).
    QString Name() const;

    QComboBox* CbxLangs = nullptr;
    QLineEdit* EdtLang = nullptr;
    core::ui::BitmapButton* rbt_ok = nullptr;
    core::ui::BitmapButton* rbt_cancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadLanguages(const QString& file);

    QStringList m_names;
    core::ui::SkinTitleBar m_titleBar;
};

// The code and name are filled whatever the result.
int ShowMultiLang(QString& code, QString& name, QWidget* parent = nullptr);

} // namespace import::ui
