/*
 * Runs the whole editor window over a recording movie and checks that window, session and book
 * stay in step. Input comes either as widget events (keys, clicks on tools, tabs and thumbnails)
 * or as the movie's own de_ notices sent through the fixture. The outcome is read from the shown
 * sheet and labels, from the as_ calls made to the movie, and from the page in the book. Opening a
 * page and switching to another finish in the event loop, so the tests wait until the session is
 * ready before they go on.
 */
#include "windowfixture.h"

#include "../editorfixture.h"

#include "core/book/imageelems.h"
#include "core/book/page.h"
#include "core/book/textelems.h"
#include "core/ui/imagebtn.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/ui/pngbutton.h"
#include "platform/ui/flashruntime.h"
#include "platform/ui/shockwaveflashex.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace pageeditor;
using windowtest::WaitUntil;
using windowtest::WindowFixture;

TEST(PageEditorWindow, OpensTheChosenPageOnItsMovie)
{
    WindowFixture f;
    ASSERT_TRUE(f.open(1));
    // The calls are recorded with the page's XML shortened to <xml>; opening a page takes a single
    // load and selects nothing.
    EXPECT_EQ(f.takeCalls(), QStringList { QStringLiteral("as_loadxml(<xml>)") });
    EXPECT_TRUE(f.window->flash()->Movie().endsWith(QStringLiteral("/work/PageEditor.swf")));
    // Global page indexes count from 0, so open(1) is shown as page 2.
    EXPECT_EQ(f.window->findChild<QLabel*>(QStringLiteral("lblPage"))->text(), QStringLiteral("Page 2, total 4 Page"));
    EXPECT_EQ(f.window->thumbnails()->count(), 4);
    EXPECT_EQ(f.window->thumbnails()->currentRow(), 1);
    EXPECT_EQ(f.window->shownSheet(), EditorSheet::Insert) << "the user lands on the Insert tools";
    // The canvas keeps the page's 4:3 and follows the zoom.
    const QRect at100 = f.window->canvasGeometry();
    const QRect page = f.window->flash()->geometry();
    EXPECT_NEAR(double(page.width()) / page.height(), 800.0 / 600.0, 0.02);
    f.window->ZoomIn();
    // The position runs on its own scale and is not the percentage: 102 goes with the 110% shown
    // in the label.
    EXPECT_EQ(f.window->zoomPosition(), 102);
    EXPECT_EQ(f.window->findChild<QLabel*>(QStringLiteral("lblSizepos"))->text(), QStringLiteral("110%"));
    // The two pixels of leeway absorb rounding to whole pixels.
    EXPECT_NEAR(f.window->flash()->width(), page.width() * 1.1, 2);
    // Two steps, from 110% through 100% to 90%.
    f.window->ZoomOut();
    f.window->ZoomOut();
    EXPECT_EQ(f.window->findChild<QLabel*>(QStringLiteral("lblSizepos"))->text(), QStringLiteral("90%"));
    EXPECT_GE(at100.width(), page.width());
}

