#pragma once

#include "app/dialogs/smalldialog.h"
#include "core/languages/languageedit.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace app {

// Adds an interface language as a copy of one the book can already use: the code typed or picked from the
// program's language list, the language copied from, and its flag. OK stays open on every refusal.
class TAddLanguageForm : public SmallDialog {
    Q_OBJECT
public:
    TAddLanguageForm(const core::LanguageRoots& roots, const QStringList& existing, QWidget* parent = nullptr);

    QString Code() const;
    // The flag shown for the code typed: the one picked, else the code's own, else none.png.
    QString FlagShown() const { return m_flagShown; }

    // Replaced by tests: a message, a yes/no question (true = yes), the flag dialog (1 with the path).
    std::function<void(const QString& text, const QString& title)> Warn;
    std::function<bool(const QString& text, const QString& title)> Ask;
    std::function<int(QString& path)> ChooseFlag;

    QComboBox* CbxLangs = nullptr;
    QComboBox* CbxCopyFrom = nullptr;
    QLineEdit* EdtLang = nullptr;
    QLabel* img_flag = nullptr;
    core::ui::BitmapButton* rbt_flag = nullptr;

protected:
    // Adds the language; false (the dialog stays) on every refusal.
    bool okClick() override;

private:
    void loadLanguageList();
    void showFlag();
    void flagClick();

    core::LanguageRoots m_roots;
    // The flag picked in the flag dialog; kept while the code changes.
    QString m_flagPicked;
    QString m_flagShown;
};

// 1 with Code set to the language added, 2 when cancelled.
int ShowAddLanguageForm(
    const core::LanguageRoots& roots, const QStringList& existing, QString& code, QWidget* parent = nullptr);

} // namespace app
