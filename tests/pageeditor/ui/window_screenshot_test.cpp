#include "windowfixture.h"

#include "core/book/page.h"
#include "pageeditor/pageeditconfig.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/ui/canvas/canvasruntime.h"
#include "pageeditor/ui/screencapture.h"
#include "platform/ui/shockwaveflashex.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QTest>
#include <QTimer>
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

namespace {

// The capture overlay on the screen, when there is one.
pageeditor::ui::CaptureOverlay* shownOverlay()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* overlay = qobject_cast<pageeditor::ui::CaptureOverlay*>(widget);
        if (overlay && overlay->isVisible() && overlay->windowHandle() && overlay->windowHandle()->isExposed())
            return overlay;
    }
    return nullptr;
}

// A left click delivered as the window system delivers it, so that a window blocked by a modal one misses it.
void systemClick(QWidget* widget)
{
    QWindow* window = widget->window()->windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, {}, widget->mapTo(widget->window(), widget->rect().center()));
}

} // namespace

// The Screenshot tool from the editor running modally as the program runs it, with the real capture: a drag
// gives a picture element, Escape gives none, and the editor takes clicks after both. Leaves
// screenshot-overlay.png (the dimmed screen with the dragged area) and screenshot-inserted.png.
TEST(PageEditorScreenshot, ScreenshotToolFromTheModalEditor)
{
    windowtest::WindowFixture f;
    ASSERT_TRUE(f.open(0));
    pageeditor::ui::TPageEditorfrm& editor = *f.window;
    const int before = f.openPage().Count();
    QWidget* shapeTool = editor.findChild<QWidget*>(QStringLiteral("btnShape"));
    ASSERT_NE(shapeTool, nullptr);
    QDir().mkpath(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER));

    enum class Step { Drag, AfterDrag, Escape, AfterEscape, Closing };
    Step step = Step::Drag;
    bool overlayUsed = false;
    QStringList failures;
    auto startCapture = [&] {
        overlayUsed = false;
        editor.session().PressTool(pageeditor::EditorTool::Screenshot);
        f.notify(QStringLiteral("de_mouseup"), { "5", "6", "160", "90" });
    };
    auto editorTakesClicks = [&](const char* when) {
        systemClick(editor.findChild<QWidget*>(QStringLiteral("btnTabInsert")));
        QCoreApplication::processEvents();
        systemClick(shapeTool);
        if (editor.session().lockedTool() != pageeditor::EditorTool::Shape)
            failures << QStringLiteral("the editor misses a click %1").arg(QLatin1String(when));
        systemClick(shapeTool);
    };
    QTimer driver;
    driver.setInterval(100);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (pageeditor::ui::CaptureOverlay* overlay = shownOverlay(); overlay && !overlayUsed) {
            overlayUsed = true;
            QWindow* window = overlay->windowHandle();
            if (step == Step::Drag) {
                QTest::mousePress(window, Qt::LeftButton, {}, QPoint(30, 40));
                QTest::mouseMove(window, QPoint(90, 70));
                QTest::mouseMove(window, QPoint(130, 90));
                QCoreApplication::processEvents();
                overlay->grab().save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/screenshot-overlay.png"));
                QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(130, 90));
            } else {
                QTest::keyClick(window, Qt::Key_Escape);
            }
            return;
        }
        if (shownOverlay() || !editor.isVisible() || editor.isMinimized())
            return;
        if (step == Step::Drag && f.openPage().Count() == before + 1) {
            step = Step::AfterDrag;
        } else if (step == Step::AfterDrag) {
            editorTakesClicks("after the drag");
            const QImage shot
                = editor.screen()->grabWindow(editor.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            shot.save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/screenshot-inserted.png"));
            step = Step::Escape;
            startCapture();
        } else if (step == Step::Escape && overlayUsed) {
            step = Step::AfterEscape;
        } else if (step == Step::AfterEscape) {
            editorTakesClicks("after Escape");
            step = Step::Closing;
            systemClick(editor.findChild<QWidget*>(QStringLiteral("btnClose")));
        }
    });
    // A frozen program would hang the test: end the capture and the editor from inside instead.
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        failures << QStringLiteral("stuck at step %1").arg(int(step));
        driver.stop();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* overlay = qobject_cast<pageeditor::ui::CaptureOverlay*>(widget);
                overlay && overlay->isVisible()) {
                overlay->hide();
                emit overlay->finishedSelecting();
            }
        }
        editor.done(0);
    });
    QTimer::singleShot(0, &editor, startCapture);
    driver.start();
    watchdog.start(20000);
    editor.exec();
    driver.stop();
    watchdog.stop();

    EXPECT_TRUE(failures.isEmpty()) << failures.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(step, Step::Closing);
    EXPECT_EQ(f.openPage().Count(), before + 1) << "one picture from the drag, none from Escape";
    EXPECT_TRUE(QFileInfo::exists(pageeditor::ScreenShotFolder() + QStringLiteral("ScreenShot_0_0.jpg")));
}
