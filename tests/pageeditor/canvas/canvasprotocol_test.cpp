// The requests of the page-editor movie on the real canvas: each good and bad, the page after it and the
// notifications it raised.
#include "canvasfixture.h"

#include "pageeditor/canvas/canvasdocument.h"
#include "pageeditor/ui/canvas/canvasruntime.h"
#include "platform/swf/swfmovie.h"
#include "platform/swf/swfrole.h"
#include "platform/ui/shockwaveflashex.h"
#include "support/commadecimallocale.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Sends named requests to the canvas and checks the answer, the error text, the resulting order of
// elements with the selection, and the notes raised. Most request rules sit in one table whose
// rows start from the same four-element page, so a row's outcome does not depend on the one
// before. The later tests cover what a single request cannot show: a selection that follows its
// element, completion that waits for the event loop, calls made from inside a notification, and
// number formatting. The last test does without the fixture and plays the program's own movie
// file.
const QString kProtocolText
    = QStringLiteral("<txt left=\"50\" top=\"50\" width=\"200\" height=\"60\" content=\"Hello\"/>");
const QString kProtocolShape
    = QStringLiteral("<area left=\"300\" top=\"100\" width=\"100\" height=\"100\" color=\"16711680\"/>");
const QString kProtocolVideo = QStringLiteral("<vid left=\"100\" top=\"400\" width=\"200\" height=\"150\"/>");
// The scene after loading the three elements above on the page picture; -1 means nothing is
// selected. It is also the expected scene of rows that name none.
const QString kStart = QStringLiteral("img,txt,area,vid|sel=-1");

// One table row. A failing request is expected to leave the scene as it was and to raise no notes,
// so such rows carry nullptr and an empty list.
struct RequestCase {
    const char* what;
    const char* name;
    QStringList arguments;
    bool ok;
    const char* sceneAfter; // nullptr: unchanged
    QStringList notes;
};

class CanvasProtocol : public ::testing::Test {
protected:
    void SetUp() override
    {
        picture = canvas.writePicture(QStringLiteral("page.png"), QSize(60, 80), 0xEEEEEE);
        canvas.load(PageXml(picture, { kProtocolText, kProtocolShape, kProtocolVideo }));
        // A fatal failure here keeps the test body from running, so the index-based cases are not
        // tried on a wrong page.
        ASSERT_EQ(canvas.scene(), kStart);
    }
    CanvasFixture canvas;
    QString picture;
};

