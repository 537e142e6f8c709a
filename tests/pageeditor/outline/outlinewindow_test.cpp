#include "../editorfixture.h"
#include "../ui/windowfixture.h"

#include "core/book/page.h"
#include "pageeditor/ui/outline/pageoutlinetree.h"
#include "platform/ui/testflashruntime.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace pageeditor;
using pageeditor::ui::PageOutlineTree;
using windowtest::WaitUntil;
using windowtest::WindowFixture;

namespace {

QStringList captions(const QTreeWidgetItem* node)
{
    QStringList texts;
    for (int i = 0; node && i < node->childCount(); ++i)
        texts << node->child(i)->text(0);
    return texts;
}

// Opens the second page with the outline showing; null when the page did not open.
PageOutlineTree* openOutline(WindowFixture& f)
{
    if (!f.open(1))
        return nullptr;
    QTest::mouseClick(f.window->findChild<QWidget*>(QStringLiteral("btnOutLine")), Qt::LeftButton);
    return f.window->outline();
}

void clickNode(PageOutlineTree& tree, QTreeWidgetItem* node)
{
    if (node->parent())
        node->parent()->setExpanded(true);
    tree.scrollToItem(node);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(node).center());
}

// The tree is left painting and reporting after each change the program made.
void expectReleased(const PageOutlineTree& tree)
{
    EXPECT_TRUE(tree.updatesEnabled());
    EXPECT_FALSE(tree.signalsBlocked());
}

// The third page (chapter 1, page 1) gets the texts "x" and "y" besides the fixture's "a", "b", "c" on the
// second.
void addSecondPageTexts(WindowFixture& f)
{
    core::Tpage& page = f.page(1, 1);
    editortest::AddText(page, QStringLiteral("x"));
    editortest::AddText(page, QStringLiteral("y"));
}

} // namespace

TEST(PageEditorOutline, ListsEveryPageWithItsElementsTopLayerFirst)
{
    WindowFixture f;
    addSecondPageTexts(f);
    f.page(1, 1).GetElement(1)->Setcaption(QString()); // shown by its kind
    PageOutlineTree* outline = openOutline(f);
    ASSERT_NE(outline, nullptr);
    PageOutlineTree& tree = *outline;
    ASSERT_EQ(tree.topLevelItemCount(), 4);
    const QStringList pages { "Page1", "Page2", "Page3", "Page4" };
    const QList<QStringList> elements { {}, { "c", "b", "a" }, { "y", "txt" }, {} };
    const int chapters[] = { 0, 1, 1, 2 };
    const int pageIndexes[] = { 0, 0, 1, 0 };
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        QTreeWidgetItem* node = tree.topLevelItem(n);
        EXPECT_EQ(node->text(0), pages.at(n));
        EXPECT_EQ(captions(node), elements.at(n));
        EXPECT_EQ(tree.FindPageNode(chapters[n], pageIndexes[n]), node);
        EXPECT_EQ(tree.FindPageNode(chapters[n], pageIndexes[n], n), node);
        for (int i = 0; i < node->childCount(); ++i) {
            int chapter = -1;
            int page = -1;
            int element = -1;
            ASSERT_TRUE(PageOutlineTree::NodeTarget(node->child(i), chapter, page, element));
            EXPECT_EQ(QList<int>({ chapter, page, element }),
                QList<int>({ chapters[n], pageIndexes[n], node->childCount() - i }));
        }
    }
    EXPECT_EQ(tree.FindPageNode(3, 0), nullptr);
    // The open page's node is the selected one.
    EXPECT_EQ(tree.selectedItems(), QList<QTreeWidgetItem*> { tree.topLevelItem(1) });
    expectReleased(tree);
}

