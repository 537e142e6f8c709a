/*
 * Drives edits through a whole session and checks that undo and redo bring back the page, the
 * canvas and the files on disk. Edits enter as canvas notifications or adapter calls, become undo
 * steps and are replayed by the session. The fake movie logs the requests it gets and keeps its
 * own scene, which SceneMatches compares with the page. An edit made directly on a page is
 * bracketed by SavePageSnapshot before and SendModify after, so that the step holds both states.
 */
#include "sessionfixture.h"

#include "core/book/action.h"
#include "core/book/book.h"
#include "core/book/chapter.h"
#include "core/book/mediaelems.h"
#include "core/book/page.h"
#include "core/book/textelems.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/resourcefiles.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace pageeditor;
using editortest::SessionFixture;

namespace {

// Arguments of a drag report in the canvas's order: element, left, top, width, height, rotation,
// an empty one, and the two scales. Top is 30 while the texts start at 10, so a drag also moves an
// element down.
const QStringList kAt(int left) { return { "1", QString::number(left), "30", "100", "40", "0", "", "1", "1" }; }

// Drags element 1 of the open page to `left` as the canvas reports it.
void drag(SessionFixture& f, int element, int left)
{
    // Selecting comes first because a drag report without a selection is ignored. The fake canvas
    // is moved too, as a real one would already show the new place, and SceneMatches compares
    // against it.
    f.notify(QStringLiteral("de_select"), { QString::number(element) });
    f.movie.SetLeft(element, left);
    QStringList args = kAt(left);
    args[0] = QString::number(element);
    f.notify(QStringLiteral("de_resized"), args);
}

} // namespace

