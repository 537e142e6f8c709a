/*
 * Builds the main settings group with title, mini mode, password, background and sound, and
 * handles its controls. A user's edit runs a handler that adjusts the dependent controls and
 * passes the value through withSettings to a BookSettings setter. Named areas in m_areas list the
 * controls that are switched on and off together, both here and when a project is loaded. The mini
 * preview is the one lasting state: while m_miniPreview is set, other groups and parts of this one
 * are disabled, and stopping it has to rebuild the background rows' state.
 */
#include "app/settings/colorbutton.h"
#include "app/settings/groupparts.h"
#include "core/project/project.h"
#include "core/ui/svtrackbar.h"
#include "preview/booksettings.h"
#include "preview/flashadapter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace app {

using preview::BookSettings;

namespace {

// Makes the label bold by changing a copy of its own font, so family and size stay. The label is
// returned so that the call can wrap label() directly.
QLabel* heading(QLabel* label)
{
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

// Controls are created and given their first values before any signal is connected, so filling the
// combo boxes and placing the opacity slider writes nothing to a project.
void SettingsPanel::buildMain()
{
    addGroup("rp_main", tr("Main Settings"));
    const QString title = QStringLiteral("Magazine Name title book");
    label("lb_magname", tr("Magazine Name"), 1, title);
    auto* rdt_magname = place(new QLineEdit, "rdt_magname", 2, 8, 190, title);
    auto* rbt_magname = place(new QPushButton(tr("Edit")), "rbt_magname", 2, 204, 66, title + QStringLiteral(" font"));
    const QString google = QStringLiteral("Google Analytics statistics");
    label("lb_google", tr("Google Analytics"), 3, google);
    place(new QLineEdit, "rdt_google", 3, 122, 148, google);

    const QString mini = QStringLiteral("Mini mode small size");
    auto* rck_mini = checkBox("rck_mini", tr("Use Mini mode"), 4, mini);
    label("lb_min_width", tr("Width"), 5, mini + QStringLiteral(" width"));
    auto* rst_min_width = number("rst_min_width", 10, 1000, 1, 0, 5);
    label("lb_min_height", tr("Height"), 6, mini + QStringLiteral(" height"));
    auto* rst_min_height = number("rst_min_height", 10, 1000, 1, 0, 6);
    auto* rbt_preview_min = place(new QPushButton(tr("preview")), "rbt_preview_min", 7, 122, 100, mini + " preview");
    // The check box rck_mini is left out on purpose of use: it has to stay enabled to switch the
    // area on again. The same holds for rck_psw and its area below.
    m_areas.insert(QStringLiteral("rgb_mini"),
        { "lb_min_width", "rst_min_width", "lb_min_height", "rst_min_height", "rbt_preview_min" });

    const QString password = QStringLiteral("Password protect start page");
    auto* rck_psw = checkBox("rck_psw", tr("Use Password"), 8, password);
    label("lb_psw", tr("Password"), 9, password);
    auto* rdt_psw = place(new QLineEdit, "rdt_psw", 9, 122, 148, password);
    rdt_psw->setEchoMode(QLineEdit::Password);
    label("lb_psw_page", tr("Start Page"), 10, password);
    auto* rst_psw = number("rst_psw", 1, 9999, 1, 0, 10);
    m_areas.insert(QStringLiteral("rgb_psw"), { "lb_psw", "rdt_psw", "lb_psw_page", "rst_psw" });

    const QString back = QStringLiteral("Background colour color picture image gradient");
    heading(label("lb_back", tr("Background"), 11, back));
    auto* rrb_backcolor = place(new QRadioButton(tr("Color")), "rrb_backcolor", 12, 8, 80, back);
    // The two colour boxes and the check box for the second colour stand 46 pixels apart, at 92,
    // 138 and 184.
    auto* rcc_color1 = colorBox("rcc_color1", 12, 92);
    auto* rcc_color2 = colorBox("rcc_color2", 12, 138);
    auto* rcb_use_color2 = place(new QCheckBox, "rcb_use_color2", 12, 184, 24, back + " second");
    QCheckBox* rck_gradient = checkBox("rck_gradient", tr("Gradient"), 13, back);
    // Narrowed because rcb_color starts at 122 in the same row and would otherwise be overlapped.
    // The back sound box below is cut to 160 for the button at 170.
    rck_gradient->resize(110, rck_gradient->height());
    auto* rcb_color = place(new QComboBox, "rcb_color", 13, 122, 148, back + " radial linear");
    // The data strings are the values that loading looks up and SetColorStyle receives, so they
    // must not be translated with the text.
    rcb_color->addItem(tr("radial"), QStringLiteral("radial"));
    rcb_color->addItem(tr("linear-h"), QStringLiteral("linear-horizontal"));
    rcb_color->addItem(tr("linear-v"), QStringLiteral("linear-vertical"));
    auto* rrb_backimage = place(new QRadioButton(tr("Image")), "rrb_backimage", 14, 8, 80, back);
    auto* rbdt_image = place(new QLineEdit, "rbdt_image", 15, 8, 170, back);
    auto* rbt_choose = place(new QPushButton(QStringLiteral("...")), "rbdt_image_button", 15, 182, 28, back);
    auto* rbt_find = place(new QPushButton(tr("Find")), "rbt_find", 15, 214, 56, back);
    label("lb_image_style", tr("Fill"), 16, back + " fill tile stretch center");
    auto* rcb_image = place(new QComboBox, "rcb_image", 16, 122, 148, back + " fill tile stretch center");
    // These entries have no data: their text itself is passed to SetImageStyle and compared with
    // the stored style, which is why it is not translated.
    rcb_image->addItems({ QStringLiteral("Tile"), QStringLiteral("Stretch"), QStringLiteral("Center") });
    label("lb_image_alpha", tr("Opacity"), 17, back + " opacity transparency");
    auto* rtk_image = slider("rtk_image", 10, 17, 122, 104);
    rtk_image->setPosition(5);
    auto* lb_image = place(new QLabel(QStringLiteral("50%")), "lb_image", 17, 230, 40, back + " opacity transparency");
    // The colour and image areas exclude each other: backgroundKindClick enables one and disables
    // the other. The gradient box is in neither, so the choice of kind leaves it alone.
    m_areas.insert(QStringLiteral("colour"), { "rcc_color1", "rcc_color2", "rcb_use_color2", "rcb_color" });
    m_areas.insert(
        QStringLiteral("image"), { "rbdt_image", "rbdt_image_button", "rbt_find", "rcb_image", "rtk_image" });
    // Joins the two areas, so it must follow their insertion; a missing key would quietly give an
    // empty list. The result is 4 + 5 + 3 = 12 names.
    m_areas.insert(QStringLiteral("rgb_back"),
        m_areas.value("colour") + m_areas.value("image")
            + QStringList { "rrb_backcolor", "rrb_backimage", "rck_gradient" });

    const QString sound = QStringLiteral("Sound music audio");
    heading(label("lb_sound", tr("Sound"), 18, sound));
    checkBox("rck_pagesound", tr("Enable Page Flip Sounds"), 19, sound + " flip");
    auto* rck_backsound = checkBox("rck_backsound", tr("Enable Back Sound"), 20, sound + " back");
    rck_backsound->resize(160, rck_backsound->height());
    auto* rbt_muti = place(new QPushButton(tr("Music Edit")), "rbt_muti", 20, 170, 100, sound + " back edit");
    m_areas.insert(QStringLiteral("rgb_sound"), { "rck_pagesound", "rck_backsound", "rbt_muti" });

    connect(rdt_magname, &QLineEdit::textChanged, this,
        [this](const QString& text) { withSettings([&](BookSettings& s) { s.SetMagazineName(text); }); });
    connect(rbt_magname, &QPushButton::clicked, this, [this, rdt_magname] {
        core::TProject* project = m_host.Project();
        // Without a project, or when the form ends with anything but HookDone, the title stays as
        // shown.
        if (!project || m_host.ShowFontForm(*project->MyFont()) != HookDone)
            return;
        // The form works on the project's font object, whose text may have changed. The edit is
        // brought up to date with signals blocked, so SetMagazineName does not run for it;
        // TitleFontEdited reports the whole edit once instead.
        rdt_magname->blockSignals(true);
        rdt_magname->setText(project->MyFont()->Text());
        rdt_magname->blockSignals(false);
        withSettings([](BookSettings& s) { s.TitleFontEdited(); });
    });
    connect(rck_mini, &QCheckBox::clicked, this, &SettingsPanel::miniClick);
    connect(rst_min_width, &QDoubleSpinBox::valueChanged, this,
        [this](double value) { withSettings([value](BookSettings& s) { s.SetMiniWidth(value); }); });
    connect(rst_min_height, &QDoubleSpinBox::valueChanged, this,
        [this](double value) { withSettings([value](BookSettings& s) { s.SetMiniHeight(value); }); });
    connect(rbt_preview_min, &QPushButton::clicked, this, &SettingsPanel::previewMiniClick);
    connect(rck_psw, &QCheckBox::clicked, this, [this](bool on) {
        setEnabledAll(m_areas.value(QStringLiteral("rgb_psw")), on);
        withSettings([on](BookSettings& s) { s.SetUsePassword(on); });
    });
    connect(rdt_psw, &QLineEdit::textChanged, this,
        [this](const QString& text) { withSettings([&](BookSettings& s) { s.SetPassword(text); }); });
    connect(rst_psw, &QDoubleSpinBox::valueChanged, this, [this, rst_psw](double value) {
        withSettings([&](BookSettings& s) {
            const int shown = s.SetPasswordStartPage(value);
            // Shows the page the setter settled on when it differs from the entered one. The
            // signals are blocked because setValue would otherwise start this handler again.
            if (shown != int(value)) {
                rst_psw->blockSignals(true);
                rst_psw->setValue(shown);
                rst_psw->blockSignals(false);
            }
        });
    });
    // Both radio buttons and the second colour's check box lead to one handler, because the
    // background kind is set from their combined state.
    for (QRadioButton* radio : { rrb_backcolor, rrb_backimage })
        connect(radio, &QRadioButton::clicked, this, &SettingsPanel::backgroundKindClick);
    connect(rcb_use_color2, &QCheckBox::clicked, this, &SettingsPanel::backgroundKindClick);
    for (ColorButton* box : { rcc_color1, rcc_color2 }) {
        connect(box, &ColorButton::colorChanged, this, [this, box](const QColor& colour) {
            // One setter serves both boxes, and the object name tells it which colour was changed.
            withSettings([&](BookSettings& s) { s.SetColor(box->objectName(), colour); });
        });
    }
    connect(rcb_color, &QComboBox::currentIndexChanged, this, [this, rcb_color] {
        withSettings([&](BookSettings& s) { s.SetColorStyle(rcb_color->currentData().toString()); });
    });
    connect(rbt_choose, &QPushButton::clicked, this, &SettingsPanel::chooseBackgroundClick);
    connect(rbdt_image, &QLineEdit::textChanged, this,
        [this](const QString& text) { withSettings([&](BookSettings& s) { s.SetBackgroundImage(text); }); });
    connect(rbt_find, &QPushButton::clicked, this, &SettingsPanel::findBackgroundClick);
    connect(rcb_image, &QComboBox::currentTextChanged, this,
        [this](const QString& text) { withSettings([&](BookSettings& s) { s.SetImageStyle(text); }); });
    connect(rtk_image, &core::ui::TSVTrackbar::changed, this, [this, rtk_image, lb_image] {
        withSettings([&](BookSettings& s) {
            // The maximum goes along with the position, so the setter can work out the share: 5 of
            // 10 fits the "50%" the label starts with.
            lb_image->setText(s.SetImageOpacity(int(rtk_image->position()), int(rtk_image->max())));
        });
    });
    connect(rck_backsound, &QCheckBox::clicked, this, [this, rbt_muti](bool on) {
        rbt_muti->setEnabled(on);
        withSettings([on](BookSettings& s) { s.SetBackSound(on); });
    });
    connect(rbt_muti, &QPushButton::clicked, this, [this] {
        core::TProject* project = m_host.Project();
        if (!project)
            return;
        // The form gets the project itself and reports no result here, so the sound is pushed
        // again after each showing.
        m_host.ShowMusicForm(*project);
        withSettings([](BookSettings& s) { s.PushBackSound(); });
    });
}

// Switches mini mode together with the size shown in the boxes, so the setter receives all three
// values at once.
void SettingsPanel::miniClick()
{
    auto* box = Control<QCheckBox>(QStringLiteral("rck_mini"));
    const bool on = box->isChecked();
    setEnabledAll(m_areas.value(QStringLiteral("rgb_mini")), on);
    withSettings([this, on](BookSettings& s) {
        s.SetMiniMode(on, Control<QDoubleSpinBox>(QStringLiteral("rst_min_width"))->value(),
            Control<QDoubleSpinBox>(QStringLiteral("rst_min_height"))->value());
    });
    // Switching mini mode off disables the preview button as well, so a running preview has to be
    // ended from here. The call toggles, hence the test of m_miniPreview first: without it, a
    // stopped preview would be started.
    if (!on && m_miniPreview)
        previewMiniClick();
}

// Starts or stops the mini preview. Returning before the toggle when there is no project keeps the
// flag and the button text in agreement.
void SettingsPanel::previewMiniClick()
{
    core::TProject* project = m_host.Project();
    if (!project)
        return;
    m_miniPreview = !m_miniPreview;
    Control<QPushButton>(QStringLiteral("rbt_preview_min"))->setText(m_miniPreview ? tr("stop") : tr("preview"));
    // The size comes from the project and not from the boxes, so an edit has to have reached the
    // project through SetMiniWidth or SetMiniHeight to count.
    m_host.SetMiniPreview(m_miniPreview, project->MiniWidth(), project->MiniHeight());
    m_host.Adapter().SetMiniMode(m_miniPreview, project->MiniWidth(), project->MiniHeight());
    // Group 0 is skipped and the background and sound areas are switched by name instead. The
    // button that now reads "stop" is in neither area, so it can still end the preview.
    for (int g = 1; g < GroupCount(); ++g)
        Group(g)->setEnabled(!m_miniPreview);
    setEnabledAll(
        m_areas.value(QStringLiteral("rgb_back")) + m_areas.value(QStringLiteral("rgb_sound")), !m_miniPreview);
    // The call above enabled the colour and the image rows alike. This disables the rows of the
    // kind that is not selected, and sends the background kind once more.
    if (!m_miniPreview)
        backgroundKindClick();
}

// Reads its state from the controls and not from a signal's argument, so previewMiniClick can call
// it without a click.
void SettingsPanel::backgroundKindClick()
{
    const bool colour = Control<QRadioButton>(QStringLiteral("rrb_backcolor"))->isChecked();
    setEnabledAll(m_areas.value(QStringLiteral("colour")), colour);
    setEnabledAll(m_areas.value(QStringLiteral("image")), !colour);
    const bool second = Control<QCheckBox>(QStringLiteral("rcb_use_color2"))->isChecked();
    withSettings([colour, second](BookSettings& s) { s.SetBackgroundKind(!colour, second); });
}

void SettingsPanel::chooseBackgroundClick()
{
    const QString file = m_host.ChooseImageFile(QString());
    // The text change carries the path on to SetBackgroundImage; an empty result keeps the present
    // picture.
    if (!file.isEmpty())
        Control<QLineEdit>(QStringLiteral("rbdt_image"))->setText(file);
}

void SettingsPanel::findBackgroundClick()
{
    QString picture;
    QString style;
    // Both strings are read only after HookDone; any other result leaves picture and style
    // untouched.
    if (m_host.ShowBackgroundForm(picture, style) != HookDone)
        return;
    Control<QLineEdit>(QStringLiteral("rbdt_image"))->setText(picture);
    if (!style.isEmpty()) {
        auto* box = Control<QComboBox>(QStringLiteral("rcb_image"));
        // The comparison ignores case, so "tile" finds "Tile". A style the box does not list
        // leaves its choice as it is.
        const int index = box->findText(style, Qt::MatchFixedString);
        if (index >= 0)
            box->setCurrentIndex(index);
        // Needed when the index does not change, because the box then emits nothing. Going from
        // "Tile" to "stretch" runs the setter twice with the same text, once through the signal
        // and once here.
        withSettings([box](BookSettings& s) { s.SetImageStyle(box->currentText()); });
    }
}

} // namespace app
