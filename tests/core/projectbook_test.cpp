/*
 * Checks the step between the project's settings and the book the viewer reads, in both
 * directions, then page flags, page moves and the written book.xml. ApplyProjectToBook converts
 * settings into book attributes, and ApplyBookToProject converts back those that can be recovered.
 * Pages are followed through moves by the serial numbers in their widths. The state queries answer
 * 0 for none, 1 for all and 2 for a mixture.
 */
#include "core/book/imageelems.h"
#include "core/bookhelpers/pagemoves.h"
#include "core/bookhelpers/projectbook.h"
#include "core/pathgetter.h"
#include "core/project/project.h"

#include "support/testsandbox.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace core;

namespace {

// A book of the given chapter sizes; every page remembers its creation order in `width`.
void fillBook(TProject& project, const std::vector<int>& chapterSizes)
{
    int serial = 0;
    for (int size : chapterSizes) {
        Tchapter* chapter = project.book()->AddChapter();
        for (int p = 0; p < size; ++p)
            chapter->AddPage()->Setwidth(++serial);
    }
}

std::vector<int> serials(const Tchapter& chapter)
{
    std::vector<int> out;
    for (int p = 0; p < chapter.Count(); ++p) {
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that has a result.
        EXPECT_EQ(chapter.GetPage(p)->Parent(), &chapter) << "the moved page knows its chapter";
        out.push_back(chapter.GetPage(p)->width());
    }
    return out;
}

} // namespace

TEST(ProjectToBook, SettingsBecomeViewerAttributesAndComeBack)
{
    TProject project;
    fillBook(project, { 1, 1 });
    // 13421772 is 0xCCCCCC. At transparency 0 the alpha byte is FF, which gives 0xFFCCCCCC =
    // 4291611852; at transparency 10 it is 0 and the plain number remains.
    project.SetPageBackColor(13421772);
    project.SetPageTranColor(0);
    // Percent of transparency becomes opacity: 1 - 25 / 100 = 0.75.
    project.SetRefTransparent(25);
    project.SetFlipSpeed(0);
    project.SetPSW(QStringLiteral("secret"));
    project.SetIsRight2Left(true);
    project.Bookmarks()->AddBookmark()->Settitle(QStringLiteral("Start"));
    project.Bookmarks()->GetBookmark(0)->Setpage(3);
    ApplyProjectToBook(&project);
    // Refers to the project's own book, so the checks after the second apply see the new values
    // through it.
    const TBook& book = *project.book();
    EXPECT_EQ(book.bgcolor(), 4291611852);
    EXPECT_EQ(book.GetChapter(1)->GetPage(0)->bgcolor(), 4291611852) << "pages take the book's colour";
    EXPECT_DOUBLE_EQ(book.reflectionalpha(), 0.75);
    EXPECT_DOUBLE_EQ(book.dragspeed(), 0.25) << "no speed of 0";
    EXPECT_EQ(book.password(), QString()) << "a password only when it is in use";
    EXPECT_FALSE(book.ltr());
    ASSERT_EQ(book.bookmarks()->Count(), 1);
    EXPECT_EQ(book.bookmarks()->GetBookmark(0)->page(), 3);

    project.SetUsePSW(true);
    project.SetPageTranColor(10);
    ApplyProjectToBook(&project);
    EXPECT_EQ(book.password(), QStringLiteral("secret"));
    EXPECT_EQ(book.bgcolor(), 13421772) << "fully transparent: alpha 0";

    // Back: the book's values reach the project; the font text, transparency, UsePSW and BookLangs stay.
    project.book()->Setbgcolor(0x80112233);
    project.book()->Setreflectionalpha(0.75);
    project.book()->Setpassword(QStringLiteral("other"));
    project.book()->Settitle(QStringLiteral("Book title"));
    project.book()->Setlang(QStringLiteral("xx"));
    project.book()->bookmarks()->Clear();
    // Moved away from 25 on purpose, so that the 25 expected below has to come from the book's
    // 0.75.
    project.SetRefTransparent(0);
    ApplyBookToProject(&project);
    // The alpha byte 0x80 is cut off and just the colour comes back. It does not touch the
    // transparency, which stays at 10.
    EXPECT_EQ(project.PageBackColor(), 0x112233);
    EXPECT_EQ(project.RefTransparent(), 25);
    EXPECT_EQ(project.PSW(), QStringLiteral("other"));
    EXPECT_EQ(project.PageTranColor(), 10);
    EXPECT_TRUE(project.UsePSW());
    EXPECT_NE(project.MyFont()->Text(), QStringLiteral("Book title"));
    EXPECT_NE(project.BookLangs(), QStringLiteral("xx"));
    // An empty list in the book empties the project's list too; the bookmark set at the start is
    // gone.
    EXPECT_EQ(project.Bookmarks()->Count(), 0);
    EXPECT_TRUE(project.IsRight2Left());
}

