// Each frame in its sheet: a control changed by the user is stored in the selected element, sent to the
// movie and recorded as one undo step of the tabled kind.
#include "editingfixture.h"

#include "../frames/recordinghost.h"

#include "core/book/book.h"
#include "core/book/chapter.h"
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/page.h"
#include "core/book/textelems.h"
#include "pageeditor/pageeditorglobals.h"
#include "pageeditor/ui/pickers/listfrm.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pageeditor;
using editingtest::EditingFixture;
using elementstest::ScriptedDialogs;
using framestest::click;
using framestest::typeInto;

namespace {

// Casting to a reference throws std::bad_cast for an element of another type, where a pointer cast
// would give null to be dereferenced.
template <class T> const T& as(const core::TBaseElem& element) { return dynamic_cast<const T&>(element); }

} // namespace

TEST(ElementEditing, EachFrameStoresSendsAndRecordsItsChange)
{
    struct Case {
        const char* what;
        EditorTool tool;
        ScriptedDialogs::Answer answer;
        FrameKind frame;
        EditorSheet sheet;
        // What the user does in the frame, kept to one change because the test expects one undo
        // step.
        std::function<void(QWidget& frame)> act;
        // Looks at the element in the page's model and not at the control, so a change that stayed
        // in the frame fails.
        std::function<bool(const core::TBaseElem&)> stored;
        // The complete list of requests after the change, in order; an extra one fails the case as
        // well.
        QStringList calls;
        UndoKind kind;
    };
    // Files the dialogs choose, outside each case's sandbox.
    QTemporaryDir files;
    const QString png = files.filePath(QStringLiteral("red.png"));
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(png));
    }
    const QString movie = testsupport::ProgramFolder() + QStringLiteral("preloader/classic.swf");
    // Holds plain text instead of a video, which is enough since nothing here plays it. The music
    // case uses the same file as its sound.
    const QString video = files.filePath(QStringLiteral("clip.mp4"));
    {
        QFile clip(video);
        ASSERT_TRUE(clip.open(QIODevice::WriteOnly) && clip.write("not decoded here") > 0);
    }
    // The returned function keeps the two pointers, not copies of the text, so the arguments have
    // to be string literals that outlive this call.
    const auto spin = [](const char* name, const char* text) {
        return [=](QWidget& frame) { typeInto(frame.findChild<QSpinBox*>(QString::fromLatin1(name)), text); };
    };
    // Searches for a plain QWidget because the named controls are of different classes. A real
    // button is clicked through its own click(), anything else gets the simulated mouse click.
    const auto box = [](const char* name) {
        return [=](QWidget& frame) {
            QWidget* control = frame.findChild<QWidget*>(QString::fromLatin1(name));
            if (auto* button = qobject_cast<QAbstractButton*>(control))
                button->click();
            else
                click(control);
        };
    };
    // The fixture page holds elements 0 to 3, so the element a case inserts is number 4.
    const QStringList modify { "as_modify(<xml>, 4)" };
    // A click toggles, so the expected value tells the starting one: the bubble starts bold and
    // the video looping, and both must be off afterwards. The shape's transparency is stored as
    // its opposite, 40 percent giving an alpha of 1 - 0.40 = 0.6, compared with a tolerance
    // because it is a floating-point number. Moving the plain text also restarts its effect, hence
    // the second request. The music's loop mode lives in its playlist and not in the element, so
    // that step is of the Resource kind.
    const Case cases[] = {
        { "plain text X", EditorTool::PlainTXT, { 1, "hello" }, FrameKind::Text, EditorSheet::TXT, spin("edtX", "250"),
            [](const core::TBaseElem& el) { return el.left() == 250; }, { "as_modify(<xml>, 4)", "as_starteffect(4)" },
            UndoKind::Properties },
        { "bubble bold", EditorTool::Bubbles, { 1, "hi" }, FrameKind::Bubble, EditorSheet::Bubbles, box("btnBold"),
            [](const core::TBaseElem& el) { return !as<core::Ttxt>(el).bold(); }, modify, UndoKind::Properties },
        { "dynamic text name", EditorTool::DynamicTXT, { 1, "title", "body" }, FrameKind::DynamicText,
            EditorSheet::DynamicTXT,
            [](QWidget& frame) {
                auto* name = frame.findChild<QLineEdit*>(QStringLiteral("edtName"));
                typeInto(name, QStringLiteral("Heading"));
            },
            [](const core::TBaseElem& el) { return el.caption() == QLatin1String("Heading"); }, modify,
            UndoKind::Properties },
        { "picture aspect", EditorTool::Image, { 1, png }, FrameKind::Image, EditorSheet::Image,
            box("chkKeepAspectRatio"), [](const core::TBaseElem& el) { return el.kar(); }, modify,
            UndoKind::Properties },
        { "SWF top", EditorTool::SWF, { 1, movie }, FrameKind::Swf, EditorSheet::SWF, spin("edtY", "77"),
            [](const core::TBaseElem& el) { return el.top() == 77; }, modify, UndoKind::Properties },
        { "gallery width", EditorTool::Gallery, { 1, {}, {}, png }, FrameKind::Gallery, EditorSheet::Gallery,
            spin("edtWidth", "300"), [](const core::TBaseElem& el) { return el.width() == 300; }, modify,
            UndoKind::Properties },
        { "video loop", EditorTool::Video, { 1, video }, FrameKind::Video, EditorSheet::Video, box("chkLoop"),
            [](const core::TBaseElem& el) { return !as<core::Tvid>(el).loop(); }, modify, UndoKind::Properties },
        { "YouTube parameters", EditorTool::YouTube, { 1, "https://www.youtube.com/embed/abc" }, FrameKind::YouTube,
            EditorSheet::YouTube,
            [](QWidget& frame) {
                typeInto(frame.findChild<QLineEdit*>(QStringLiteral("edtVideoParam")), QStringLiteral("rel=0"));
            },
            [](const core::TBaseElem& el) { return as<core::Timg>(el).ytparam() == QLatin1String("rel=0"); }, modify,
            UndoKind::Properties },
        { "Vimeo play on entering", EditorTool::Vimeo, { 1, "12345" }, FrameKind::Vimeo, EditorSheet::Vimeo,
            box("chkPlayEnter"), [](const core::TBaseElem& el) { return as<core::Tvim>(el).onlywhenactive(); }, modify,
            UndoKind::Properties },
        { "shape transparency", EditorTool::Shape, {}, FrameKind::Shape, EditorSheet::Shape,
            spin("edtTransparence", "40"),
            [](const core::TBaseElem& el) { return qAbs(as<core::Tarea>(el).alpha() - 0.6) < 0.001; }, modify,
            UndoKind::Properties },
        { "music loop mode", EditorTool::Music, { 1, {}, {}, video }, FrameKind::Music, EditorSheet::Sound,
            box("rball"),
            [](const core::TBaseElem& el) {
                return ReadPlaylistXmlText(as<core::Tsnds>(el).src()).contains(QLatin1String("loopmode=\"1\""));
            },
            modify, UndoKind::Resource },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditingFixture e;
        ASSERT_TRUE(e.f.open(1));
        const int index = e.draw(c.tool, c.answer);
        // The requests in the table have the 4 written out. When the insert fails, draw returns 3,
        // the last of the old elements, and the dialogs' warnings say why.
        ASSERT_EQ(index, 4) << e.dialogs.warnings.join(u' ').toStdString();
        e.select(index);
        // Selecting the element is what brings up its sheet, and the frame must be found there
        // before it is used.
        ASSERT_EQ(e.window().shownSheet(), c.sheet);
        QWidget* frame = e.editing().frames()->frame(c.frame);
        ASSERT_TRUE(frame->isVisible()) << "the frame sits in the sheet showing";
        // Drops the requests and steps of inserting and selecting. The insert has already recorded
        // the page as it was before the first edit, so the change below adds 1 step and not 2.
        e.takeCalls();
        e.stepsTaken();
        c.act(*frame);
        EXPECT_TRUE(c.stored(*e.page().GetElement(index)));
        EXPECT_EQ(e.takeCalls(), c.calls);
        // The step's kind is checked next, on the newest step, which this count shows to be the
        // one the change made.
        EXPECT_EQ(e.stepsTaken(), 1);
        EXPECT_EQ(e.lastKind(), c.kind);
    }
}

