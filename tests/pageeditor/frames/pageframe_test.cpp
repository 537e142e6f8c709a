/*
 * Drives the page property frame as a user would and checks what it asks of its window and which
 * values it then holds. The table test runs each row through RunRows on a new frame loaded with
 * samplePage, comparing the recorded calls first and the values after them. Further tests cover
 * loading, which must send nothing, and the custom position, which enables the geometry boxes. The
 * position is an index into the combo box and not its text, so the last test repeats that check
 * with German captions.
 */
#include "frametable.h"

#include "core/ui/imagebtn.h"
#include "core/uilanguage.h"
#include "pageeditor/ui/frames/frameparts.h"
#include "pageeditor/ui/frames/pagepropframe.h"
#include "support/programlanguage.h"
#include "support/testsandbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>

using namespace framestest;
using namespace pageeditor;
using namespace pageeditor::ui;

namespace {

using PageRow = Row<TPagePropFrame, PageFrameValues>;

// The starting point of every row. Position 4 is not the custom one, so the geometry boxes start
// disabled. The hard page and landscape flags are left at their defaults, which the rows need to
// be off, since one click must turn them on.
PageFrameValues samplePage()
{
    PageFrameValues values;
    values.color = 0xFFFFFF;
    values.transparency = 20;
    values.position = 4;
    values.foldLine = 30;
    values.shadow = 50;
    values.left = 0;
    values.top = 0;
    values.width = 800;
    values.height = 600;
    return values;
}

bool geometryEnabled(const TPagePropFrame& frame)
{
    // True takes all four boxes; a single disabled one gives false.
    return frame.edtX->isEnabled() && frame.edtY->isEnabled() && frame.edtWidth->isEnabled()
        && frame.edtHeight->isEnabled();
}

} // namespace

TEST(PageFrame, EachChangeAsksTheWindowOnce)
{
    // Must exist before RunRows makes the first frame.
    testsupport::ProgramLanguage language;
    const HostCall page = item(ChosenItem::Page, ChosenPageProperties);
    const HostCall landscape = item(ChosenItem::Page, ChosenLandscape);
    const std::vector<PageRow> rows = {
        { "a page colour",
            [](auto& f) {
                f.edtColor->setChooser([](const QColor&, QWidget*) { return QColor(0x10, 0x20, 0x30); });
                click(f.edtColor);
            },
            { page }, [](const auto& v) { return v.color == 0x302010; } },
        { "transparency key step", [](auto& f) { QTest::keyClick(f.TrackAlpha, Qt::Key_Right); }, { page },
            [](const auto& v) { return v.transparency == 21; } },
        { "fold line drag",
            [](auto& f) {
                // While the slider is held down its changes are not reported. The steps to 45 and
                // 60 must end in one call on release, with 60 as the value.
                f.trackFoldline->setSliderDown(true);
                f.trackFoldline->setValue(45);
                f.trackFoldline->setValue(60);
                f.trackFoldline->setSliderDown(false);
            },
            { page }, [](const auto& v) { return v.foldLine == 60 && v.shadow == 50; } },
        { "shadow key step", [](auto& f) { QTest::keyClick(f.trackShadow, Qt::Key_PageUp); }, { page },
            [](const auto& v) { return v.shadow > 50; } },
        { "hard page", [](auto& f) { click(f.chkHardpage); }, { page }, [](const auto& v) { return v.hardPage; } },
        { "landscape asks for the page again", [](auto& f) { click(f.chklandscape); }, { landscape },
            [](const auto& v) { return v.landscape; } },
        { "custom position enables the geometry",
            [](auto& f) {
                // pick emits activated itself, because Qt sends that signal for a user's choice
                // and not for setCurrentIndex. The choice is the first of the two expected calls,
                // the typed width the second.
                pick(f.cbbposition, PagePositionCustom);
                // Checked before typing, because a disabled box would ignore the keys.
                if (!geometryEnabled(f))
                    ADD_FAILURE() << "geometry still disabled";
                typeInto(f.edtWidth, QStringLiteral("640"));
            },
            { page, page },
            [](const auto& v) { return v.position == PagePositionCustom && v.width == 640 && v.height == 600; } },
        { "another keyword disables it",
            [](auto& f) {
                pick(f.cbbposition, 0);
                if (geometryEnabled(f))
                    ADD_FAILURE() << "geometry enabled";
            },
            { page }, [](const auto& v) { return v.position == 0; } },
        { "Save and Exit", [](auto& f) { f.z->click(); }, { { "exit" } }, nullptr },
    };
    RunRows<TPagePropFrame, PageFrameValues>(rows, samplePage(), Maker<TPagePropFrame>());
}

