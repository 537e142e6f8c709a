/*
 * Builds the group of advanced book settings, row by row, and connects those of its controls that
 * need their own handling. Each handler passes the new value through withSettings to a
 * BookSettings setter, and some setters return what the control or its label should then show.
 * ShowPageStates is the way back for the three page options that can have a third state. It blocks
 * their signals while it sets them.
 */
#include "app/settings/colorbutton.h"
#include "app/settings/groupparts.h"
#include "core/ui/svtrackbar.h"
#include "preview/booksettings.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace app {

using preview::BookSettings;

void SettingsPanel::buildBook()
{
    // Must come first: place puts each control into the last group added, here this one.
    addGroup("rp_book", tr("Advanced Settings"));
    checkBox("rck_r2l", tr("Right To Left"), 1, QStringLiteral("Right To Left direction reading arabic"));
    auto* rck_hcover = checkBox("rck_hcover", tr("Hard Cover"), 2, QStringLiteral("Hard Cover stiff"));
    auto* rck_hpage = checkBox("rck_hpage", tr("Hard Page"), 3, QStringLiteral("Hard Page stiff"));
    checkBox("rck_corner", tr("Animate corner in start"), 4, QStringLiteral("Animate corner hint start"));
    checkBox("rck_centerbook", tr("Center book when closed"), 5, QStringLiteral("Center book closed cover"));
    auto* rck_land = checkBox("rck_land", tr("Landscape mode"), 6, QStringLiteral("Landscape mode spread wide"));
    checkBox("rck_open", tr("Opened book"), 7, QStringLiteral("Opened book start open"));
    const QString drag = QStringLiteral("Drag Area flip");
    // The number after the text is the row, shared by a label and its control. The calls that make
    // number boxes, sliders and colour boxes take no search words, so the label of the row carries
    // them.
    label("lb_drag", tr("Drag Area"), 8, drag);
    place(new QLineEdit, "rdt_drag", 8, 122, 148, drag);
    label("lb_speed", tr("Flip Speed"), 9, QStringLiteral("Flip Speed"));
    // Wide enough for what older projects store.
    number("rst_speed", 0.1, 10, 0.1, 1, 9)->setObjectName(QStringLiteral("rst_speed"));
    label("lb_foldline", tr("Fold line"), 10, QStringLiteral("Fold line"));
    number("rst_foldline", 0, 1, 0.1, 1, 10);
    label("lb_zoom", tr("Zoom step"), 11, QStringLiteral("Zoom step"));
    place(new QLineEdit, "rdt_zoom", 11, 122, 148, QStringLiteral("Zoom step"));
    const QString loaded = QStringLiteral("Loaded pages memory");
    label("lb_loaded", tr("Loaded pages"), 12, loaded);
    // The range has to include 0, which stands for loading all pages, as the tooltip says.
    auto* rst_loaded = number("rst_loaded", 0, 9999, 1, 0, 12);
    rst_loaded->setToolTip(tr("The maximum number of pages that may be present in memory at a time, set \"0\" "
                              "means load all pages at a time."));

    // The section's words are put in front of the words of its rows, so a search for "autoplay"
    // can match the rows for duration and repeat as well as the heading.
    const QString play = QStringLiteral("Auto Play slide show autoplay");
    label("lb_autoplay_group", tr("Auto Play"), 13, play)->setStyleSheet(QStringLiteral("font-weight: bold"));
    checkBox("rck_autoplay", tr("Autoplay in start"), 14, play);
    label("lb_duration", tr("Duration"), 15, play + QStringLiteral(" Duration delay"));
    number("rst_duration", 0, 3600, 0.1, 1, 15);
    checkBox("rck_repeat", tr("Repeat"), 16, play + QStringLiteral(" Repeat"));

    const QString reflection = QStringLiteral("Reflection mirror");
    label("lb_reflection_group", tr("Reflection"), 17, reflection)->setStyleSheet(QStringLiteral("font-weight: bold"));
    checkBox("rck_ref", tr("Reflection fade"), 18, reflection + QStringLiteral(" fade"));
    label("lb_ref", tr("Offset"), 19, reflection + QStringLiteral(" Offset"));
    number("rst_ref", -1000, 1000, 0.1, 1, 19);
    label("lb_ref_trans", tr("Transparency"), 20, reflection + QStringLiteral(" Transparency"));
    // Despite its name this slider holds the reflection transparency; the zoom step is the text
    // box rdt_zoom. It ends at 122 + 104 = 226, which leaves room for the percentage label from
    // 230 to 270.
    auto* rtk_zoom = slider("rtk_zoom", 100, 20, 122, 104);
    auto* lb_trans = place(
        new QLabel(QStringLiteral("0%")), "lb_trans", 20, 230, 40, reflection + QStringLiteral(" Transparency"));

    const QString page = QStringLiteral("Page Properties");
    label("lb_page_group", tr("Page Properties"), 21, page)->setStyleSheet(QStringLiteral("font-weight: bold"));
    label("lb_thick", tr("Thickness"), 22, page + QStringLiteral(" Thickness"));
    number("rst_thick", 0, 5, 0.1, 1, 22);
    label("lb_spine", tr("Spine Color"), 23, page + QStringLiteral(" Spine Color colour"));
    colorBox("rcc_spine", 23, 122);
    label("lb_curvature", tr("Spine Curvature"), 24, page + QStringLiteral(" Spine Curvature"));
    number("rst_curvature", -0.5, 0.5, 0.1, 1, 24);
    label("lb_pageback", tr("Background"), 25, page + QStringLiteral(" Background colour color transparency"));
    colorBox("rcc_pageback", 25, 122);
    auto* rtk_pageback = slider("rtk_pageback", 10, 25, 166, 104);
    label("lb_edge", tr("Edge perspective"), 26, page + QStringLiteral(" Edge perspective"));
    number("rst_edge", 0, 1, 0.1, 1, 26);
    label("lb_edge_color", tr("Edge color"), 27, page + QStringLiteral(" Edge color colour"));
    colorBox("rcc_edge", 27, 122);

    const QString search = QStringLiteral("Search order direction");
    label("lb_search_group", tr("Search"), 28, search)->setStyleSheet(QStringLiteral("font-weight: bold"));
    // Radio buttons with the same parent exclude each other, and place gives both the group's body
    // as parent. A second pair in this group would need a QButtonGroup of its own.
    auto* rrb_ltr = place(new QRadioButton(tr("Left to right")), "rrb_ltr", 29, 8, 262, search + " Left to right");
    auto* rrb_rtl
        = place(new QRadioButton(tr("Right to left(Arabic)")), "rrb_rtl", 30, 8, 262, search + " Right to left arabic");

    // The check boxes use clicked, which fires for the user's clicks but not for setChecked, so
    // showing a loaded state does not come back as an edit.
    connect(Control<QCheckBox>(QStringLiteral("rck_r2l")), &QCheckBox::clicked, this,
        [this](bool on) { withSettings([on](BookSettings& s) { s.SetRightToLeft(on); }); });
    // The bool of clicked is true for both checked and partially checked, so it cannot carry the
    // third state. These three boxes hand themselves and their setter to triStateClick instead.
    connect(rck_hcover, &QCheckBox::clicked, this,
        [this, rck_hcover] { triStateClick(rck_hcover, &BookSettings::SetHardCover); });
    connect(rck_hpage, &QCheckBox::clicked, this,
        [this, rck_hpage] { triStateClick(rck_hpage, &BookSettings::SetHardPage); });
    connect(rck_land, &QCheckBox::clicked, this,
        [this, rck_land] { triStateClick(rck_land, &BookSettings::SetLandscape); });
    connect(Control<QCheckBox>(QStringLiteral("rck_open")), &QCheckBox::clicked, this,
        [this](bool on) { withSettings([on](BookSettings& s) { s.SetOpenBook(on); }); });
    connect(rst_loaded, &QDoubleSpinBox::valueChanged, this, [this, rst_loaded](double value) {
        withSettings([&](BookSettings& s) {
            const int shown = s.SetLoadedPages(int(value));
            // The setter's result is what the box must show. If 5 is entered and 4 comes back, the
            // box is set to 4 with its signals blocked; otherwise valueChanged would enter this
            // handler a second time.
            if (shown != int(value)) {
                rst_loaded->blockSignals(true);
                rst_loaded->setValue(shown);
                rst_loaded->blockSignals(false);
            }
        });
    });
    connect(rtk_zoom, &core::ui::TSVTrackbar::changed, this, [this, rtk_zoom, lb_trans] {
        withSettings(
            [&](BookSettings& s) { lb_trans->setText(s.SetReflectionTransparency(int(rtk_zoom->position()))); });
        rtk_zoom->update();
    });
    connect(rtk_pageback, &core::ui::TSVTrackbar::changed, this, [this, rtk_pageback] {
        withSettings([&](BookSettings& s) { s.SetPageTransparency(int(rtk_pageback->position())); });
    });
    // Each radio button reports only its own click, so each handler can pass a fixed value without
    // asking which one is checked.
    connect(rrb_ltr, &QRadioButton::clicked, this,
        [this] { withSettings([](BookSettings& s) { s.SetSearchOrder(false); }); });
    connect(rrb_rtl, &QRadioButton::clicked, this,
        [this] { withSettings([](BookSettings& s) { s.SetSearchOrder(true); }); });
}

// Shows the states 0, 1 and 2 as unchecked, checked and partially checked; any other number shows
// as unchecked. With 2, 1 and 0 passed in, landscape is half ticked, hard cover ticked and hard
// page clear.
void SettingsPanel::ShowPageStates(int landscape, int hardCover, int hardPage)
{
    const std::pair<const char*, int> states[]
        = { { "rck_land", landscape }, { "rck_hcover", hardCover }, { "rck_hpage", hardPage } };
    for (const auto& [name, state] : states) {
        auto* box = Control<QCheckBox>(QString::fromLatin1(name));
        box->blockSignals(true);
        // Tristate is on only while the state is 2. For 0 and 1 it is switched off, so the user's
        // clicks then go between checked and unchecked and cannot reach the half-ticked state.
        box->setTristate(state == 2);
        box->setCheckState(state == 2 ? Qt::PartiallyChecked : (state == 1 ? Qt::Checked : Qt::Unchecked));
        box->blockSignals(false);
    }
}

} // namespace app