// Page shading reaches the viewer through book.xml and comes back: off is written, on is the book's default.
TEST(ProjectToBook, PageShadingTravelsThroughBookXml)
{
    for (const bool shading : { false, true }) {
        SCOPED_TRACE(shading);
        TProject project;
        fillBook(project, { 1 });
        project.SetUseGradient(shading);
        ApplyProjectToBook(&project);
        const QByteArray text = project.book()->SaveXmlText();
        // The attribute is written just for shading off. With shading on the text says nothing, so
        // a book read from it has to start out with shading on.
        EXPECT_EQ(text.contains("bggradient=\"false\""), !shading) << text.left(400).constData();
        EXPECT_FALSE(text.contains("bggradient=\"true\""));

        TProject reread;
        reread.book()->LoadXmlText(text);
        // Set to the opposite first, so that the expected value has to come from the text just
        // loaded.
        reread.SetUseGradient(!shading);
        ApplyBookToProject(&reread);
        EXPECT_EQ(reread.UseGradient(), shading);
    }
}

TEST(ProjectToBook, ColourOfEveryTransparency)
{
    // The alpha follows (10 - t) * 255 / 10, cut to a whole number: t = 5 gives 127.5 and so 0x7F.
    // Values outside 0 to 10 act like the nearer end. The alpha already in the input colour is
    // replaced, not combined.
    const struct {
        qint64 transparency;
        qint64 expected;
    } rows[] = { { 0, 0xFFCCCCCC }, { 5, 0x7FCCCCCC }, { 10, 0x00CCCCCC }, { 12, 0x00CCCCCC }, { -3, 0xFFCCCCCC } };
    for (const auto& row : rows)
        EXPECT_EQ(BookBgColor(0x7FCCCCCC, row.transparency), row.expected) << row.transparency;
}

