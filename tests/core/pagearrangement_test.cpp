/*
 * Exercises page operations on a book held as a list of chapters: finding a page by its running
 * index, dropping it elsewhere, deleting it, and making bookmarks and contents entries follow.
 * fillBook numbers the pages 1, 2, 3 in their widths, so pageOrder can tell afterwards where each
 * page went, while chapterSizes shows how they are split. Page indexes and bookmarks count from 0,
 * contents entries from 1, with 0 for an entry without a page.
 */
#include "core/bookhelpers/pagearrangement.h"

#include "core/book/book.h"
#include "core/project/project.h"
#include "core/toc/tocxmlex.h"

#include "support/contentsshape.h"
#include "support/testsandbox.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using namespace core;

namespace {

// The shape an import gives n pages: front two, then the inner pages, the back one or two.
std::vector<int> importShape(int n)
{
    if (n <= 2)
        return { n };
    // Too few pages for a middle: n = 3 gives { 2, 1 } and n = 4 gives { 2, 2 }.
    if (n <= 4)
        return { 2, n - 2 };
    // The back takes 1 page of an odd count and 2 of an even one, which leaves an even middle: n =
    // 7 gives { 2, 4, 1 }, n = 8 gives { 2, 4, 2 }.
    const int back = n % 2 == 1 ? 1 : 2;
    return { 2, n - 2 - back, back };
}

void fillBook(TBook& book, const std::vector<int>& sizes)
{
    // Runs on across the chapters, so a page's width is its index in the new book plus 1.
    int serial = 0;
    for (int size : sizes) {
        Tchapter* chapter = book.AddChapter();
        for (int p = 0; p < size; ++p)
            chapter->AddPage()->Setwidth(++serial);
    }
}

// Flattens the book to its page numbers in reading order. Empty chapters leave no trace here, so
// the split has to be checked separately with chapterSizes.
std::vector<int> pageOrder(const TBook& book)
{
    std::vector<int> out;
    for (int c = 0; c < book.Count(); ++c) {
        for (int p = 0; p < book.GetChapter(c)->Count(); ++p)
            out.push_back(book.GetChapter(c)->GetPage(p)->width());
    }
    return out;
}

std::vector<int> chapterSizes(const TBook& book)
{
    std::vector<int> out;
    for (int c = 0; c < book.Count(); ++c)
        out.push_back(book.GetChapter(c)->Count());
    return out;
}

std::vector<int> serials(int n)
{
    std::vector<int> out(n);
    std::iota(out.begin(), out.end(), 1);
    return out;
}

// The front, middle and back rule for a book of the import's shape.
PagePlace frontMiddleBack(int n, int i, int chapters)
{
    // Index of the first back page: 6 for n = 7 and for n = 8, so index 6 opens the last chapter.
    // For n = 1 or 2 it is 0, and the indexes fall through to the single chapter.
    const int c = n + n % 2 - 2;
    if (i < c)
        return { i > 1 ? 1 : 0, i < 2 ? i : i - 2 };
    return { chapters - 1, i - c };
}

} // namespace

TEST(PageArrangement, IndexesMapToTheChapterHoldingThePage)
{
    for (int n = 1; n <= 9; ++n) {
        TBook book;
        fillBook(book, importShape(n));
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(testing::Message() << n << " pages, index " << i);
            EXPECT_EQ(PlaceOfPage(book, i), frontMiddleBack(n, i, book.Count()));
        }
        // Index n is valid too and stands for the place behind the last page, which a drop at the
        // end needs.
        EXPECT_EQ(PlaceOfPage(book, n), (PagePlace { book.Count() - 1, book.GetChapter(book.Count() - 1)->Count() }));
        EXPECT_FALSE(PlaceOfPage(book, n + 1).isValid());
        EXPECT_FALSE(PlaceOfPage(book, -1).isValid());
    }
    TBook irregular;
    // The empty chapter 2 is stepped over: 1 + 3 + 0 pages come before index 4, so it maps to the
    // first page of chapter 3.
    fillBook(irregular, { 1, 3, 0, 2, 3 });
    const struct {
        int index;
        PagePlace place;
    } rows[] = { { 0, { 0, 0 } }, { 1, { 1, 0 } }, { 3, { 1, 2 } }, { 4, { 3, 0 } }, { 6, { 4, 0 } }, { 8, { 4, 2 } } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(PlaceOfPage(irregular, row.index), row.place);
    }
    // With no chapter to point into, even index 0 yields no valid place.
    EXPECT_FALSE(PlaceOfPage(TBook(), 0).isValid());
}

