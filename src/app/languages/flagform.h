#pragma once

#include "app/dialogs/smalldialog.h"
#include "core/languages/languagefolders.h"

#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace app {

// Picks a flag picture: every flag the user and the program have (the user's first, each name once),
// captioned by its code, or any PNG file from elsewhere.
class TFlagForm : public SmallDialog {
    Q_OBJECT
public:
    explicit TFlagForm(const core::LanguageRoots& roots, QWidget* parent = nullptr);

    QString FileName() const { return m_fileName; }
    // The file dialog, replaced by tests; "" when cancelled.
    std::function<QString()> BrowseFile;

    QListWidget* PVFlags = nullptr;
    QLabel* BtnFileName = nullptr;
    // A click on a flag ends the dialog, so the OK button (skinned as OK) browses for a file instead.
    core::ui::BitmapButton* rbt_browse = nullptr;

protected:
    // Browses; true (the dialog ends with 1) when a file was chosen.
    bool okClick() override;

private:
    void select(QListWidgetItem* item);

    QString m_fileName;
};

// 1 with Path set to the flag clicked or the file browsed to, 2 when cancelled.
int ShowFlagForm(const core::LanguageRoots& roots, QString& path, QWidget* parent = nullptr);

} // namespace app
