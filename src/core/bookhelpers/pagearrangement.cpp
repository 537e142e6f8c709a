/*
 * Moves and deletes single pages of a book that is split into chapters, and keeps bookmarks and
 * contents entries in step with them. Callers count pages through the whole book; PlaceOfPage
 * turns such an index into a chapter and a position for the page moves to work on. A drop takes
 * two calls with the same From and To: DropBookPage changes the book, FollowDroppedPage renumbers
 * what points into it. RunPageDeletions does both halves itself for deletions, one page after the
 * other.
 */
#include "core/bookhelpers/pagearrangement.h"

#include "core/book/book.h"
#include "core/bookhelpers/pagemoves.h"
#include "core/orllog.h"
#include "core/project/project.h"
#include "core/toc/content.h"
#include "core/toc/tocxmlex.h"

namespace core {

int BookPageCount(const TBook& Book)
{
    int count = 0;
    for (int c = 0; c < Book.Count(); ++c) {
        if (const Tchapter* chapter = Book.GetChapter(c))
            count += chapter->Count();
    }
    return count;
}

PagePlace PlaceOfPage(const TBook& Book, int Index)
{
    if (Index < 0)
        return {};
    int first = 0;
    int last = -1;
    for (int c = 0; c < Book.Count(); ++c) {
        const Tchapter* chapter = Book.GetChapter(c);
        if (!chapter)
            continue;
        last = c;
        // With chapters of 2, 4 and 2 pages, index 3 gives chapter 1, position 1; index 8 leaves
        // the loop and becomes chapter 2, position 2.
        if (Index < first + chapter->Count())
            return { c, Index - first };
        first += chapter->Count();
    }
    if (Index == first && last >= 0)
        return { last, Book.GetChapter(last)->Count() };
    return {};
}

// The page is taken out before it is put in, so a target behind it shifts down by one: from 1 to 4
// it lands at 3, from 4 to 1 at 1.
int DroppedPageIndex(int From, int To) { return To > From ? To - 1 : To; }

int PageIndexAfterDrop(int Page, int From, int To)
{
    const int target = DroppedPageIndex(From, To);
    if (Page == From)
        return target;
    // Only the pages between the two places shift: from 1 to 4, pages 2 and 3 become 1 and 2; from
    // 4 to 1, pages 1 to 3 become 2 to 4.
    if (From < target && Page > From && Page <= target)
        return Page - 1;
    if (target < From && Page >= target && Page < From)
        return Page + 1;
    return Page;
}

bool DropBookPage(TBook& Book, int From, int To)
{
    const int count = BookPageCount(Book);
    // In front of itself or of its successor the page would not move. To may equal the page count,
    // From may not.
    if (count == 0 || From < 0 || From >= count || To < 0 || To > count || To == From || To == From + 1)
        return false;
    const PagePlace from = PlaceOfPage(Book, From);
    const PagePlace to = PlaceOfPage(Book, To);
    Tchapter& source = *Book.GetChapter(from.chapter);
    if (from.chapter == to.chapter) {
        MovePage(source, from.position, source, DroppedPageIndex(from.position, to.position));
        return true;
    }
    // Sizes 2, 4, 2 with page 0 dropped before page 3: the chapters become 1, 2 and then 0, 3, 4,
    // 5 once page 2 has been passed back to the first, and page 0 has index 2 as DroppedPageIndex
    // says.
    MovePage(source, from.position, *Book.GetChapter(to.chapter), to.position);
    // The chapters between pass one page along so that every chapter keeps its size.
    if (from.chapter < to.chapter) {
        for (int k = from.chapter; k < to.chapter; ++k)
            MovePageBetweenChapters(*Book.GetChapter(k), *Book.GetChapter(k + 1), true);
    } else {
        for (int k = to.chapter; k < from.chapter; ++k)
            MovePageBetweenChapters(*Book.GetChapter(k), *Book.GetChapter(k + 1), false);
    }
    return true;
}

namespace {

void followContents(Tcontent& entry, int From, int To)
{
    for (int i = 0; i < entry.Count(); ++i) {
        Tcontent* child = entry.GetItem(i);
        if (!child)
            continue;
        // Entries below page 1 keep their value, but their children are still visited.
        if (child->page() >= 1)
            child->Setpage(PageIndexAfterDrop(child->page() - 1, From, To) + 1);
        followContents(*child, From, To);
    }
}

void balance(TBook& Book, int A, int B)
{
    Tchapter* a = A < Book.Count() ? Book.GetChapter(A) : nullptr;
    Tchapter* b = B < Book.Count() ? Book.GetChapter(B) : nullptr;
    if (!a || !b || (a->Count() == 0 && b->Count() == 0))
        return;
    BalanceSpreadPages(*a, *b);
}

} // namespace

void FollowDroppedPage(Tbookmarks& Bookmarks, Tcontent& Contents, int From, int To)
{
    for (int i = 0; i < Bookmarks.Count(); ++i) {
        if (Tbookmark* mark = Bookmarks.GetBookmark(i))
            mark->Setpage(PageIndexAfterDrop(mark->page(), From, To));
    }
    followContents(Contents, From, To);
}

bool DeleteBookPage(TBook& Book, int Index)
{
    // The count from before the deletion decides which balances run. Deleting page 0 from sizes 2,
    // 4, 2 leaves 1, 4, 2; the two balances make it 2, 3, 2 and then 2, 4, 1.
    const int n = BookPageCount(Book);
    if (Index < 0 || Index >= n)
        return false;
    const PagePlace place = PlaceOfPage(Book, Index);
    Book.GetChapter(place.chapter)->Delete(place.position);
    // The front chapter holds the first spread, the middle the inner pages, the back the last spread.
    if (n >= 3 && place.chapter == 0) {
        balance(Book, 0, 1);
        if (n >= 5)
            balance(Book, 1, 2);
    } else if (n >= 5 && place.chapter == 1) {
        balance(Book, 1, 2);
    } else if (n >= 7 && place.chapter >= 2) {
        balance(Book, 1, 2);
    }
    // Runs from the end so that a removal does not shift the chapters still to be checked.
    for (int c = Book.Count() - 1; c >= 0; --c) {
        const Tchapter* chapter = Book.GetChapter(c);
        if (chapter && chapter->Count() == 0)
            Book.Delete(c);
    }
    return true;
}

void RemoveBookmarksOfPage(Tbookmarks& Bookmarks, int Index)
{
    for (int i = Bookmarks.Count() - 1; i >= 0; --i) {
        Tbookmark* mark = Bookmarks.GetBookmark(i);
        if (!mark)
            continue;
        if (mark->page() == Index)
            Bookmarks.Delete(i);
        else if (mark->page() > Index)
            mark->Setpage(mark->page() - 1);
    }
}

int RunPageDeletions(TProject& Project, TTocXmlEx* Contents, const QList<int>& Pending)
{
    int deleted = 0;
    for (int p : Pending) {
        // A refused index must leave contents and bookmarks alone, so the book goes first. To
        // delete the pages that start out as 2 and 3, Pending holds 2 twice.
        if (!DeleteBookPage(*Project.book(), p))
            continue;
        ++deleted;
        if (Contents && !Contents->RemovePage(p + 1))
            WriteLog(QStringLiteral("delete toc error"));
        RemoveBookmarksOfPage(*Project.Bookmarks(), p);
    }
    return deleted;
}

} // namespace core
