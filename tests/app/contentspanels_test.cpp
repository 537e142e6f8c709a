/*
 * Drives the bookmarks and contents panels through their own buttons and cell editors, then
 * compares short text pictures of the outcome. Bookmark changes are read back from the project,
 * contents changes from the toc.xml on disk, and both kinds from the requests that the adapter
 * passes to a recording control. A control has to be bound to the adapter before the first edit,
 * and a panel has to be given its project or file before its buttons are used. Pages count from 0
 * in the project, but from 1 in the lists and in the preview's requests.
 */
#include "app/mainform/design/bookmarkspanel.h"
#include "app/mainform/design/contentspanel.h"
#include "core/book/book.h"
#include "core/project/project.h"
#include "core/toc/tocxmlex.h"
#include "core/uilanguage.h"
#include "preview/flashadapter.h"

#include "support/contentsshape.h"
#include "support/programlanguage.h"
#include "support/testsandbox.h"

#include <QApplication>
#include <QHeaderView>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace app;

namespace {

// Keeps the requests' names and arguments as one line each.
class RecordingControl : public preview::FlashControl {
public:
    QStringList requests;
    QString Movie() const override { return QStringLiteral("book.swf"); }
    bool CallFunction(const QString& request, QString*) override
    {
        QString line = request;
        // Only the wrapper of an as_bookprop call is cut away, leaving its arguments. A call to
        // another function would keep its wrapper and so stand out in a comparison.
        line.remove(QStringLiteral("<invoke name=\"as_bookprop\" returntype=\"xml\"><arguments>"));
        line.remove(QStringLiteral("</arguments></invoke>"));
        requests << line;
        return true;
    }
};

void saveShot(QWidget& widget, const char* name)
{
    QDir().mkpath(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER));
    EXPECT_TRUE(widget.grab().save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/") + QLatin1String(name)));
}

// Opens the editor of a cell and types into it, ending with Key.
void typeIntoCell(QTreeWidget& tree, QTreeWidgetItem* item, int column, const QString& text, Qt::Key key)
{
    // The text replaces the cell's old content, since the editor is cleared first; an empty text
    // therefore submits an empty cell. A failed ASSERT leaves this helper but not the calling
    // test.
    tree.setCurrentItem(item, column);
    tree.editItem(item, column);
    QApplication::processEvents();
    auto* editor = tree.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, key);
    QApplication::processEvents();
    // A closed editor is deleted later, and processEvents does not carry out such deletions here.
    // Without this line findChild would still find the old editor, now and on the next call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(tree.viewport()->findChild<QLineEdit*>(), nullptr) << "the editor closed";
}

// One word group for each bookmark, in project order, as title@page#colour. Page 11 with colour
// 255 gives "New Bookmark@11#0000ff": the page counts from 0 and the colour is padded to six hex
// digits.
QString bookmarkRows(const core::TProject& project)
{
    QStringList rows;
    for (int i = 0; i < project.Bookmarks()->Count(); ++i) {
        const core::Tbookmark* mark = project.Bookmarks()->GetBookmark(i);
        rows << QStringLiteral("%1@%2#%3")
                    .arg(mark->title())
                    .arg(mark->page())
                    .arg(mark->color(), 6, 16, QLatin1Char('0'));
    }
    return rows.join(u' ');
}

// A 20-page project and a bookmarks panel over it, talking to a recording preview.
struct BookmarksBench {
    BookmarksBench()
        : panel(&adapter)
    {
        // Twenty pages make 20 the last page number that can be typed and 21 the first one past
        // the end.
        core::Tchapter* chapter = project.book()->AddChapter();
        for (int p = 0; p < 20; ++p)
            chapter->AddPage();
        adapter.Bind(&control);
        // A fixed colour in place of a random one lets the tests compare whole rows.
        panel.RandomColour = [] { return 0x0000FFu; };
    }
    // The order matters: the panel is built from the adapter's address, and members are destroyed
    // in reverse, so the panel goes first and the project last.
    core::TProject project;
    RecordingControl control;
    preview::TFlashAdapter adapter;
    BookmarksPanel panel;
};

} // namespace