TEST(PageFrame, LoadShowsThePageAndSendsNothing)
{
    testsupport::ProgramLanguage language;
    RecordingHost host;
    TPagePropFrame frame(host);
    frame.show();
    // The indexes run from 0 to 9, with the custom position last.
    EXPECT_EQ(frame.cbbposition->count(), 10);
    PageFrameValues values = samplePage();
    frame.Load(values);
    EXPECT_FALSE(geometryEnabled(frame));
    EXPECT_FALSE(frame.chklandscape->isHidden());
    values.isCover = true;
    values.landscape = true;
    values.position = PagePositionCustom;
    frame.Load(values);
    EXPECT_TRUE(frame.chklandscape->isHidden()) << "a cover has no landscape box";
    EXPECT_TRUE(geometryEnabled(frame));
    EXPECT_TRUE(frame.values().isCover);
    EXPECT_EQ(frame.values().position, PagePositionCustom);
    // 42 lies outside 0 to 9, so the frame falls back to index 0.
    values.position = 42;
    frame.Load(values);
    EXPECT_EQ(frame.values().position, 0) << "an unknown keyword shows the first";
    // Covers all three loads, including the ones that switched the position and hid the landscape
    // box.
    EXPECT_TRUE(host.calls.empty());
}

TEST(PageFrame, CustomEnablesTheGeometryInAnyLanguage)
{
    testsupport::TestSandbox sandbox;
    // The index names de.xml without a folder, and the file is written next to it in lang.
    const QString index = sandbox.writeFile(QStringLiteral("lang/UILangCFG.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UILanguages default=\"de\"><Language id=\"de\">de.xml</Language>"
        "</UILanguages>\n");
    // The list is split at the commas and its order gives the indexes: "links oben" is 0, "Mitte
    // oben" is 3 and "benutzerdefiniert", the tenth, is 9.
    sandbox.writeFile(QStringLiteral("lang/de.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Language Id=\"Deutsch\"><Constants>"
        "<CONST_PE_PAGEPROP_POS>links oben,links Mitte,links unten,Mitte oben,Mitte,Mitte unten,rechts oben,"
        "rechts Mitte,rechts unten,benutzerdefiniert</CONST_PE_PAGEPROP_POS></Constants><Menus/><Forms>"
        "<TPagePropFrame><lblPosition Caption=\"Lage\"/></TPagePropFrame></Forms></Language>\n");
    // Frames take their captions from this global, so it is filled before the frame is made.
    core::GlobalUILanguage = std::make_unique<core::TUILanguage>();
    core::GlobalUILanguage->LoadFromIndex(index);
    {
        // The inner block destroys the frame before the language it was built with is released.
        RecordingHost host;
        TPagePropFrame frame(host);
        frame.Load(samplePage());
        EXPECT_EQ(frame.findChild<QLabel*>(QStringLiteral("lblPosition"))->text(), QStringLiteral("Lage"));
        EXPECT_EQ(frame.cbbposition->itemText(PagePositionCustom), QStringLiteral("benutzerdefiniert"));
        pick(frame.cbbposition, PagePositionCustom);
        EXPECT_TRUE(geometryEnabled(frame));
        pick(frame.cbbposition, 3);
        EXPECT_FALSE(geometryEnabled(frame));
    }
    // Without the reset, later tests in the same process would start with the German captions.
    core::GlobalUILanguage.reset();
}
