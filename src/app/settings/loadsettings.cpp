/*
 * Copies a project's stored settings into the controls of the settings panel and leaves the
 * project's modified flag as it was. LoadSettingsControls drives it: loadControls fills the
 * controls while their signals are blocked, then runLoadHandlers reads them back to set labels,
 * enabled states and values that depend on more than one control. The adapter stays muted through
 * both steps. Controls are found by object name, so the groups have to be built before a project
 * is loaded.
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

void SettingsPanel::LoadSettingsControls(core::TProject& project)
{
    preview::TFlashAdapter& adapter = m_host.Adapter();
    // Both states are remembered because the handlers run below go through the same setters as
    // user edits. Putting back wasMuted instead of false keeps a mute that the caller had already
    // set.
    const bool wasMuted = adapter.Muted();
    const bool modified = project.Modified();
    adapter.SetMute(true);
    // Without the blockers, each setText or setValue would run its change handler and write back
    // to the project while other controls still show the previous one.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QWidget* widget : std::as_const(m_controls))
        blockers.push_back(std::make_unique<QSignalBlocker>(widget));
    loadControls(project);
    blockers.clear();

    // Declared before settings so that it outlives it; nothing reads it after the run.
    preview::SettingsEffects effects;
    BookSettings settings(project, adapter, effects);
    runLoadHandlers(settings);
    adapter.SetMute(wasMuted);
    // Showing a project is no change of it.
    project.SetModified(modified);
}

void SettingsPanel::loadControls(core::TProject& project)
{
    auto edit = [this](const char* name, const QString& text) {
        Control<QLineEdit>(QString::fromLatin1(name))->setText(text);
    };
    auto check
        = [this](const char* name, bool on) { Control<QAbstractButton>(QString::fromLatin1(name))->setChecked(on); };
    // A spin box clamps to its range: a stored width of 5 shows as 10 in rst_min_width, whose
    // range starts at 10.
    auto spin = [this](const char* name, double value) {
        Control<QDoubleSpinBox>(QString::fromLatin1(name))->setValue(value);
    };
    // Looks the value up in the item data, not in the translated text. An unlisted value gives -1,
    // which qMax turns into the first entry.
    auto select = [this](const char* name, const QString& value) {
        auto* box = Control<QComboBox>(QString::fromLatin1(name));
        box->setCurrentIndex(qMax(0, box->findData(value)));
    };
    auto track = [this](const char* name, qint64 position) {
        Control<core::ui::TSVTrackbar>(QString::fromLatin1(name))->setPosition(position);
    };

    edit("rdt_magname", project.MyFont()->Text());
    check("rck_mini", project.UseMiniMode());
    spin("rst_min_width", project.MiniWidth());
    spin("rst_min_height", project.MiniHeight());
    setEnabledAll(m_areas.value(QStringLiteral("rgb_mini")), project.UseMiniMode());
    check("rck_psw", project.UsePSW());
    edit("rdt_psw", project.PSW());
    spin("rst_psw", project.StartPage());
    setEnabledAll(m_areas.value(QStringLiteral("rgb_psw")), project.UsePSW());
    const core::TBackgd& back = *project.Backgd();
    // The two radio buttons exclude each other, and Qt ignores unchecking the checked one of such
    // a pair; the call that passes true is the one that moves the choice.
    check("rrb_backcolor", !back.UseBackImg());
    check("rrb_backimage", back.UseBackImg());
    check("rcb_use_color2", back.AType() == 2);
    Control<ColorButton>(QStringLiteral("rcc_color1"))->setColor(preview::ColorOfProject(back.BackColor1()));
    Control<ColorButton>(QStringLiteral("rcc_color2"))->setColor(preview::ColorOfProject(back.BackColor2()));
    // a gradient style the box does not list (a template's "0") is drawn by the viewer as a vertical one
    auto* colourStyle = Control<QComboBox>(QStringLiteral("rcb_color"));
    const int styleIndex = colourStyle->findData(back.ColorStyle());
    colourStyle->setCurrentIndex(
        styleIndex >= 0 ? styleIndex : colourStyle->findData(QStringLiteral("linear-vertical")));
    edit("rbdt_image", back.ImagePath());
    auto* style = Control<QComboBox>(QStringLiteral("rcb_image"));
    // MatchFixedString ignores case, so "stretch" finds "Stretch"; an unlisted style falls back to
    // the first entry.
    style->setCurrentIndex(qMax(0, style->findText(back.ImageStyle(), Qt::MatchFixedString)));
    auto* image = Control<core::ui::TSVTrackbar>(QStringLiteral("rtk_image"));
    // The slider shows opacity while the project stores transparency, so the value is mirrored:
    // with a maximum of 10, a stored 3 puts the slider at 7.
    image->setPosition(image->max() - back.TransParent());
    check("rck_backsound", project.UseBackSound());
    Control<QWidget>(QStringLiteral("rbt_muti"))->setEnabled(project.UseBackSound());
    check("rck_r2l", project.IsRight2Left());
    ShowPageStates(project.IsLandScape(), project.IsHardCover(), project.IsHardPage());
    // The box is ticked for the stored value 2 alone; 0 and 1 both show it unticked.
    check("rck_open", project.IsOpenBook() == 2);
    spin("rst_loaded", project.Loaded());
    track("rtk_zoom", project.RefTransparent());
    track("rtk_pageback", project.PageTranColor());
    // Any stored order other than "rtl", an empty one included, shows as left to right.
    check("rrb_ltr", project.SearchOrder() != QLatin1String("rtl"));
    check("rrb_rtl", project.SearchOrder() == QLatin1String("rtl"));

    // The regular rows show what they store.
    core::TProject* previous = &project;
    preview::TFlashAdapter& adapter = m_host.Adapter();
    // Used for reading only. A name in one of these lists needs a control of the matching class
    // placed under the same object name.
    const BookSettings values(*previous, adapter);
    for (const QString& name : BookSettings::CheckBoxes())
        Control<QCheckBox>(name)->setChecked(values.Checked(name));
    for (const QString& name : BookSettings::NumberBoxes())
        Control<QDoubleSpinBox>(name)->setValue(values.Number(name));
    for (const QString& name : BookSettings::TextBoxes())
        Control<QLineEdit>(name)->setText(values.Text(name));
    for (const QString& name : BookSettings::ColorBoxes())
        Control<ColorButton>(name)->setColor(values.Color(name));
    for (const QString& name : BookSettings::ToolbarBoxes())
        Control<QCheckBox>(name)->setChecked(values.ToolbarBoxChecked(name));

    const core::TLogo& logo = *project.Logo();
    check("rrb_none", !logo.UseLogo());
    check("rrb_image", logo.UseLogo());
    edit("rdt_logo", logo.Url());
    edit("rbdt_logo_image", logo.ImagePath());
    edit("rdt_logo_width", QString::number(logo.Width()));
    edit("rdt_logo_height", QString::number(logo.Height()));
    select("rcb_target", logo.Target());
    track("rtk_transparent", logo.ImageTrans());
    auto* preloader = Control<QComboBox>(QStringLiteral("rcb_preloader"));
    // A project may name a preloader the list lacks; it is added so that it can be shown, and
    // nothing here removes it again. An empty name matches no entry, and index -1 then leaves the
    // box without a choice.
    if (preloader->findText(project.Preloader()) < 0 && !project.Preloader().isEmpty())
        preloader->addItem(project.Preloader());
    preloader->setCurrentIndex(preloader->findText(project.Preloader()));
}

// The handlers that derive labels, enabling and composite values from the controls, in the order the
// window has always run them; muted, so nothing reaches the preview.
void SettingsPanel::runLoadHandlers(BookSettings& settings)
{
    // The setter returns the label's text, so loading and dragging the slider word it the same
    // way.
    auto* zoom = Control<core::ui::TSVTrackbar>(QStringLiteral("rtk_zoom"));
    Control<QLabel>(QStringLiteral("lb_trans"))->setText(settings.SetReflectionTransparency(int(zoom->position())));
    auto* image = Control<core::ui::TSVTrackbar>(QStringLiteral("rtk_image"));
    Control<QLabel>(QStringLiteral("lb_image"))
        ->setText(settings.SetImageOpacity(int(image->position()), int(image->max())));
    settings.SetLogoTransparency(int(Control<core::ui::TSVTrackbar>(QStringLiteral("rtk_transparent"))->position()));
    settings.SetPageTransparency(int(Control<core::ui::TSVTrackbar>(QStringLiteral("rtk_pageback"))->position()));

    // setChecked does not emit clicked, so the work of the click handlers has to be repeated here
    // for the loaded state.
    const bool colour = Control<QRadioButton>(QStringLiteral("rrb_backcolor"))->isChecked();
    setEnabledAll(m_areas.value(QStringLiteral("colour")), colour);
    setEnabledAll(m_areas.value(QStringLiteral("image")), !colour);
    settings.SetBackgroundKind(!colour, Control<QCheckBox>(QStringLiteral("rcb_use_color2"))->isChecked());

    const bool logo = Control<QRadioButton>(QStringLiteral("rrb_image"))->isChecked();
    // Holds the same names as logoControls in rp_brand.cpp. Keep the two in step, or loading and
    // clicking will enable different controls.
    const QStringList logoControls = { "rbdt_logo_image", "rbdt_logo_image_button", "rtk_transparent", "rdt_logo_width",
        "rdt_logo_height", "rcb_target", "rdt_logo" };
    setEnabledAll(logoControls, logo);
    settings.SetUseLogo(logo);
    settings.PushBackSound();
    // The entries of rcb_image carry no data and their text is the value; the next two boxes show
    // translated text and keep the value in the item data.
    settings.SetImageStyle(Control<QComboBox>(QStringLiteral("rcb_image"))->currentText());
    settings.SetColorStyle(Control<QComboBox>(QStringLiteral("rcb_color"))->currentData().toString());
    settings.SetLogoTarget(Control<QComboBox>(QStringLiteral("rcb_target"))->currentData().toString());
    settings.SetSearchOrder(Control<QRadioButton>(QStringLiteral("rrb_rtl"))->isChecked());
}

} // namespace app
