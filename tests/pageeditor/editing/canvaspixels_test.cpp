// On the program's own canvas: a colour or transparency changed in a frame shows in the canvas's pixels at once;
// after an insert only the new element wears the selection's handles (canvas-insert-<tool>.png in the build's
// tests/pageeditor/frames).
#include "editingfixture.h"

#include "../frames/recordinghost.h"

#include "core/book/imageelems.h"
#include "core/book/page.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/ui/frames/frameparts.h"
#include "platform/ui/shockwaveflashex.h"

#include <QDir>
#include <QImage>
#include <QSlider>

#include <gtest/gtest.h>

using namespace pageeditor;
using editingtest::EditingFixture;

namespace {

bool near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 && qAbs(a.blue() - b.blue()) < 12;
}

// Whether the canvas shows the colour anywhere in a box of the page (a text's strokes cover only part of its box).
bool shows(platform::ui::TShockwaveFlashEx& flash, const QRect& pageBox, const QColor& colour)
{
    const QImage shot = flash.grab().toImage();
    const double scale = double(shot.width()) / CanvasWidth;
    const QRect box(QPoint(int(pageBox.left() * scale), int(pageBox.top() * scale)),
        QPoint(int(pageBox.right() * scale), int(pageBox.bottom() * scale)));
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (near(shot.pixelColor(x, y), colour))
                return true;
        }
    }
    return false;
}

} // namespace

TEST(ElementEditingOnTheCanvas, ANewColourShowsInTheCanvasAtOnce)
{
    const QColor blue(0x10, 0x30, 0xF0);
    struct Case {
        const char* what;
        EditorTool tool; // None: the page itself
        elementstest::ScriptedDialogs::Answer answer;
        FrameKind frame;
        const char* swatch;
        QColor chosen;
        int transparency; // moved to after the colour; -1 leaves it
        QRect probe; // page box the change covers, inside the element's box (20, 30, 200, 80) or beside it
        QColor shown;
    };
    const Case cases[] = {
        { "shape fill", EditorTool::Shape, {}, FrameKind::Shape, "edtShape", QColor(0x20, 0xC0, 0x40), -1,
            { 110, 60, 20, 20 }, QColor(0x20, 0xC0, 0x40) },
        { "text colour", EditorTool::PlainTXT, { 1, "WWW" }, FrameKind::Text, "edtColor", QColor(0xD0, 0x20, 0x20), -1,
            { 20, 30, 200, 80 }, QColor(0xD0, 0x20, 0x20) },
        { "page colour", EditorTool::None, {}, FrameKind::None, "edtColor", blue, -1, { 500, 400, 20, 20 }, blue },
        // Half transparent over the white sheet.
        { "page transparency", EditorTool::None, {}, FrameKind::None, "edtColor", blue, 50, { 500, 400, 20, 20 },
            QColor(0x87, 0x97, 0xF7) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditingFixture e(true);
        // The page without a picture of its own shows its colour.
        if (c.tool == EditorTool::None)
            dynamic_cast<core::Timg&>(*e.f.page(1, 0).GetElement(0)).GetSrc(0)->Setnodevalue({});
        ASSERT_TRUE(e.f.open(1));
        if (c.tool != EditorTool::None) {
            const int index = e.draw(c.tool, c.answer);
            ASSERT_EQ(index, 4);
            ASSERT_TRUE(e.selectByMovie(index));
        }
        platform::ui::TShockwaveFlashEx& flash = *e.window().flash();
        EXPECT_FALSE(shows(flash, c.probe, c.shown));
        auto* swatch = e.control<ui::ColorSwatch>(c.frame, c.swatch);
        ASSERT_NE(swatch, nullptr);
        swatch->setChooser([&](const QColor&, QWidget*) { return c.chosen; });
        framestest::click(swatch);
        if (c.transparency >= 0) {
            auto* slider = e.control<QSlider>(c.frame, "TrackAlpha");
            ASSERT_NE(slider, nullptr);
            slider->setSliderDown(true);
            slider->setValue(c.transparency);
            slider->setSliderDown(false);
            EXPECT_FALSE(shows(flash, c.probe, c.chosen)) << "no longer the opaque colour";
        }
        EXPECT_TRUE(shows(flash, c.probe, c.shown));
    }
}

// Inserted with a tool while another element is selected, directly or through the tool's dialog: the new element
// is the selection on the canvas, in the session and in its sheet, and the earlier one loses its handles.
TEST(ElementEditingOnTheCanvas, AnInsertMovesTheHandlesToTheNewElement)
{
    const QColor grip(0x00, 0x80, 0xFF); // the frame and the rotate handle above the box
    struct Case {
        const char* name;
        EditorTool tool;
        elementstest::ScriptedDialogs::Answer answer;
        EditorSheet sheet;
    };
    const Case cases[] = {
        { "shape", EditorTool::Shape, {}, EditorSheet::Shape },
        { "bubble", EditorTool::Bubbles, { 1, "Said" }, EditorSheet::Bubbles },
        { "text", EditorTool::PlainTXT, { 1, "Words" }, EditorSheet::TXT },
    };
    const QRect earlierBox(20, 60, 200, 80);
    const QRect newBox(420, 300, 200, 80);
    // a strip above the box's top centre, where only a selected element's rotate handle reaches
    auto handleStrip = [](const QRect& box) { return QRect(box.center().x() - 4, box.top() - 24, 8, 20); };
    QDir().mkpath(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditingFixture e(true);
        ASSERT_TRUE(e.f.open(1));
        const int earlier = e.draw(EditorTool::Shape, {}, earlierBox);
        ASSERT_TRUE(e.selectByMovie(earlier));
        platform::ui::TShockwaveFlashEx& flash = *e.window().flash();
        ASSERT_TRUE(shows(flash, handleStrip(earlierBox), grip));

        const int inserted = e.draw(c.tool, c.answer, newBox);
        ASSERT_EQ(inserted, earlier + 1);
        EXPECT_TRUE(windowtest::WaitUntil([&] { return e.window().session().selected() == inserted; }));
        EXPECT_EQ(e.window().shownSheet(), c.sheet);
        EXPECT_TRUE(shows(flash, handleStrip(newBox), grip)) << "the new element wears the handles";
        EXPECT_FALSE(shows(flash, handleStrip(earlierBox), grip)) << "the earlier one no longer does";
        EXPECT_TRUE(flash.grab().save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/canvas-insert-")
            + QLatin1String(c.name) + QStringLiteral(".png")));
    }
}
