/*
 * Checks the editor window's own frame: the title bar buttons, the skin pictures and the outline
 * the window is masked to. Each test opens a WindowFixture on the test movie, finds widgets by
 * object name and uses WaitUntil where a change of state or size may arrive late. Expected pixels
 * are read from the skin folder, so the tests compare the window with the files it is meant to
 * show.
 */
#include "windowfixture.h"

#include "pageeditor/ui/pageeditorskin.h"
#include "pageeditor/ui/pageeditorwindowframe.h"
#include "pageeditor/ui/pngbutton.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace pageeditor::ui;
using windowtest::WaitUntil;
using windowtest::WindowFixture;

namespace {

TPNGButton* button(const WindowFixture& f, const char* name)
{
    return f.window->findChild<TPNGButton*>(QString::fromLatin1(name));
}

TEST(PageEditorWindowFrame, TitleBarButtonsFollowTheWindowState)
{
    WindowFixture f;
    ASSERT_TRUE(f.open(1));
    f.window->showNormal();
    ASSERT_TRUE(WaitUntil([&] { return !f.window->isMaximized(); }));
    QWidget* pnltop = f.window->findChild<QWidget*>(QStringLiteral("pnltop"));
    // The steps run in order, each starting from the state the one before left: restore needs the
    // window maximised by the first step, and minimise starts from a normal window.
    const struct {
        const char* what;
        std::function<void()> act;
        Qt::WindowState state;
    } steps[] = {
        { "maximise", [&] { QTest::mouseClick(button(f, "btnMax"), Qt::LeftButton); }, Qt::WindowMaximized },
        { "restore", [&] { QTest::mouseClick(button(f, "btnRestore"), Qt::LeftButton); }, Qt::WindowNoState },
        { "double click on the title", [&] { QTest::mouseDClick(pnltop, Qt::LeftButton, {}, QPoint(300, 10)); },
            Qt::WindowMaximized },
        { "double click again", [&] { QTest::mouseDClick(pnltop, Qt::LeftButton, {}, QPoint(300, 10)); },
            Qt::WindowNoState },
        { "minimise", [&] { QTest::mouseClick(button(f, "btnMin"), Qt::LeftButton); }, Qt::WindowMinimized },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // Qt::WindowNoState is 0, so masking with it can't give a match. The second half lets
        // those steps through, and the comparison of maximised below is what checks them.
        EXPECT_TRUE(WaitUntil([&] { return (f.window->windowState() & step.state) || !step.state; }));
        const bool maximised = f.window->windowState() & Qt::WindowMaximized;
        // For the minimise step both sides are false, since the step before it restored the
        // window.
        EXPECT_EQ(maximised, step.state == Qt::WindowMaximized);
        // Maximise and restore share their place: one of them shows.
        if (step.state != Qt::WindowMinimized) {
            EXPECT_EQ(button(f, "btnMax")->isVisible(), !maximised);
            EXPECT_EQ(button(f, "btnRestore")->isVisible(), maximised);
        }
    }
}

TEST(PageEditorWindowFrame, TheTitleBarShowsTheSkinsPictures)
{
    WindowFixture f;
    ASSERT_TRUE(f.open(1));
    const auto* logo = f.window->findChild<QLabel*>(QStringLiteral("imgLogo"));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->pixmap().size(), QSize(20, 20));
    for (const char* name : { "btnMin", "btnMax", "btnRestore", "btnClose" }) {
        SCOPED_TRACE(name);
        const QImage normal(PageEditorSkinFolder() + QString::fromLatin1(name) + QStringLiteral(".png"));
        // Two null images compare equal, so a picture that can't be read has to stop the test
        // here.
        ASSERT_FALSE(normal.isNull());
        // QImage comparison takes the pixel format into account, so both sides are brought to one
        // format first.
        EXPECT_EQ(button(f, name)->ImageNormal().convertToFormat(QImage::Format_ARGB32),
            normal.convertToFormat(QImage::Format_ARGB32));
        EXPECT_FALSE(button(f, name)->ImageOver().isNull());
        EXPECT_TRUE(button(f, name)->Caption().isEmpty());
    }
    // The bar's middle picture is stretched across it, the tool strip's tile repeated across the strip.
    QWidget* pnltop = f.window->findChild<QWidget*>(QStringLiteral("pnltop"));
    const QImage title = pnltop->grab().toImage();
    const QImage middle(PageEditorSkinFolder() + QStringLiteral("imgTopmid.png"));
    // The stretch runs across, not down, so row 14 of the bar is held against row 14 of the
    // picture.
    EXPECT_EQ(title.pixelColor(pnltop->width() / 2, 14).rgb(), middle.pixelColor(4, 14).rgb());
    QWidget* pnltool = f.window->findChild<QWidget*>(QStringLiteral("pnltool"));
    const QImage strip = pnltool->grab().toImage();
    const QImage tile(PageEditorSkinFolder() + QStringLiteral("ToolLine.bmp"));
    // x wraps at the tile's width while y is used as it is, so the tile must be at least as tall
    // as the strip. With a tile 8 wide, x = 995 would be compared with tile column 3.
    for (const QPoint at : { QPoint(pnltool->width() - 5, 6), QPoint(pnltool->width() - 13, pnltool->height() - 3) })
        EXPECT_EQ(strip.pixelColor(at).rgb(), tile.pixelColor(at.x() % tile.width(), at.y()).rgb())
            << at.x() << "," << at.y();
}

TEST(PageEditorWindowFrame, TheWindowIsCutToItsRoundedOutline)
{
    // At 300 by 200 the last pixel is (299, 199), which gives the corner points below.
    const QRegion region = PageEditorWindowRegion(QSize(300, 200));
    const struct {
        QPoint at;
        bool inside;
    } points[] = {
        { { 0, 0 }, false }, // the rounded top corners
        { { 299, 0 }, false },
        { { 150, 0 }, true },
        { { 0, 100 }, true },
        { { 0, 199 }, true }, // the bottom corners lie below the window: square
        { { 299, 199 }, true },
    };
    for (const auto& p : points)
        EXPECT_EQ(region.contains(p.at), p.inside) << p.at.x() << "," << p.at.y();

    WindowFixture f;
    ASSERT_TRUE(f.open(1));
    f.window->showNormal();
    f.window->resize(1100, 700);
    // The window system may apply the size later, and the mask is compared for exactly this size.
    ASSERT_TRUE(WaitUntil([&] { return f.window->size() == QSize(1100, 700); }));
    EXPECT_EQ(f.window->mask(), PageEditorWindowRegion(QSize(1100, 700)));
}

} // namespace
