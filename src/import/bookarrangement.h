#pragma once

#include <QSize>
#include <QString>

namespace core {
class JobSink;
class TProject;
class Tpage;
}

namespace import {

// The book-model steps of a PDF import that do not depend on the tools, kept apart so that they can be
// tested on a model alone.

// The page at a position counted through all chapters from 0; null outside.
core::Tpage* GetPageAt(const core::TProject& Project, int GlobalIndex);

// First import into an empty book: the default name and title become BaseName; the book is sized from
// the cover size, or from FirstPageSize when the cover size is not set, fitted into 800 pixels, and the
// project's cover and page sizes follow.
void SetUpEmptyBook(core::TProject& Project, const QString& BaseName, const QSize& FirstPageSize);

// Before entry Index of an import into a book that had PagesBefore pages: a new chapter when the first
// two, the next two and the rest of the pages need one (at most three chapters).
void AddImportChapter(core::TProject& Project, int PagesBefore, int Index);

// After an import (also a cancelled one): front cover, inner pages and back cover chapters, page pictures
// fitted into their chapter's page box (landscape pages twice as wide), turning flags.
void ArrangeImportedBook(core::TProject& Project);

// The end of an import on its worker, also a stopped one: the book arranged for the pages made (they stay),
// the project marked changed when pages were added, and the main window asked to prepare its work files
// unless the import was stopped or the book has no page. A failure is logged.
void FinishImportedBook(core::TProject& Project, int PagesAtStart, bool Stopped, core::JobSink& Sink);

// The last reports of an import that ran to its end: the project is ready, the job finished.
void ReportImportCompleted(core::JobSink& Sink);

} // namespace import
