/*
 * Tests loading and applying the page's own property frame. LoadPageValues turns the page and its
 * picture, element 0, into percentages, a position index and a colour, and ApplyPageFrame writes
 * them back to both. Its result tells whether the page has to be reopened, which happens when the
 * landscape setting changes. The fixture also records requests to the movie and undo steps, so the
 * tests can tell a change that only concerns the book from one the movie must hear of.
 */
#include "elementsfixture.h"

#include "core/book/book.h"
#include "core/book/chapter.h"
#include "core/book/page.h"

#include <gtest/gtest.h>

using namespace pageeditor;
using elementstest::ElementsFixture;

namespace {

core::TBaseElem& pictureOf(ElementsFixture& f) { return *f.page().GetElement(0); }

// The indices 1 and 0 have to name the same page as f.page(), because the cover check goes by them
// and not by the page object.
PageFrameValues load(ElementsFixture& f) { return LoadPageValues(*f.book, f.page(), 1, 0); }

} // namespace

// Transparency is a percentage and runs against alpha: 33 leaves 67 percent of 255, or 170.85,
// rounded to 171, and 171 reads back as 33. Every percentage has to survive the trip, or a frame
// would drift each time it is applied.
TEST(PageFrame, TransparencyAndAlphaByteRoundTrip)
{
    for (int t = 0; t <= 100; ++t)
        EXPECT_EQ(TransparencyFromAlpha(AlphaFromTransparency(t)), t) << t;
    EXPECT_EQ(AlphaFromTransparency(100), 0);
    EXPECT_EQ(AlphaFromTransparency(0), 255);
    EXPECT_EQ(AlphaFromTransparency(33), 171);
}

// However the stored alpha byte came about, loading and applying the frame settles at once.
TEST(PageFrame, ApplyingALoadedFrameIsStable)
{
    ElementsFixture f;
    // The 256 alpha bytes share 101 percentages, so the first apply may shift the byte. Only the
    // second has to leave it exactly as it was.
    for (int a = 0; a <= 255; ++a) {
        // Widened before the shift, because 128 << 24 no longer fits a 32-bit int.
        f.page().Setbgcolor((qint64(a) << 24) | 0x112233);
        const PageFrameValues first = load(f);
        // The page keeps red in the high byte of the colour and the frame keeps it in the low
        // byte, so 0x112233 is shown as 0x332211 and turned round again on apply.
        EXPECT_EQ(first.color, 0x332211u);
        ApplyPageFrame(f.context, first);
        const qint64 once = f.page().bgcolor();
        EXPECT_EQ(once & 0xFFFFFF, 0x112233);
        const PageFrameValues second = load(f);
        EXPECT_EQ(second.transparency, first.transparency) << a;
        ApplyPageFrame(f.context, second);
        EXPECT_EQ(f.page().bgcolor(), once) << a;
    }
}

TEST(PageFrame, LoadShowsThePageAndItsPicture)
{
    struct Case {
        const char* position;
        int index;
    };
    // Indices 0 to 8 stand for keyword positions and 9 for custom. Matching is case-sensitive
    // here, so "Center Middle" falls back to 0 like an unknown word.
    const Case cases[] = { { "center middle", 4 }, { "left top", 0 }, { "right bottom", 8 }, { "custom", 9 },
        { "Center Middle", 0 }, { "", 0 }, { "middle", 0 } };
    ElementsFixture f;
    f.page().Setstiff(true);
    f.page().Setfoldfx(0.25);
    f.page().Setshadows(0.7);
    // Alpha 0x80 is 128 of 255, about 50 percent, and so loads as transparency 50; the blue
    // 0x0000FF loads as 0xFF0000.
    f.page().Setbgcolor(qint64(0x80) << 24 | 0x0000FF);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        pictureOf(f).Setposition(QString::fromLatin1(c.position));
        const PageFrameValues v = load(f);
        EXPECT_EQ(v.position, c.index);
        EXPECT_TRUE(v.hardPage);
        EXPECT_EQ(v.foldLine, 25);
        EXPECT_EQ(v.shadow, 70);
        EXPECT_EQ(v.transparency, 50);
        EXPECT_EQ(v.color, 0xFF0000u);
    }
}

