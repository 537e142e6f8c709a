// The window's element editing with the scripted dialogs: tools that insert through a dialog, the pickers'
// defaults and choices, layer buttons, the click-action editor and double-click edits.
#include "editingfixture.h"

#include "core/book/page.h"
#include "core/book/textelems.h"
#include "core/ui/imagebtn.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/ui/pickers/listfrm.h"

#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

using namespace pageeditor;
using editingtest::EditingFixture;
using elementstest::ScriptedDialogs;

namespace {

// Locks the tool and then reports the drawn rectangle as the movie does: left 20, top 30, width
// 200, height 80. Unlike EditingFixture::draw it leaves the scripted answers alone, so the caller
// has to queue them before the call.
void drawWithTool(EditingFixture& e, EditorTool tool)
{
    e.window().session().PressTool(tool);
    e.f.notify(QStringLiteral("de_mouseup"), { "20", "30", "200", "80" });
}

} // namespace

TEST(ElementEditing, StartsWithEachPickersDefaultStyleAndEveryTool)
{
    EditingFixture e;
    // The same folder the fixture hands to its TestEditing, so the prefix check ties the defaults
    // to the program's own stock elements.
    const QString elements = testsupport::ProgramFolder() + QStringLiteral("elements/");
    for (const QString* style :
        { &BubbleStyle, &DynamicTextStyle, &GalleryStyle, &ShapeStyle, &VideoSkin, &SoundSkin }) {
        SCOPED_TRACE(style->toStdString());
        EXPECT_TRUE(style->startsWith(elements));
        // The prefix and the ending would also hold for a path that was merely put together; this
        // one needs the movie on disk.
        EXPECT_TRUE(QFileInfo(*style).isFile());
        EXPECT_TRUE(style->endsWith(QLatin1String(".swf")));
    }
    EXPECT_EQ(QFileInfo(ShapeStyle).fileName(), QStringLiteral("None.swf"));
    EXPECT_EQ(QFileInfo(VideoSkin).fileName(), QStringLiteral("player01.swf"));
    EXPECT_FALSE(SoundSkin.endsWith(QLatin1String("_mini.swf"))) << "the skin whose mini movie exists";
    EXPECT_TRUE(ImageMask.isEmpty());
    ASSERT_TRUE(e.f.open(1));
    // Running over the numbers from 0 to EditorToolCount - 1 takes in a newly added tool without a
    // change here. The button is dereferenced, so a tool without one crashes the test instead of
    // failing an expectation.
    for (int tool = 0; tool < EditorToolCount; ++tool)
        EXPECT_TRUE(e.window().toolButton(EditorTool(tool))->isEnabled()) << tool;
}

TEST(ElementEditing, ToolsInsertThroughTheirDialogs)
{
    struct Case {
        const char* what;
        EditorTool tool;
        ScriptedDialogs::Answer answer;
        // The one line the scripted dialogs should log. The whole list is compared, so a second
        // dialog fails the case too.
        const char* asked;
        FrameKind added; // None: nothing added
    };
    // An answer starts with the dialog's result, 1 for OK and 2 for cancel, followed by what the
    // user typed.
    const Case cases[] = {
        { "plain text", EditorTool::PlainTXT, { 1, "hello" }, "AddText 0 0", FrameKind::Text },
        { "YouTube", EditorTool::YouTube, { 1, "https://www.youtube.com/embed/abc" }, "AddOnlineMedia 1 0",
            FrameKind::YouTube },
        { "Vimeo", EditorTool::Vimeo, { 1, "12345" }, "AddOnlineMedia 2 0", FrameKind::Vimeo },
        { "cancelled text", EditorTool::Bubbles, { 2 }, "AddText 0 0", FrameKind::None },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditingFixture e;
        ASSERT_TRUE(e.f.open(1));
        // A new element goes to the end of the page, so the old count is also its index: with 4
        // elements before, the new one is element 4.
        const int before = e.page().Count();
        // Moves the step baseline past whatever opening the page recorded; the counts below are
        // then those of the insert alone.
        e.stepsTaken();
        // Has to be in place before the mouse-up, which is what brings up the dialog.
        e.dialogs.answers = { c.answer };
        drawWithTool(e, c.tool);
        EXPECT_EQ(e.dialogs.calls, QStringList { QString::fromLatin1(c.asked) });
        EXPECT_EQ(e.window().session().lockedTool(), EditorTool::None);
        // A cancelled dialog must not even leave the snapshot of the page behind, or undo would
        // gain a step that changes nothing.
        if (c.added == FrameKind::None) {
            EXPECT_EQ(e.page().Count(), before);
            EXPECT_EQ(e.stepsTaken(), 0);
            EXPECT_FALSE(e.window().bookChanged());
            continue;
        }
        // Stops the case here when nothing was added, since the next line dereferences the element
        // at that index.
        ASSERT_EQ(e.page().Count(), before + 1);
        EXPECT_EQ(FrameKindOf(*e.page().GetElement(before)), c.added);
        EXPECT_EQ(e.stepsTaken(), 2) << "the page before and the insertion";
        EXPECT_EQ(e.lastKind(), UndoKind::Add);
        EXPECT_TRUE(e.window().bookChanged());
    }
}

