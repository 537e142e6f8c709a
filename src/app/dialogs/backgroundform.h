#pragma once

#include "app/dialogs/smalldialog.h"

#include <QStringList>

class QButtonGroup;
class QListWidget;

namespace app {

// What a chosen thumbnail stands for: the background file (the first of .swf, .jpg, .png beside it, without
// "_thumb") and the fill type of its .ini ("" without one). No file: nothing to choose (file empty).
struct BackgroundChoice {
    QString file;
    QString fillType;
};
BackgroundChoice ResolveBackground(const QString& thumbnail);

// The thumbnails ("*_thumb*.jpg") of one category folder, sorted by name.
QStringList BackgroundThumbnails(const QString& categoryFolder);

// The background picker: one card button per category over the thumbnails of the chosen one.
class TBackgroundForm : public SmallDialog {
    Q_OBJECT
public:
    TBackgroundForm(const QString& root, const QStringList& categories, QWidget* parent = nullptr);

    void ShowCategory(int index);
    QListWidget* imv_bg = nullptr;
    QButtonGroup* Cards = nullptr;
    BackgroundChoice Choice;

protected:
    bool okClick() override;

private:
    QString m_root;
    QStringList m_categories;
};

// 0 without categories (nothing shown), 1 with a background chosen, else 2.
int ShowBackgroundForm(
    const QString& root, const QStringList& categories, BackgroundChoice& choice, QWidget* parent = nullptr);

} // namespace app
