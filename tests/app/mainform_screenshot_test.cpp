/*
 * Takes the main window through its welcome page, the import dialog and the design page, and
 * judges both the pictures grabbed from the screen and the geometry of the widgets. The one test
 * is a single session in which each stage needs what the stage before left, so a failed ASSERT
 * ends it. Fixed waits stand before the grabs, because painting goes on after the calls have
 * returned. Each picture is also saved as a PNG file.
 */
#include "app/flashhostcontrol.h"
#include "app/mainform/mainform.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/ui/bitmapbutton.h"
#include "import/importmodule.h"
#include "import/ui/importform.h"
#include "mainformtestkit.h"
#include "platform/ui/shockwaveflashex.h"
#include "support/testpdf.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using mainformtest::WaitUntil;

// What the X server shows of the window.
QImage screenshot(QWidget& window)
{
    // Paints and resizes still in the queue are handled first, or the grab could show an older
    // state.
    QCoreApplication::processEvents();
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

void save(const QImage& image, const char* name)
{
    QDir().mkpath(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER));
    EXPECT_TRUE(image.save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/") + QLatin1String(name)));
}

// Visible children whose rectangle leaves their parent's (scrolled contents excepted).
QStringList childrenOutside(const QWidget& root)
{
    QStringList outside;
    for (const QWidget* child : root.findChildren<QWidget*>()) {
        const QWidget* parent = child->parentWidget();
        // A hidden child may not be laid out yet, and a child that is a window has its geometry in
        // screen coordinates, so neither can be held against the parent.
        if (!child->isVisible() || child->isWindow() || !parent || parent->objectName() == "qt_scrollarea_viewport")
            continue;
        if (!parent->rect().contains(child->geometry()))
            outside << child->objectName() + QStringLiteral(" in ") + parent->objectName();
    }
    return outside;
}

bool similar(QColor a, QColor b)
{
    // The three channel differences are added up: white against (242, 242, 242) gives 39 and
    // passes, against (241, 242, 242) it gives 40 and does not.
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 40;
}

// The fraction of the area's pixels that are near white (a page of the test PDF is white with black text).
double whiteShare(const QImage& image, const QRect& area)
{
    int white = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2)
            white += similar(image.pixelColor(x, y), Qt::white) ? 1 : 0;
    // Every second pixel of every second row was counted, so a sample stands for four: 100 by 100
    // pixels give 2500 samples, and all white makes 2500 * 4.0 / 10000 = 1.
    return white * 4.0 / (area.width() * area.height());
}

TEST(MainFormScreenshots, WelcomeAndDesignPagesAsTheyAreDrawn)
{
    testsupport::TestSandbox sandbox;
    mainformtest::LanguageLoaded language;
    mainformtest::BoxRecorder boxes;
    qint64 now = 0;
    auto form = mainformtest::ShowMainForm(
        boxes, sandbox.root() + "Shots.pdf", { "Page one", "Page two", "Page three", "Page four" }, now);
    ASSERT_TRUE(form);
    // A condition that is never true makes this a plain wait of 500 ms.
    WaitUntil([] { return false; }, 500);

    const QImage welcome = screenshot(*form);
    save(welcome, "welcome.png");
    const QWidget* title = form->findChild<QWidget*>(QStringLiteral("lb_title"));
    ASSERT_NE(title, nullptr);
    const QPoint titlePoint = title->mapTo(form.get(), QPoint(title->width() - 2, title->height() / 2));
    const QImage skin(core::GetSkinFolder() + QStringLiteral("welcome/img_main_head_center.jpg"));
    ASSERT_FALSE(skin.isNull());
    const QColor skinColour = skin.pixelColor(skin.width() / 2, skin.height() / 2);
    EXPECT_TRUE(similar(welcome.pixelColor(titlePoint), skinColour))
        << welcome.pixelColor(titlePoint).name().toStdString() << " is not " << skinColour.name().toStdString();
    EXPECT_EQ(childrenOutside(*form), QStringList());

    // The import dialog as the X server shows it, its first page in the preview; then Start.
    bool dialogShot = false;
    // Has to exist before the click on rbt_newproject: the dialog is handled while that click is
    // still running, which is why dialogShot can be checked right after it.
    mainformtest::ImportDialogDriver start(
        [&](import::ui::TImportForm& dialog) {
            WaitUntil([] { return false; }, 500);
            const QImage shot = screenshot(dialog);
            save(shot, "import.png");
            const QRect page(dialog.swf_view->mapTo(&dialog, QPoint(0, 0)), dialog.swf_view->size());
            EXPECT_GT(whiteShare(shot, page), 0.5) << "the first page in the preview";
            EXPECT_EQ(childrenOutside(dialog), QStringList());
            dialogShot = true;
            dialog.rbt_ok->click();
        },
        [](import::ui::TImportForm& dialog) {
            // Only an exposed native window has something on the screen to grab.
            return dialog.rl_width->isVisible() && dialog.windowHandle() && dialog.windowHandle()->isExposed();
        });
    form->rbt_newproject->click();
    EXPECT_TRUE(dialogShot);
    ASSERT_TRUE(form->isDesignShown());
    ASSERT_TRUE(WaitUntil([&] { return form->tsSetting->isEnabled(); }, 90000)) << "no de_complete";
    WaitUntil([] { return false; }, 3000); // the first spread's pictures
    const QImage design = screenshot(*form);
    save(design, "design.png");
    const QRect preview(form->swf_design->mapTo(form.get(), QPoint(0, 0)), form->swf_design->size());
    EXPECT_GT(whiteShare(design, preview), 0.05) << "the page picture, not only the letterbox";
    EXPECT_EQ(childrenOutside(*form), QStringList());
    // Every caption of the right panel's tabs shows whole, none behind scroll arrows.
    const QTabBar* rightTabs = form->rpc_design_right->tabBar();
    ASSERT_EQ(rightTabs->count(), 3);
    for (int i = 0; i < rightTabs->count(); ++i) {
        SCOPED_TRACE(rightTabs->tabText(i).toStdString());
        EXPECT_TRUE(rightTabs->rect().contains(rightTabs->tabRect(i)));
        // A tab narrower than its text would cut the caption even though the tab lies inside the
        // bar.
        EXPECT_GE(rightTabs->tabRect(i).width(), rightTabs->fontMetrics().horizontalAdvance(rightTabs->tabText(i)));
    }
    // The Settings tab beside the live book.
    form->rpc_design_left->setCurrentWidget(form->tsSetting);
    WaitUntil([] { return false; }, 500);
    save(screenshot(*form), "design-settings.png");
    EXPECT_EQ(childrenOutside(*form), QStringList());
    // With the flag cleared the form can close without asking about the book.
    form->Project()->SetModified(false);
}

} // namespace
