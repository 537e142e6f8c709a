#pragma once

#include "core/languages/languagefolders.h"
#include "core/ui/baseform.h"
#include "core/ui/skintitlebar.h"

#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace core::ui {
class BitmapButton;
}

namespace app {

// Picks a flag picture: every flag the user and the program have (the user's first, each name once),
// captioned by its code, or any PNG file from elsewhere.
class TFlagForm : public core::ui::TBaseForm {
    Q_OBJECT
public:
    explicit TFlagForm(const core::LanguageRoots& roots, QWidget* parent = nullptr);

    QString FileName() const { return m_fileName; }
    // The file dialog, replaced by tests; "" when cancelled.
    std::function<QString()> BrowseFile;

    QListWidget* PVFlags = nullptr;
    QLabel* BtnFileName = nullptr;
    core::ui::BitmapButton* rbt_browse = nullptr;
    core::ui::BitmapButton* rbt_cancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void select(QListWidgetItem* item);
    void browseClick();

    core::ui::SkinTitleBar m_titleBar;
    QString m_fileName;
};

// 1 with Path set to the flag clicked or the file browsed to, 2 when cancelled.
int ShowFlagForm(const core::LanguageRoots& roots, QString& path, QWidget* parent = nullptr);

} // namespace app