TEST(PageEditorOutline, AClickOpensThePageWithTheElementSelected)
{
    struct Case {
        const char* what;
        int pageNode;
        int child; // -1: the page node
        QStringList calls;
        int currentPage;
        int selected;
        EditorSheet sheet;
    };
    const Case cases[] = {
        { "an element on another page", 2, 1, { "as_loadxml(<xml>)", "as_select(1)" }, 2, 1, EditorSheet::TXT },
        { "an element on the open page", 1, 0, { "as_select(3)" }, 1, 3, EditorSheet::TXT },
        { "another page's node", 3, -1, { "as_loadxml(<xml>)" }, 3, -1, EditorSheet::Insert },
        { "the open page's node", 1, -1, {}, 1, -1, EditorSheet::Insert },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowFixture f;
        addSecondPageTexts(f);
        PageOutlineTree* outline = openOutline(f);
        ASSERT_NE(outline, nullptr);
        PageOutlineTree& tree = *outline;
        f.takeCalls();
        QTreeWidgetItem* page = tree.topLevelItem(c.pageNode);
        QTreeWidgetItem* node = c.child < 0 ? page : page->child(c.child);
        clickNode(tree, node);
        EXPECT_TRUE(WaitUntil([&] {
            return f.window->session().pageReady() && f.window->session().selected() == c.selected
                && f.window->session().currentPage() == c.currentPage;
        }));
        WaitUntil([] { return false; }); // no late answer
        EXPECT_EQ(f.takeCalls(), c.calls);
        EXPECT_EQ(f.window->session().currentPage(), c.currentPage);
        EXPECT_EQ(f.window->session().selected(), c.selected);
        EXPECT_EQ(f.window->shownSheet(), c.sheet);
        EXPECT_EQ(f.window->thumbnails()->currentRow(), c.currentPage);
        EXPECT_EQ(tree.selectedItems(), QList<QTreeWidgetItem*> { node });
        expectReleased(tree);
    }
}

TEST(PageEditorOutline, DeleteOnTheOutlineIsOneUndoStep)
{
    WindowFixture f;
    PageOutlineTree* outline = openOutline(f);
    ASSERT_NE(outline, nullptr);
    PageOutlineTree& tree = *outline;
    QTreeWidgetItem* page = tree.topLevelItem(1);
    // With the page's node selected, Delete deletes nothing.
    QTest::keyClick(&tree, Qt::Key_Delete);
    EXPECT_EQ(editortest::PageShape(f.openPage()), QStringLiteral("Ttxt:a@40,30 Ttxt:b@80,30 Ttxt:c@120,30"));

    clickNode(tree, page->child(1));
    ASSERT_TRUE(WaitUntil([&] { return f.window->session().selected() == 2; }));
    // The key comes to the focused tree, which the editor must not take for a text box.
    f.window->activateWindow();
    tree.setFocus();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == &tree; }));
    f.takeCalls();
    QTest::keyClick(&tree, Qt::Key_Delete);
    EXPECT_EQ(f.takeCalls(), QStringList { QStringLiteral("as_delete(2)") });
    EXPECT_EQ(editortest::PageShape(f.openPage()), QStringLiteral("Ttxt:a@40,30 Ttxt:c@120,30"));
    EXPECT_EQ(captions(page), (QStringList { "c", "a" }));
    EXPECT_TRUE(tree.selectedItems().isEmpty());
    EXPECT_EQ(f.window->session().selected(), -1);
    expectReleased(tree);

    f.window->Undo();
    EXPECT_EQ(editortest::PageShape(f.openPage()), QStringLiteral("Ttxt:a@40,30 Ttxt:b@80,30 Ttxt:c@120,30"));
    EXPECT_EQ(captions(page), (QStringList { "c", "b", "a" }));
    EXPECT_FALSE(f.window->session().canUndo()) << "one step took the deletion back";
    f.window->Redo();
    EXPECT_EQ(captions(page), (QStringList { "c", "a" }));
    expectReleased(tree);
}