TEST(PageArrangement, DropPutsThePageInFrontOfTheTargetAndKeepsChapterSizes)
{
    // Both from and to count in the order before the drop, and to names the page that will follow
    // the dropped one. From 2 to 5 puts page 3 in front of page 6, so it ends at index 4; to = 8
    // in a book of 8 pages means behind the last one.
    const struct {
        const char* what;
        std::vector<int> shape;
        int from;
        int to;
        bool moved;
        std::vector<int> order;
    } rows[] = {
        { "onto itself", { 2, 4, 2 }, 3, 3, false, serials(8) },
        { "onto the next page", { 2, 4, 2 }, 3, 4, false, serials(8) },
        { "no pages", {}, 0, 0, false, {} },
        { "source out of range", { 2, 2 }, 4, 0, false, serials(4) },
        { "inside the middle, forward", { 2, 4, 2 }, 2, 5, true, { 1, 2, 4, 5, 3, 6, 7, 8 } },
        { "inside the middle, backward", { 2, 4, 2 }, 5, 2, true, { 1, 2, 6, 3, 4, 5, 7, 8 } },
        { "cover to the back", { 2, 4, 2 }, 0, 7, true, { 2, 3, 4, 5, 6, 7, 1, 8 } },
        { "after the last page", { 2, 4, 2 }, 0, 8, true, { 2, 3, 4, 5, 6, 7, 8, 1 } },
        { "back to the front", { 2, 4, 2 }, 7, 0, true, { 8, 1, 2, 3, 4, 5, 6, 7 } },
        { "to the first page of the next chapter", { 2, 4, 2 }, 1, 6, true, { 1, 3, 4, 5, 6, 2, 7, 8 } },
        { "across an empty chapter", { 2, 0, 3, 1 }, 5, 1, true, { 1, 6, 2, 3, 4, 5 } },
        { "irregular, forward over several", { 1, 3, 2, 3 }, 0, 6, true, { 2, 3, 4, 5, 6, 1, 7, 8, 9 } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TBook book;
        fillBook(book, row.shape);
        EXPECT_EQ(DropBookPage(book, row.from, row.to), row.moved);
        EXPECT_EQ(pageOrder(book), row.order);
        EXPECT_EQ(chapterSizes(book), row.shape);
        // Pages that crossed into another chapter must have been given that chapter as parent.
        for (int c = 0; c < book.Count(); ++c) {
            for (int p = 0; p < book.GetChapter(c)->Count(); ++p)
                EXPECT_EQ(book.GetChapter(c)->GetPage(p)->Parent(), book.GetChapter(c));
        }
        if (!row.moved)
            continue;
        // Every page's new index agrees with the drop's own arithmetic.
        for (int page = 0; page < int(row.order.size()); ++page)
            EXPECT_EQ(row.order[PageIndexAfterDrop(page, row.from, row.to)], page + 1) << "page " << page;
    }
}

TEST(PageArrangement, MarksFollowTheirPagesAfterADrop)
{
    TProject project;
    // The drop from 2 to 6 takes index 2 to 5 and 3 to 2, while 0 and 6 lie outside the shifted
    // range and stay.
    for (int page : { 0, 2, 3, 6 }) {
        Tbookmark* mark = project.Bookmarks()->AddBookmark();
        mark->Setpage(page);
    }
    Tcontent contents;
    Tcontent* chapter = contents.AddContent();
    chapter->Settitle(QStringLiteral("A"));
    // Contents pages count from 1: 3 is the dropped page at index 2 and becomes 6; the child's 4
    // is index 3 and becomes 3. The entry left at 0 must stay at 0.
    chapter->Setpage(3);
    Tcontent* child = chapter->AddContent();
    child->Settitle(QStringLiteral("a"));
    child->Setpage(4);
    Tcontent* unset = contents.AddContent();
    unset->Settitle(QStringLiteral("none"));
    FollowDroppedPage(*project.Bookmarks(), contents, 2, 6); // page 2 lands at 5
    std::vector<int> pages;
    for (int i = 0; i < project.Bookmarks()->Count(); ++i)
        pages.push_back(project.Bookmarks()->GetBookmark(i)->page());
    EXPECT_EQ(pages, (std::vector<int> { 0, 5, 2, 6 }));
    EXPECT_EQ(testsupport::ContentsShape(contents), "A:6[a:3] none:0");
}

TEST(PageArrangement, DeletionPassKeepsOrderSpreadsAndMarks)
{
    testsupport::TestSandbox sandbox;
    for (int n = 1; n <= 9; ++n) {
        for (int p = 0; p < n; ++p) {
            SCOPED_TRACE(testing::Message() << n << " pages, index " << p);
            TProject project;
            fillBook(*project.book(), importShape(n));
            Tbookmark* onPage = project.Bookmarks()->AddBookmark();
            onPage->Setpage(p);
            Tbookmark* last = project.Bookmarks()->AddBookmark();
            last->Setpage(n - 1);
            TTocXmlEx toc(sandbox.root() + QStringLiteral("toc.xml"));
            Tcontent* entry = toc.Contents()->AddContent();
            entry->Settitle(QStringLiteral("deleted"));
            entry->Setpage(p + 1);
            Tcontent* end = toc.Contents()->AddContent();
            end->Settitle(QStringLiteral("end"));
            end->Setpage(n);

            // The result is the number of pages deleted. The test does not save toc itself, so the
            // file shapes read below also show that the pass wrote it.
            EXPECT_EQ(RunPageDeletions(project, &toc, { p }), 1);

            std::vector<int> order = serials(n);
            order.erase(order.begin() + p);
            EXPECT_EQ(pageOrder(*project.book()), order);
            const std::vector<int> sizes = chapterSizes(*project.book());
            for (int size : sizes)
                EXPECT_GT(size, 0) << "an emptied chapter is removed";
            // Deleting the single page of a one-page book leaves no chapters, and front() must not
            // be called on an empty vector.
            if (n > 1)
                EXPECT_EQ(sizes.front(), std::min(2, n - 1)) << "the front spread stays whole";
            // If the deleted page is the last one, both bookmarks and both entries point at it and
            // go with it. Otherwise one of each is left and moves down by one: bookmark n - 1 to n
            // - 2, contents page n to n - 1.
            if (p == n - 1) {
                EXPECT_EQ(project.Bookmarks()->Count(), 0);
                EXPECT_EQ(testsupport::ContentsFileShape(toc.Path()), "");
            } else {
                ASSERT_EQ(project.Bookmarks()->Count(), 1);
                EXPECT_EQ(project.Bookmarks()->GetBookmark(0)->page(), n - 2);
                EXPECT_EQ(testsupport::ContentsFileShape(toc.Path()), "end:" + std::to_string(n - 1));
            }
        }
    }
}

TEST(PageArrangement, DeletionTableCases)
{
    // In the first row the middle falls to 3 pages and takes page 7 from the back to be even
    // again, giving 4 and 1. A front delete with two chapters joins what is left into one chapter
    // of 6.
    const struct {
        const char* what;
        std::vector<int> shape;
        QList<int> pending;
        std::vector<int> sizes;
        std::vector<int> order;
    } rows[] = {
        { "8 pages, index 5: middle position 3, middle and back balanced", { 2, 4, 2 }, { 5 }, { 2, 4, 1 },
            { 1, 2, 3, 4, 5, 7, 8 } },
        { "a chapter's only page removes the chapter", { 2, 2, 1 }, { 4 }, { 2, 2 }, { 1, 2, 3, 4 } },
        { "two clicks, the second index counted in the shortened book", { 2, 4, 2 }, { 1, 1 }, { 2, 2, 2 },
            { 1, 4, 5, 6, 7, 8 } },
        { "front delete with only two chapters", { 2, 5 }, { 0 }, { 6 }, { 2, 3, 4, 5, 6, 7 } },
        { "irregular: a page of the fourth chapter", { 1, 3, 2, 3 }, { 7 }, { 1, 4, 1, 2 },
            { 1, 2, 3, 4, 5, 6, 7, 9 } },
        { "out of range index skipped", { 2, 2 }, { 9, -1 }, { 2, 2 }, { 1, 2, 3, 4 } },
        { "every page", { 2, 1 }, { 0, 0, 0 }, {}, {} },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TProject project;
        fillBook(*project.book(), row.shape);
        // A null toc is accepted: the pass then has no contents to adjust.
        RunPageDeletions(project, nullptr, row.pending);
        EXPECT_EQ(chapterSizes(*project.book()), row.sizes);
        EXPECT_EQ(pageOrder(*project.book()), row.order);
    }
}
