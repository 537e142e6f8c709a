#pragma once

#include <QList>

namespace core {

class TBook;
class TProject;
class TTocXmlEx;
class Tbookmarks;
class Tcontent;

// Where a book page sits: its chapter and its position in that chapter.
struct PagePlace {
    int chapter = -1;
    int position = -1;
    bool isValid() const { return chapter >= 0; }
    bool operator==(const PagePlace&) const = default;
};

int BookPageCount(const TBook& Book);
// Found by walking the chapters' real page counts, so any shape of book maps right. Index == page count
// gives the place after the last page; anything else out of range is invalid.
PagePlace PlaceOfPage(const TBook& Book, int Index);

// Dropping page From in front of page To (To == page count: after the last) leaves it at this index.
int DroppedPageIndex(int From, int To);
// Where page Page (0-based) ends after that drop.
int PageIndexAfterDrop(int Page, int From, int To);
// Moves page From in front of page To; the chapters keep their sizes (the ones in between pass a page on).
// False, and nothing changed, when the page would stay where it is or an index is out of range.
bool DropBookPage(TBook& Book, int From, int To);
// Contents entries (1-based pages) and bookmarks (0-based pages) follow their pages after a drop.
void FollowDroppedPage(Tbookmarks& Bookmarks, Tcontent& Contents, int From, int To);

// Deletes page Index and evens out the spreads of the front, middle and back chapters; balances whose
// chapters do not exist are skipped and emptied chapters are removed. False when Index is out of range.
bool DeleteBookPage(TBook& Book, int Index);
// The bookmarks of deleted page Index (0-based) go, later ones move down one page.
void RemoveBookmarksOfPage(Tbookmarks& Bookmarks, int Index);

// One pass over the pages waiting for deletion, each index counted in the book as it is by then: the page
// goes, its contents entries (when a contents file is open) and bookmarks go and later ones move down.
// Returns the pages deleted.
int RunPageDeletions(TProject& Project, TTocXmlEx* Contents, const QList<int>& Pending);

} // namespace core
