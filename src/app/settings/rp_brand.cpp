/*
 * Builds the brand group, which holds the logo and the preloader, and handles its controls. Edits
 * go through withSettings to a BookSettings setter, while file and preloader choices are asked of
 * the host first. The dialogs do not write the project themselves here: their result is put into a
 * control, whose change signal then does the work. The exception is a preloader choice that leaves
 * the box as it was, where the handler is called directly.
 */
#include "app/settings/groupparts.h"
#include "core/config/appconfig.h"
#include "core/project/project.h"
#include "core/ui/svtrackbar.h"
#include "preview/booksettings.h"
#include "preview/flashadapter.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace app {

using preview::BookSettings;

namespace {
// The controls that are of use only with a picture logo. LoadSettingsControls ends up enabling the
// same set from its own copy of the list in loadsettings.cpp, so change both together.
const QStringList logoControls = { "rbdt_logo_image", "rbdt_logo_image_button", "rtk_transparent", "rdt_logo_width",
    "rdt_logo_height", "rcb_target", "rdt_logo" };
}

void SettingsPanel::buildBrand()
{
    addGroup("rp_brand", tr("Brand Settings"));
    const QString logo = QStringLiteral("Logo brand");
    label("lb_logo_group", tr("Logo"), 1, logo)->setStyleSheet(QStringLiteral("font-weight: bold"));
    auto* rrb_none = place(new QRadioButton(tr("None")), "rrb_none", 2, 8, 100, logo + QStringLiteral(" None"));
    auto* rrb_image = place(new QRadioButton(tr("Image")), "rrb_image", 2, 122, 100, logo + QStringLiteral(" Image"));
    auto* rbdt_logo_image = place(new QLineEdit, "rbdt_logo_image", 3, 8, 230, logo + QStringLiteral(" Image picture"));
    // The edit ends at 8 + 230 = 238 and the button fills 242 to 270, the right edge that the
    // other full rows share.
    auto* rbt_logo = place(new QPushButton(QStringLiteral("...")), "rbdt_logo_image_button", 3, 242, 28,
        logo + QStringLiteral(" Image picture"));
    label("lb_logo_url", tr("Url"), 4, logo + QStringLiteral(" Url link address"));
    auto* rdt_logo = place(new QLineEdit, "rdt_logo", 4, 122, 148, logo + QStringLiteral(" Url link address"));
    label("lb_logo_target", tr("Target"), 5, logo + QStringLiteral(" Url link target tab window"));
    auto* rcb_target = place(new QComboBox, "rcb_target", 5, 122, 148, logo + QStringLiteral(" target tab window"));
    // The translated text is for display; the item data is what gets stored and what loading
    // searches for.
    rcb_target->addItem(tr("New Tab"), QStringLiteral("_blank"));
    rcb_target->addItem(tr("New Window"), QStringLiteral("_self"));
    label("lb_logo_width", tr("Width"), 6, logo + QStringLiteral(" Width size"));
    auto* rdt_logo_width = place(new QLineEdit, "rdt_logo_width", 6, 122, 100, logo + QStringLiteral(" Width size"));
    label("lb_logo_height", tr("Height"), 7, logo + QStringLiteral(" Height size"));
    auto* rdt_logo_height = place(new QLineEdit, "rdt_logo_height", 7, 122, 100, logo + QStringLiteral(" Height size"));
    label("lb_logo_trans", tr("Transparency"), 8, logo + QStringLiteral(" Transparency"));
    auto* rtk_transparent = slider("rtk_transparent", 10, 8, 122, 148);

    const QString preloader = QStringLiteral("Preloader loading");
    label("lb_preloader_group", tr("Preloader"), 9, preloader)->setStyleSheet(QStringLiteral("font-weight: bold"));
    label("lb_preloader", tr("Type"), 10, preloader + QStringLiteral(" Type"));
    auto* rcb_preloader = place(new QComboBox, "rcb_preloader", 10, 122, 110, preloader + QStringLiteral(" Type"));
    // Filled before the signal is connected below. The first entry added to an empty box becomes
    // the current one, which would otherwise run preloaderChange while the panel is still being
    // built.
    rcb_preloader->addItems(m_host.PreloaderNames());
    auto* rbt_preloader = place(
        new QPushButton(QStringLiteral("...")), "rbt_preloader", 10, 236, 34, preloader + QStringLiteral(" Type"));

    for (QRadioButton* radio : { rrb_none, rrb_image })
        connect(radio, &QRadioButton::clicked, this, &SettingsPanel::logoKindClick);
    connect(rbt_logo, &QPushButton::clicked, this, &SettingsPanel::chooseLogoClick);
    connect(rbdt_logo_image, &QLineEdit::textChanged, this,
        [this](const QString& text) { withSettings([&](BookSettings& s) { s.SetLogoPicture(text); }); });
    connect(rdt_logo, &QLineEdit::textChanged, this,
        [this](const QString& text) { withSettings([&](BookSettings& s) { s.SetLogoUrl(text); }); });
    // Width and height are passed on as typed, without a check here, so their setters have to cope
    // with empty or non-numeric text.
    connect(rdt_logo_width, &QLineEdit::textChanged, this,
        [this](const QString& text) { withSettings([&](BookSettings& s) { s.SetLogoWidth(text); }); });
    connect(rdt_logo_height, &QLineEdit::textChanged, this,
        [this](const QString& text) { withSettings([&](BookSettings& s) { s.SetLogoHeight(text); }); });
    connect(rtk_transparent, &core::ui::TSVTrackbar::changed, this, [this, rtk_transparent] {
        withSettings([&](BookSettings& s) { s.SetLogoTransparency(int(rtk_transparent->position())); });
    });
    connect(rcb_target, &QComboBox::currentIndexChanged, this, [this, rcb_target] {
        // With no entry selected, choosing the first emits the signal again. The nested call
        // passes "_blank", then the outer call goes on and passes the same value.
        if (rcb_target->currentIndex() < 0)
            rcb_target->setCurrentIndex(0);
        withSettings([&](BookSettings& s) { s.SetLogoTarget(rcb_target->currentData().toString()); });
    });
    connect(rcb_preloader, &QComboBox::currentTextChanged, this, &SettingsPanel::preloaderChange);
    connect(rbt_preloader, &QPushButton::clicked, this, &SettingsPanel::preloaderClick);
}