TEST(ElementEditing, PickerChoicesLockTheirTool)
{
    struct Case {
        int picker;
        EditorTool locked;
        // A pointer, so that the check reads the global after the choice and not while the table
        // is built.
        QString* global;
    };
    // The video skin is the row that locks no tool: its pick replaces the global and nothing more.
    const Case cases[] = {
        { ui::pkBubble, EditorTool::Bubbles, &BubbleStyle },
        { ui::pkShape, EditorTool::Shape, &ShapeStyle },
        { ui::pkDynamicText, EditorTool::DynamicTXT, &DynamicTextStyle },
        { ui::pkGallery, EditorTool::Gallery, &GalleryStyle },
        { ui::pkStockImage, EditorTool::Image, &StockImagePath },
        { ui::pkStockSwf, EditorTool::SWF, &StockSwfPath },
        { ui::pkVideoSkin, EditorTool::None, &VideoSkin },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picker);
        EditingFixture e;
        ASSERT_TRUE(e.f.open(1));
        // The sheet decides what a pick means. On the Insert sheet it locks a tool, while on a
        // property sheet it restyles the selected element and locks nothing.
        QTest::mouseClick(e.control<QWidget>("btnTabInsert"), Qt::LeftButton);
        ASSERT_EQ(e.window().shownSheet(), EditorSheet::Insert);
        // Not a real movie; the test compares paths and never plays the file.
        const QString pick = e.f.sandbox.writeFile(QStringLiteral("picked.swf"), "x");
        e.editing().StyleChosen(c.picker, pick);
        EXPECT_EQ(e.window().session().lockedTool(), c.locked);
        EXPECT_EQ(*c.global, pick) << "stored after the lock, which clears the stock picks";
        // No element was selected in this case, so the pick has nothing to restyle and the movie
        // must get no change.
        EXPECT_EQ(e.takeCalls().filter(QStringLiteral("as_modify")), QStringList());
    }
}

