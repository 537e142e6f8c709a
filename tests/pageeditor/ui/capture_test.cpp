/*
 * Drives the editor's Screenshot tool from start to end without the real screen, by handing the
 * window a substitute ScreenCapture before the page opens. A test arms the tool and reports a
 * mouse release on the page. The window then minimises and calls the substitute, whose return code
 * and message decide between a new picture element and a message to the user. The result arrives
 * through the event loop, so the tests wait for it before they look at the page.
 */
#include "windowfixture.h"

#include "core/book/imageelems.h"
#include "core/book/page.h"
#include "pageeditor/pageeditconfig.h"
#include "pageeditor/ui/screencapture.h"

#include <QImageReader>
#include <QTest>

#include <gtest/gtest.h>

using namespace pageeditor;
using namespace pageeditor::ui;

namespace {

// The real overlay over a painted "screen", dragged by the test from (30, 40) to (130, 90).
class DraggedCapture : public ScreenCapture {
public:
    int ScreensubShot(const QString& path, QString*) override
    {
        // Larger than the dragged area on every side, so the selection from (30, 40) to (130, 90)
        // lies inside it and comes out as 100 x 50 pixels.
        QPixmap screen(400, 300);
        screen.fill(Qt::darkCyan);
        CaptureOverlay overlay(screen);
        overlay.show();
        QTest::mousePress(&overlay, Qt::LeftButton, {}, QPoint(30, 40));
        QTest::mouseMove(&overlay, QPoint(80, 60));
        QTest::mouseRelease(&overlay, Qt::LeftButton, {}, QPoint(130, 90));
        // 0 stands for a written picture, anything else for none.
        return overlay.saveSelection(path) ? 0 : 1;
    }
};

class NoPicture : public ScreenCapture {
public:
    // Fails without showing an overlay; the text put in message is what the user should get to
    // read.
    int ScreensubShot(const QString&, QString* message) override
    {
        *message = QStringLiteral("no picture of the screen");
        return 1;
    }
};

} // namespace

TEST(ScreenCapture, OverlayWritesTheDraggedAreaUnderUniqueNames)
{
    windowtest::WindowFixture f;
    f.window->SetScreenCapture(std::make_unique<DraggedCapture>());
    ASSERT_TRUE(f.open(0));
    for (const char* name : { "ScreenShot_0_0.jpg", "ScreenShot_0_0(1).jpg" }) {
        SCOPED_TRACE(name);
        // The new element goes to the end of the page, so the old count is also its index.
        const int before = f.openPage().Count();
        f.window->session().PressTool(EditorTool::Screenshot);
        // The first two arguments become the element's left and top, the third its width,
        // independent of the size of the captured picture.
        f.notify(QStringLiteral("de_mouseup"), { "5", "6", "160", "90" });
        ASSERT_TRUE(windowtest::WaitUntil([&] { return f.openPage().Count() == before + 1; }));
        const QString path = ScreenShotFolder() + QString::fromLatin1(name);
        EXPECT_EQ(QImageReader(path).size(), QSize(100, 50));
        const auto* image = dynamic_cast<const core::Timg*>(f.openPage().GetElement(before));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetSrc(0)->nodevalue(), path);
        EXPECT_EQ(image->left(), 5);
        EXPECT_EQ(image->width(), 160);
    }
}

TEST(ScreenCapture, NoPictureIsAMessageAndNothingInserted)
{
    windowtest::WindowFixture f;
    f.window->SetScreenCapture(std::make_unique<NoPicture>());
    ASSERT_TRUE(f.open(0));
    f.window->session().PressTool(EditorTool::Screenshot);
    f.notify(QStringLiteral("de_mouseup"), { "5", "6", "160", "90" });
    ASSERT_TRUE(windowtest::WaitUntil([&] { return !f.messages.isEmpty(); }));
    EXPECT_EQ(f.messages, QStringList { QStringLiteral("no picture of the screen") });
    // The one element that page 0 had on opening is still alone.
    EXPECT_EQ(f.openPage().Count(), 1);
}

// The window gets out of the way of the capture and comes back as it was, normal or maximised.
TEST(ScreenCapture, TheWindowComesBackAsItWas)
{
    for (const bool maximised : { false, true }) {
        SCOPED_TRACE(maximised ? "maximised" : "normal");
        windowtest::WindowFixture f;
        f.window->SetScreenCapture(std::make_unique<DraggedCapture>());
        ASSERT_TRUE(f.open(0));
        if (maximised)
            f.window->showMaximized();
        const int before = f.openPage().Count();
        f.window->session().PressTool(EditorTool::Screenshot);
        f.notify(QStringLiteral("de_mouseup"), { "5", "6", "160", "90" });
        // Checked straight after the release, before the event loop runs again: the window is
        // minimised at once and the capture follows later.
        EXPECT_TRUE(f.window->isMinimized());
        ASSERT_TRUE(windowtest::WaitUntil([&] { return f.openPage().Count() == before + 1; }));
        EXPECT_FALSE(f.window->isMinimized());
        EXPECT_EQ(f.window->isMaximized(), maximised);
        EXPECT_TRUE(f.window->isVisible());
    }
}
