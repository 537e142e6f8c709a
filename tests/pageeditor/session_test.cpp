/*
 * Covers the session as the link between canvas, page and view: which movie a page opens on, how
 * canvas notifications are filtered and applied, and how tools, deletion and undo work.
 * Notifications arrive as a name with text arguments, and the tests read the outcome from the
 * page, the selection, the view's state and the movie's logged requests. A page takes
 * notifications only once the movie has reported it complete, which the fixture's open waits for.
 */
#include "sessionfixture.h"

#include "core/book/book.h"
#include "core/book/page.h"
#include "core/book/textelems.h"
#include "pageeditor/pageeditorglobals.h"

#include <gtest/gtest.h>

using namespace pageeditor;
using editortest::SessionFixture;

TEST(PageEditorSession, OpenPageChoosesMovieAndStage)
{
    struct Case {
        const char* what;
        int chapter;
        int page;
        bool landscape;
        const char* movie;
        int width;
        int height;
    };
    // Chapter 0 is the front cover and the last chapter the back one; both use the cover movie
    // with its larger 820 x 620 canvas. A landscape page doubles the width of 800 to 1600 and
    // keeps the height of 600.
    const Case cases[] = {
        { "an inner page", 1, 0, false, "PageEditor.swf", 800, 600 },
        { "a landscape inner page", 1, 1, true, "LSPageEditor.swf", 1600, 600 },
        { "the front cover", 0, 0, false, "PageEditorCover.swf", 820, 620 },
        { "the back cover is the last chapter", 2, 0, false, "PageEditorCover.swf", 820, 620 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionFixture f;
        f.book->GetChapter(c.chapter)->GetPage(c.page)->Setlandscape(c.landscape);
        f.open(c.chapter, c.page);
        // Guards the index below: None.swf has to be loaded directly before the page's movie, so
        // the log needs two entries.
        ASSERT_GE(f.movie.movies.size(), 2);
        EXPECT_EQ(f.movie.movies.at(f.movie.movies.size() - 2), QStringLiteral("None.swf"));
        EXPECT_TRUE(f.movie.movies.last().endsWith(QStringLiteral("/work/") + QString::fromLatin1(c.movie)));
        EXPECT_EQ(CanvasWidth, c.width);
        EXPECT_EQ(CanvasHeight, c.height);
        EXPECT_TRUE(f.session.pageReady());
        EXPECT_TRUE(f.view.enabledState);
        EXPECT_EQ(f.view.sheet, EditorSheet::Insert) << "a page opened for no element keeps the Insert tools";
        // Opened for the page itself (the outline's page node), the page's sheet shows.
        f.open(c.chapter, c.page, 0);
        EXPECT_EQ(f.view.sheet, EditorSheet::Page);
    }
}

TEST(PageEditorSession, MovieThatCannotLoadClosesTheEditor)
{
    SessionFixture f;
    // Refusing as_loadxml stands for a movie that did not load. OpenPage is called directly
    // because the fixture's open drops its return value.
    f.movie.refused << QStringLiteral("as_loadxml");
    EXPECT_FALSE(f.session.OpenPage(1, 0, -1, false));
    ASSERT_EQ(f.view.messages.size(), 1);
    EXPECT_TRUE(f.view.messages.first().contains(QStringLiteral("PageEditor.swf")));
    EXPECT_TRUE(f.view.messages.first().endsWith(QStringLiteral("(fatal)")));
    EXPECT_FALSE(f.view.enabledState);
}

TEST(PageEditorSession, HostTable)
{
    // A row gives one notification, the selection before and after, and whether it left an undo
    // step. An empty shape means that the page has to be as it started.
    struct Case {
        const char* what;
        const char* name;
        QStringList args;
        int selectedBefore;
        int selectedAfter;
        const char* shape; // the page's elements after
        bool undoable;
    };
    const QString start = QStringLiteral("Ttxt:a@10,10 Ttxt:b@10,10");
    // Element 2 goes to 30, 40, as the half in 40.5 is dropped. The x stands in a field that need
    // not be a number, so the move still counts.
    const QStringList move { "2", "30", "40.5", "120", "50", "15", "x", "1", "1" };
    // de_modify changes the page during a drag and records nothing; de_resized ends the drag and
    // records one step. A word or nan as a position rejects the whole report, not just that value.
    // Typing leaves PageShape as it was, so the text itself is checked in the next test.
    const Case cases[] = {
        { "select an element", "de_select", { "2" }, -1, 2, "", false },
        { "select the page clears the selection", "de_select", { "0" }, 2, -1, "", false },
        { "select past the end is ignored", "de_select", { "3" }, 1, 1, "", false },
        { "select of a word is ignored", "de_select", { "two" }, 1, 1, "", false },
        { "a move moves the selected element", "de_modify", move, 2, 2, "Ttxt:a@10,10 Ttxt:b@30,40", false },
        { "a move with the page selected changes nothing", "de_modify", move, -1, -1, "", false },
        { "a move with a word changes nothing", "de_modify", { "2", "x", "40", "1", "1", "0" }, 2, 2, "", false },
        { "a move with nan changes nothing", "de_modify", { "2", "nan", "40", "1", "1", "0" }, 2, 2, "", false },
        { "an ended drag is one undo step", "de_resized", move, 2, 2, "Ttxt:a@10,10 Ttxt:b@30,40", true },
        { "an ended drag with nothing selected is ignored", "de_resized", move, -1, -1, "", false },
        { "typed text", "de_txtmodify", { "1", "ä€" }, 1, 1, "Ttxt:a@10,10 Ttxt:b@10,10", true },
        { "typed text for -1 is ignored", "de_txtmodify", { "-1", "x" }, 1, 1, "", false },
        { "typed text past the end is ignored", "de_txtmodify", { "7", "x" }, 1, 1, "", false },
        { "a double click selects and edits", "de_dclick", { "1" }, -1, 1, "", false },
        { "a double click past the end is ignored", "de_dclick", { "9" }, -1, -1, "", false },
        { "unselect", "de_unselect", {}, 2, -1, "", false },
        { "an unknown name is ignored", "de_other", { "1" }, 2, 2, "", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionFixture f;
        f.openWithTexts({ "a", "b" });
        if (c.selectedBefore > 0)
            f.notify(QStringLiteral("de_select"), { QString::number(c.selectedBefore) });
        f.notify(QString::fromLatin1(c.name), c.args);
        EXPECT_EQ(f.session.selected(), c.selectedAfter);
        EXPECT_EQ(editortest::PageShape(f.openPage()), *c.shape ? QString::fromUtf8(c.shape) : start);
        EXPECT_EQ(f.session.canUndo(), c.undoable);
        EXPECT_EQ(f.view.undoEnabled, c.undoable);
    }
}

TEST(PageEditorSession, ModifiedValuesAreRoundedAndBounded)
{
    SessionFixture f;
    f.openWithTexts({ "a" });
    f.notify(QStringLiteral("de_select"), { "1" });
    // Values are held to a range: top -99999 becomes -5000, width 0 becomes 1, height 2147483647
    // becomes 5000. 1e9 degrees less 2777777 whole turns leaves 280, and an infinite scale leaves
    // 1. 2.5 becomes 2, so a half is not rounded up.
    f.notify(QStringLiteral("de_resized"), { "1", "2.5", "-99999", "0", "2147483647", "1e9", "", "inf", "2" });
    const core::TBaseElem* e = f.openPage().GetElement(1);
    EXPECT_EQ(e->left(), 2);
    EXPECT_EQ(e->top(), -5000);
    EXPECT_EQ(e->width(), 1);
    EXPECT_EQ(e->height(), 5000);
    EXPECT_EQ(e->rotation(), 280); // 1e9 degrees, once round
    EXPECT_EQ(e->scaleX(), 1);
    EXPECT_EQ(e->scaleY(), 2);
    auto* text = dynamic_cast<core::Ttxt*>(f.openPage().GetElement(1));
    f.notify(QStringLiteral("de_txtmodify"), { "1", "ä€" });
    EXPECT_EQ(text->content(), QStringLiteral("ä€"));
}

TEST(PageEditorSession, EndedDragWithoutMoveUndoesToThisPage)
{
    SessionFixture f;
    editortest::AddText(*f.book->GetChapter(1)->GetPage(0), QStringLiteral("a"));
    editortest::AddText(*f.book->GetChapter(1)->GetPage(1), QStringLiteral("other"), 70);
    // A drag on another page first, so a stale copy would be of that page.
    f.open(1, 1);
    f.notify(QStringLiteral("de_select"), { "1" });
    f.notify(QStringLiteral("de_modify"), { "1", "71", "10", "100", "40", "0", "", "1", "1" });
    f.notify(QStringLiteral("de_resized"), { "1", "72", "10", "100", "40", "0", "", "1", "1" });
    f.open(1, 0);
    f.notify(QStringLiteral("de_select"), { "1" });
    // No de_modify came first on this page, yet the step has to return the text to 10 and leave
    // the other page, last dragged to 72, alone.
    f.notify(QStringLiteral("de_resized"), { "1", "55", "10", "100", "40", "0", "", "1", "1" });
    EXPECT_EQ(editortest::PageShape(f.openPage()), QStringLiteral("Ttxt:a@55,10"));
    f.session.Undo();
    EXPECT_EQ(editortest::PageShape(f.openPage()), QStringLiteral("Ttxt:a@10,10"));
    EXPECT_EQ(editortest::PageShape(*f.book->GetChapter(1)->GetPage(1)), QStringLiteral("Ttxt:other@72,10"));
}

TEST(PageEditorSession, DeleteTwiceDeletesOneAndNeverWhileTyping)
{
    SessionFixture f;
    f.openWithTexts({ "a", "b", "c" });
    bool typing = true;
    // The flag is captured by reference, so setting typing to false later takes effect without
    // installing a new probe.
    f.session.SetTextEditingProbe([&] { return typing; });
    f.notify(QStringLiteral("de_select"), { "2" });
    f.session.DeleteSelected();
    EXPECT_EQ(f.openPage().Count(), 4) << "Delete while typing keeps the element";
    typing = false;
    f.movie.calls.clear();
    // The first call clears the selection, so the second finds nothing to delete; otherwise it
    // would take c, which has moved up into slot 2.
    f.session.DeleteSelected();
    f.session.DeleteSelected();
    EXPECT_EQ(f.movie.calls, QStringList { QStringLiteral("as_delete(2)") });
    EXPECT_EQ(editortest::PageShape(f.openPage()), QStringLiteral("Ttxt:a@10,10 Ttxt:c@10,10"));
    EXPECT_EQ(f.session.selected(), -1);
    EXPECT_EQ(f.view.sheet, EditorSheet::Insert);
    // The text is added back at 2 and not at the end, which keeps it between a and c.
    f.session.Undo();
    EXPECT_EQ(editortest::PageShape(f.openPage()), QStringLiteral("Ttxt:a@10,10 Ttxt:b@10,10 Ttxt:c@10,10"));
    EXPECT_EQ(f.movie.calls.last(), QStringLiteral("as_addtxt(<xml>, 2)"));
    f.session.Redo();
    EXPECT_EQ(editortest::PageShape(f.openPage()), QStringLiteral("Ttxt:a@10,10 Ttxt:c@10,10"));
    EXPECT_EQ(f.movie.calls.last(), QStringLiteral("as_delete(2)"));
}

TEST(PageEditorSession, ToolLockAndInsertion)
{
    SessionFixture f;
    f.open(1, 0);
    f.session.PressTool(EditorTool::Shape);
    EXPECT_EQ(f.view.tool, EditorTool::Shape);
    f.session.PressTool(EditorTool::Shape);
    EXPECT_EQ(f.view.tool, EditorTool::None) << "pressing the locked tool unlocks it";
    f.session.PressTool(EditorTool::Shape);
    f.movie.calls.clear();
    f.session.CanvasMouseDown(200, 150, 400, 300);
    f.notify(QStringLiteral("de_mouseup"), { "10", "20", "160", "90" });
    // The first report inserted the shape and released the tool, so a repeated one adds nothing.
    f.notify(QStringLiteral("de_mouseup"), { "10", "20", "160", "90" });
    // The new element becomes the selection on the canvas too.
    EXPECT_EQ(f.movie.calls,
        (QStringList { QStringLiteral("as_mousedown(400, 300)"), QStringLiteral("as_addshape(<xml>)"),
            QStringLiteral("as_select(1)") }));
    EXPECT_EQ(editortest::PageShape(f.openPage()), QStringLiteral("Tarea:Shape 1@10,20"));
    // the Insert sheet's defaults: a border thin enough to leave the fill in sight
    EXPECT_EQ(f.openPage().GetElement(1)->PropertyText(QStringLiteral("borderside")), QStringLiteral("4"));
    EXPECT_EQ(f.view.tool, EditorTool::None);
    EXPECT_TRUE(f.session.bookChanged());
    // A tool of a later part goes to its dialog; none refuses quietly.
    f.session.PressTool(EditorTool::Video);
    f.notify(QStringLiteral("de_mouseup"), { "1", "2", "3", "4" });
    // The session does not insert a video itself; the report is handed to the extensions as a
    // single dialog call.
    EXPECT_EQ(f.extensions.calls.filter(QStringLiteral("dialog")), QStringList { QStringLiteral("dialog 7") });
    f.session.PressTool(EditorTool::Shape);
    f.session.UnlockTools();
    f.notify(QStringLiteral("de_mouseup"), { "1", "2", "3", "4" });
    // Still the page image and the one shape: neither the Video tool nor the unlocked Shape tool
    // added an element.
    EXPECT_EQ(f.openPage().Count(), 2);
}

TEST(PageEditorSession, UndoOnAnotherPageOpensItWithTheElementSelected)
{
    SessionFixture f;
    f.openWithTexts({ "a" });
    f.notify(QStringLiteral("de_select"), { "1" });
    f.notify(QStringLiteral("de_resized"), { "1", "99", "10", "100", "40", "0", "", "1", "1" });
    // Global numbers run on across chapters: 2 is page 1 of its chapter, and 1 is page 0, which
    // the view shows after the undo.
    f.session.OpenGlobalPage(2);
    f.flush();
    EXPECT_EQ(f.adapter.page(), 1);
    f.movie.calls.clear();
    f.session.Undo();
    f.flush();
    EXPECT_EQ(f.adapter.page(), 0);
    // No as_modify is expected, since loading sends the whole page again; only the selection has
    // to follow.
    EXPECT_EQ(f.movie.calls, (QStringList { QStringLiteral("as_loadxml(<xml>)"), QStringLiteral("as_select(1)") }));
    EXPECT_EQ(f.session.selected(), 1);
    EXPECT_EQ(f.view.page, 1) << "the thumbnail follows";
    EXPECT_EQ(editortest::PageShape(f.openPage()), QStringLiteral("Ttxt:a@10,10"));
}

TEST(PageEditorSession, NotificationsAfterCloseAreDropped)
{
    SessionFixture f;
    editortest::AddText(*f.book->GetChapter(1)->GetPage(0), QStringLiteral("a"));
    // Without a flush the completion report still waits in the event loop, so the page is open but
    // not ready.
    f.session.OpenPage(1, 0, -1, false);
    f.notify(QStringLiteral("de_select"), { "1" });
    EXPECT_EQ(f.session.selected(), -1) << "nothing before the page is built";
    f.session.Close();
    // Delivers the late completion report after Close; it must not make the page ready again.
    f.flush();
    f.notify(QStringLiteral("de_select"), { "1" });
    EXPECT_FALSE(f.session.pageReady());
}