// Each row makes one change on a fresh fixture, undoes it and redoes it, checking page, last movie
// request and scene each time. One change must leave exactly one step, so canUndo is false after
// one undo and canRedo after one redo.
TEST(PageEditorReplay, EachKindUndoneAndRedone)
{
    struct Case {
        const char* what;
        std::function<void(SessionFixture&)> change;
        const char* after; // the page after the change (and after redo)
        const char* undoCall; // the movie's last request after the undo
        const char* redoCall;
    };
    const QString before = QStringLiteral("Ttxt:a@10,10 Ttxt:b@10,10");
    // Undo sends the opposite request: a deleted element 1 is added back at 1, and the shape
    // appended as number 3, behind the page image at 0 and the two texts, is deleted as 3.
    const Case cases[] = {
        { "a drag (properties)", [](SessionFixture& f) { drag(f, 1, 77); }, "Ttxt:a@77,30 Ttxt:b@10,10",
            "as_modify(<xml>, 1)", "as_modify(<xml>, 1)" },
        { "a layer move", [](SessionFixture& f) { f.adapter.SendMove(1, 2); }, "Ttxt:b@10,10 Ttxt:a@10,10",
            "as_move(2, 1)", "as_move(1, 2)" },
        { "a deletion",
            [](SessionFixture& f) {
                f.notify(QStringLiteral("de_select"), { "1" });
                f.session.DeleteSelected();
            },
            "Ttxt:b@10,10", "as_addtxt(<xml>, 1)", "as_delete(1)" },
        { "an insertion",
            [](SessionFixture& f) {
                f.adapter.AddShapeElement({ 1, 2, 3, 4 }, ShapeValues());
            },
            "Ttxt:a@10,10 Ttxt:b@10,10 Tarea:Shape 3@1,2", "as_delete(3)", "as_addshape(<xml>)" },
        { "the page image",
            [](SessionFixture& f) {
                // The snapshot is taken before the colour changes; afterwards it would hold the
                // new colour and undo would have nothing to restore.
                f.undo.SavePageSnapshot(f.openPage(), 1, 0);
                f.openPage().Setbgcolor(0xFF112233);
                f.adapter.SendModify(f.openPage().GetElement(0)->GetXml(), 0, QString(), true);
            },
            "Ttxt:a@10,10 Ttxt:b@10,10", "as_modify(<xml>, 0, true)", "as_modify(<xml>, 0, true)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionFixture f;
        f.openWithTexts({ "a", "b" });
        // PageShape leaves the page colour out, so the page image row needs this value to show
        // that undo did anything.
        const qint64 colour = f.openPage().bgcolor();
        c.change(f);
        EXPECT_EQ(editortest::PageShape(f.openPage()), QString::fromLatin1(c.after));
        ASSERT_TRUE(f.session.canUndo());
        f.session.Undo();
        f.flush();
        EXPECT_EQ(editortest::PageShape(f.openPage()), before);
        EXPECT_EQ(f.openPage().bgcolor(), colour);
        EXPECT_EQ(f.movie.calls.last(), QString::fromLatin1(c.undoCall));
        EXPECT_TRUE(f.movie.SceneMatches(f.openPage()));
        EXPECT_FALSE(f.session.canUndo());
        f.session.Redo();
        f.flush();
        EXPECT_EQ(editortest::PageShape(f.openPage()), QString::fromLatin1(c.after));
        EXPECT_EQ(f.movie.calls.last(), QString::fromLatin1(c.redoCall));
        EXPECT_TRUE(f.movie.SceneMatches(f.openPage()));
        EXPECT_FALSE(f.session.canRedo());
        // Recording has to be on again after a replay, or later edits would leave no step.
        EXPECT_EQ(f.undo.count() > 0 && f.adapter.recordUndo(), true) << "recording is back on";
    }
}

TEST(PageEditorReplay, ThreeHundredAndFiveMovesThreeHundredUndosAndRedos)
{
    SessionFixture f;
    f.openWithTexts({ "a" });
    // Move n puts the element at left n. The list keeps 300 steps, so moves 1 to 5 drop out and
    // 300 undos end before move 6, at left 5.
    for (int move = 1; move <= 305; ++move)
        drag(f, 1, move);
    for (int undo = 1; undo <= 300; ++undo) {
        ASSERT_TRUE(f.session.canUndo()) << undo;
        f.session.Undo();
        if (undo % 50 == 0)
            EXPECT_TRUE(f.movie.SceneMatches(f.openPage())) << "after undo " << undo;
    }
    EXPECT_EQ(f.openPage().GetElement(1)->left(), 5) << "where move 5 left it";
    EXPECT_FALSE(f.session.canUndo());
    const int calls = f.movie.calls.size();
    f.session.Undo();
    EXPECT_EQ(f.movie.calls.size(), calls) << "the next undo is refused";
    for (int redo = 1; redo <= 300; ++redo) {
        f.session.Redo();
        if (redo % 50 == 0)
            EXPECT_TRUE(f.movie.SceneMatches(f.openPage())) << "after redo " << redo;
    }
    EXPECT_EQ(f.openPage().GetElement(1)->left(), 305);
    EXPECT_FALSE(f.session.canRedo());
}

TEST(PageEditorReplay, FirstChangeAfterReopeningIsUndoable)
{
    SessionFixture f;
    f.openWithTexts({ "a" });
    drag(f, 1, 50);
    // Close ends the history but not the book: the text is still at 50 after reopening, and
    // undoing the next drag has to return there, not to the first position of 10.
    f.session.Close();
    f.session.SetBook(f.book.get(), f.sandbox.root() + QStringLiteral("work"), 1);
    f.adapter.BindPageFlash(&f.movie);
    f.open(1, 0);
    EXPECT_FALSE(f.session.canUndo());
    drag(f, 1, 60);
    ASSERT_TRUE(f.session.canUndo());
    f.session.Undo();
    EXPECT_EQ(f.openPage().GetElement(1)->left(), 50);
}

TEST(PageEditorReplay, UndoingAGalleryDragAfterAPlaylistChangeLeavesBothFiles)
{
    SessionFixture f;
    const QString work = f.sandbox.root() + QStringLiteral("work/");
    QDir().mkpath(work);
    // Elements are added before the page opens. The page image is 0, so the playlist becomes 1 and
    // the gallery 2.
    core::Tpage& page = *f.book->GetChapter(1)->GetPage(0);
    auto sounds = std::make_unique<core::Tsnds>();
    sounds->Setsrc(work + QStringLiteral("playlist.xml"));
    page.AddElement(std::move(sounds));
    auto gallery = std::make_unique<core::Tgal>();
    gallery->Setxml(work + QStringLiteral("gallery.xml"));
    page.AddElement(std::move(gallery));
    f.open(1, 0);
    ASSERT_TRUE(WriteGalleryXml(QStringLiteral("one.jpg|two.jpg"), work + QStringLiteral("gallery.xml")));
    ASSERT_TRUE(WritePlaylistXml(
        QStringLiteral("a.mp3"), QStringLiteral("/s/skin.swf"), work + QStringLiteral("playlist.xml")));
    const QByteArray galleryBytes = testsupport::ReadFile(work + QStringLiteral("gallery.xml"));
    const QString playlistBefore = QString::fromUtf8(testsupport::ReadFile(work + QStringLiteral("playlist.xml")));

    // The playlist's settings change: the file is rewritten and a kind-6 step recorded with both texts.
    f.undo.SavePageSnapshot(f.openPage(), 1, 0);
    ASSERT_TRUE(WritePlaylistXml(
        QStringLiteral("a.mp3|b.mp3"), QStringLiteral("/s/skin.swf"), work + QStringLiteral("playlist.xml")));
    const QString playlistAfter = QString::fromUtf8(testsupport::ReadFile(work + QStringLiteral("playlist.xml")));
    // Both texts go into the step, the new one for redo and the old one for undo, because the
    // element refers to the file by its path.
    f.adapter.SendModify(f.openPage().GetElement(1)->GetXml(), 1, playlistAfter, true, playlistBefore);
    drag(f, 2, 90);

    f.session.Undo();
    // Undoing the gallery's drag concerns its position only: the playlist's older step must stay
    // applied, and neither file may be written with the other's text.
    EXPECT_EQ(testsupport::ReadFile(work + QStringLiteral("gallery.xml")), galleryBytes);
    EXPECT_TRUE(testsupport::ReadFile(work + QStringLiteral("playlist.xml")).contains("b.mp3"));
    EXPECT_EQ(f.openPage().GetElement(2)->left(), 0);
    f.session.Undo();
    EXPECT_EQ(testsupport::ReadFile(work + QStringLiteral("gallery.xml")), galleryBytes);
    EXPECT_FALSE(testsupport::ReadFile(work + QStringLiteral("playlist.xml")).contains("b.mp3"));
    EXPECT_EQ(f.movie.calls.last(), QStringLiteral("as_modify(<xml>, 1, true)"));
    f.session.Redo();
    EXPECT_TRUE(testsupport::ReadFile(work + QStringLiteral("playlist.xml")).contains("b.mp3"));
    EXPECT_EQ(testsupport::ReadFile(work + QStringLiteral("gallery.xml")), galleryBytes);
}

TEST(PageEditorReplay, LandscapeTurnedUndoneAndRedoneResizesThePagePicture)
{
    struct Case {
        const char* what;
        bool landscapeBefore;
        int widthBefore;
        int widthAfter;
    };
    const Case cases[] = {
        { "portrait turned landscape: the picture doubled", false, 800, 1600 },
        { "landscape turned portrait: the picture halved", true, 1600, 800 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionFixture f;
        core::Tpage& page = *f.book->GetChapter(1)->GetPage(0);
        page.Setlandscape(c.landscapeBefore);
        core::TBaseElem* image = page.GetElement(0);
        image->Setposition(QStringLiteral("custom"));
        image->Setwidth(c.widthBefore);
        image->Setheight(600);
        editortest::AddText(page, QStringLiteral("a"));
        f.open(1, 0);
        // Pairs the canvas width with the movie's file name, read afresh on each call. The results
        // are copies, so stageBefore and stageAfter keep their moment for the later comparisons.
        const auto stage = [&] { return std::make_pair(CanvasWidth, f.movie.movies.last().section('/', -1)); };
        const auto stageBefore = stage();

        // What the page sheet does when its landscape box is turned.
        f.undo.SavePageSnapshot(f.openPage(), 1, 0);
        f.openPage().Setlandscape(!c.landscapeBefore);
        f.openPage().GetElement(0)->Setwidth(c.widthAfter);
        f.adapter.SendModify(f.openPage().GetElement(0)->GetXml(), 0, QString(), true);
        f.session.OpenPage(1, 0, 0, true);
        f.flush();
        const auto stageAfter = stage();
        // If the stage had not changed, the comparisons after undo and redo would prove nothing.
        ASSERT_NE(stageAfter, stageBefore);

        ASSERT_TRUE(f.session.canUndo());
        f.session.Undo();
        f.flush();
        EXPECT_EQ(f.openPage().landscape(), c.landscapeBefore);
        // The flag and the picture's width were changed together and must come back in one step;
        // the height was not touched.
        EXPECT_EQ(f.openPage().GetElement(0)->width(), c.widthBefore);
        EXPECT_EQ(f.openPage().GetElement(0)->height(), 600);
        EXPECT_EQ(stage(), stageBefore) << "the page reopened on the movie of its shape";
        EXPECT_TRUE(f.movie.SceneMatches(f.openPage()));
        EXPECT_EQ(editortest::PageShape(f.openPage()), QStringLiteral("Ttxt:a@10,10"));

        ASSERT_TRUE(f.session.canRedo());
        f.session.Redo();
        f.flush();
        EXPECT_EQ(f.openPage().landscape(), !c.landscapeBefore);
        EXPECT_EQ(f.openPage().GetElement(0)->width(), c.widthAfter);
        EXPECT_EQ(stage(), stageAfter);
        EXPECT_TRUE(f.movie.SceneMatches(f.openPage()));
    }
}