void SettingsPanel::logoKindClick()
{
    // Reads the picture button whichever of the two was clicked, so one slot serves both.
    const bool on = Control<QRadioButton>(QStringLiteral("rrb_image"))->isChecked();
    setEnabledAll(logoControls, on);
    withSettings([on](BookSettings& s) { s.SetUseLogo(on); });
}

void SettingsPanel::chooseLogoClick()
{
    // The dialog gets the folder remembered from the last choice, or an empty string when there is
    // no configuration. An empty result means nothing was chosen, and both the logo and the folder
    // stay as they are.
    const QString file = m_host.ChooseImageFile(core::GlobalConfig() ? core::GlobalConfig()->Logo : QString());
    if (file.isEmpty())
        return;
    // Setting the text fires textChanged, which hands the path to SetLogoPicture. After that only
    // the folder is remembered: for /pics/logo.png that is /pics.
    Control<QLineEdit>(QStringLiteral("rbdt_logo_image"))->setText(file);
    core::SetConfigValue(QStringLiteral("Logo"), QFileInfo(file).absolutePath());
}

// Reached through the box's text signal and directly from preloaderClick. Loading a project blocks
// the box's signals, so it does not come through here.
void SettingsPanel::preloaderChange()
{
    const QString name = Control<QComboBox>(QStringLiteral("rcb_preloader"))->currentText();
    withSettings([this, &name](BookSettings& s) { s.SetPreloader(name, m_host.PreloaderFolder()); });
}

void SettingsPanel::preloaderClick()
{
    auto* box = Control<QComboBox>(QStringLiteral("rcb_preloader"));
    // Taken from the box and not from the host, because loading may have added a project's own
    // preloader. The form's index then counts the same entries as the box.
    QStringList names;
    for (int i = 0; i < box->count(); ++i)
        names << box->itemText(i);
    int index = box->currentIndex();
    m_host.ShowPreloaderForm(names, index);
    // Setting the index a box already has emits nothing. With the box at 2, a result of 2
    // therefore needs the direct call, while a result of 4 goes through setCurrentIndex and its
    // signal.
    if (index == box->currentIndex()) {
        preloaderChange();
        return;
    }
    // The change handler copies the movie.
    box->setCurrentIndex(index);
}

} // namespace app