TEST(PageEditorWindow, HostTableOnTheTestRuntime)
{
    // A notice from the movie and the state expected after it. An empty shape means that the page
    // must still look like start.
    struct Case {
        const char* what;
        const char* name;
        QStringList args;
        int selected;
        EditorSheet sheet;
        bool undo;
        const char* shape;
    };
    // PageShape leaves out element 0, which stands for the page itself; the texts a, b and c are
    // elements 1 to 3.
    const QString start = QStringLiteral("Ttxt:a@40,30 Ttxt:b@80,30 Ttxt:c@120,30");
    // The indexes arrive as text, so the rows cover what a handler must withstand: 4 and 9 lie
    // past the last element, "x" is no number and 0 is the page. None of these may select or
    // change anything. A double click on 1 selects it but leaves the Insert sheet showing, unlike
    // de_select.
    const Case cases[] = {
        { "select a text", "de_select", { "2" }, 2, EditorSheet::TXT, false, "" },
        { "select past the end", "de_select", { "4" }, -1, EditorSheet::Insert, false, "" },
        { "select a word", "de_select", { "x" }, -1, EditorSheet::Insert, false, "" },
        { "select the page", "de_select", { "0" }, -1, EditorSheet::Insert, false, "" },
        { "a drag without selection", "de_resized", { "1", "5", "6", "7", "8", "0", "", "1", "1" }, -1,
            EditorSheet::Insert, false, "" },
        { "typed text past the end", "de_txtmodify", { "9", "x" }, -1, EditorSheet::Insert, false, "" },
        { "typed text", "de_txtmodify", { "3", "neu" }, -1, EditorSheet::Insert, true, "" },
        { "unselect", "de_unselect", {}, -1, EditorSheet::Insert, false, "" },
        { "a double click", "de_dclick", { "1" }, 1, EditorSheet::Insert, false, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new window for each row, so that a selection or undo step cannot leak into the next
        // one.
        WindowFixture f;
        ASSERT_TRUE(f.open(1));
        f.notify(QString::fromLatin1(c.name), c.args);
        EXPECT_EQ(f.window->session().selected(), c.selected);
        EXPECT_EQ(f.window->shownSheet(), c.sheet);
        EXPECT_EQ(f.window->findChild<QWidget*>(QStringLiteral("btnUndo"))->isEnabled(), c.undo);
        EXPECT_EQ(editortest::PageShape(f.openPage()), *c.shape ? QString::fromLatin1(c.shape) : start);
    }
}

TEST(PageEditorWindow, DeleteTwiceDeletesOneThenUndoAndRedo)
{
    WindowFixture f;
    ASSERT_TRUE(f.open(1));
    f.notify(QStringLiteral("de_select"), { "2" });
    f.window->flash()->setFocus();
    // Taking the calls also empties the log, so the load from opening does not turn up in the
    // comparison below.
    f.takeCalls();
    QTest::keyClick(f.window->flash(), Qt::Key_Delete);
    // The first Delete leaves nothing selected, so the second one finds no target and sends no
    // call.
    QTest::keyClick(f.window->flash(), Qt::Key_Delete);
    EXPECT_EQ(f.takeCalls(), QStringList { QStringLiteral("as_delete(2)") });
    EXPECT_EQ(editortest::PageShape(f.openPage()), QStringLiteral("Ttxt:a@40,30 Ttxt:c@120,30"));
    EXPECT_EQ(f.window->shownSheet(), EditorSheet::Insert);
    QTest::keyClick(f.window.get(), Qt::Key_Z, Qt::ControlModifier);
    // Undo puts b back at its old index 2, between a and c, and not at the end.
    EXPECT_EQ(f.takeCalls(), QStringList { QStringLiteral("as_addtxt(<xml>, 2)") });
    EXPECT_EQ(editortest::PageShape(f.openPage()), QStringLiteral("Ttxt:a@40,30 Ttxt:b@80,30 Ttxt:c@120,30"));
    QTest::keyClick(f.window.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(f.takeCalls(), QStringList { QStringLiteral("as_delete(2)") });
    // Element 0 plus the texts a and c; chapter 1, page 0 is the page opened above as global page
    // 1.
    EXPECT_EQ(f.page(1, 0).Count(), 3);
}

TEST(PageEditorWindow, ThumbnailSwitchAndUndoOnAnotherPage)
{
    WindowFixture f;
    ASSERT_TRUE(f.open(1));
    f.notify(QStringLiteral("de_select"), { "1" });
    // Two notices of one move of text a, from x = 40 to 200 and then 210. The single Undo below
    // has to bring it back to 40.
    f.notify(QStringLiteral("de_modify"), { "1", "200", "30", "100", "40", "0", "", "1", "1" });
    f.notify(QStringLiteral("de_resized"), { "1", "210", "30", "100", "40", "0", "", "1", "1" });
    QListWidget* grid = f.window->thumbnails();
    // Row 2 of the grid is global page 2, which the adapter knows as page 1 of its chapter.
    const QRect third = grid->visualItemRect(grid->item(2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, third.center());
    ASSERT_TRUE(WaitUntil([&] { return f.window->session().pageReady() && f.adapter.page() == 1; }));
    EXPECT_EQ(f.window->findChild<QLabel*>(QStringLiteral("lblPage"))->text(), QStringLiteral("Page 3, total 4 Page"));
    f.takeCalls();
    f.window->Undo();
    // The change belongs to a page that is no longer open, so Undo first reopens that page and
    // selects the element once the page is loaded.
    ASSERT_TRUE(WaitUntil([&] { return f.window->session().pageReady() && f.window->session().selected() == 1; }));
    EXPECT_EQ(f.adapter.page(), 0);
    // The load has to come before the selection, since the index refers to an element of the
    // reloaded page.
    EXPECT_EQ(f.takeCalls(), (QStringList { QStringLiteral("as_loadxml(<xml>)"), QStringLiteral("as_select(1)") }));
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(f.window->shownSheet(), EditorSheet::TXT);
    EXPECT_EQ(editortest::PageShape(f.openPage()), QStringLiteral("Ttxt:a@40,30 Ttxt:b@80,30 Ttxt:c@120,30"));
}

TEST(PageEditorWindow, EscapeUnlocksTheToolAndKeepsTheWindow)
{
    WindowFixture f;
    ASSERT_TRUE(f.open(1));
    core::ui::TOrlImageBtn* shape = f.window->toolButton(EditorTool::Shape);
    QTest::mousePress(shape, Qt::LeftButton);
    QTest::mouseRelease(shape, Qt::LeftButton);
    EXPECT_TRUE(shape->LockState());
    EXPECT_FALSE(f.window->toolButton(EditorTool::PlainTXT)->isEnabled()) << "its inserter is not here yet";
    QTest::keyClick(f.window.get(), Qt::Key_Escape);
    EXPECT_FALSE(shape->LockState());
    EXPECT_TRUE(f.window->isVisible());
    // Armed again, a release on the page inserts one shape.
    QTest::mousePress(shape, Qt::LeftButton);
    // The press reaches the session from the window, with the canvas size beside the position,
    // while the release comes from the movie.
    f.window->session().CanvasMouseDown(10, 10, f.window->flash()->width(), f.window->flash()->height());
    f.notify(QStringLiteral("de_mouseup"), { "10", "20", "160", "90" });
    // Element 0, the three texts and the new shape.
    EXPECT_EQ(f.openPage().Count(), 5);
    // A tool is good for one insertion and unlocks itself afterwards.
    EXPECT_FALSE(shape->LockState());
}

TEST(PageEditorWindow, MovieThatCannotPlayIsNamedAndClosesTheEditor)
{
    WindowFixture f;
    // Registers an empty runtime, which leaves the movie without a player. It has to be in place
    // before the window is shown, because the movie is started then.
    platform::ui::RegisterFlashRuntime(QStringLiteral("pageeditor"), {});
    f.window->SetBook(f.book.get(), f.sandbox.root() + QStringLiteral("work"), 1);
    f.window->show();
    ASSERT_TRUE(WaitUntil([&] { return !f.window->isVisible(); }));
    ASSERT_EQ(f.messages.size(), 1);
    EXPECT_TRUE(f.messages.first().contains(QStringLiteral("PageEditor.swf")));
    // A failed start must not leave the book marked as changed.
    EXPECT_FALSE(f.window->bookChanged());
}

// After a visit to the Insert tools the tab brings back the selected element's sheet, named after it; with
// nothing selected it opens the page's.
TEST(PageEditorWindow, PropertiesTabReturnsToTheSelectedElement)
{
    WindowFixture f;
    ASSERT_TRUE(f.open(1));
    auto* insertTab = f.window->findChild<pageeditor::ui::TPNGButton*>(QStringLiteral("btnTabInsert"));
    auto* elementTab = f.window->findChild<pageeditor::ui::TPNGButton*>(QStringLiteral("btnTabElem"));
    ASSERT_TRUE(insertTab && elementTab);
    EXPECT_EQ(elementTab->Caption(), QStringLiteral("Properties"));
    f.notify(QStringLiteral("de_select"), { "2" });
    ASSERT_EQ(f.window->shownSheet(), EditorSheet::TXT);
    QTest::mouseClick(insertTab, Qt::LeftButton);
    EXPECT_EQ(f.window->shownSheet(), EditorSheet::Insert);
    EXPECT_EQ(elementTab->Caption(), QStringLiteral("TXT"));
    QTest::mouseClick(elementTab, Qt::LeftButton);
    EXPECT_EQ(f.window->shownSheet(), EditorSheet::TXT);
    f.notify(QStringLiteral("de_unselect"));
    EXPECT_EQ(f.window->shownSheet(), EditorSheet::Insert);
    EXPECT_EQ(elementTab->Caption(), QStringLiteral("Properties"));
    QTest::mouseClick(elementTab, Qt::LeftButton);
    EXPECT_EQ(f.window->shownSheet(), EditorSheet::Page);
}

// The grid names its pages "Page N" and shows what the editor added to a page once the page is left.
TEST(PageEditorWindow, ThumbnailsAreNamedAndShowTheElements)
{
    WindowFixture f;
    ASSERT_TRUE(f.open(1));
    QListWidget* grid = f.window->thumbnails();
    ASSERT_EQ(grid->count(), 4);
    EXPECT_EQ(grid->item(0)->text(), QStringLiteral("Page 1"));
    EXPECT_EQ(grid->item(3)->text(), QStringLiteral("Page 4"));
    // A copy of the picture for page 2 while it is still untouched, to compare with the one after
    // the page is left.
    const QImage before = grid->item(1)->icon().pixmap(100, 130).toImage();
    core::Tpage& page = f.openPage();
    auto shape = std::make_unique<core::Tarea>();
    // The area spans x 100 to 600 and y 100 to 500, so it covers the centre (400, 300) of the 800
    // x 600 page, which is the pixel sampled below.
    shape->Setleft(100);
    shape->Settop(100);
    shape->Setwidth(500);
    shape->Setheight(400);
    shape->Setcolor(0xFF0000);
    // Added straight to the page and not through the session, so only leaving the page can bring
    // the new element into the thumbnail.
    ASSERT_GE(page.AddElement(std::move(shape)), 0);
    ASSERT_TRUE(f.window->session().OpenGlobalPage(2));
    ASSERT_TRUE(windowtest::WaitUntil([&] { return f.window->session().pageReady(); }));
    // Asked from the item again, because the earlier image does not follow a change of icon.
    const QImage after = grid->item(1)->icon().pixmap(100, 130).toImage();
    EXPECT_NE(before, after);
    const QPoint middle(after.width() / 2, after.height() / 2);
    // Limits instead of exact values leave room for the blending that comes with scaling the page
    // down.
    EXPECT_GT(qRed(after.pixel(middle)), 200);
    EXPECT_LT(qGreen(after.pixel(middle)), 60);
    // the selected page's picture is drawn as it is: its frame shows the selection, no highlight tints it
    EXPECT_EQ(grid->item(1)->icon().pixmap(100, 130, QIcon::Selected).toImage(), after);
}
