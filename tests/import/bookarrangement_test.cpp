/*
 * Tests how imported pages are spread over chapters, how their pictures are scaled, and how an
 * empty book gets its size. importPages imitates an import by asking for a chapter before it adds
 * each page, and ArrangeImportedBook then runs once over the finished book. Page sizes, cover
 * sizes and landscape flags have to be set before that call, because it works from them. The
 * helpers read the result back as pages per chapter or as the picture of one page.
 */
#include "import/bookarrangement.h"

#include "core/book/imageelems.h"
#include "core/project/project.h"

#include <gtest/gtest.h>

#include <vector>

namespace import {

using namespace core;

namespace {

// Adds pages the way an import does: a chapter when due, then a page with a picture of the given size.
void importPages(TProject& project, int count, int width = 600, int height = 800)
{
    // Taken once, before the loop, so it stays the number of pages the book had before this import
    // while q counts the new ones.
    const int before = project.GetPageCount();
    for (int q = 0; q < count; ++q) {
        AddImportChapter(project, before, q);
        TBook& book = *project.book();
        auto img = std::make_unique<Timg>();
        img->Setwidth(width);
        img->Setheight(height);
        book.GetChapter(book.Count() - 1)->AddPage()->AddElement(std::move(img));
    }
}

std::vector<int> chapterSizes(const TProject& project)
{
    std::vector<int> sizes;
    for (int c = 0; c < project.book()->Count(); ++c)
        sizes.push_back(project.book()->GetChapter(c)->Count());
    return sizes;
}

// The index counts from 0 across all chapters. GetPageAt gives null outside the book and nothing
// here checks for it, so callers must pass an existing page.
Timg* picture(const TProject& project, int globalIndex)
{
    return dynamic_cast<Timg*>(GetPageAt(project, globalIndex)->GetElement(0));
}

} // namespace

TEST(BookArrangement, ChaptersOfAnImportIntoAnEmptyBook)
{
    // Chapter sizes before and after arranging. Seven pages arrive as 2, 2, 3 and end as 2, 4, 1;
    // ten arrive as 2, 2, 6 and end as 2, 6, 2. In these rows the last chapter ends with one page
    // for an odd total and two for an even one.
    const struct {
        int pages;
        std::vector<int> during;
        std::vector<int> after;
    } rows[] = {
        { 1, { 1 }, { 1 } },
        { 2, { 2 }, { 2 } },
        { 3, { 2, 1 }, { 2, 1 } },
        { 6, { 2, 2, 2 }, { 2, 2, 2 } },
        { 7, { 2, 2, 3 }, { 2, 4, 1 } },
        { 10, { 2, 2, 6 }, { 2, 6, 2 } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pages);
        TProject project;
        project.SetPageWidth(300);
        project.SetPageHeight(400);
        project.SetCoverWidth(300);
        project.SetCoverHeight(400);
        importPages(project, row.pages);
        EXPECT_EQ(chapterSizes(project), row.during);
        ArrangeImportedBook(project);
        EXPECT_EQ(chapterSizes(project), row.after);
    }
}

TEST(BookArrangement, AFurtherImportKeepsAddingToTheLastChapter)
{
    TProject project;
    importPages(project, 3);
    ArrangeImportedBook(project);
    importPages(project, 2);
    // The first import left 2, 1. The next page fills the second chapter to two, and the one after
    // it opens a third.
    EXPECT_EQ(chapterSizes(project), std::vector<int>({ 2, 2, 1 }));
    ArrangeImportedBook(project);
    EXPECT_EQ(chapterSizes(project), std::vector<int>({ 2, 2, 1 }));
    EXPECT_EQ(GetPageAt(project, 5), nullptr);
    EXPECT_EQ(GetPageAt(project, -1), nullptr);
}

TEST(BookArrangement, PicturesFitTheirChapterBox)
{
    TProject project;
    project.SetCoverWidth(400);
    project.SetCoverHeight(500);
    project.SetPageWidth(300);
    project.SetPageHeight(400);
    importPages(project, 6, 800, 1000);
    GetPageAt(project, 2)->Setlandscape(true); // inner
    GetPageAt(project, 4)->Setlandscape(true); // back cover chapter
    picture(project, 4)->Setwidth(600); // already 2 x PageWidth: left alone
    picture(project, 4)->Setheight(123);
    GetPageAt(project, 5)->Setlandscape(true);
    ArrangeImportedBook(project);
    EXPECT_EQ(project.book()->GetChapter(0)->pagewidth(), 400);
    EXPECT_EQ(project.book()->GetChapter(1)->pagewidth(), 300);
    EXPECT_EQ(project.book()->GetChapter(2)->pageheight(), 500);
    // An 800 by 1000 picture scaled to the inner height of 400 becomes 320 wide, even though the
    // box is only 300. Landscape then doubles the width alone, to 640.
    const struct {
        int index, width, height;
    } rows[] = {
        { 0, 400, 500 }, // cover box
        { 2, 640, 400 }, // inner box by its height, landscape: twice as wide
        { 3, 320, 400 }, // inner box: a tall picture takes the box's height
        { 4, 600, 123 }, // a spread already as wide as two pages
        { 5, 800, 500 }, // landscape cover: doubled as it differs from two inner pages
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(picture(project, row.index)->width(), row.width);
        EXPECT_EQ(picture(project, row.index)->height(), row.height);
    }
}

TEST(BookArrangement, EmptyBookTakesItsSizeFromTheFirstPage)
{
    TProject project;
    SetUpEmptyBook(project, QStringLiteral("report"), QSize(612, 792));
    EXPECT_EQ(project.DefaultName(), QStringLiteral("report"));
    EXPECT_EQ(project.MyFont()->Text(), QStringLiteral("report"));
    // The longer side becomes 800: 612 x 800 / 792 is 618.18, so the width is 618.
    EXPECT_EQ(project.book()->pagewidth(), 618);
    EXPECT_EQ(project.book()->pageheight(), 800);
    EXPECT_EQ(project.book()->abc(), QStringLiteral("bebi")); // 1418
    EXPECT_EQ(project.CoverWidth(), 618);
    EXPECT_EQ(project.CoverHeight(), 800);
    EXPECT_EQ(project.PageWidth(), 618);
    EXPECT_EQ(project.PageHeight(), 800);

    TProject unreadable;
    SetUpEmptyBook(unreadable, QStringLiteral("x"), QSize());
    EXPECT_EQ(unreadable.book()->pagewidth(), 0) << "no size, no division by zero";
    EXPECT_EQ(unreadable.CoverHeight(), 0);

    TProject sized; // a cover size set by the user wins over the document
    sized.SetCoverWidth(1000);
    sized.SetCoverHeight(500);
    sized.SetPageWidth(1000);
    sized.SetPageHeight(500);
    SetUpEmptyBook(sized, QStringLiteral("y"), QSize(612, 792));
    // The same limit of 800 shrinks the 1000 by 500 cover by 0.8, to 800 by 400.
    EXPECT_EQ(sized.book()->pagewidth(), 800);
    EXPECT_EQ(sized.book()->pageheight(), 400);
    EXPECT_EQ(sized.CoverWidth(), 800);
    EXPECT_EQ(sized.PageHeight(), 400);
}

} // namespace import