TEST(PageFrame, CoversAreTheFirstAndTheLastPage)
{
    ElementsFixture f;
    struct Case {
        int chapter;
        int page;
        bool cover;
    };
    // Chapters of 1, 2 and 1 pages.
    const Case cases[] = { { 0, 0, true }, { 1, 0, false }, { 1, 1, false }, { 2, 0, true } };
    for (const Case& c : cases) {
        // The trace packs both indices into one number: 11 means chapter 1, page 1.
        SCOPED_TRACE(c.chapter * 10 + c.page);
        EXPECT_EQ(IsCoverPage(*f.book, c.chapter, c.page), c.cover);
        const core::Tpage& page = *f.book->GetChapter(c.chapter)->GetPage(c.page);
        EXPECT_EQ(LoadPageValues(*f.book, page, c.chapter, c.page).isCover, c.cover);
    }
    // The cover follows the current page count, so adding a page takes the status from the page
    // that was last before.
    f.book->GetChapter(2)->AddPage();
    EXPECT_FALSE(IsCoverPage(*f.book, 2, 0)) << "the last page moved on";
    EXPECT_TRUE(IsCoverPage(*f.book, 2, 1));
}

TEST(PageFrame, LandscapeDoublesOrHalvesThePictureWidthAndReopens)
{
    struct Case {
        const char* what;
        bool landscape; // before
        bool box;
        // The width in the frame when it is applied. Scaling starts from this and not from the
        // stored width: 300 typed with landscape switched on gives 600, although the picture was
        // 400 wide.
        int editWidth;
        int width; // the picture's afterwards
        bool reopen;
    };
    const Case cases[] = {
        { "on doubles", false, true, 400, 800, true },
        { "off halves", true, false, 800, 400, true },
        { "on doubles the edited width", false, true, 300, 600, true },
        { "unchanged keeps the edit", false, false, 410, 410, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementsFixture f;
        f.page().Setlandscape(c.landscape);
        pictureOf(f).Setwidth(c.landscape ? 800 : 400);
        PageFrameValues v = load(f);
        v.landscape = c.box;
        v.width = c.editWidth;
        EXPECT_EQ(ApplyPageFrame(f.context, v), c.reopen);
        EXPECT_EQ(pictureOf(f).width(), c.width);
        EXPECT_EQ(f.page().landscape(), c.box);
        EXPECT_EQ(f.lastKind(), UndoKind::PageProperties);
    }
}

// The picture counts as changed (and the movie is told) when its position keyword changes, or for "custom"
// when its box does; the other page settings are one kind-7 step without a request.
TEST(PageFrame, PositionChangesTellTheMovie)
{
    struct Case {
        const char* what;
        const char* position; // before
        // An index as in the frame's list: 0 is left top, 4 is center middle, 9 is custom.
        int chosen;
        int left;
        const char* stored;
        bool sent;
    };
    const Case cases[] = {
        { "another keyword", "center middle", 0, 0, "left top", true },
        { "the same keyword in another case", "Center Middle", 4, 0, "Center Middle", false },
        { "custom from a keyword", "left top", 9, 0, "custom", true },
        { "custom with a new box", "custom", 9, 25, "custom", true },
        { "custom with the same box", "custom", 9, 0, "custom", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementsFixture f;
        pictureOf(f).Setposition(QString::fromLatin1(c.position));
        PageFrameValues v = load(f);
        // "Center Middle" loads as 0, so the row chooses 4 by hand. Apply compares without regard
        // to case, finds the keyword unchanged and keeps the stored spelling.
        v.position = c.chosen;
        v.left = c.left;
        // These settings change in every row, so the rows that expect no request also prove that
        // they never cause one by themselves.
        v.hardPage = true;
        v.foldLine = 30;
        v.shadow = 0;
        EXPECT_FALSE(ApplyPageFrame(f.context, v));
        EXPECT_EQ(pictureOf(f).position(), QString::fromLatin1(c.stored));
        EXPECT_EQ(pictureOf(f).left(), c.left);
        EXPECT_TRUE(f.page().stiff());
        EXPECT_DOUBLE_EQ(f.page().foldfx(), 0.3);
        EXPECT_DOUBLE_EQ(f.page().shadows(), 0.0);
        EXPECT_EQ(f.movie.calls, c.sent ? QStringList { QStringLiteral("as_modify(<xml>, 0, true)") } : QStringList());
        // One step is in the history beforehand; picture and page changes together add just one
        // more. ASSERT stops here because the next check reads the last step.
        ASSERT_EQ(f.undo.count(), 2);
        EXPECT_EQ(f.lastKind(), UndoKind::PageProperties);
    }
}
