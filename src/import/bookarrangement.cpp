/*
 * Sets up an imported book's sizes, spreads its pages over at most three added chapters and fits
 * each page's picture to its box. SetUpEmptyBook has to come first, because the later fitting
 * reads the cover and page sizes it scales. AddImportChapter is meant for the time pages come in,
 * and ArrangeImportedBook makes up for chapters still lacking. FinishImportedBook runs that
 * arrangement and then decides whether the project counts as changed and whether work files are
 * prepared.
 */
#include "import/bookarrangement.h"

#include "core/book/imageelems.h"
#include "core/bookhelpers/fitting.h"
#include "core/bookhelpers/pagemoves.h"
#include "core/bookhelpers/projectbook.h"
#include "core/jobsink.h"
#include "core/orllog.h"
#include "core/project/project.h"
#include "core/rounding.h"

namespace import {

using namespace core;

// Walks the chapters, taking each one's page count off the index: with chapters of 2 and 3 pages,
// index 3 becomes 1, the second page of the second chapter. A negative index or one past the end
// gives null.
Tpage* GetPageAt(const TProject& Project, int GlobalIndex)
{
    const TBook& book = *Project.book();
    for (int c = 0; c < book.Count() && GlobalIndex >= 0; ++c) {
        const Tchapter* chapter = book.GetChapter(c);
        if (!chapter)
            continue;
        if (GlobalIndex < chapter->Count())
            return chapter->GetPage(GlobalIndex);
        GlobalIndex -= chapter->Count();
    }
    return nullptr;
}

void SetUpEmptyBook(TProject& Project, const QString& BaseName, const QSize& PageSize)
{
    const QSize FirstPageSize = PageSize.isValid() ? PageSize : QSize(0, 0);
    TBook& book = *Project.book();
    Project.SetDefaultName(BaseName);
    Project.MyFont()->SetText(BaseName);
    book.Setpagewidth(Project.CoverWidth());
    book.Setpageheight(Project.CoverHeight());
    // A project without a cover size takes the first page's size for book, page and cover alike.
    if (Project.CoverWidth() == 0 || Project.CoverHeight() == 0) {
        book.Setpagewidth(FirstPageSize.width());
        book.Setpageheight(FirstPageSize.height());
        Project.SetPageWidth(FirstPageSize.width());
        Project.SetPageHeight(FirstPageSize.height());
        Project.SetCoverWidth(FirstPageSize.width());
        Project.SetCoverHeight(FirstPageSize.height());
    }
    // Width and height are raised separately, so the book is at least as large as both cover and
    // page before the scale is worked out.
    if (Project.CoverWidth() < Project.PageWidth())
        book.Setpagewidth(Project.PageWidth());
    if (Project.CoverHeight() < Project.PageHeight())
        book.Setpageheight(Project.PageHeight());
    const double scale = GetFitScale(book.pagewidth(), book.pageheight(), 800);
    book.Setpagewidth(int(RoundHalfEven(book.pagewidth() * scale)));
    book.Setpageheight(int(RoundHalfEven(book.pageheight() * scale)));
    book.Setabc(NumberToLetters(book.pagewidth(), book.pageheight()));
    // Both old values are kept, because the height's calculation still needs the cover width that
    // the next setter overwrites.
    const int coverW = Project.CoverWidth();
    const int coverH = Project.CoverHeight();
    Project.SetCoverWidth(GetFittedWidth(coverW, coverH, book.pagewidth(), 1, book.pageheight()));
    Project.SetCoverHeight(GetFittedHeight(coverW, coverH, book.pagewidth(), 1, book.pageheight()));
    Project.SetPageWidth(int(RoundHalfEven(Project.PageWidth() * scale)));
    Project.SetPageHeight(int(RoundHalfEven(Project.PageHeight() * scale)));
}

void AddImportChapter(TProject& Project, int PagesBefore, int Index)
{
    TBook& book = *Project.book();
    const int chapters = book.Count();
    const int position = PagesBefore + Index;
    if (chapters >= 3)
        return;
    // Starting from an empty book, positions 0, 2 and 4 open the first, second and third chapter.
    // One call adds at most one chapter.
    if ((chapters == 0 && PagesBefore == 0) || (position > 1 && chapters == 1) || (position > 3 && chapters == 2))
        book.AddChapter();
}

namespace {

void fitPages(TProject& project, Tchapter& chapter, bool inner)
{
    const int boxW = inner ? project.PageWidth() : project.CoverWidth();
    const int boxH = inner ? project.PageHeight() : project.CoverHeight();
    const int spreadWidth = 2 * project.PageWidth();
    chapter.Setpagewidth(boxW);
    chapter.Setpageheight(boxH);
    for (int p = 0; p < chapter.Count(); ++p) {
        Tpage* page = chapter.GetPage(p);
        // Only a page whose first element is a picture is fitted; an empty page gives null here
        // and is passed over.
        auto* img = page && page->Count() > 0 ? dynamic_cast<Timg*>(page->GetElement(0)) : nullptr;
        // A landscape picture already two pages wide is done, so arranging the book again does not
        // double it.
        if (!img || (page->landscape() && img->width() == spreadWidth))
            continue;
        const int w = img->width();
        const int h = img->height();
        int width = GetFittedWidth(w, h, boxW, 1, boxH);
        img->Setheight(GetFittedHeight(w, h, boxW, 1, boxH));
        // A landscape picture covers both pages: with a page width of 400, a fitted width of 400
        // becomes 800.
        if (page->landscape() && (inner ? width < spreadWidth : width != spreadWidth))
            width *= 2;
        img->Setwidth(width);
    }
}

} // namespace

void ArrangeImportedBook(TProject& Project)
{
    TBook& book = *Project.book();
    if (book.Count() < 2 && Project.GetPageCount() > 2)
        book.AddChapter();
    if (book.Count() < 3 && Project.GetPageCount() > 4)
        book.AddChapter();
    if (book.Count() == 3)
        MergeChapterPages(*book.GetChapter(1), *book.GetChapter(2));
    if (Project.GetPageCount() == 0)
        return;
    for (int c = 0; c < book.Count(); ++c) {
        // With three chapters only the middle one, index 1, uses the page size, and the outer two
        // use the cover size. With one or two chapters all use the cover size.
        if (Tchapter* chapter = book.GetChapter(c))
            fitPages(Project, *chapter, c % 2 == 1 && book.Count() > 2);
    }
    SetPageTurningFlags(&Project);
}

void FinishImportedBook(TProject& Project, int PagesAtStart, bool Stopped, JobSink& Sink)
{
    try {
        // Runs for a stopped import too, so the pages that did arrive are arranged. Stopping only
        // skips the work files.
        ArrangeImportedBook(Project);
        if (Project.GetPageCount() != PagesAtStart)
            MarkProjectChanged(Project);
        if (!Stopped && Project.GetPageCount() > 0)
            Sink.PrepareWorkFiles();
    } catch (const std::exception& error) {
        // A standard exception ends here with a log line, and the steps after the failing one are
        // left out.
        WriteLog(QStringLiteral("terminate: %1").arg(QString::fromUtf8(error.what())));
    }
}

void ReportImportCompleted(JobSink& Sink)
{
    Sink.ProjectReady(0);
    Sink.JobFinished();
}

} // namespace import