TEST(ElementEditing, ANewStyleRestylesTheSelectionOnceAndTheSameStyleNothing)
{
    EditingFixture e;
    ASSERT_TRUE(e.f.open(1));
    const int index = e.draw(EditorTool::Shape, {});
    e.select(index);
    // A path in the sandbox cannot equal the stock style the shape was drawn with, so the first
    // pick is a real change. The content does not matter.
    const QString star = e.f.sandbox.writeFile(QStringLiteral("elements/shape/Basic/star.swf"), "x");
    e.takeCalls();
    e.stepsTaken();
    e.editing().StyleChosen(ui::pkShape, star);
    EXPECT_EQ(e.takeCalls(), QStringList { QStringLiteral("as_modify(<xml>, 4)") });
    EXPECT_EQ(e.stepsTaken(), 1);
    // The element itself must now name the picked file; the second pick is the same as this value.
    EXPECT_EQ(as<core::Tarea>(*e.page().GetElement(index)).srcorg(), star);
    // Picking the style the element already has must neither redraw it nor add an undo step that
    // would undo nothing visible.
    e.editing().StyleChosen(ui::pkShape, star);
    EXPECT_EQ(e.takeCalls(), QStringList());
    EXPECT_EQ(e.stepsTaken(), 0);
    EXPECT_EQ(e.window().session().lockedTool(), EditorTool::None) << "a pick on a property sheet locks nothing";
}