TEST(PageFlags, StartModeTwoAndStiffness)
{
    TProject project;
    fillBook(project, { 3, 2, 2 });
    // Switched off beforehand, to show that a third page in the front chapter is not touched by
    // the flags.
    project.book()->GetChapter(0)->GetPage(2)->Setturningenabled(false);
    // In mode 2 the first page can be turned, the second cannot, the middle chapter can and the
    // whole last chapter cannot.
    project.SetIsOpenBook(2);
    SetPageTurningFlags(&project);
    auto turning = [&](int c, int p) { return project.book()->GetChapter(c)->GetPage(p)->turningenabled(); };
    EXPECT_TRUE(turning(0, 0));
    EXPECT_FALSE(turning(0, 1));
    EXPECT_FALSE(turning(0, 2)) << "left as it was";
    EXPECT_TRUE(turning(1, 0) && turning(1, 1));
    EXPECT_FALSE(turning(2, 0) || turning(2, 1));

    TProject single;
    fillBook(single, { 3 });
    // Hard cover and soft inner pages contradict each other in a book of one chapter. The cover
    // setting wins for all three pages, so the query for inner pages answers 1 as well.
    single.SetIsHardCover(1);
    single.SetIsHardPage(0);
    SetPageStiffness(&single);
    for (int p = 0; p < 3; ++p)
        EXPECT_TRUE(single.book()->GetChapter(0)->GetPage(p)->stiff()) << "one chapter is all cover";
    EXPECT_EQ(GetCoverStiffState(&single), 1);
    EXPECT_EQ(GetInnerPagesStiffState(&single), 1);

    // Just 0 and 1 would overwrite the inner pages here. With 7 the page made hard by hand stays
    // so, and the inner state is mixed.
    project.SetIsHardCover(1);
    project.SetIsHardPage(7); // unchanged
    project.book()->GetChapter(1)->GetPage(0)->Setstiff(true);
    SetPageStiffness(&project);
    EXPECT_EQ(GetInnerPagesStiffState(&project), 2);
    // The first page is still hard and the last one now soft, so the cover counts as mixed.
    project.book()->GetChapter(2)->GetPage(1)->Setstiff(false);
    EXPECT_EQ(GetCoverStiffState(&project), 2);

    // The inside of the front cover made hard on its own: the first and last pages agree, the rule would not.
    TProject inside;
    fillBook(inside, { 2, 2, 2 });
    inside.book()->GetChapter(0)->GetPage(1)->Setstiff(true);
    EXPECT_EQ(GetCoverStiffState(&inside), 2);
    // The 2 from the query goes back into the setting, and SetPageStiffness then leaves the cover
    // pages as they are instead of making them alike.
    inside.SetIsHardCover(GetCoverStiffState(&inside));
    SetPageStiffness(&inside);
    EXPECT_TRUE(inside.book()->GetChapter(0)->GetPage(1)->stiff()) << "kept";
}

TEST(PageFlags, StateQueriesOverInnerPages)
{
    TProject none;
    // A project without chapters has no page to look at; the queries must answer 0 instead of
    // reaching for a first page.
    EXPECT_EQ(GetPagesLandscapeState(&none), 0);
    EXPECT_EQ(GetCoverStiffState(&none), 0);
    TProject two;
    fillBook(two, { 2 });
    two.book()->GetChapter(0)->GetPage(0)->Setlandscape(true);
    EXPECT_EQ(GetPagesLandscapeState(&two), 0) << "covers only: no inner page";
    TProject book;
    // The first and last page are cover, which leaves two inner pages: one landscape page gives 2,
    // both give 1.
    fillBook(book, { 1, 2, 1 });
    book.book()->GetChapter(1)->GetPage(0)->Setlandscape(true);
    EXPECT_EQ(GetPagesLandscapeState(&book), 2);
    book.book()->GetChapter(1)->GetPage(1)->Setlandscape(true);
    EXPECT_EQ(GetPagesLandscapeState(&book), 1);
}

