// The drop-downs beside the Insert sheet's tools: each toggles its picker under itself, and a pick arms the
// tool with that style or stock file.
#include "editingfixture.h"

#include "core/book/page.h"
#include "core/ui/imagebtn.h"
#include "pageeditor/dialogs/elementsfolder.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/ui/pickers/listfrm.h"
#include "pageeditor/ui/pickers/thumbgrid.h"
#include "pageeditor/ui/pngbutton.h"

#include <QFileInfo>
#include <QLayout>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace pageeditor;
using editingtest::EditingFixture;

namespace {

// One drop-down with what it should lead to: the picker it opens, the tool a pick arms and the
// global string that receives the picked path. The pointer lets one loop check all the globals
// alike.
struct DropDown {
    const char* button;
    int picker;
    EditorTool tool;
    QString* global;
};
const DropDown kDropDowns[] = {
    { "btnDynamicDrop", ui::pkDynamicText, EditorTool::DynamicTXT, &DynamicTextStyle },
    { "btnBubbleDrop", ui::pkBubble, EditorTool::Bubbles, &BubbleStyle },
    { "btnGalDrop", ui::pkGallery, EditorTool::Gallery, &GalleryStyle },
    { "btnShapeListDrop", ui::pkShape, EditorTool::Shape, &ShapeStyle },
    { "btnEnterpriseimgDrop", ui::pkStockImage, EditorTool::Image, &StockImagePath },
    { "btnEnterpriseSWFDrop", ui::pkStockSwf, EditorTool::SWF, &StockSwfPath },
};

// The last item of the picker's last group: not the default, so a pick shows in the global.
QString lastThumbnail(const ui::TListFrm& picker)
{
    // Empty when there is no group or the last group has no items, so a caller has to check the
    // result before relying on it.
    const auto& groups = picker.grid()->groups();
    return groups.isEmpty() || groups.last().items.isEmpty() ? QString() : groups.last().items.last().thumbnail;
}

void clickCentre(QWidget* widget, const QPoint& at = QPoint())
{
    // A null point means the centre. QPoint(0, 0) is null too, so this helper cannot click the
    // exact top left corner.
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
}

// The window on screen with the Insert sheet in front, where the drop-downs are.
void showInsertSheet(EditingFixture& e)
{
    // An ASSERT returns from the function it stands in, which must be void. Here it ends only this
    // helper, and the calling test carries on.
    ASSERT_TRUE(e.f.open(1));
    e.window().show();
    // Mouse clicks and screen positions need the window to be really on screen, so wait for that
    // before the first click.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e.window()));
    clickCentre(e.control<QWidget>("btnTabInsert"));
    ASSERT_EQ(e.window().shownSheet(), EditorSheet::Insert);
}

} // namespace

TEST(InsertDropDowns, EachTogglesItsPickerUnderItselfAndUnlocksTheTools)
{
    // One window serves all the rows, so each pass has to leave its picker closed for the next.
    EditingFixture e;
    showInsertSheet(e);
    for (const DropDown& d : kDropDowns) {
        SCOPED_TRACE(d.button);
        auto* button = e.control<ui::TPNGButton>(d.button);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isEnabled());
        EXPECT_FALSE(button->toolTip().isEmpty());
        // Beside its tool on the strip.
        const QWidget* tool = e.window().toolButton(d.tool);
        // QRect::right() is the last column inside the rectangle, hence the + 1. A tool at left 10
        // with width 24 has right 33, so with a spacing of 2 the drop-down starts at 36.
        EXPECT_EQ(
            button->geometry().left(), tool->geometry().right() + 1 + button->parentWidget()->layout()->spacing());
        // Lock some tool first; otherwise None after the click would not show that opening the
        // picker released it.
        e.window().session().PressTool(EditorTool::PlainTXT);
        ui::TListFrm* picker = e.editing().picker(d.picker);
        clickCentre(button);
        ASSERT_TRUE(picker->isVisible());
        EXPECT_EQ(e.window().session().lockedTool(), EditorTool::None);
        // Just under the button, from its left edge unless that would run off the screen.
        const QPoint under = button->mapToGlobal(QPoint(0, button->height()));
        const QRect shown = picker->geometry();
        // One pixel of difference is allowed between the button's lower edge and the picker.
        EXPECT_TRUE(shown.top() == under.y() || shown.top() == under.y() + 1) << shown.top() << " " << under.y();
        // Near the right edge of the screen the picker is moved left until its last column is the
        // last available one.
        EXPECT_TRUE(shown.left() == under.x() || shown.right() == button->screen()->availableGeometry().right())
            << shown.left() << " " << under.x();
        clickCentre(button);
        EXPECT_FALSE(picker->isVisible()) << "a second click closes it";
    }
}