TEST(BookmarksPanel, EveryChangeReachesProjectAndPreview)
{
    testsupport::TestSandbox sandbox;
    testsupport::ProgramLanguage language;
    BookmarksBench bench;
    core::TProject& project = bench.project;
    RecordingControl& control = bench.control;
    BookmarksPanel& panel = bench.panel;
    panel.resize(300, 260);
    panel.show();
    panel.FillBookmarkList(&project);

    panel.rbt_add_bookmark->click();
    EXPECT_EQ(bookmarkRows(project), QStringLiteral("New Bookmark@0#0000ff"));
    // Insert works from the current row: with row 0 current, the new bookmark lands at row 1.
    panel.tlv_bookmark->setCurrentItem(panel.tlv_bookmark->topLevelItem(0));
    // Both bookmarks have the same title and page, so a second colour is what tells them apart.
    panel.RandomColour = [] { return 0x00FF00u; };
    panel.rbt_insert_bookmark->click();
    EXPECT_EQ(bookmarkRows(project), QStringLiteral("New Bookmark@0#0000ff New Bookmark@0#00ff00"));

    QTreeWidget& list = *panel.tlv_bookmark;
    // The typed 12 is stored as page 11. The two entries after it are refused and leave that page
    // standing; they add no request either, as the list of requests at the end shows.
    typeIntoCell(list, list.topLevelItem(0), 1, QStringLiteral("12"), Qt::Key_Return);
    typeIntoCell(list, list.topLevelItem(0), 1, QStringLiteral("1.5"), Qt::Key_Return);
    typeIntoCell(list, list.topLevelItem(0), 1, QStringLiteral("21"), Qt::Key_Return);
    typeIntoCell(list, list.topLevelItem(1), 0, QStringLiteral("Escaped"), Qt::Key_Escape);
    typeIntoCell(list, list.topLevelItem(1), 0, QString(), Qt::Key_Return);
    typeIntoCell(list, list.topLevelItem(1), 0, QStringLiteral("Chapter"), Qt::Key_Return);
    EXPECT_EQ(bookmarkRows(project), QStringLiteral("New Bookmark@11#0000ff Chapter@0#00ff00"))
        << "1.5, a page past the end, Escape and an empty title change nothing";
    saveShot(panel, "bookmarks.png");

    // Delete takes the current row, so the edited bookmark goes and "Chapter" moves up to row 0.
    list.setCurrentItem(list.topLevelItem(0));
    panel.rbt_delete_bookmark->click();
    EXPECT_EQ(bookmarkRows(project), QStringLiteral("Chapter@0#00ff00"));

    // The project's 0x0000FF (blue) reaches the viewer as blue, whatever the screen order in between.
    EXPECT_EQ(control.requests.join(u'\n').toStdString(),
        "<string>addBookmark</string><string>1###New Bookmark###255</string>\n"
        "<string>insertBookmark</string><string>1###New Bookmark###65280###0</string>\n"
        "<string>updateBookmark</string><string>12###New Bookmark###255###0</string>\n"
        "<string>updateBookmark</string><string>1###Chapter###65280###1</string>\n"
        "<string>removeBookmark</string><number>0</number>");
}