TEST(ElementEditing, LayerButtonsMoveTheSelectionAndSelectItAgain)
{
    struct Case {
        int start;
        ui::LayerCommand command;
        QStringList calls;
        int selected;
        // The captions from element 1 upwards after the command; the page starts as "a b c" on
        // elements 1 to 3.
        const char* order;
    };
    // Element 0 takes no part in the layering, so the bottom place is 1. Bringing "a" from 1 to
    // the front sends as_move(1, 3), which gives "b c a", and then as_select(3), because the
    // selection has to follow the element to its new index. The last two rows start at the end
    // they move towards: no request, no step, book unchanged.
    const Case cases[] = {
        { 1, ui::LayerCommand::BringToFront, { "as_move(1, 3)", "as_select(3)" }, 3, "b c a" },
        { 3, ui::LayerCommand::SendToBack, { "as_move(3, 1)", "as_select(1)" }, 1, "c a b" },
        { 2, ui::LayerCommand::MoveUp, { "as_move(2, 3)", "as_select(3)" }, 3, "a c b" },
        { 2, ui::LayerCommand::MoveDown, { "as_move(2, 1)", "as_select(1)" }, 1, "b a c" },
        { 3, ui::LayerCommand::MoveUp, {}, 3, "a b c" },
        { 1, ui::LayerCommand::MoveDown, {}, 1, "a b c" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        EditingFixture e;
        ASSERT_TRUE(e.f.open(1));
        e.select(c.start);
        // Selecting may itself send requests, so both counters are drained after it and before the
        // command.
        e.takeCalls();
        e.stepsTaken();
        e.editing().ElementChanged(c.command);
        EXPECT_EQ(e.takeCalls(), c.calls);
        EXPECT_EQ(e.window().session().selected(), c.selected);
        QStringList order;
        for (int i = 1; i < e.page().Count(); ++i)
            order << e.page().GetElement(i)->caption();
        EXPECT_EQ(order.join(u' '), QString::fromLatin1(c.order));
        EXPECT_EQ(e.stepsTaken(), c.calls.isEmpty() ? 0 : 2) << "the snapshot and the move";
        EXPECT_EQ(e.window().bookChanged(), !c.calls.isEmpty());
    }
}

TEST(ElementEditing, ActionEditorOkIsOneActionStepAndCancelNothing)
{
    // Both runs write the same values into the copies they are given, so the returned value alone
    // decides. The cancelled run thereby also shows that the editor works on copies and not on the
    // element.
    for (const bool ok : { true, false }) {
        SCOPED_TRACE(ok);
        EditingFixture e;
        e.editing().actionEditor = [ok](core::Teffmenter&, core::Taction& action) {
            action.Setactionid(1);
            action.Setpage(3);
            return ok;
        };
        ASSERT_TRUE(e.f.open(1));
        e.select(2);
        e.takeCalls();
        e.stepsTaken();
        e.editing().ShowActionEditor();
        EXPECT_EQ(e.editing().actionEditorOpened, 1);
        const auto* text = dynamic_cast<core::Ttxt*>(e.page().GetElement(2));
        // After a cancel both numbers are still the 0 they had before, although the callback had
        // set 1 and 3 on its copy.
        EXPECT_EQ(text->action()->actionid(), ok ? 1 : 0);
        EXPECT_EQ(text->action()->page(), ok ? 3 : 0);
        if (ok) {
            // The number of steps is left open, but the last of them must be the action.
            EXPECT_GE(e.stepsTaken(), 1);
            EXPECT_EQ(e.lastKind(), UndoKind::Action);
            // After the action is stored the movie is asked to select the element again; the
            // cancelled run below must send nothing.
            EXPECT_TRUE(e.takeCalls().contains(QStringLiteral("as_select(2)")));
        } else {
            EXPECT_EQ(e.stepsTaken(), 0);
            EXPECT_EQ(e.takeCalls(), QStringList());
        }
        EXPECT_EQ(e.window().session().selected(), 2);
    }
}

TEST(ElementEditing, DoubleClickEditsTheTextThroughItsDialog)
{
    struct Case {
        const char* what;
        ScriptedDialogs::Answer answer;
        const char* content;
        bool changed;
    };
    // The text being edited is "b". Answering "B" differs from it in case alone, so a comparison
    // that ignored case would drop the edit and fail that row.
    const Case cases[] = {
        { "a new text", { 1, "new words" }, "new words", true },
        { "only its case", { 1, "B" }, "B", true },
        { "cancelled", { 2 }, "b", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditingFixture e;
        ASSERT_TRUE(e.f.open(1));
        e.select(2);
        e.takeCalls();
        e.stepsTaken();
        e.dialogs.answers = { c.answer };
        e.f.notify(QStringLiteral("de_dclick"), { "2" });
        // The second number is 1 for editing an existing text, where the inserting tools log 0.
        EXPECT_EQ(e.dialogs.calls, QStringList { QStringLiteral("AddText 0 1") });
        EXPECT_EQ(dynamic_cast<core::Ttxt*>(e.page().GetElement(2))->content(), QString::fromLatin1(c.content));
        EXPECT_EQ(e.window().bookChanged(), c.changed);
        // An accepted text goes to the movie as exactly one change; a cancelled one sends none.
        EXPECT_EQ(e.takeCalls().filter(QStringLiteral("as_modify")).size(), c.changed ? 1 : 0);
        EXPECT_EQ(e.stepsTaken() > 0, c.changed);
    }
}
