/*
 * Hands page objects from chapter to chapter; the other functions all go through MovePage, which
 * takes the page out of one chapter before it inserts it into the other.
 */
#include "core/bookhelpers/pagemoves.h"

#include "core/book/chapter.h"

namespace core {

void MovePage(Tchapter& A, int IndexA, Tchapter& B, int IndexB)
{
    if (IndexA < 0 || IndexA >= A.Count())
        return;
    std::unique_ptr<TBaseObj> page = A.Extract(IndexA);
    // Counted after the extraction: when A and B are the same chapter, IndexB refers to the list
    // without the page.
    const int target = qBound(0, IndexB, B.Count());
    if (B.Insert(target, std::move(page)) < 0 && page)
        A.Insert(IndexA, std::move(page)); // B refused it: it stays where it was
}

void MovePageBetweenChapters(Tchapter& A, Tchapter& B, bool Backward)
{
    if (Backward) {
        if (B.Count() > 0)
            MovePage(B, 0, A, A.Count());
    } else if (A.Count() > 0) {
        MovePage(A, A.Count() - 1, B, 0);
    }
}

void BalanceSpreadPages(Tchapter& A, Tchapter& B)
{
    if (B.Count() == 0) {
        for (int moved = 0; moved < 2 && A.Count() > 0; ++moved)
            MovePageBetweenChapters(A, B, false);
    } else if (A.Count() % 2 == 1 && B.Count() % 2 == 0) {
        MovePageBetweenChapters(A, B, true);
    } else {
        MovePageBetweenChapters(A, B, false);
    }
}

void MergeChapterPages(Tchapter& A, Tchapter& B)
{
    if (B.Count() == 0)
        return;
    // A ends with an even count when pages move: 3 and 4 become 6 and 1, 4 and 4 become 6 and 2.
    const int keep = (A.Count() + B.Count()) % 2 == 1 ? 1 : 2;
    while (B.Count() > keep)
        MovePageBetweenChapters(A, B, true);
}

} // namespace core
