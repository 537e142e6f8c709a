/*
 * Tests the settings panel in both directions: filling it from a project must change and send
 * nothing, while a user's action must reach the project and, where needed, the preview.
 * StandInHost takes the window's place; the panel gets the project and adapter from it, and what
 * the adapter sends lands in a recording control whose requests the tests read and clear. Further
 * tests cover the search, the captions in the language file and the mouse wheel. Controls are
 * looked up by object name, so these names are part of what the tests rely on.
 */
#include "app/settings/colorbutton.h"
#include "app/settings/settingspanel.h"
#include "core/book/book.h"
#include "core/book/chapter.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/ui/svtrackbar.h"
#include "preview/flashadapter.h"
#include "preview/workfolder.h"
#include "../preview/recordingcontrol.h"
#include "support/testsandbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDomDocument>
#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using previewtest::RecordingControl;

// The window as the panel sees it: a project, an adapter on a recording control, counted reloads.
class StandInHost : public app::SettingsPanelHost {
public:
    // Binding makes every request of the adapter end up in control.requests. The control is
    // declared before the adapter, so it also outlives it.
    StandInHost() { adapter.Bind(&control); }
    core::TProject* Project() override { return project; }
    preview::TFlashAdapter& Adapter() override { return adapter; }
    void RebuildLayoutXml() override { ++rebuilds; }
    void ReloadDesignMovie() override { ++reloads; }
    void SetMiniPreview(bool on, int width, int height) override
    {
        // The flag is written as 1 or 0, so switching on at 400 by 300 is recorded as "1 400x300".
        mini << QStringLiteral("%1 %2x%3").arg(on).arg(width).arg(height);
    }
    QStringList PreloaderNames() const override { return { QStringLiteral("bookcase"), QStringLiteral("ring") }; }

    // Not owned. The fixture sets it before it builds the panel, because the panel is given the
    // host at once.
    core::TProject* project = nullptr;
    RecordingControl control;
    preview::TFlashAdapter adapter;
    int rebuilds = 0;
    int reloads = 0;
    QStringList mini;
};

class SettingsPanelTest : public ::testing::Test {
protected:
    SettingsPanelTest()
    {
        EXPECT_TRUE(preview::PrepareWorkFolder());
        // The work folder must be there first, as this copy goes into it.
        QFile::copy(core::GetExeButtonCfgPath(), core::GetButtonCfgPath(true));
        core::Tchapter* chapter = project.book()->AddChapter();
        // Four pages give the page number tests an upper end: a start page of 9 has to come back
        // as 4.
        for (int i = 0; i < 4; ++i)
            chapter->AddPage();
        host.project = &project;
        panel = std::make_unique<app::SettingsPanel>(host);
        panel->resize(300, 700);
        panel->show();
        QCoreApplication::processEvents();
    }
    ~SettingsPanelTest() override
    {
        // The panel goes first, while the project, the host and the work folder it was built on
        // still exist.
        panel.reset();
        preview::DeleteWorkFolder();
    }
    template <class W> W* control(const char* name) const { return panel->Control<W>(QString::fromLatin1(name)); }
    // Tells whether a request since the last clear carries this name as a complete string
    // argument; a longer name containing it does not count. The value sent along is not looked at.
    bool sent(const char* name) const
    {
        for (const QString& request : host.control.requests) {
            if (request.contains(QStringLiteral("<string>%1</string>").arg(QLatin1String(name))))
                return true;
        }
        return false;
    }
    // The named controls the panel shows now (inside open groups).
    QStringList shownControls() const
    {
        // Leaves out what is not a setting: the group boxes (rp_), Qt's inner widgets (qt_), the
        // search field and the containers. isVisibleTo ignores scrolling, so a control below the
        // visible part still counts as shown.
        QStringList shown;
        for (QWidget* widget : panel->findChildren<QWidget*>()) {
            const QString name = widget->objectName();
            if (widget->isVisibleTo(panel.get()) && name.contains(QLatin1Char('_')) && !name.startsWith("rp_")
                && !name.startsWith("qt_") && name != "rdt_search" && name != "rgp_setting"
                && name != "tsSetting_panel")
                shown << name;
        }
        // Sorted so that expected lists don't depend on the order in which the widgets were
        // created.
        shown.sort();
        return shown;
    }