// A new bookmark marks the page on view, in the list, the project and the preview alike.
TEST(BookmarksPanel, ANewBookmarkMarksThePageOnView)
{
    testsupport::TestSandbox sandbox;
    testsupport::ProgramLanguage language;
    // A page that is missing or out of range falls back to page 1; 21 is not pulled back to the
    // last page, 20.
    const struct {
        const char* what;
        int onView; // 0: not told
        int expected;
    } rows[] = {
        { "page 7 on view", 7, 7 },
        { "the last page", 20, 20 },
        { "no page on view", 0, 1 },
        { "past the end", 21, 1 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh bench for each case starts with no bookmarks and no requests, so row 0 and the
        // first request belong to this click.
        BookmarksBench bench;
        core::TProject& project = bench.project;
        RecordingControl& control = bench.control;
        BookmarksPanel& panel = bench.panel;
        if (row.onView > 0)
            panel.PageOnView = [&row] { return row.onView; };
        panel.FillBookmarkList(&project);
        panel.rbt_add_bookmark->click();
        // Page 7 on view reads "7" in the list and in the request, but 6 in the project.
        EXPECT_EQ(panel.tlv_bookmark->topLevelItem(0)->text(1), QString::number(row.expected));
        EXPECT_EQ(bookmarkRows(project), QStringLiteral("New Bookmark@%1#0000ff").arg(row.expected - 1));
        ASSERT_EQ(control.requests.size(), 1);
        EXPECT_TRUE(control.requests.first().startsWith(
            QStringLiteral("<string>addBookmark</string><string>%1###").arg(row.expected)));
    }
}

TEST(ContentsPanel, EditsRewriteTocXmlAndRefreshThePreview)
{
    testsupport::TestSandbox sandbox;
    testsupport::ProgramLanguage language;
    const QString toc = sandbox.writeFile(QStringLiteral("work/files/data/toc.xml"),
        "<contents><content title=\"Intro\" page=\"1\"><content title=\"Part\" page=\"2\"/></content></contents>");
    RecordingControl control;
    preview::TFlashAdapter adapter;
    adapter.Bind(&control);
    ContentsPanel panel(&adapter);
    panel.resize(320, 260);
    panel.show();
    panel.LoadContents(toc);
    QTreeWidget& tree = *panel.vts_content;
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_TRUE(tree.topLevelItem(0)->isExpanded());

    // Add appends at the end of the top level, insert goes in after the current entry and add
    // child goes below it. So the entry with the child ends up between "Intro" and the one added
    // first.
    panel.rbt_add_tocClick();
    tree.setCurrentItem(tree.topLevelItem(0));
    panel.rbt_insert_tocClick();
    tree.setCurrentItem(tree.topLevelItem(1));
    panel.rbt_addchild_tocClick();
    EXPECT_EQ(testsupport::ContentsFileShape(toc), "Intro:1[Part:2] New Bookmark:1[New Bookmark:1] New Bookmark:1");

    QTreeWidgetItem* part = tree.topLevelItem(0)->child(0);
    typeIntoCell(tree, part, 1, QStringLiteral("12"), Qt::Key_Return);
    typeIntoCell(tree, part, 1, QStringLiteral("1.5"), Qt::Key_Return);
    typeIntoCell(tree, part, 1, QStringLiteral("99"), Qt::Key_Escape);
    typeIntoCell(tree, tree.topLevelItem(1), 0, QStringLiteral("Body"), Qt::Key_Down);
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(1)->child(0)) << "Down moves to the next entry";
    // Unlike an empty bookmark title, an empty page is taken here and is written as page 0.
    typeIntoCell(tree, tree.topLevelItem(2), 1, QString(), Qt::Key_Return);
    EXPECT_EQ(testsupport::ContentsFileShape(toc), "Intro:1[Part:12] Body:1[New Bookmark:1] New Bookmark:0");
    // The page column is whole inside the panel, however narrow it is.
    for (const int width : { 320, 200 }) {
        SCOPED_TRACE(width);
        panel.resize(width, 260);
        // The new width has to reach the header's layout before the columns are measured.
        QApplication::processEvents();
        const QHeaderView& header = *tree.header();
        EXPECT_LE(header.sectionViewportPosition(1) + header.sectionSize(1), tree.viewport()->width());
        EXPECT_GE(header.sectionSize(1), tree.fontMetrics().horizontalAdvance(QStringLiteral("Page")));
    }
    panel.resize(320, 260);
    saveShot(panel, "contents.png");

    tree.clearSelection();
    // The parent and its own child are both selected, so the child is already covered by the
    // parent's removal. The whole deletion still counts as one change.
    tree.topLevelItem(1)->setSelected(true);
    tree.topLevelItem(1)->child(0)->setSelected(true);
    panel.rbt_delete_tocClick();
    EXPECT_EQ(testsupport::ContentsFileShape(toc), "Intro:1[Part:12] New Bookmark:0");
    // Three entries added, three edits taken (12, "Body" and the empty page) and one deletion make
    // seven; 1.5 and Escape send nothing. Removing six duplicates then proves that all seven were
    // the same request.
    EXPECT_EQ(control.requests.size(), 7) << "one for each change taken";
    EXPECT_EQ(control.requests.removeDuplicates(), 6);
    EXPECT_EQ(control.requests.join(u'\n').toStdString(), "<string>refreshTOC</string>");
}

TEST(ContentsPanel, UnreadableTocIsKeptAsideAndReplacedWhole)
{
    testsupport::TestSandbox sandbox;
    testsupport::ProgramLanguage language;
    const QString toc = sandbox.writeFile(QStringLiteral("toc.xml"), "<contents><content title=");
    // Without an adapter the panel has no preview to refresh, yet loading and saving must still
    // work.
    ContentsPanel panel(nullptr);
    panel.LoadContents(toc);
    EXPECT_EQ(panel.vts_content->topLevelItemCount(), 0);
    // The copy beside the file must hold the same bytes, because the next change writes a new
    // toc.xml over the broken one.
    EXPECT_EQ(testsupport::ReadFile(toc + QStringLiteral(".bad")), "<contents><content title=");
    panel.rbt_add_tocClick();
    EXPECT_EQ(testsupport::ContentsFileShape(toc), "New Bookmark:1");
}
