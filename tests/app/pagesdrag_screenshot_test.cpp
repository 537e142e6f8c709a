// Pages moved in the design page's pages tab by a drag of the X server's pointer (xdotool), as a user's hand
// moves them; leaves pages-drag*.png (the drag held over its place) and pages-dragged*.png in the build's
// tests/app.
#include "app/mainform/design/bookmarkspanel.h"
#include "app/mainform/design/contentspanel.h"
#include "app/mainform/design/designcontents.h"
#include "app/mainform/design/pagespanel.h"
#include "app/mainform/mainform.h"
#include "core/book/book.h"
#include "core/book/bookmarks.h"
#include "core/book/chapter.h"
#include "core/book/page.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/toc/tocxmlex.h"
#include "import/ui/importform.h"
#include "mainformtestkit.h"
#include "support/contentsshape.h"

#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QProcess>
#include <QScreen>
#include <QSlider>
#include <QStandardPaths>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace pagesdragtest {

namespace {

using mainformtest::WaitUntil;

void saveScreen(const char* name)
{
    const QString folder = QStringLiteral(PAGEWING_SCREENSHOT_FOLDER);
    QDir().mkpath(folder);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QLatin1Char('/') + QLatin1String(name)));
}

// Presses the X server's left button on From, moves the pointer to To in steps, each a motion of its own,
// runs WhileHeld with the button still down and releases it there. The drag runs its own event loop inside
// the grid's mouse handling; WhileHeld runs in it.
bool dragWithThePointer(QPoint from, QPoint to, const std::function<void()>& whileHeld)
{
    QStringList steps { QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
        QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mousedown"), QStringLiteral("1") };
    const int count = 12;
    for (int i = 1; i <= count; ++i) {
        const QPoint at = from + (to - from) * i / count;
        steps << QStringLiteral("sleep") << QStringLiteral("0.05") << QStringLiteral("mousemove")
              << QString::number(at.x()) << QString::number(at.y());
    }
    steps << QStringLiteral("sleep") << QStringLiteral("0.5");
    QProcess press;
    bool released = false;
    QObject::connect(&press, &QProcess::finished, [&] {
        whileHeld();
        QProcess::execute(QStringLiteral("xdotool"), { QStringLiteral("mouseup"), QStringLiteral("1") });
        released = true;
    });
    press.start(QStringLiteral("xdotool"), steps);
    return WaitUntil([&] { return released; }, 30000);
}

struct PageState {
    bool stiff;
    bool landscape;
};

} // namespace

