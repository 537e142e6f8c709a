#pragma once

#include <QString>

namespace core {

class TProject;

// The translation between the project's settings (the user's terms) and the book's viewer attributes,
// and the page flags that follow from the settings. Nothing happens for a null project.

// Marks the project changed (Modified and ListChanged) after its book changed: pages added, moved or
// deleted, an element edited. The book is a tree of its own, so its changes never reach the project by
// themselves; whoever changes the book calls this, so that closing asks to save.
void MarkProjectChanged(TProject& Project);

// Book attributes and bookmarks from the settings, then page colours, turning flags and stiffness.
void ApplyProjectToBook(TProject* Project);
// The reverse, through the project's setters; the font text, page transparency, UsePSW and BookLangs stay.
void ApplyBookToProject(TProject* Project);

// The ARGB colour of the book and its pages: alpha (10 - Transparency) * 255 / 10 over the RGB colour.
qint64 BookBgColor(qint64 RgbColor, qint64 Transparency);

void SetPagesBgColor(TProject* Project);
// Pages may turn, except in start mode 2: page 2 of the first chapter and the pages of the last chapter.
void SetPageTurningFlags(TProject* Project);
// IsHardCover rules the first and the last chapter, IsHardPage the others: 0 soft, 1 stiff, else unchanged.
void SetPageStiffness(TProject* Project);

// 0 all off, 1 all on, 2 mixed; the inner pages are all but the very first and the very last page
// (0 when there is none).
int GetPagesLandscapeState(const TProject* Project);
int GetInnerPagesStiffState(const TProject* Project);
// The very first and very last page: 0 or 1 when they agree, 2 when not, 0 without pages.
int GetCoverStiffState(const TProject* Project);

// Writes the work folder's book.xml: as one chapter for a landscape book, else the book as it is.
// Raises ModelError when the file cannot be written.
void WriteBookXml(TProject* Project);
// Saves a copy of the book with all pages in one chapter to FileName (book.xml when empty); the
// project is unchanged.
void SaveBookAsSingleChapter(const TProject* Project, const QString& FileName);

} // namespace core
