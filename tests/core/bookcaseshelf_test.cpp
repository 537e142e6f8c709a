/*
 * Checks the shelf that shows books in pages of three rows with six places each. Books are added
 * by cover path and addressed by an index from 0 over the whole shelf, while pages, rows and
 * columns count from 1. The page shown and the selected index are state that removing, hit testing
 * and key moves read or change, so the tests set both before they act. Covers are real small JPEG
 * files in a sandbox, read when first asked for.
 */
#include "core/shelf/bookcaseshelf.h"

#include "support/testsandbox.h"

#include <QImage>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>

using namespace core;

namespace {

constexpr QSize Size { 814, 548 };

// A shelf of n books whose covers are one real picture.
void fill(BookcaseShelf& shelf, const QString& cover, int n)
{
    // A failed ASSERT returns from this helper only, not from the calling test, which then goes on
    // with fewer books.
    for (int i = 0; i < n; ++i)
        ASSERT_TRUE(shelf.add(cover, i));
}

QString writeCover(const testsupport::TestSandbox& sandbox, const QString& name)
{
    QImage image(40, 60, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = sandbox.root() + name;
    image.save(path, "JPG");
    return path;
}

} // namespace

TEST(BookcaseShelf, PagesHoldEighteenBooks)
{
    testsupport::TestSandbox sandbox;
    const QString cover = writeCover(sandbox, QString::fromUtf8("Reise nach Köln.jpg"));
    BookcaseShelf shelf;
    // A path without a file is refused and leaves the shelf empty, and an empty shelf has no pages
    // at all.
    EXPECT_FALSE(shelf.add(sandbox.root() + "missing.jpg"));
    EXPECT_EQ(shelf.pageCount(), 0);
    fill(shelf, cover, 18);
    EXPECT_EQ(shelf.pageCount(), 1);
    EXPECT_EQ(shelf.item(0).caption, QString::fromUtf8("Reise nach Köln"));
    ASSERT_TRUE(shelf.add(cover, 18));
    EXPECT_EQ(shelf.pageCount(), 2);
    shelf.setPage(2);
    shelf.select(18);
    // Book 18 is the nineteenth and the only one on page two. Removing it takes that page away, so
    // the current page falls back to 1 and the selection is cleared.
    shelf.remove(18);
    EXPECT_EQ(shelf.pageCount(), 1);
    EXPECT_EQ(shelf.page(), 1);
    EXPECT_EQ(shelf.selectedIndex(), -1);
    shelf.setPage(7);
    EXPECT_EQ(shelf.page(), 1);
}

TEST(BookcaseShelf, FindsTheBookUnderAPoint)
{
    testsupport::TestSandbox sandbox;
    const QString cover = writeCover(sandbox, "c.jpg");
    BookcaseShelf shelf;
    fill(shelf, cover, 20);
    const QRect firstFrame = BookcaseShelf::frameRect(Size, 1, 1);
    const QRect lastPlate = BookcaseShelf::plateRect(Size, 3, 6);
    // Places are 130 apart across and 182 down: row 2, column 3 lies at 30 + 2 * 130 = 290 and 161
    // + 182 = 343.
    EXPECT_EQ(BookcaseShelf::plateRect(Size, 1, 1), QRect(30, 161, 100, 20));
    EXPECT_EQ(BookcaseShelf::plateRect(Size, 2, 3), QRect(290, 343, 100, 20));
    EXPECT_EQ(firstFrame.size(), BookcaseShelf::FrameSize);
    // QRect::bottom() is the last row inside the rectangle, so one more gives the plate's top
    // edge: the frame stands directly on its plate.
    EXPECT_EQ(firstFrame.bottom() + 1, 161);
    // Index = (page - 1) * 18 + (row - 1) * 6 + column - 1, so row 2, column 3 on page one is 8.
    // With 20 books, page two ends at index 19 and its third place is empty.
    const struct {
        const char* what;
        int page;
        QPoint point;
        int index;
    } cases[] = {
        { "first frame", 1, firstFrame.center(), 0 },
        { "first plate", 1, BookcaseShelf::plateRect(Size, 1, 1).center(), 0 },
        { "second shelf, third book", 1, BookcaseShelf::frameRect(Size, 2, 3).center(), 8 },
        { "last slot", 1, lastPlate.center(), 17 },
        { "between two books", 1, QPoint(firstFrame.right() + 3, firstFrame.center().y()), -1 },
        { "second page, first slot", 2, firstFrame.center(), 18 },
        { "second page, empty slot", 2, BookcaseShelf::frameRect(Size, 1, 3).center(), -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shelf.setPage(c.page);
        EXPECT_EQ(shelf.hitTest(Size, c.point), c.index);
    }
}

TEST(BookcaseShelf, ArrowKeysMoveWithinRowsAndTurnPages)
{
    testsupport::TestSandbox sandbox;
    const QString cover = writeCover(sandbox, "c.jpg");
    // Up and down move by 6 and may cross a page: 14 + 6 = 20 lies on page two, and 19 - 6 = 13 on
    // page one. With 19 books there is no index 20, so nothing moves. Left and right stop at the
    // row's ends instead of wrapping.
    const struct {
        const char* what;
        int books;
        int from;
        int key;
        int to; // -1: stays
        int page;
    } cases[] = {
        { "right on a row's sixth book", 30, 5, Qt::Key_Right, -1, 1 },
        { "left on a row's first book", 30, 6, Qt::Key_Left, -1, 1 },
        { "right", 30, 4, Qt::Key_Right, 5, 1 },
        { "down a shelf", 30, 2, Qt::Key_Down, 8, 1 },
        { "down from the third shelf turns the page", 30, 14, Qt::Key_Down, 20, 2 },
        { "down where the next page has no book", 19, 14, Qt::Key_Down, -1, 1 },
        { "up from the first shelf of page two", 30, 19, Qt::Key_Up, 13, 1 },
        { "up on the first page's first shelf", 30, 3, Qt::Key_Up, -1, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BookcaseShelf shelf;
        fill(shelf, cover, c.books);
        shelf.select(c.from);
        // The page is set to the one holding the start book, for example 19 / 18 + 1 = 2, so a
        // changed page afterwards comes from the key alone.
        shelf.setPage(c.from / BookcaseShelf::PerPage + 1);
        EXPECT_EQ(shelf.moveSelection(c.key), c.to >= 0);
        EXPECT_EQ(shelf.selectedIndex(), c.to >= 0 ? c.to : c.from);
        EXPECT_EQ(shelf.page(), c.page);
    }
}

TEST(BookcaseShelf, ReadsACoverOnceAndAnUnreadableOneNeverAgain)
{
    testsupport::TestSandbox sandbox;
    const QString good = writeCover(sandbox, "good.jpg");
    const QString bad = sandbox.writeFile("bad.jpg", "not a picture");
    BookcaseShelf shelf;
    shelf.add(good);
    // The file exists, so the book gets its place; that it is no picture shows only when the cover
    // is asked for.
    shelf.add(bad);
    EXPECT_EQ(shelf.cover(0).size(), QSize(40, 60));
    EXPECT_EQ(shelf.item(0).pictureState, 1);
    EXPECT_TRUE(shelf.cover(1).isNull());
    EXPECT_EQ(shelf.item(1).pictureState, 2);
    // QFile::copy does not overwrite, so the bad file has to go first.
    QFile::remove(bad);
    QFile::copy(good, bad); // readable now, but not tried again
    EXPECT_TRUE(shelf.cover(1).isNull());
}

TEST(BookcaseShelf, ShufflesEachShelfsFramesFromTheCallersGenerator)
{
    QRandomGenerator first(7);
    QRandomGenerator second(7);
    bool someOrderDiffers = false;
    for (int shelf = 0; shelf < 20; ++shelf) {
        const auto frames = BookcaseShelf::shuffledFrames(first);
        // Equal seeds keep both generators in step, provided each call draws equally often from
        // the generator it is given and from no other source.
        EXPECT_EQ(frames, BookcaseShelf::shuffledFrames(second));
        auto sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::array<int, 6> { 1, 2, 3, 4, 5, 6 }));
        // One shuffle may happen to give 1 to 6 in order, so a changed order is asked of the 20
        // shelves together, not of each.
        someOrderDiffers |= frames != std::array<int, 6> { 1, 2, 3, 4, 5, 6 };
    }
    EXPECT_TRUE(someOrderDiffers);
}