    // Members are destroyed from the last to the first, so the sandbox outlives everything that
    // may use files in it.
    testsupport::TestSandbox sandbox;
    core::TProject project;
    StandInHost host;
    std::unique_ptr<app::SettingsPanel> panel;
};

// A project whose settings all differ from a fresh one's.
void makeUnusual(core::TProject& p)
{
    p.MyFont()->SetText(QStringLiteral("Reisebuch"));
    p.SetUseMiniMode(true);
    p.SetMiniWidth(640);
    p.SetUsePSW(true);
    p.SetPSW(QStringLiteral("pw"));
    p.SetStartPage(3);
    p.Backgd()->SetAType(2);
    p.Backgd()->SetBackColor1(0xFF0000);
    p.Backgd()->SetColorStyle(QStringLiteral("linear-vertical"));
    p.Backgd()->SetImageStyle(QStringLiteral("Tile"));
    // Stored as transparency but shown the other way round: 3 of 10 puts the slider at 7 and the
    // label at 70%.
    p.Backgd()->SetTransParent(3);
    // These settings know three values: 0 is unchecked, 1 is checked and 2 is the greyed state.
    // Hard cover and hard page get different ones, so that a mix-up would show.
    p.SetIsHardCover(2);
    p.SetIsHardPage(1);
    p.SetIsOpenBook(2);
    p.SetFlipSpeed(0.4);
    p.SetSpineColor(0x00FF00);
    p.SetPageTranColor(4);
    p.SetLoaded(0);
    p.SetZoomStep(QStringLiteral("1,2,4"));
    p.SetUseReflection(true);
    p.SetRefTransparent(30);
    p.SetSearchOrder(QStringLiteral("rtl"));
    p.Logo()->SetTarget(QStringLiteral("_self"));
    p.Logo()->SetWidth(64);
    p.Logo()->SetImageTrans(2);
    p.SetShowCover(false);
    p.SetShowZoomBar(false);
}