TEST_F(CanvasProtocol, EachRequestGoodAndBadChangesThePageOrNothing)
{
    const QString txt = QStringLiteral("s:<txt content=\"new\"/>");
    const QString area = QStringLiteral("s:<area/>");
    // Valid indexes for existing elements are 0 to 3. Index 0 is the page picture: it can be
    // replaced by another picture, but not deleted, moved or preceded by an insert. An insert also
    // accepts 4, the count, which means append; 5 fails. A move takes the element out first and
    // then inserts it, so moving 1 to 3 turns img,txt,area,vid into img,area,vid,txt. Fractions,
    // nan and strings are refused as indexes.
    const RequestCase cases[] = {
        { "add appends on top", "as_addtxt", { txt }, true, "img,txt,area,vid,txt|sel=-1", {} },
        { "add at an index inserts there", "as_addshape", { area, QStringLiteral("n:1") }, true,
            "img,area,txt,area,vid|sel=-1", {} },
        { "add at the end index appends", "as_addtxt", { txt, QStringLiteral("n:4") }, true,
            "img,txt,area,vid,txt|sel=-1", {} },
        { "add past the end", "as_addtxt", { txt, QStringLiteral("n:5") }, false, nullptr, {} },
        { "add at the page picture's index", "as_addtxt", { txt, QStringLiteral("n:0") }, false, nullptr, {} },
        { "add of another kind than asked", "as_addtxt", { area }, false, nullptr, {} },
        { "add of malformed XML", "as_addvid", { QStringLiteral("s:<vid") }, false, nullptr, {} },
        { "add of a number", "as_addvid", { QStringLiteral("n:3") }, false, nullptr, {} },
        { "every add kind", "as_addvimeo", { QStringLiteral("s:<vim/>") }, true, "img,txt,area,vid,vim|sel=-1", {} },
        { "delete", "as_delete", { QStringLiteral("n:2") }, true, "img,txt,vid|sel=-1", {} },
        { "delete of the page", "as_delete", { QStringLiteral("n:0") }, false, nullptr, {} },
        { "delete of -1", "as_delete", { QStringLiteral("n:-1") }, false, nullptr, {} },
        { "delete past the end", "as_delete", { QStringLiteral("n:4") }, false, nullptr, {} },
        { "delete of nan", "as_delete", { QStringLiteral("n:nan") }, false, nullptr, {} },
        { "delete of 1.5", "as_delete", { QStringLiteral("n:1.5") }, false, nullptr, {} },
        { "delete of a string", "as_delete", { QStringLiteral("s:1") }, false, nullptr, {} },
        { "delete without its index", "as_delete", {}, false, nullptr, {} },
        { "modify keeps the layer", "as_modify", { area, QStringLiteral("n:1") }, true, "img,area,area,vid|sel=-1",
            {} },
        { "modify with reload", "as_modify", { txt, QStringLiteral("n:1"), QStringLiteral("true") }, true, nullptr,
            {} },
        { "modify of the page picture", "as_modify",
            { QStringLiteral("s:<img position=\"center middle\"/>"), QStringLiteral("n:0"), QStringLiteral("true") },
            true, nullptr, {} },
        { "modify of the page picture to a text", "as_modify", { txt, QStringLiteral("n:0") }, false, nullptr, {} },
        { "modify past the end", "as_modify", { txt, QStringLiteral("n:4") }, false, nullptr, {} },
        { "modify to an unknown kind", "as_modify", { QStringLiteral("s:<blob/>"), QStringLiteral("n:1") }, false,
            nullptr, {} },
        { "move", "as_move", { QStringLiteral("n:1"), QStringLiteral("n:3") }, true, "img,area,vid,txt|sel=-1", {} },
        { "move of the page", "as_move", { QStringLiteral("n:0"), QStringLiteral("n:2") }, false, nullptr, {} },
        { "move past the end", "as_move", { QStringLiteral("n:1"), QStringLiteral("n:4") }, false, nullptr, {} },
        { "select answers at once", "as_select", { QStringLiteral("n:2") }, true, "img,txt,area,vid|sel=2",
            { QStringLiteral("de_select 2") } },
        { "select of the page", "as_select", { QStringLiteral("n:0") }, true, nullptr,
            { QStringLiteral("de_select 0") } },
        { "select past the end", "as_select", { QStringLiteral("n:4") }, false, nullptr, {} },
        { "start effect", "as_starteffect", { QStringLiteral("n:1") }, true, nullptr, {} },
        { "start effect of the page", "as_starteffect", { QStringLiteral("n:0") }, false, nullptr, {} },
        { "unselect", "as_unselect", {}, true, nullptr, {} },
        { "unselect with an argument", "as_unselect", { QStringLiteral("n:1") }, false, nullptr, {} },
        { "mouse down arms the band", "as_mousedown", { QStringLiteral("n:10"), QStringLiteral("n:20") }, true, nullptr,
            {} },
        { "mouse down at a fraction", "as_mousedown", { QStringLiteral("n:1.5"), QStringLiteral("n:2") }, false,
            nullptr, {} },
        { "an unknown request", "as_explode", {}, false, nullptr, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reloading undoes the previous row's edits and selection and clears its notes.
        canvas.load(PageXml(picture, { kProtocolText, kProtocolShape, kProtocolVideo }));
        QString error;
        EXPECT_EQ(canvas.call(QString::fromLatin1(c.name), c.arguments, &error), c.ok);
        // The error text must be empty exactly when the request succeeds.
        EXPECT_EQ(error.isEmpty(), c.ok) << error.toStdString();
        // A failure message begins with the request's name, which tells the host which call was
        // refused.
        if (!c.ok)
            EXPECT_TRUE(error.startsWith(QString::fromLatin1(c.name))) << error.toStdString();
        EXPECT_EQ(canvas.scene(), c.sceneAfter ? QString::fromLatin1(c.sceneAfter) : kStart);
        // Read without running the event loop, so a de_select found here was raised during the
        // call itself.
        EXPECT_EQ(canvas.takeNotes(), c.notes);
    }
}

TEST_F(CanvasProtocol, SelectionFollowsItsElementThroughDeleteMoveAndInsert)
{
    // The shape at 2 is selected. Moving it to 3 gives 3, inserting below it gives 4, and deleting
    // that lower element gives 3 again. Deleting the shape itself clears the selection instead of
    // passing it to a neighbour.
    ASSERT_TRUE(canvas.call(QStringLiteral("as_select"), { QStringLiteral("n:2") }));
    ASSERT_TRUE(canvas.call(QStringLiteral("as_move"), { QStringLiteral("n:2"), QStringLiteral("n:3") }));
    EXPECT_EQ(canvas.scene(), QStringLiteral("img,txt,vid,area|sel=3"));
    ASSERT_TRUE(canvas.call(QStringLiteral("as_addtxt"), { QStringLiteral("s:<txt/>"), QStringLiteral("n:1") }));
    EXPECT_EQ(canvas.scene(), QStringLiteral("img,txt,txt,vid,area|sel=4"));
    ASSERT_TRUE(canvas.call(QStringLiteral("as_delete"), { QStringLiteral("n:1") }));
    EXPECT_EQ(canvas.scene(), QStringLiteral("img,txt,vid,area|sel=3"));
    ASSERT_TRUE(canvas.call(QStringLiteral("as_delete"), { QStringLiteral("n:3") }));
    EXPECT_EQ(canvas.scene(), QStringLiteral("img,txt,vid|sel=-1"));
}

TEST_F(CanvasProtocol, LoadCompletesOnlyAfterTheCallReturnedEvenForUnreadableXml)
{
    // Unreadable input leaves an empty scene, not the previous page. An unknown element stays in
    // the list, so the txt after the blob keeps index 2 and the host's numbering still matches the
    // XML.
    const struct {
        const char* what;
        QString xml;
        bool ok;
        const char* scene;
    } cases[] = {
        { "a page", PageXml(picture, { kProtocolText }), true, "img,txt|sel=-1" },
        { "a spread page", QStringLiteral("<spreadpage><area/></spreadpage>"), true, "area|sel=-1" },
        { "malformed XML", QStringLiteral("<page><txt></page>"), false, "|sel=-1" },
        { "not a page", QStringLiteral("<book/>"), false, "|sel=-1" },
        { "an unknown kind keeps its index", QStringLiteral("<page><img/><blob/><txt/></page>"), true,
            "img,blob,txt|sel=-1" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives the load a selection to clear where the page has an element 1. The result is
        // ignored because the pages left by some earlier rows have none.
        canvas.call(QStringLiteral("as_select"), { QStringLiteral("n:1") });
        canvas.takeNotes();
        QString error;
        EXPECT_EQ(canvas.call(QStringLiteral("as_loadxml"), { QStringLiteral("s:") + c.xml }, &error), c.ok);
        // Completion is queued, so nothing may be recorded until events are processed. It then
        // arrives once, also after a load that was refused.
        EXPECT_TRUE(canvas.takeNotes().isEmpty());
        QCoreApplication::processEvents();
        EXPECT_EQ(canvas.takeNotes(), QStringList { QStringLiteral("de_xmlcomplete") });
        EXPECT_EQ(canvas.scene(), QString::fromLatin1(c.scene));
    }
}

TEST_F(CanvasProtocol, CompletionQueuedForAReplacedMovieIsDropped)
{
    canvas.call(QStringLiteral("as_loadxml"), { QStringLiteral("s:") + PageXml(picture, {}) });
    // The movie is replaced while the completion is still waiting in the queue; delivering it
    // afterwards would announce a page that is gone.
    canvas.host().SetMovie(platform::ui::TShockwaveFlashEx::NoMovie());
    QCoreApplication::processEvents();
    EXPECT_TRUE(canvas.takeNotes().isEmpty());
}

TEST_F(CanvasProtocol, TheHostMayCallBackWhileANotificationIsDelivered)
{
    // The host inserts the drawn element from inside de_mouseup and re-selects from inside de_select.
    QObject::connect(
        &canvas.host(), &platform::ui::TShockwaveFlashEx::OnFlashCall, &canvas.host(), [this](const QString& request) {
            // The scene test passes only if the selection is already stored when de_select goes
            // out. The nested add raises no de_select, so the handler does not call itself again.
            if (request.contains(QLatin1String("de_select")) && canvas.scene().endsWith(QLatin1String("sel=1")))
                canvas.call(QStringLiteral("as_addshape"), { QStringLiteral("s:<area/>") });
        });
    ASSERT_TRUE(canvas.call(QStringLiteral("as_select"), { QStringLiteral("n:1") }));
    // Exactly one shape was appended, and the selection is still 1 because the new element came
    // after it.
    EXPECT_EQ(canvas.scene(), QStringLiteral("img,txt,area,vid,area|sel=1"));
}

TEST_F(CanvasProtocol, NotificationNumbersUseADotWhateverTheLocale)
{
    // Stays in force until the end of the test, so loading, nudging and reporting all run under a
    // comma locale.
    testsupport::CommaDecimalLocale comma;
    canvas.load(
        QStringLiteral("<page><img/><txt left=\"10\" top=\"20\" width=\"30\" height=\"40\" scaleX=\"0.5\"/></page>"));
    canvas.call(QStringLiteral("as_select"), { QStringLiteral("n:1") });
    canvas.takeNotes();
    QTest::keyClick(&canvas.host(), Qt::Key_Right);
    // The nudge takes left from 10 to 11. The scale shows the point of the test: it must read 0.5,
    // since 0,5 would follow the locale.
    EXPECT_EQ(canvas.takeNotes(),
        (QStringList { QStringLiteral("de_modify 1 11 20 30 40 0 0 0.5 1"),
            QStringLiteral("de_resized 1 11 20 30 40 0 0 0.5 1") }));
}

} // namespace

namespace {

TEST(CanvasMovie, TheProgramsEditorMovieIsPlayedByTheCanvas)
{
    testsupport::TestSandbox sandbox;
    pageeditor::ui::RegisterPageEditorCanvas();
    const QString movie = testsupport::ProgramFolder() + QStringLiteral("PageEditor.swf");
    // The role read from the file must match the one the canvas is for, so a wrong movie file
    // fails here with a clear cause.
    EXPECT_EQ(platform::swf::InspectSwf(movie).role, platform::swf::PageEditorRole());
    platform::ui::TShockwaveFlashEx host;
    host.SetMovie(movie);
    // A null document would mean that the host plays the movie without the canvas, and the request
    // below would prove nothing.
    ASSERT_NE(pageeditor::ui::CanvasDocumentOf(host), nullptr);
    // The request is spelled out because no fixture is used; as_unselect takes no arguments and
    // succeeds with nothing selected.
    EXPECT_TRUE(
        host.CallFunction(QStringLiteral("<invoke name=\"as_unselect\" returntype=\"xml\"><arguments/></invoke>")).ok);
}

} // namespace