TEST(PageEditorOutline, FollowsInsertionsLayerMovesAndUndoOnOtherPages)
{
    WindowFixture f;
    PageOutlineTree* outline = openOutline(f);
    ASSERT_NE(outline, nullptr);
    PageOutlineTree& tree = *outline;
    QTreeWidgetItem* page = tree.topLevelItem(1);

    // A tool appends: the new element's node comes first, selected.
    f.window->session().PressTool(EditorTool::Shape);
    f.takeCalls();
    f.notify(QStringLiteral("de_mouseup"), { "10", "10", "50", "50" });
    EXPECT_EQ(captions(page), (QStringList { "Shape 4", "c", "b", "a" }));
    EXPECT_EQ(tree.selectedItems(), QList<QTreeWidgetItem*> { page->child(0) });
    // Selecting the new node is not the user's choice and sends nothing; the insert itself selects the new
    // element on the canvas once, so that the element selected before drops its handles.
    EXPECT_EQ(f.takeCalls(), (QStringList { QStringLiteral("as_addshape(<xml>)"), QStringLiteral("as_select(4)") }));
    f.window->Undo();
    EXPECT_EQ(captions(page), (QStringList { "c", "b", "a" }));
    f.window->Redo();
    EXPECT_EQ(captions(page), (QStringList { "Shape 4", "c", "b", "a" }));

    // Element 1 ("a") to the front: the nodes stay, their captions follow, the moved one is selected.
    ASSERT_TRUE(f.adapter.SendMove(1, 4));
    f.window->ElementListChanged(ElementListChange::Reordered, 4);
    EXPECT_EQ(captions(page), (QStringList { "a", "Shape 4", "c", "b" }));
    EXPECT_EQ(tree.selectedItems(), QList<QTreeWidgetItem*> { page->child(0) });
    f.window->Undo();
    EXPECT_EQ(captions(page), (QStringList { "Shape 4", "c", "b", "a" }));
    EXPECT_EQ(tree.selectedItems(), QList<QTreeWidgetItem*> { page->child(3) });
    // A caption changed elsewhere shows when the element is selected.
    f.openPage().GetElement(2)->Setcaption(QStringLiteral("renamed"));
    f.notify(QStringLiteral("de_select"), { "2" });
    EXPECT_EQ(captions(page), (QStringList { "Shape 4", "c", "renamed", "a" }));

    // Deleted on its page, undone while another page is open: that page opens and its node has it again.
    f.notify(QStringLiteral("de_select"), { "3" });
    f.window->session().DeleteSelected();
    EXPECT_EQ(captions(page), (QStringList { "Shape 4", "renamed", "a" }));
    clickNode(tree, tree.topLevelItem(2));
    ASSERT_TRUE(WaitUntil([&] { return f.window->session().pageReady() && f.window->session().currentPage() == 2; }));
    f.window->Undo();
    ASSERT_TRUE(WaitUntil([&] { return f.window->session().pageReady() && f.window->session().currentPage() == 1; }));
    EXPECT_EQ(captions(page), (QStringList { "Shape 4", "c", "renamed", "a" }));
    EXPECT_TRUE(WaitUntil([&] { return tree.selectedItems() == QList<QTreeWidgetItem*> { page->child(1) }; }));

    // A page chosen among the thumbnails selects its node.
    QTest::mouseClick(f.window->findChild<QWidget*>(QStringLiteral("btnPage")), Qt::LeftButton);
    QListWidget& thumbnails = *f.window->thumbnails();
    ASSERT_TRUE(thumbnails.isVisible());
    QTest::mouseClick(
        thumbnails.viewport(), Qt::LeftButton, {}, thumbnails.visualItemRect(thumbnails.item(3)).center());
    ASSERT_TRUE(WaitUntil([&] { return f.window->session().pageReady() && f.window->session().currentPage() == 3; }));
    EXPECT_EQ(tree.selectedItems(), QList<QTreeWidgetItem*> { tree.topLevelItem(3) });
    expectReleased(tree);
}