TEST_F(SettingsPanelTest, FillingSendsNothingChangesNothingAndShowsEveryValue)
{
    makeUnusual(project);
    // Cleared after the setters above, so that a set flag at the end could only come from filling
    // the panel.
    project.SetModified(false);
    // The whole saved text is compared, which also catches a setting that a control rounds or
    // replaces while it is being filled.
    const QByteArray before = project.SaveXmlText();
    host.control.requests.clear();

    panel->LoadSettingsControls(project);

    EXPECT_TRUE(host.control.requests.isEmpty()) << host.control.requests.join('\n').toStdString();
    EXPECT_EQ(project.SaveXmlText(), before);
    EXPECT_FALSE(project.Modified());
    // Filling must not leave the adapter muted behind it.
    EXPECT_FALSE(host.adapter.Muted());

    EXPECT_EQ(control<QLineEdit>("rdt_magname")->text(), "Reisebuch");
    EXPECT_TRUE(control<QCheckBox>("rck_mini")->isChecked());
    // The width can be edited because mini mode is on in this project.
    EXPECT_TRUE(control<QDoubleSpinBox>("rst_min_width")->isEnabled());
    EXPECT_EQ(control<QDoubleSpinBox>("rst_min_width")->value(), 640);
    // Despite its name, this box holds the page from which the password applies, the project's
    // start page.
    EXPECT_EQ(control<QDoubleSpinBox>("rst_psw")->value(), 3);
    EXPECT_TRUE(control<QCheckBox>("rcb_use_color2")->isChecked());
    EXPECT_EQ(control<app::ColorButton>("rcc_color1")->color(), QColor(255, 0, 0));
    // The combo box carries the stored value as item data, apart from the caption, so a translated
    // caption does not change what is saved.
    EXPECT_EQ(control<QComboBox>("rcb_color")->currentData().toString(), "linear-vertical");
    EXPECT_EQ(control<QComboBox>("rcb_image")->currentText(), "Tile");
    EXPECT_EQ(control<core::ui::TSVTrackbar>("rtk_image")->position(), 7);
    EXPECT_EQ(control<QLabel>("lb_image")->text(), "70%");
    EXPECT_EQ(control<QCheckBox>("rck_hcover")->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(control<QCheckBox>("rck_hpage")->checkState(), Qt::Checked);
    EXPECT_TRUE(control<QCheckBox>("rck_open")->isChecked());
    EXPECT_DOUBLE_EQ(control<QDoubleSpinBox>("rst_speed")->value(), 0.4);
    EXPECT_EQ(control<app::ColorButton>("rcc_spine")->color(), QColor(0, 255, 0));
    // Unlike the picture's slider, this one is not reversed: a stored 4 stands at 4. The logo's
    // slider further down is direct as well.
    EXPECT_EQ(control<core::ui::TSVTrackbar>("rtk_pageback")->position(), 4);
    EXPECT_EQ(control<QDoubleSpinBox>("rst_loaded")->value(), 0);
    EXPECT_EQ(control<QLineEdit>("rdt_zoom")->text(), "1,2,4");
    EXPECT_TRUE(control<QCheckBox>("rck_ref")->isChecked());
    EXPECT_EQ(control<QLabel>("lb_trans")->text(), "30%");
    EXPECT_TRUE(control<QRadioButton>("rrb_rtl")->isChecked());
    EXPECT_EQ(control<QComboBox>("rcb_target")->currentData().toString(), "_self");
    EXPECT_EQ(control<QLineEdit>("rdt_logo_width")->text(), "64");
    EXPECT_FALSE(control<QLineEdit>("rdt_logo_width")->isEnabled());
    EXPECT_EQ(control<core::ui::TSVTrackbar>("rtk_transparent")->position(), 2);
    EXPECT_FALSE(control<QCheckBox>("rck_cover")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("rck_zoombar")->isChecked());
    // Not touched by makeUnusual, so it is still on. This shows that the unchecked boxes above
    // follow their own settings.
    EXPECT_TRUE(control<QCheckBox>("rck_print")->isChecked());
}

TEST_F(SettingsPanelTest, ControlsWriteTheProjectAndTellThePreview)
{
    panel->LoadSettingsControls(project);
    // Puts the hard cover box into its greyed state, from which the first click starts.
    panel->ShowPageStates(2, 2, 0);
    host.control.requests.clear();

    // A greyed box becomes checked on its first click and stays two-state.
    control<QCheckBox>("rck_hcover")->click();
    EXPECT_EQ(control<QCheckBox>("rck_hcover")->checkState(), Qt::Checked);
    EXPECT_EQ(project.IsHardCover(), 1);
    // The first request is compared in full, down to the argument types. value(0) gives an empty
    // string if nothing was sent, so the test then fails here instead of reading past the end of
    // the list.
    EXPECT_EQ(host.control.requests.value(0),
        R"(<invoke name="as_bookprop" returntype="xml"><arguments><string>hardcover</string><true/></arguments></invoke>)");
    control<QCheckBox>("rck_hcover")->click();
    EXPECT_EQ(control<QCheckBox>("rck_hcover")->checkState(), Qt::Unchecked);
    EXPECT_EQ(project.IsHardCover(), 0);

    control<QCheckBox>("rck_land")->click();
    EXPECT_EQ(project.IsLandScape(), 1);
    // The page orientation is not just sent as a property; the host has to reload the movie for
    // it, once per change.
    EXPECT_EQ(host.reloads, 1);

    host.control.requests.clear();
    control<QCheckBox>("rck_zoom")->click();
    EXPECT_FALSE(project.ShowZoom());
    EXPECT_EQ(host.control.requests.size(), 2);

    // setText emits textChanged but not textEdited, so the panel must react to the former for this
    // to reach the project.
    control<QLineEdit>("rdt_magname")->setText(QStringLiteral("Titel"));
    EXPECT_EQ(project.MyFont()->Text(), "Titel");
    EXPECT_TRUE(sent("booktitle"));

    control<app::ColorButton>("rcc_edge")->pick(QColor(255, 0, 0));
    EXPECT_EQ(project.EdgeColor(), 0xFF0000);

    // A value of 1 is raised to 2 in the project and written back into the box, so both agree.
    // Zero is a valid value of its own, as the filling test shows.
    control<QDoubleSpinBox>("rst_loaded")->setValue(1);
    EXPECT_EQ(project.Loaded(), 2);
    EXPECT_EQ(control<QDoubleSpinBox>("rst_loaded")->value(), 2);
    control<QDoubleSpinBox>("rst_psw")->setValue(9);
    EXPECT_EQ(project.StartPage(), 4);
    EXPECT_EQ(control<QDoubleSpinBox>("rst_psw")->value(), 4);

    // Choosing the picture also swaps which controls can be used: the path opens up and the colour
    // is disabled.
    control<QRadioButton>("rrb_backimage")->click();
    EXPECT_EQ(project.Backgd()->AType(), 0);
    EXPECT_TRUE(control<QLineEdit>("rbdt_image")->isEnabled());
    EXPECT_FALSE(control<app::ColorButton>("rcc_color1")->isEnabled());

    // Text that is not a number must not turn into a width of 0; the project holds 100 afterwards.
    control<QLineEdit>("rdt_logo_width")->setText(QStringLiteral("abc"));
    EXPECT_EQ(project.Logo()->Width(), 100);

    // While the mini preview runs, group 1 is disabled. Unchecking the mode has to end the preview
    // too: the host is told "off" with the same size and the group can be used again, without
    // another click on the preview button.
    control<QCheckBox>("rck_mini")->click();
    control<QPushButton>("rbt_preview_min")->click();
    EXPECT_EQ(host.mini, QStringList { "1 400x300" });
    EXPECT_FALSE(panel->Group(1)->isEnabled());
    control<QCheckBox>("rck_mini")->click();
    EXPECT_EQ(host.mini.last(), "0 400x300");
    EXPECT_TRUE(panel->Group(1)->isEnabled());
}

// The search goes by what the user reads, not by object names: rtk_zoom belongs to the reflection
// row and is rightly absent from the result for "zoom". Groups without a match disappear and those
// with one are opened.
TEST_F(SettingsPanelTest, SearchKeepsMatchingRowsAndOpensTheirGroups)
{
    panel->FilterSettings(QStringLiteral("zoom"));
    EXPECT_EQ(shownControls(), QStringList({ "lb_zoom", "rck_zoom", "rck_zoombar", "rdt_zoom" }));
    EXPECT_FALSE(panel->Group(0)->isVisibleTo(panel.get()));
    EXPECT_TRUE(panel->GroupOpen(1));
    EXPECT_FALSE(panel->Group(2)->isVisibleTo(panel.get()));
    EXPECT_TRUE(panel->GroupOpen(3));

    // An empty search brings all groups back, but only the first stays open; those that the search
    // had opened are closed again.
    panel->FilterSettings(QString());
    for (int g = 0; g < panel->GroupCount(); ++g) {
        EXPECT_TRUE(panel->Group(g)->isVisibleTo(panel.get()));
        EXPECT_EQ(panel->GroupOpen(g), g == 0) << g;
    }
    panel->findChild<QToolButton*>(QStringLiteral("rp_book_header"))->click();
    EXPECT_TRUE(shownControls().contains("rtk_zoom"));

    // The caption as the user reads it matches, whatever language it is in.
    control<QCheckBox>("rck_print")->setText(QStringLiteral("Drucken"));
    // Outer spaces and case are ignored, so this finds "Drucken". The caption was changed after
    // the panel was built, so the search has to read it now and not keep a copy from the start.
    panel->FilterSettings(QStringLiteral("  DRUCK "));
    EXPECT_EQ(shownControls(), QStringList { "rck_print" });
}

// Typing a row's words shows every control of the row: the caption and its spin box, slider or colour box.
TEST_F(SettingsPanelTest, SearchShowsEveryControlOfTheMatchingRows)
{
    const struct {
        const char* text;
        QStringList controls;
    } rows[] = {
        { "speed", { "lb_speed", "rst_speed" } },
        { "fold", { "lb_foldline", "rst_foldline" } },
        { "loaded", { "lb_loaded", "rst_loaded" } },
        { "duration", { "lb_duration", "rst_duration" } },
        { "reflection",
            { "lb_reflection_group", "rck_ref", "lb_ref", "rst_ref", "lb_ref_trans", "rtk_zoom", "lb_trans" } },
        { "spine", { "lb_spine", "rcc_spine", "lb_curvature", "rst_curvature" } },
        { "edge", { "lb_edge", "rst_edge", "lb_edge_color", "rcc_edge" } },
        { "thickness", { "lb_thick", "rst_thick" } },
        { "background",
            { "lb_back", "rrb_backcolor", "rcc_color1", "rcc_color2", "rcb_use_color2", "rck_gradient", "rcb_color",
                "rrb_backimage", "rbdt_image", "rbdt_image_button", "rbt_find", "rcb_image", "rtk_image", "lb_image",
                "lb_pageback", "rcc_pageback", "rtk_pageback" } },
        { "mini", { "rck_mini", "lb_min_width", "rst_min_width", "lb_min_height", "rst_min_height" } },
        { "password", { "rck_psw", "lb_psw", "rdt_psw", "lb_psw_page", "rst_psw" } },
    };
    // Each search replaces the one before, so no reset is needed in between. The listed names must
    // be among those shown; further rows may match the same word, so the lists are not compared as
    // equal.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        panel->FilterSettings(QString::fromLatin1(row.text));
        const QStringList shown = shownControls();
        for (const QString& name : row.controls)
            EXPECT_TRUE(shown.contains(name)) << name.toStdString();
    }
}

