// The user's mouse and keys on the real canvas, offscreen: what the host is told, in order, and the page after.
#include "canvasfixture.h"

#include "pageeditor/canvas/canvasdocument.h"
#include "pageeditor/ui/canvas/canvasruntime.h"
#include "platform/ui/shockwaveflashex.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives a loaded page with synthetic mouse and key events, then checks both the recorded
// notifications and the element data held by the document. The page has the picture at index 0,
// the text at 1, the shape at 2 and the video at 3, so the indexes and coordinates in the tables
// depend on these three constants. Events are sent straight to the host, so the notes can be read
// as soon as a helper returns. Table rows start from a reloaded page, and the note of a
// preparatory as_select is dropped before the gesture under test.
const QString kText = QStringLiteral("<txt left=\"50\" top=\"50\" width=\"200\" height=\"60\" content=\"Hello\"/>");
const QString kShape = QStringLiteral("<area left=\"300\" top=\"100\" width=\"100\" height=\"100\" kar=\"true\"/>");
const QString kVideo = QStringLiteral("<vid left=\"100\" top=\"400\" width=\"200\" height=\"150\"/>");

class CanvasGestures : public ::testing::Test {
protected:
    void SetUp() override { reload(); }
    // Run before each test and again between table rows, so that a row starts with no selection,
    // the original boxes and an empty record.
    void reload()
    {
        canvas.load(
            PageXml(canvas.writePicture(QStringLiteral("page.png"), QSize(6, 8), 0xFFFFFF), { kText, kShape, kVideo }));
    }

