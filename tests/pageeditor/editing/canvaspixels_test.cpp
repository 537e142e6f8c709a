// On the program's own canvas: a colour changed in a frame shows in the canvas's pixels at once.
#include "editingfixture.h"

#include "../frames/recordinghost.h"

#include "core/book/page.h"
#include "core/flashparams.h"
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
        e.dialogs.answers = { c.answer };
        e.window().session().PressTool(c.tool);
        core::TFlashParamMerger mouseUp(QStringLiteral("de_mouseup"));
        for (const char* number : { "20", "30", "200", "80" })
            mouseUp.AddNumber(QString::fromLatin1(number));
        e.window().session().HandleFlashCall(mouseUp.GetXml());
        const int index = e.page().Count() - 1;
        ASSERT_EQ(index, 4);
        e.f.adapter.SendSelect(index);
        ASSERT_TRUE(windowtest::WaitUntil([&] { return e.window().session().selected() == index; }));
        platform::ui::TShockwaveFlashEx& flash = *e.window().flash();
        EXPECT_FALSE(near(pixelAt(flash, c.probe), c.colour));
        auto* swatch = e.control<ui::ColorSwatch>(c.frame, "edtShape");
        ASSERT_NE(swatch, nullptr);
        swatch->setChooser([&](const QColor&, QWidget*) { return c.colour; });
        framestest::click(swatch);
        EXPECT_TRUE(near(pixelAt(flash, c.probe), c.colour)) << pixelAt(flash, c.probe).name().toStdString();
    }
}