// A caption added to the panel without its line in the program's English file would stay untranslatable.
TEST_F(SettingsPanelTest, EveryCaptionIsInTheLanguageFile)
{
    QFile file(testsupport::ProgramFolder() + QStringLiteral("UILanguages/en.xml"));
    QDomDocument document;
    ASSERT_TRUE(file.open(QIODevice::ReadOnly) && document.setContent(&file));
    const QDomNodeList panels = document.elementsByTagName(QStringLiteral("tsSetting_panel"));
    ASSERT_EQ(panels.size(), 1);
    const QDomElement inFile = panels.at(0).toElement();
    int checked = 0;
    for (const QWidget* widget : panel->findChildren<QWidget*>()) {
        // Check boxes, radio buttons and tool buttons are all QAbstractButtons. Any widget that is
        // neither a button nor a label leaves the caption empty and is passed over.
        QString caption;
        if (auto* button = qobject_cast<const QAbstractButton*>(widget))
            caption = button->text();
        else if (auto* text = qobject_cast<const QLabel*>(widget))
            caption = text->text();
        // Percentages are the sliders' live read-outs, not captions.
        if (widget->objectName().isEmpty() || caption.isEmpty() || caption.endsWith(u'%'))
            continue;
        SCOPED_TRACE(widget->objectName().toStdString());
        const QDomNodeList found = inFile.elementsByTagName(widget->objectName());
        // The language file uses the object name as the element's name. Exactly one such element
        // is required, so a missing line and a doubled one both fail, and the Caption in it must
        // equal the text in the code.
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found.at(0).toElement().attribute(QStringLiteral("Caption")), caption);
        ++checked;
    }
    // Without this the test would pass even if the loop had skipped every widget.
    EXPECT_GT(checked, 0);
}

} // namespace

