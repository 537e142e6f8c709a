#pragma once

namespace core {

class Tchapter;

// Moving pages between chapters: the page object itself changes its chapter (and parent), nothing is copied.
// Calls that find no page to move do nothing.

void MovePage(Tchapter& A, int IndexA, Tchapter& B, int IndexB);
// The last page of A becomes the first of B; Backward: the first page of B goes to the end of A.
void MovePageBetweenChapters(Tchapter& A, Tchapter& B, bool Backward);
// Evens out a spread: into an empty B go A's last two pages (as many as A has); an odd A with an even B
// takes B's first page; otherwise A's last page goes to the front of B.
void BalanceSpreadPages(Tchapter& A, Tchapter& B);
// Moves pages from the front of B to the end of A until B keeps one page (odd total) or two (even total).
void MergeChapterPages(Tchapter& A, Tchapter& B);

} // namespace core