TEST(ElementEditing, PageFrameColourIsOneStepAndLandscapeReopensThePage)
{
    EditingFixture e;
    // Set before the page is opened, as a known width for the landscape part to double and halve.
    e.f.page(1, 0).GetElement(0)->Setwidth(800);
    ASSERT_TRUE(e.f.open(1));
    ASSERT_EQ(e.window().shownSheet(), EditorSheet::Insert);
    // With nothing selected the frame of kind None shows, and it edits the page itself.
    QWidget* frame = e.editing().frames()->frame(FrameKind::None);
    auto* hard = frame->findChild<QCheckBox*>(QStringLiteral("chkHardpage"));
    auto* landscape = frame->findChild<QCheckBox*>(QStringLiteral("chklandscape"));
    // Both are clicked below, so a renamed control ends the test here.
    ASSERT_TRUE(hard && landscape);
    e.takeCalls();
    e.stepsTaken();
    click(hard);
    EXPECT_TRUE(e.page().stiff());
    // Nothing was edited before this click, so the snapshot of the page is recorded along with the
    // change.
    EXPECT_EQ(e.stepsTaken(), 2) << "the page before and its properties";
    EXPECT_EQ(e.lastKind(), UndoKind::PageProperties);
    // This property is stored without loading the page into the movie again, unlike the landscape
    // one below.
    EXPECT_EQ(e.takeCalls().filter(QStringLiteral("as_loadxml")), QStringList());

    // Read once before the loop, since the clicks change the element's width.
    const int width = int(e.page().GetElement(0)->width());
    // The first click turns landscape on and doubles the width, 800 to 1600; the second turns it
    // off and brings back 800, so a doubling that was not undone would show.
    for (const int expected : { 2 * width, width }) {
        SCOPED_TRACE(expected);
        click(landscape);
        // The page is loaded again after the click, so its state is read only once the session
        // reports it ready.
        ASSERT_TRUE(windowtest::WaitUntil([&] { return e.window().session().pageReady(); }));
        EXPECT_EQ(e.page().landscape(), expected != width);
        EXPECT_EQ(int(e.page().GetElement(0)->width()), expected);
        // Taking the calls empties the log, so each pass counts its own reload and not the one
        // before.
        EXPECT_EQ(e.takeCalls().filter(QStringLiteral("as_loadxml")).size(), 1) << "the page opened again";
        EXPECT_EQ(e.lastKind(), UndoKind::PageProperties);
    }
}
