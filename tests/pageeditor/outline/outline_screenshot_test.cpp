/*
 * Opens a book in a real editor window, adds a captionless shape and two long texts, shows the
 * outline with its pages expanded and clicks one element's node. Once the session reports that
 * element selected, it checks that the captions fit the tree and saves a grab of the window as a
 * PNG.
 */
#include "../editorfixture.h"
#include "../ui/windowfixture.h"

#include "core/book/imageelems.h"
#include "core/book/page.h"
#include "pageeditor/ui/outline/pageoutlinetree.h"

#include <QDir>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

// The outline of the fixture's three-chapter book on the virtual display, text "b" selected on the canvas:
// build/tests/pageeditor/frames/outline.png.
TEST(PageEditorOutlineScreenshot, ThreeChapterBook)
{
    windowtest::WindowFixture f(true);
    auto shape = std::make_unique<core::Tarea>();
    shape->Setwidth(50);
    shape->Setheight(50);
    f.page(1, 0).AddElement(std::move(shape)); // no caption: shown by its kind
    editortest::AddText(f.page(1, 1), QStringLiteral("Chapter two, second page"));
    editortest::AddText(f.page(2, 0), QStringLiteral("Back cover text"));
    ASSERT_TRUE(f.open(1));
    f.window->resize(1200, 760);
    QTest::mouseClick(f.window->findChild<QWidget*>(QStringLiteral("btnOutLine")), Qt::LeftButton);
    pageeditor::ui::PageOutlineTree& tree = *f.window->outline();
    ASSERT_TRUE(tree.isVisible());
    tree.expandAll();
    // The shape added above is element 4 of this page, so the children run shape, c, b, a. Child 2
    // is therefore element 4 - 2 = 2, the text "b", which the wait below expects.
    QTest::mouseClick(
        tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(tree.topLevelItem(1)->child(2)).center());
    ASSERT_TRUE(windowtest::WaitUntil([&] { return f.window->session().selected() == 2; }));
    windowtest::WaitUntil([] { return false; }); // let the window settle

    // Every node shows its whole caption inside the tree.
    for (int n = 0; n < tree.topLevelItemCount(); ++n) {
        QTreeWidgetItem* page = tree.topLevelItem(n);
        // Index -1 stands for the page's own node, so pages and their children go through the same
        // checks.
        for (int i = -1; i < page->childCount(); ++i) {
            QTreeWidgetItem* node = i < 0 ? page : page->child(i);
            SCOPED_TRACE(node->text(0).toStdString());
            const QRect cell = tree.visualItemRect(node);
            // The cell's left edge includes the indentation, so a child's caption has less room
            // than its page's.
            EXPECT_LE(cell.left() + tree.fontMetrics().horizontalAdvance(node->text(0)), tree.viewport()->width());
            EXPECT_TRUE(tree.viewport()->rect().contains(cell.topLeft()));
        }
    }
    EXPECT_EQ(tree.selectedItems().value(0)->text(0), QStringLiteral("b"));

    const QImage shot
        = f.window->screen()->grabWindow(f.window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    // Saving an image does not create missing folders, so the folder has to exist first.
    QDir().mkpath(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER));
    EXPECT_TRUE(shot.save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/outline.png")));
}