TEST(PageMoves, BalanceMergeAndMove)
{
    // Balancing depends on A. An odd A takes the first page of B, 3 and 2 becoming 4 and 1; an
    // even A hands over its last page, 4 and 2 becoming 3 and 3. With an empty B up to two pages
    // go over, so 3 and 0 become 1 and 2.
    const struct {
        const char* what;
        std::vector<int> sizes; // A, B
        // Merging fills A from B until B keeps 1 page of an odd total or 2 of an even one: 2 and 5
        // become 6 and 1. A single move takes the last page of A to the front of B, or the first
        // page of B to the end of A; an empty B gives nothing.
        std::function<void(Tchapter&, Tchapter&)> move;
        std::vector<int> a;
        std::vector<int> b;
    } rows[] = {
        { "balance odd A, even B", { 3, 2 }, BalanceSpreadPages, { 1, 2, 3, 4 }, { 5 } },
        { "balance even A", { 4, 2 }, BalanceSpreadPages, { 1, 2, 3 }, { 4, 5, 6 } },
        { "balance into empty B", { 3, 0 }, BalanceSpreadPages, { 1 }, { 2, 3 } },
        { "balance one page into empty B", { 1, 0 }, BalanceSpreadPages, {}, { 1 } },
        { "balance nothing", { 0, 0 }, BalanceSpreadPages, {}, {} },
        { "merge odd total", { 2, 5 }, MergeChapterPages, { 1, 2, 3, 4, 5, 6 }, { 7 } },
        { "merge even total", { 2, 4 }, MergeChapterPages, { 1, 2, 3, 4 }, { 5, 6 } },
        { "merge empty B", { 2, 0 }, MergeChapterPages, { 1, 2 }, {} },
        { "forward", { 2, 1 }, [](Tchapter& a, Tchapter& b) { MovePageBetweenChapters(a, b, false); }, { 1 },
            { 2, 3 } },
        { "backward", { 2, 1 }, [](Tchapter& a, Tchapter& b) { MovePageBetweenChapters(a, b, true); }, { 1, 2, 3 },
            {} },
        { "backward from empty B", { 1, 0 }, [](Tchapter& a, Tchapter& b) { MovePageBetweenChapters(a, b, true); },
            { 1 }, {} },
        { "move by index", { 3, 2 }, [](Tchapter& a, Tchapter& b) { MovePage(a, 0, b, 1); }, { 2, 3 }, { 4, 1, 5 } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TProject project;
        fillBook(project, row.sizes);
        // Both references are taken before the move and read after it. A move may empty a chapter,
        // as balancing one page into an empty B does, but must not remove it from the book.
        Tchapter& a = *project.book()->GetChapter(0);
        Tchapter& b = *project.book()->GetChapter(1);
        row.move(a, b);
        EXPECT_EQ(serials(a), row.a);
        EXPECT_EQ(serials(b), row.b);
    }
}

TEST(ProjectChange, EveryKindOfBookChangeAsksForASaveUntilSaved)
{
    testsupport::TestSandbox sandbox;
    const struct {
        const char* what;
        std::function<void(TBook&)> change;
    } rows[] = {
        { "page added", [](TBook& book) { book.GetChapter(1)->AddPage(); } },
        { "page moved", [](TBook& book) { MovePageBetweenChapters(*book.GetChapter(0), *book.GetChapter(1), false); } },
        { "page deleted", [](TBook& book) { book.GetChapter(0)->Delete(0); } },
        { "element changed", [](TBook& book) { book.GetChapter(0)->GetPage(1)->GetElement(0)->Setleft(12); } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TProject project;
        fillBook(project, { 2, 1 });
        // Gives the last row an element to change, on the page that the row moving a page carries
        // into the next chapter.
        project.book()->GetChapter(0)->GetPage(1)->AddElement(std::make_unique<Timg>());
        project.SaveToFile(sandbox.root() + QStringLiteral("project.xml"));
        ASSERT_FALSE(project.Modified());
        row.change(*project.book());
        // The change to the book is reported by this call, which code that edits the book has to
        // make afterwards. It sets both the modified mark and ListChanged.
        MarkProjectChanged(project);
        EXPECT_TRUE(project.Modified());
        EXPECT_TRUE(project.ListChanged());
        project.SaveToFile(sandbox.root() + QStringLiteral("project.xml"));
        EXPECT_FALSE(project.Modified()) << "a save clears the mark";
    }
}

TEST(BookXml, LandscapeBookIsWrittenAsOneChapter)
{
    // Needed before WriteBookXml, since book.xml goes into the work folder, which the sandbox
    // places in its own temp folder.
    testsupport::TestSandbox sandbox;
    TProject project;
    fillBook(project, { 1, 2, 1 });
    project.SetIsLandScape(1);
    // In landscape the chapters are joined for the file alone. The pages keep their order, so the
    // widths read back are 1 to 4 in a single chapter.
    WriteBookXml(&project);
    TBookEx written;
    written.LoadFromFile(GetBookXmlPath(true));
    ASSERT_EQ(written.Count(), 1);
    EXPECT_EQ(serials(*written.GetChapter(0)), std::vector<int>({ 1, 2, 3, 4 }));
    EXPECT_EQ(project.book()->Count(), 3) << "the project keeps its chapters";

    project.SetIsLandScape(0);
    WriteBookXml(&project);
    // The same file is overwritten, and loading replaces what the book held: 3 chapters, not 1 +
    // 3.
    written.LoadFromFile(GetBookXmlPath(true));
    EXPECT_EQ(written.Count(), 3);
}