namespace {

// The value a wheel could change, as one number.
double wheelValue(QWidget* control)
{
    // A combo box is measured by its index and the others by their value. Any other widget gives
    // -1 both before and after the wheel, so a new case in the table needs a branch here.
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(control))
        return spin->value();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentIndex();
    if (auto* track = qobject_cast<core::ui::TSVTrackbar*>(control))
        return double(track->position());
    return -1;
}

void turnWheelOver(QWidget* control, int steps)
{
    // One step is 120 units, a single notch of an ordinary wheel; a negative number turns it
    // towards the user, which scrolls down. The event goes to the control itself, and when the
    // control ignores it, QApplication passes it on to its parents, which is how it reaches the
    // scroll area.
    const QPointF inside(control->width() / 2.0, control->height() / 2.0);
    QWheelEvent wheel(inside, control->mapToGlobal(inside), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(control, &wheel);
}

} // namespace

TEST_F(SettingsPanelTest, TheWheelScrollsThePanelAndChangesOnlyTheControlClickedInto)
{
    // All groups are opened and the panel is made lower, so that there is something to scroll.
    // Otherwise the scroll bar could not move and the cases without focus would prove nothing.
    for (QToolButton* header : panel->findChildren<QToolButton*>()) {
        if (header->objectName().endsWith(QStringLiteral("_header")))
            header->setChecked(true);
    }
    panel->resize(300, 400);
    QCoreApplication::processEvents();
    auto* area = panel->findChild<QScrollArea*>(QStringLiteral("rgp_setting"));
    ASSERT_NE(area, nullptr);
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the open groups are taller than the panel";
    const struct {
        const char* control;
        bool focused;
    } cases[] = {
        { "rst_duration", false },
        { "rst_speed", false },
        { "rcb_target", false },
        { "rtk_pageback", false },
        { "rst_duration", true },
        { "rcb_target", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control) + (c.focused ? " clicked into" : " under the pointer"));
        QWidget* widget = panel->Control<QWidget>(QString::fromLatin1(c.control));
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isEnabled());
        // This may move the scroll bar itself, so the bar's position is read only later, just
        // before the wheel is turned.
        area->ensureWidgetVisible(widget);
        QCoreApplication::processEvents();
        // Focus decides who gets the wheel. In the other cases it is moved to the panel, so that a
        // control focused in an earlier round does not keep it.
        if (c.focused) {
            panel->activateWindow();
            widget->setFocus(Qt::MouseFocusReason);
            QCoreApplication::processEvents();
        } else {
            panel->setFocus();
        }
        // Down the panel while it can go down; in a control, towards a value it can take (the next item).
        const int steps = c.focused || bar->value() < bar->maximum() ? -1 : 1;
        // From the middle of its range the box can go either way; at its minimum a step down would
        // change nothing and look like a control that ignores the wheel. The combo box starts at
        // item 0 for the same reason, as turning down selects the next item.
        if (auto* spin = qobject_cast<QDoubleSpinBox*>(widget))
            spin->setValue((spin->minimum() + spin->maximum()) / 2);
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            combo->setCurrentIndex(0);
        const double value = wheelValue(widget);
        const int scrolled = bar->value();
        turnWheelOver(widget, steps);
        QCoreApplication::processEvents();
        // Exactly one of the two may change: either the control's value or the panel's position. A
        // wheel handled by both would alter a setting while the user merely scrolls past it.
        if (c.focused) {
            ASSERT_TRUE(widget->hasFocus());
            EXPECT_NE(wheelValue(widget), value) << "the control the user is in takes the wheel";
            EXPECT_EQ(bar->value(), scrolled);
        } else {
            EXPECT_EQ(wheelValue(widget), value);
            EXPECT_NE(bar->value(), scrolled) << "the panel scrolled";
        }
    }
}