TEST(InsertDropDowns, APickArmsTheToolWithIt)
{
    for (const DropDown& d : kDropDowns) {
        SCOPED_TRACE(d.button);
        // A new fixture for each row, so a tool armed by the previous pick cannot pass for this
        // one's. The style and path strings are globals and do carry over.
        EditingFixture e;
        showInsertSheet(e);
        ui::TListFrm* picker = e.editing().picker(d.picker);
        clickCentre(e.control<ui::TPNGButton>(d.button));
        ASSERT_TRUE(picker->isVisible());
        // Read before the click, as the expected value for the global afterwards.
        const QString thumbnail = lastThumbnail(*picker);
        ASSERT_FALSE(thumbnail.isEmpty()) << "the program's stock elements have items";
        const auto& groups = picker->grid()->groups();
        // Clicks the same item lastThumbnail returned, the last of the last group, so the path and
        // the rectangle belong together.
        clickCentre(
            picker->grid(), picker->grid()->itemRect(groups.size() - 1, groups.last().items.size() - 1).center());
        EXPECT_FALSE(picker->isVisible());
        EXPECT_EQ(e.window().session().lockedTool(), d.tool);
        // The stock picture is the PNG itself; every other pick is the movie beside its thumbnail.
        EXPECT_EQ(*d.global, d.picker == ui::pkStockImage ? thumbnail : StyleMovieOf(thumbnail));
        // The path must also lead to a real file, so a stock thumbnail without its movie fails
        // here.
        EXPECT_TRUE(QFileInfo(*d.global).isFile());
    }
}

TEST(InsertDropDowns, AStockPickThenADrawnRectangleInsertsItWithoutADialog)
{
    struct Case {
        const char* button;
        int picker;
        FrameKind added;
    };
    const Case cases[] = {
        { "btnEnterpriseimgDrop", ui::pkStockImage, FrameKind::Image },
        { "btnEnterpriseSWFDrop", ui::pkStockSwf, FrameKind::Swf },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EditingFixture e;
        showInsertSheet(e);
        ui::TListFrm* picker = e.editing().picker(c.picker);
        clickCentre(e.control<ui::TPNGButton>(c.button));
        // Calls Pick directly, since the click on a thumbnail is covered by the test above; what
        // matters here is the insert that follows.
        picker->Pick(lastThumbnail(*picker));
        // The count is also the index the new element will get, because it is added at the end:
        // with 4 elements before, the new one is at 4.
        const int before = e.page().Count();
        // Plays the canvas reporting a finished rectangle, with its numbers passed as text. The
        // tool armed by the pick decides what is inserted.
        e.f.notify(QStringLiteral("de_mouseup"), { "20", "30", "200", "80" });
        // The scripted dialogs note each call, so an empty list shows that the picked file was
        // used without asking.
        EXPECT_EQ(e.dialogs.calls, QStringList()) << "no add dialog";
        ASSERT_EQ(e.page().Count(), before + 1);
        EXPECT_EQ(FrameKindOf(*e.page().GetElement(before)), c.added);
        EXPECT_TRUE(e.window().bookChanged());
    }
}
