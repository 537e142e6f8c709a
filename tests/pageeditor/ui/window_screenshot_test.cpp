#include "windowfixture.h"

#include "core/book/page.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/ui/canvas/canvasruntime.h"
#include "platform/ui/shockwaveflashex.h"

#include <QDir>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

// The window on the virtual display with the shape tool armed: build/tests/pageeditor/window.png.
TEST(PageEditorScreenshot, Window)
{
    windowtest::WindowFixture f;
    ASSERT_TRUE(f.open(1));
    f.window->showMaximized();
    ASSERT_TRUE(windowtest::WaitUntil([&] { return f.window->isMaximized() || f.window->width() >= 1200; }));
    f.window->LayoutCanvas();
    QTest::mouseClick(f.window->findChild<QWidget*>(QStringLiteral("btnTabInsert")), Qt::LeftButton);
    f.window->session().PressTool(pageeditor::EditorTool::Shape);
    windowtest::WaitUntil([] { return false; }); // let the window settle
    const QImage shot
        = f.window->screen()->grabWindow(f.window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    QDir().mkpath(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER));
    EXPECT_TRUE(shot.save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/window.png")));
    // The page sits inside the canvas with the page's proportions.
    const QRect page = f.window->flash()->geometry();
    EXPECT_NEAR(double(page.width()) / page.height(), 800.0 / 600.0, 0.02);
    EXPECT_GT(page.width(), 300);
}

namespace {

// Where a point of the page lies on the canvas widget that shows it.
QPoint onCanvas(const platform::ui::TShockwaveFlashEx& flash, QPointF pagePoint)
{
    const double scale = double(flash.width()) / pageeditor::CanvasWidth;
    return QPoint(int(pagePoint.x() * scale), int(pagePoint.y() * scale));
}

QWidget* canvasWidget(platform::ui::TShockwaveFlashEx& flash, QPoint at)
{
    QWidget* child = flash.childAt(at);
    return child ? child : &flash;
}

} // namespace

// The window playing its page on the program's canvas: a click selects, a drag moves the element in the model
// as one undo step, Delete removes it and Undo brings it back; build/tests/pageeditor/window-canvas.png.
TEST(PageEditorScreenshot, WindowOnTheCanvas)
{
    windowtest::WindowFixture f(true);
    ASSERT_TRUE(f.open(1));
    f.window->showMaximized();
    ASSERT_TRUE(windowtest::WaitUntil([&] { return f.window->isMaximized() || f.window->width() >= 1200; }));
    f.window->LayoutCanvas();
    windowtest::WaitUntil([] { return false; });
    platform::ui::TShockwaveFlashEx& flash = *f.window->flash();
    ASSERT_NE(pageeditor::ui::CanvasDocumentOf(flash), nullptr) << "the page plays on the canvas";

    // Text "a" alone covers the page's point (60, 50).
    const QPoint grip = onCanvas(flash, { 60, 50 });
    QWidget* target = canvasWidget(flash, grip);
    const QPoint at = target->mapFrom(&flash, grip);
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    ASSERT_TRUE(windowtest::WaitUntil([&] { return f.window->session().selected() == 1; }));

    const int leftBefore = int(f.openPage().GetElement(1)->left());
    QTest::mousePress(target, Qt::LeftButton, {}, at);
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(target, at + QPoint(10 * step, 5 * step));
    QTest::mouseRelease(target, Qt::LeftButton, {}, at + QPoint(60, 30));
    ASSERT_TRUE(windowtest::WaitUntil([&] { return int(f.openPage().GetElement(1)->left()) > leftBefore; }));
    EXPECT_TRUE(f.window->session().canUndo());
    windowtest::WaitUntil([] { return false; }); // let the window repaint before the picture is taken

    const QImage shot
        = f.window->screen()->grabWindow(f.window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    QDir().mkpath(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER));
    EXPECT_TRUE(shot.save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/window-canvas.png")));

    const int count = f.openPage().Count();
    f.window->session().DeleteSelected();
    ASSERT_TRUE(windowtest::WaitUntil([&] { return f.openPage().Count() == count - 1; }));
    f.window->session().Undo();
    ASSERT_TRUE(windowtest::WaitUntil([&] { return f.openPage().Count() == count; }));
    EXPECT_EQ(f.openPage().GetElement(1)->caption(), QStringLiteral("a"));
}
