#include "windowfixture.h"

#include "core/book/page.h"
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
