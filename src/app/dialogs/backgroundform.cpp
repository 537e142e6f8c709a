/*
 * Lets the user pick a background from folders of thumbnails, one folder per category.
 * ShowCategory fills the list from BackgroundThumbnails and keeps each thumbnail's full path in
 * its item. On OK or a double click that path goes through ResolveBackground, which looks for the
 * real file and its fill type beside the thumbnail. ShowBackgroundForm copies the result to the
 * caller only when the dialog was accepted.
 */
#include "app/dialogs/backgroundform.h"

#include "core/inifile.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"
#include "core/ui/bitmapbutton.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

// Works on names beside the thumbnail: "bg/sky_thumb.jpg" gives the name "sky.jpg" and the base
// "bg/sky", which is then tried as sky.ini, sky.swf, sky.jpg and sky.png.
BackgroundChoice ResolveBackground(const QString& thumbnail)
{
    const QFileInfo info(thumbnail);
    QString name = info.fileName();
    name.replace(QStringLiteral("_thumb.jpg"), QStringLiteral(".jpg"), Qt::CaseInsensitive);
    // completeBaseName drops only the last extension, so "a.b.jpg" keeps "a.b".
    const QString base = info.absolutePath() + QLatin1Char('/') + QFileInfo(name).completeBaseName();
    BackgroundChoice choice;
    const QString ini = base + QStringLiteral(".ini");
    if (QFileInfo(ini).isFile())
        choice.fillType = core::IniReadString(ini, QStringLiteral("info"), QStringLiteral("filltype"), QString());
    // Only a picture or movie: never the folder itself.
    for (const char* extension : { ".swf", ".jpg", ".png" }) {
        // The first hit ends the search, so a movie wins over a picture of the same name.
        if (QFileInfo(base + QLatin1String(extension)).isFile()) {
            choice.file = base + QLatin1String(extension);
            break;
        }
    }
    return choice;
}

// entryList gives bare names, hence filePath to put the folder back. A missing folder gives an
// empty list.
QStringList BackgroundThumbnails(const QString& categoryFolder)
{
    QStringList thumbnails;
    const QDir folder(categoryFolder);
    for (const QString& file : folder.entryList({ QStringLiteral("*.jpg") }, QDir::Files, QDir::Name)) {
        if (QFileInfo(file).completeBaseName().contains(QStringLiteral("_thumb")))
            thumbnails << folder.filePath(file);
    }
    return thumbnails;
}

TBackgroundForm::TBackgroundForm(const QString& root, const QStringList& categories, QWidget* parent)
    : SmallDialog("frmBackground", QStringLiteral("Background"), parent)
    , m_root(core::IncludeTrailingSeparator(root))
    , m_categories(categories)
{
    auto* cards = new QWidget(Content());
    cards->setFixedHeight(48);
    // The group is exclusive by default, so one card is down at a time. Each button's id is its
    // category index, which lets idClicked feed ShowCategory directly.
    Cards = new QButtonGroup(this);
    const QString skin = core::GetSkinFolder();
    for (int i = 0; i < categories.size(); ++i) {
        auto* card = new core::ui::BitmapButton(cards);
        card->setObjectName(QStringLiteral("btn_%1").arg(i));
        card->setText(categories[i]);
        card->setCheckable(true);
        // Cards are placed by hand, 72 wide in steps of 76: the first starts at 16, the second at
        // 92. The dialog width below uses the same step and must change with it.
        card->setGeometry(16 + i * 76, 20, 72, 24);
        card->setPictures(QPixmap(skin + QStringLiteral("card_up.bmp")),
            QPixmap(skin + QStringLiteral("card_down.bmp")), QPixmap(skin + QStringLiteral("card_hot.bmp")));
        QPalette palette = card->palette();
        palette.setColor(QPalette::ButtonText, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::white);
        card->setPalette(palette);
        Cards->addButton(card, i);
    }
    Column()->addWidget(cards);
    imv_bg = new QListWidget(Content());
    imv_bg->setObjectName(QStringLiteral("imv_bg"));
    imv_bg->setViewMode(QListView::IconMode);
    imv_bg->setIconSize(QSize(96, 72));
    imv_bg->setResizeMode(QListView::Adjust);
    imv_bg->setMovement(QListView::Static);
    Column()->addWidget(imv_bg, 1);
    AddButtons();
    connect(Cards, &QButtonGroup::idClicked, this, &TBackgroundForm::ShowCategory);
    // A double click does not go through the OK button, so it makes the same check itself before
    // closing.
    connect(imv_bg, &QListWidget::itemDoubleClicked, this, [this] {
        if (okClick())
            done(core::ui::mrOk);
    });
    // Up to five categories fit the minimum of 480; six need 32 + 6 * 76 = 488.
    resize(qMax(480, 32 + int(categories.size()) * 76), 400);
    finishCreate();
    if (!categories.isEmpty()) {
        // setChecked does not emit idClicked, so the first category has to be shown by an explicit
        // call.
        Cards->button(0)->setChecked(true);
        ShowCategory(0);
    }
}

void TBackgroundForm::ShowCategory(int index)
{
    imv_bg->clear();
    if (index < 0 || index >= m_categories.size())
        return;
    for (const QString& thumbnail : BackgroundThumbnails(m_root + m_categories[index])) {
        QImageReader reader(thumbnail);
        // The reader scales while decoding and keeps the proportions: a 400 x 200 picture becomes
        // 96 x 48.
        reader.setScaledSize(reader.size().scaled(96, 72, Qt::KeepAspectRatio));
        // Passing the list as parent appends the item and hands over its ownership.
        auto* item
            = new QListWidgetItem(QIcon(QPixmap::fromImage(reader.read())), QFileInfo(thumbnail).baseName(), imv_bg);
        item->setData(Qt::UserRole, thumbnail);
    }
}

// With no current item, or no background file beside the thumbnail, the answer is false and the
// dialog stays open.
bool TBackgroundForm::okClick()
{
    QListWidgetItem* item = imv_bg->currentItem();
    if (!item)
        return false;
    Choice = ResolveBackground(item->data(Qt::UserRole).toString());
    return !Choice.file.isEmpty();
}

int ShowBackgroundForm(const QString& root, const QStringList& categories, BackgroundChoice& choice, QWidget* parent)
{
    if (categories.isEmpty())
        return 0;
    TBackgroundForm form(root, categories, parent);
    const int result = form.exec();
    if (result == core::ui::mrOk)
        choice = form.Choice;
    // Any result other than mrOk is reported as mrCancel, which keeps 0 for the case without
    // categories.
    return result == core::ui::mrOk ? core::ui::mrOk : core::ui::mrCancel;
}

} // namespace app
