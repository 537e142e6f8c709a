// On the program's own canvas: a colour changed in a frame shows in the canvas's pixels at once.
#include "editingfixture.h"

#include "../frames/recordinghost.h"

#include "core/book/page.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/ui/frames/frameparts.h"
#include "platform/ui/shockwaveflashex.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace pageeditor;
using editingtest::EditingFixture;

namespace {

// The canvas's pixel at a point of the page.
QColor pixelAt(platform::ui::TShockwaveFlashEx& flash, QPoint pagePoint)
{
    const QImage shot = flash.grab().toImage();
    const double scale = double(shot.width()) / CanvasWidth;
    return shot.pixelColor(int(pagePoint.x() * scale), int(pagePoint.y() * scale));
}

bool near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 && qAbs(a.blue() - b.blue()) < 12;
}

} // namespace

TEST(ElementEditingOnTheCanvas, ANewColourShowsInTheCanvasAtOnce)
{
    struct Case {
        const char* what;
        EditorTool tool;
        elementstest::ScriptedDialogs::Answer answer;
        FrameKind frame;
        QPoint probe; // page point inside the element's box (20, 30, 200, 80) the colour covers
        QColor colour;
    };
    const Case cases[] = {
        { "shape fill", EditorTool::Shape, {}, FrameKind::Shape, { 120, 70 }, QColor(0x20, 0xC0, 0x40) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditingFixture e(true);
        ASSERT_TRUE(e.f.open(1));
        const int index = e.draw(c.tool, c.answer);
        ASSERT_EQ(index, 4);
        ASSERT_TRUE(e.selectByMovie(index));
        platform::ui::TShockwaveFlashEx& flash = *e.window().flash();
        EXPECT_FALSE(near(pixelAt(flash, c.probe), c.colour));
        auto* swatch = e.control<ui::ColorSwatch>(c.frame, "edtShape");
        ASSERT_NE(swatch, nullptr);
        swatch->setChooser([&](const QColor&, QWidget*) { return c.colour; });
        framestest::click(swatch);
        EXPECT_TRUE(near(pixelAt(flash, c.probe), c.colour)) << pixelAt(flash, c.probe).name().toStdString();
    }
}