    void mouse(QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons)
    {
        // The position is in host coordinates, which are page coordinates here because the host
        // has the stage's size. The buttons argument is what remains held after the event, so a
        // release passes NoButton.
        QMouseEvent event(type, at, canvas.host().mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&canvas.host(), &event);
    }
    void drag(const QPoint& from, const QPoint& to, int steps = 4)
    {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // Multiplying before dividing puts the last move exactly on the end point: from x 100 to
        // 120 in 4 steps the moves are at 105, 110, 115 and 120.
        for (int i = 1; i <= steps; ++i)
            mouse(QEvent::MouseMove, from + (to - from) * i / steps, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    void type(const QString& text)
    {
        // Key code 0 leaves the text as the only carrier of the character, so letters without a
        // key constant can be typed too.
        QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&canvas.host(), &event);
    }
    QString geometry(int index)
    {
        // Reads the stored element, not a report, so that a test can compare the two. The index is
        // not checked, so it must be one of the loaded page's.
        const auto& e = pageeditor::ui::CanvasDocumentOf(canvas.host())->page().elements[size_t(index)];
        return QStringLiteral("%1 %2 %3 %4 %5").arg(e.left).arg(e.top).arg(e.width).arg(e.height).arg(e.rotation);
    }

    CanvasFixture canvas;
};

TEST_F(CanvasGestures, DragsReportSelectThenModifiesThenOneResized)
{
    // The corner row pulls the shape's bottom right corner by 50 and 20; the larger change sets
    // both sides, giving 150 by 150. The edge rows ignore movement along the edge: the video grows
    // by 50 in width although the pointer also drops by 25. The left edge stops one pixel short of
    // the text's right edge at 250, hence left 249 and width 1. The shape's centre is 350,150, so
    // ending at 450,150, straight to its right, means 90 degrees.
    const struct {
        const char* what;
        int selectFirst; // 0: nothing selected before the press
        QPoint from;
        QPoint to;
        int index;
        const char* geometry; // left top width height rotation, the model and the last report alike
    } cases[] = {
        { "move", 0, { 100, 80 }, { 120, 100 }, 1, "70 70 200 60 0" },
        { "corner keeps the ratio", 2, { 400, 200 }, { 450, 220 }, 2, "300 100 150 150 0" },
        { "right edge", 3, { 300, 475 }, { 350, 500 }, 3, "100 400 250 150 0" },
        { "top edge", 1, { 150, 50 }, { 150, 30 }, 1, "50 30 200 80 0" },
        { "left edge cannot go below one pixel", 1, { 50, 80 }, { 400, 80 }, 1, "249 50 1 60 0" },
        { "rotate handle, whole degrees", 2, { 350, 76 }, { 450, 150 }, 2, "300 100 100 100 90" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reload();
        // Rows that pull an edge, corner or rotate handle need their element selected beforehand;
        // the move row leaves this out to see the press itself select.
        if (c.selectFirst)
            canvas.call(QStringLiteral("as_select"), { QStringLiteral("n:%1").arg(c.selectFirst) });
        canvas.takeNotes();
        drag(c.from, c.to);
        QStringList notes = canvas.takeNotes();
        if (!c.selectFirst) {
            ASSERT_FALSE(notes.isEmpty());
            EXPECT_EQ(notes.takeFirst(), QStringLiteral("de_select %1").arg(c.index));
        }
        // At least one de_modify and the final de_resized must be left once the select is taken
        // off. The last note is removed next, so the loop below proves that de_resized came once
        // and at the end.
        ASSERT_GE(notes.size(), 2);
        const QString last = QStringLiteral("de_resized %1 %2 0 1 1").arg(c.index).arg(QString::fromLatin1(c.geometry));
        EXPECT_EQ(notes.takeLast(), last);
        for (const QString& note : notes)
            EXPECT_TRUE(note.startsWith(QStringLiteral("de_modify %1 ").arg(c.index))) << note.toStdString();
        EXPECT_EQ(geometry(c.index), QString::fromLatin1(c.geometry));
    }
}

TEST_F(CanvasGestures, ClicksSelectWithoutReportingAChange)
{
    // A click on the page picture is reported as index 0, while the document itself then holds -1
    // for no selection.
    const struct {
        const char* what;
        QPoint at;
        QStringList notes;
        int selected;
    } cases[] = {
        { "an element", { 100, 80 }, { QStringLiteral("de_select 1") }, 1 },
        { "the topmost of two", { 350, 150 }, { QStringLiteral("de_select 2") }, 2 },
        { "the page", { 550, 700 }, { QStringLiteral("de_select 0") }, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reload();
        // A press, one move of zero distance and a release: the move must not count as a change,
        // so no de_modify or de_resized may appear.
        drag(c.at, c.at, 1);
        EXPECT_EQ(canvas.takeNotes(), c.notes);
        EXPECT_EQ(pageeditor::ui::CanvasDocumentOf(canvas.host())->selected(), c.selected);
    }
}

TEST_F(CanvasGestures, ArrowsNudgeTheSelectedElementOneStepEach)
{
    // A plain arrow moves by 1 and Shift makes the step 10, so Down with Shift takes top from 50
    // to 60.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* geometry;
    } cases[] = {
        { Qt::Key_Right, Qt::NoModifier, "51 50 200 60 0" },
        { Qt::Key_Left, Qt::NoModifier, "49 50 200 60 0" },
        { Qt::Key_Up, Qt::NoModifier, "50 49 200 60 0" },
        { Qt::Key_Down, Qt::ShiftModifier, "50 60 200 60 0" },
    };
    for (const auto& c : cases) {
        reload();
        canvas.call(QStringLiteral("as_select"), { QStringLiteral("n:1") });
        canvas.takeNotes();
        QTest::keyClick(&canvas.host(), c.key, c.modifiers);
        // One key press is a complete change, so both notes carry the same final values.
        const QString values = QStringLiteral("1 %1 0 1 1").arg(QString::fromLatin1(c.geometry));
        EXPECT_EQ(canvas.takeNotes(),
            (QStringList { QStringLiteral("de_modify ") + values, QStringLiteral("de_resized ") + values }));
        EXPECT_EQ(geometry(1), QString::fromLatin1(c.geometry));
    }
    reload();
    QTest::keyClick(&canvas.host(), Qt::Key_Right);
    EXPECT_TRUE(canvas.takeNotes().isEmpty()) << "nothing selected, nothing moves";
}

TEST_F(CanvasGestures, DoubleClickAsksForTheElementsEditor)
{
    // Only the presence of the note is checked, because the simulated double click also sends
    // ordinary presses and releases that can raise notes of their own.
    QTest::mouseDClick(&canvas.host(), Qt::LeftButton, {}, QPoint(350, 150));
    EXPECT_TRUE(canvas.takeNotes().contains(QStringLiteral("de_dclick 2")));
}

TEST_F(CanvasGestures, TypingKeepsUnicodeAndDeleteNeverTakesTheElement)
{
    canvas.call(QStringLiteral("as_select"), { QStringLiteral("n:1") });
    canvas.takeNotes();
    // Return on a selected text opens it for editing with the caret after the last character,
    // which the following steps count on.
    QTest::keyClick(&canvas.host(), Qt::Key_Return);
    EXPECT_TRUE(pageeditor::ui::IsCanvasEditingText(canvas.host()));
    type(QStringLiteral("ä"));
    type(QStringLiteral("€"));
    QTest::keyClick(&canvas.host(), Qt::Key_Delete); // at the end: nothing after the caret
    QTest::keyClick(&canvas.host(), Qt::Key_Left);
    QTest::keyClick(&canvas.host(), Qt::Key_Left);
    QTest::keyClick(&canvas.host(), Qt::Key_Delete); // the ä
    // The text was Helloä€ and the caret stood before the ä; with that deleted, the ö lands before
    // the € and gives Helloö€.
    type(QStringLiteral("ö"));
    EXPECT_TRUE(canvas.takeNotes().isEmpty()) << "one report when the editing ends";
    EXPECT_EQ(canvas.scene(), QStringLiteral("img,txt,area,vid|sel=1"));
    // A click on the bare page ends the editing. The text report has to come before the selection
    // change, while index 1 is still the selected element.
    drag(QPoint(550, 700), QPoint(550, 700), 1);
    EXPECT_FALSE(pageeditor::ui::IsCanvasEditingText(canvas.host()));
    EXPECT_EQ(
        canvas.takeNotes(), (QStringList { QStringLiteral("de_txtmodify 1 Helloö€"), QStringLiteral("de_select 0") }));
    EXPECT_EQ(pageeditor::ui::CanvasDocumentOf(canvas.host())->page().elements[1].attribute(QStringLiteral("content")),
        QStringLiteral("Helloö€"));
}

TEST_F(CanvasGestures, EnterEditsOnlyTexts)
{
    canvas.call(QStringLiteral("as_select"), { QStringLiteral("n:2") });
    QTest::keyClick(&canvas.host(), Qt::Key_Return);
    EXPECT_FALSE(pageeditor::ui::IsCanvasEditingText(canvas.host()));
}

TEST_F(CanvasGestures, ArmedPressDrawsABandReportedOnRelease)
{
    // The stage is 600 by 800, and bands are cut at its edges: the default 160 by 90 placed at
    // 550,780 keeps only 50 by 20. A movement of one pixel still counts as a click and gets the
    // default size.
    const struct {
        const char* what;
        QPoint from;
        QPoint to;
        const char* mouseup;
    } cases[] = {
        { "a drag", { 100, 100 }, { 300, 250 }, "de_mouseup 100 100 200 150" },
        { "a drag up and left is normalised", { 300, 250 }, { 100, 100 }, "de_mouseup 100 100 200 150" },
        { "a click gets the default size", { 100, 100 }, { 101, 101 }, "de_mouseup 100 100 160 90" },
        { "a drag off the page is clipped", { 500, 700 }, { 700, 900 }, "de_mouseup 500 700 100 100" },
        { "a click near the corner is clipped", { 550, 780 }, { 550, 780 }, "de_mouseup 550 780 50 20" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reload();
        ASSERT_TRUE(canvas.call(QStringLiteral("as_mousedown"),
            { QStringLiteral("n:%1").arg(c.from.x()), QStringLiteral("n:%1").arg(c.from.y()) }));
        // Several of these presses land on an element, yet the armed band takes them, so the
        // single note is de_mouseup without any de_select.
        drag(c.from, c.to);
        EXPECT_EQ(canvas.takeNotes(), QStringList { QString::fromLatin1(c.mouseup) });
        EXPECT_EQ(canvas.scene(), QStringLiteral("img,txt,area,vid|sel=-1")) << "the press selected nothing";
    }
}

TEST_F(CanvasGestures, EscapeDuringABandReportsNothing)
{
    canvas.call(QStringLiteral("as_mousedown"), { QStringLiteral("n:100"), QStringLiteral("n:100") });
    mouse(QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton);
    mouse(QEvent::MouseMove, QPoint(300, 300), Qt::LeftButton);
    QTest::keyClick(&canvas.host(), Qt::Key_Escape);
    // The release after Escape must stay silent too: it may neither report the dropped band nor
    // select the text under the starting point.
    mouse(QEvent::MouseButtonRelease, QPoint(300, 300), Qt::NoButton);
    EXPECT_TRUE(canvas.takeNotes().isEmpty());
    EXPECT_EQ(canvas.scene(), QStringLiteral("img,txt,area,vid|sel=-1"));
}

} // namespace