// Five pages, each with its own hard and landscape state (the book's settings mixed, as the page editor
// leaves them), two contents entries and two bookmarks. Page 3 is dragged to the end, then back in front of
// page 4 with small thumbnails: everything follows its page and the tabs show it.
TEST(PagesDrag, ARealDragMovesThePageWithItsStatesContentsAndBookmarks)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool is not installed";
    testsupport::TestSandbox sandbox;
    mainformtest::LanguageLoaded language;
    mainformtest::BoxRecorder boxes;
    qint64 now = 0;
    auto form = mainformtest::ShowMainForm(
        boxes, sandbox.root() + "Five.pdf", { "One", "Two", "Three", "Four", "Five" }, now);
    ASSERT_TRUE(form);
    mainformtest::ImportDialogDriver start([](import::ui::TImportForm& dialog) { dialog.rbt_ok->click(); });
    form->rbt_newproject->click();
    ASSERT_TRUE(form->isDesignShown());
    ASSERT_TRUE(WaitUntil([&] { return form->tsSetting->isEnabled(); }, 90000)) << "no de_complete";

    core::TProject& project = *form->Project();
    std::vector<core::Tpage*> pages;
    for (int c = 0; c < project.book()->Count(); ++c)
        for (int p = 0; p < project.book()->GetChapter(c)->Count(); ++p)
            pages.push_back(project.book()->GetChapter(c)->GetPage(p));
    ASSERT_EQ(pages.size(), 5u);
    const PageState states[] = { { true, false }, { false, false }, { true, true }, { false, true }, { false, false } };
    for (int i = 0; i < 5; ++i) {
        pages[i]->Setstiff(states[i].stiff);
        pages[i]->Setlandscape(states[i].landscape);
    }
    project.SetIsHardCover(2);
    project.SetIsHardPage(2);
    project.SetIsLandScape(2);
    const struct {
        const char* title;
        int page; // from 0
    } marks[] = { { "Mark three", 2 }, { "Mark five", 4 } };
    for (const auto& mark : marks) {
        core::Tbookmark* bookmark = project.Bookmarks()->AddBookmark();
        bookmark->Settitle(QString::fromLatin1(mark.title));
        bookmark->Setpage(mark.page);
    }
    auto* hook = dynamic_cast<app::DesignContentsHook*>(form->Hooks().contents.get());
    ASSERT_NE(hook, nullptr);
    {
        core::TTocXmlEx toc(core::GetTocXmlPath(true));
        for (const auto& entry : { std::pair("Three", 3), std::pair("Five", 5) }) {
            core::Tcontent* content = toc.Contents()->AddContent();
            content->Settitle(QString::fromLatin1(entry.first));
            content->Setpage(entry.second);
        }
        toc.Save();
    }
    hook->LoadContents(project);
    hook->FillBookmarkList(project);
    QListWidget& grid = *form->imv_display;
    ASSERT_EQ(grid.count(), 5);
    QStringList thumbs;
    for (int i = 0; i < grid.count(); ++i)
        thumbs << grid.item(i)->data(Qt::UserRole).toString();

    const auto bookOrder = [&] {
        std::vector<core::Tpage*> order;
        for (int c = 0; c < project.book()->Count(); ++c)
            for (int p = 0; p < project.book()->GetChapter(c)->Count(); ++p)
                order.push_back(project.book()->GetChapter(c)->GetPage(p));
        return order;
    };
    const auto cell = [&](int row) { return grid.visualItemRect(grid.item(row)); };
    // The empty space behind the last thumbnail: right of it when the row has room, else under it.
    const auto pastTheLast = [&] {
        const QRect last = cell(grid.count() - 1);
        const QPoint right(last.right() + last.width() / 2, last.center().y());
        return grid.viewport()->rect().contains(right) && !grid.indexAt(right).isValid()
            ? right
            : QPoint(grid.viewport()->width() / 2, last.bottom() + 12);
    };

    const struct {
        const char* what;
        int slider;
        int from;
        bool ontoThumbnail; // else into the empty space behind the last thumbnail
        int target;
        std::vector<int> order; // the pages as first imported, from 0
        std::string contents;
        std::vector<int> bookmarkPages; // as the bookmarks tab shows them, from 1
        const char* heldShot;
        const char* droppedShot;
    } rows[] = {
        { "page 3 of 5 into the empty space behind the last, small thumbnails", 1, 2, false, 5, { 0, 1, 3, 4, 2 },
            "Three:5 Five:4", { 5, 4 }, "pages-drag-small.png", "pages-dragged-small.png" },
        { "back onto page 4's thumbnail, large thumbnails", 5, 4, true, 2, { 0, 1, 2, 3, 4 }, "Three:3 Five:5",
            { 3, 5 }, "pages-drag.png", "pages-dragged.png" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        form->rtb_display->setValue(row.slider);
        WaitUntil([] { return false; }, 300);
        const std::vector<core::Tpage*> before = bookOrder();
        grid.scrollToItem(grid.item(grid.count() - 1));
        WaitUntil([] { return false; }, 100);
        const QPoint start = cell(row.from).center();
        const QPoint end = row.ontoThumbnail ? cell(row.target).center() : pastTheLast();
        ASSERT_TRUE(grid.viewport()->rect().contains(start) && grid.viewport()->rect().contains(end));
        const QPoint from = grid.viewport()->mapToGlobal(start);
        const QPoint to = grid.viewport()->mapToGlobal(end);
        bool lineShown = false;
        ASSERT_TRUE(dragWithThePointer(from, to, [&] {
            const QWidget* line = grid.viewport()->findChild<QWidget*>(QStringLiteral("pnl_insertion"));
            lineShown = line && line->isVisible();
            saveScreen(row.heldShot);
        }));
        EXPECT_TRUE(lineShown) << "the red line marks where the page lands";
        EXPECT_TRUE(WaitUntil([&] { return bookOrder() != before; }, 10000)) << "the page did not move";
        EXPECT_TRUE(WaitUntil([&] { return form->tsSetting->isEnabled(); }, 60000)) << "the book shown again";
        WaitUntil([] { return false; }, 1000);
        saveScreen(row.droppedShot);

        const std::vector<core::Tpage*> order = bookOrder();
        ASSERT_EQ(order.size(), 5u);
        QStringList gridThumbs;
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const int page = row.order[i];
            EXPECT_EQ(order[i], pages[page]);
            EXPECT_EQ(order[i]->stiff(), states[page].stiff);
            EXPECT_EQ(order[i]->landscape(), states[page].landscape);
            EXPECT_EQ(grid.item(i)->text(), QString::number(i + 1));
            gridThumbs << grid.item(i)->data(Qt::UserRole).toString();
        }
        QStringList thumbsInOrder;
        for (int page : row.order)
            thumbsInOrder << thumbs[page];
        EXPECT_EQ(gridThumbs, thumbsInOrder) << "each thumbnail with its page";

        // What the tabs show is what a save writes.
        app::BookmarksPanel& bookmarks = *hook->Bookmarks();
        ASSERT_EQ(bookmarks.tlv_bookmark->topLevelItemCount(), 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(project.Bookmarks()->GetBookmark(i)->page() + 1, row.bookmarkPages[i]);
            EXPECT_EQ(bookmarks.tlv_bookmark->topLevelItem(i)->text(1), QString::number(row.bookmarkPages[i]));
        }
        form->RebuildLayoutXml();
        EXPECT_EQ(testsupport::ContentsFileShape(core::GetTocXmlPath(true)), row.contents);
        EXPECT_EQ(hook->Contents()->vts_content->topLevelItemCount(), 2);
    }
    project.SetModified(false);
}

} // namespace pagesdragtest
