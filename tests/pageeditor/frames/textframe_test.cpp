/*
 * Drives the text property frame in its plain, dynamic and bubble modes and checks the calls its
 * window receives. Most cases are table rows that RunRows plays on a new frame loaded with
 * sampleText, where an empty call list means that an action must stay silent. Dialogs are replaced
 * by functions that answer at once, set by textFrame or by the row itself. What the rows cannot
 * see, such as labels, hidden buttons and the picture handed to the style picker, is checked in
 * separate tests that keep their own host and frame.
 */
#include "frametable.h"

#include "core/ui/imagebtn.h"
#include "pageeditor/ui/frames/frameparts.h"
#include "pageeditor/ui/frames/txtpropframe.h"
#include "pageeditor/ui/pngbutton.h"
#include "support/programlanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>

using namespace framestest;
using namespace pageeditor;
using namespace pageeditor::ui;

namespace {

using TextRow = Row<TTxtPropFrame, TextFrameValues>;

// Rows depend on these starting values: bold is on, so one click turns it off; the alignment is
// already center, so its button sends nothing; the content is already lowercase, so that change
// sends nothing either.
TextFrameValues sampleText()
{
    TextFrameValues values;
    values.geometry = { QStringLiteral("Title"), 40, 30, 300, 80 };
    values.content = QStringLiteral("two words");
    values.font = QStringLiteral("DejaVu Sans");
    values.size = 32;
    values.color = 0x000000;
    values.bold = true;
    values.align = QStringLiteral("center");
    return values;
}

// Gives RunRows a maker that sets the mode before the frame is shown and loaded. The mode is
// captured by value, so the maker stays valid after this function returns.
std::function<std::unique_ptr<TTxtPropFrame>(RecordingHost&)> textFrame(TextMode mode)
{
    return [mode](RecordingHost& host) {
        auto frame = std::make_unique<TTxtPropFrame>(host);
        frame->SetMode(mode);
        // Takes the place of the Set Space dialog. It answers 7 under the title used for letter
        // spacing and nothing under any other, which is the same as cancelling; line spacing
        // therefore gets the cancelled case.
        frame->setSpaceAsker([](int, const QString& title) -> std::optional<int> {
            if (title == QLatin1String("Space between words"))
                return 7;
            return std::nullopt;
        });
        return frame;
    };
}

// Finds an entry by its exact caption, so the rows rely on the captions of the loaded language.
QAction* menuItem(QMenu* menu, const QString& caption)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == caption)
            return action;
    }
    ADD_FAILURE() << "no menu item " << caption.toStdString();
    // The failure is already recorded. A blank action lets the caller go on and trigger it without
    // a null check, and the menu owns it.
    return new QAction(menu);
}

// Both spacing buttons use the one menu pmsetLineSpace. The click has to come first, because it
// decides whether the entry then triggered sets the line or the letter spacing.
void spacing(TTxtPropFrame& f, TPNGButton* button, const char* caption)
{
    click(button);
    menuItem(f.pmsetLineSpace, QString::fromLatin1(caption))->trigger();
    // Triggering an action from code does not close a popup, and an open one could swallow the
    // next click.
    f.pmsetLineSpace->hide();
}

class TextFrame : public ::testing::Test {
protected:
    testsupport::ProgramLanguage language;
};

} // namespace

TEST_F(TextFrame, EachChangeAsksTheWindowOnce)
{
    // The call expected for nearly every change in plain mode; rows that list it once also prove
    // that the change is not reported twice.
    const HostCall plain = item(ChosenItem::PlainText, ChosenTextApply);
    const std::vector<TextRow> rows = {
        { "typing a new X is one change", [](auto& f) { typeInto(f.edtX, QStringLiteral("250")); }, { plain },
            [](const auto& v) { return v.geometry.left == 250; } },
        { "the name applies on Enter, not again on leaving",
            [](auto& f) {
                // typeInto ends with Enter, which applies the name. Losing the focus and the
                // repeated signal after it find the name unchanged and must add no second call.
                typeInto(f.edtName, QStringLiteral("Heading"));
                f.edtName->clearFocus();
                emit f.edtName->editingFinished();
            },
            { plain }, [](const auto& v) { return v.geometry.caption == QLatin1String("Heading"); } },
        { "a font picked from the list",
            [](auto& f) { pick(f.cbbFont, f.cbbFont->findText(QStringLiteral("DejaVu Serif"))); }, { plain },
            [](const auto& v) { return v.font == QLatin1String("DejaVu Serif"); } },
        { "a typed size", [](auto& f) { typeInto(f.edtSize->lineEdit(), QStringLiteral("48")); }, { plain },
            [](const auto& v) { return v.size == 48; } },
        { "letters never reach the size box", [](auto& f) { typeInto(f.edtSize->lineEdit(), QStringLiteral("x")); }, {},
            [](const auto& v) { return v.size == 32; } },
        { "the emptied size box shows 12 and applies it once",
            [](auto& f) {
                // The cursor goes to the end without selecting, so the two Backspace keys remove
                // the 2 and the 3 of "32" one by one and leave the box empty for Enter.
                f.edtSize->lineEdit()->setFocus();
                f.edtSize->lineEdit()->end(false);
                QTest::keyClick(f.edtSize->lineEdit(), Qt::Key_Backspace);
                QTest::keyClick(f.edtSize->lineEdit(), Qt::Key_Backspace);
                QTest::keyClick(f.edtSize->lineEdit(), Qt::Key_Return);
                if (f.edtSize->currentText() != QLatin1String("12"))
                    ADD_FAILURE() << "the box shows " << f.edtSize->currentText().toStdString();
            },
            { plain }, [](const auto& v) { return v.size == 12; } },
        { "a colour from the dialog",
            [](auto& f) {
                // Red is stored in the lowest byte, so 0x12, 0x34, 0x56 becomes 0x563412.
                f.edtColor->setChooser([](const QColor&, QWidget*) { return QColor(0x12, 0x34, 0x56); });
                click(f.edtColor);
            },
            { plain }, [](const auto& v) { return v.color == 0x563412; } },
        { "the same colour again sends nothing",
            [](auto& f) {
                // The sample colour is 0, which is black, so this choice changes nothing.
                f.edtColor->setChooser([](const QColor&, QWidget*) { return QColor(Qt::black); });
                click(f.edtColor);
            },
            {}, nullptr },
        { "selectable", [](auto& f) { click(f.chkSelectable); }, { plain },
            [](const auto& v) { return v.selectable; } },
        { "bold off", [](auto& f) { click(f.btnBold); }, { plain }, [](const auto& v) { return !v.bold; } },
        { "italic on", [](auto& f) { click(f.btnItalic); }, { plain }, [](const auto& v) { return v.italic; } },
        { "underline on", [](auto& f) { click(f.btnUnderLine); }, { plain },
            [](const auto& v) { return v.underline; } },
        { "bold during a load still sends",
            [](auto& f) {
                // The loading flag silences the typed Y but not the bold button. Both values
                // change, yet only one call is expected, and it comes from the button.
                f.SetLoading(true);
                click(f.btnBold);
                typeInto(f.edtY, QStringLiteral("99"));
                f.SetLoading(false);
            },
            { plain }, [](const auto& v) { return !v.bold && v.geometry.top == 99; } },
        { "another alignment", [](auto& f) { click(f.btnRight); }, { plain },
            [](const auto& v) { return v.align == QLatin1String("right"); } },
        { "the alignment already down sends nothing", [](auto& f) { click(f.btnCenter); }, {},
            [](const auto& v) { return v.align == QLatin1String("center"); } },
        { "capital each word",
            [](auto& f) { menuItem(f.pmChangeULC, QStringLiteral("Capital each words"))->trigger(); }, { plain },
            [](const auto& v) { return v.content == QLatin1String("Two Words"); } },
        { "all lowercase on a small text sends nothing",
            [](auto& f) { menuItem(f.pmChangeULC, QStringLiteral("All lowercase"))->trigger(); }, {}, nullptr },
        { "a line spacing preset", [](auto& f) { spacing(f, f.btnsetLineSpace, "Loose"); }, { plain },
            [](const auto& v) { return v.leading == 10 && v.letterspacing == 0; } },
        { "Regular at 0 sends nothing", [](auto& f) { spacing(f, f.btnsetLineSpace, "Regular"); }, {}, nullptr },
        { "another letter spacing through Set Space",
            [](auto& f) { spacing(f, f.btnLetterSpace, "Other interval..."); }, { plain },
            [](const auto& v) { return v.letterspacing == 7 && v.leading == 0; } },
        { "Set Space cancelled", [](auto& f) { spacing(f, f.btnsetLineSpace, "Other interval..."); }, {}, nullptr },
        { "layer buttons move, whatever the flag",
            [](auto& f) {
                // The flag is never cleared here, and still each of the four clicks must reach the
                // window. The numbers 0 to 3 follow the order of the buttons in this list.
                f.SetLoading(true);
                for (TPNGButton* b : { f.btnFirstLayer, f.btnLastLayer, f.btnFrontLayer, f.btnBacklayer })
                    click(b);
            },
            { { "layer", 0 }, { "layer", 1 }, { "layer", 2 }, { "layer", 3 } }, nullptr },
        { "the action button opens the action editor", [](auto& f) { click(f.btnNotAction); }, { { "action" } },
            nullptr },
        { "Save and Exit", [](auto& f) { f.z->click(); }, { { "exit" } }, nullptr },
    };
    RunRows<TTxtPropFrame, TextFrameValues>(rows, sampleText(), textFrame(TextMode::Plain));
}

// Each mode reports changes under its own item and opens its own picker. Dynamic text and bubbles
// send 0 as the detail, where plain text sends ChosenTextApply.
TEST_F(TextFrame, ModesNameTheirItemAndPicker)
{
    const std::vector<TextRow> dynamicRows = {
        { "dynamic text change", [](auto& f) { click(f.chkSelectable); }, { item(ChosenItem::DynamicText, 0) },
            nullptr },
        { "dynamic style picker", [](auto& f) { click(f.btnList); }, { { "picker", int(StylePicker::DynamicText) } },
            nullptr },
    };
    TextFrameValues styled = sampleText();
    // The label and the picker's preselected picture are derived from this path below.
    styled.stylePath = QStringLiteral("/work/elements/dytxt/Introduction.swf");
    RunRows<TTxtPropFrame, TextFrameValues>(dynamicRows, styled, textFrame(TextMode::Dynamic));
    const std::vector<TextRow> bubbleRows = {
        { "bubble change", [](auto& f) { typeInto(f.edtWidth, QStringLiteral("120")); },
            { item(ChosenItem::Bubble, 0) }, nullptr },
        { "bubble picker", [](auto& f) { click(f.btnList); }, { { "picker", int(StylePicker::Bubble) } }, nullptr },
    };
    RunRows<TTxtPropFrame, TextFrameValues>(bubbleRows, styled, textFrame(TextMode::Bubble));

    // RunRows keeps its host to itself, so the picture path and the labels need a host and a frame
    // made here.
    RecordingHost host;
    TTxtPropFrame frame(host);
    frame.SetMode(TextMode::Dynamic);
    frame.Load(styled);
    click(frame.btnList);
    // The picker gets the style's path with the extension swf replaced by jpg; the label shows the
    // bare file name without folder or extension.
    EXPECT_EQ(host.preselected, QStringLiteral("/work/elements/dytxt/Introduction.jpg"));
    EXPECT_EQ(frame.lblSkin->text(), QStringLiteral("Introduction"));
    // Dynamic mode hides both effect buttons. Going back to plain hides the picker button and
    // brings back the one for a text without effects, as the sample has none.
    EXPECT_TRUE(frame.btnHaveeffect->isHidden() && frame.btnNotEffect->isHidden());
    frame.SetMode(TextMode::Plain);
    EXPECT_TRUE(frame.btnList->isHidden());
    EXPECT_FALSE(frame.btnNotEffect->isHidden());
}

TEST_F(TextFrame, TheEffectChooserReportsWhetherItChangedTheEffects)
{
    // Runs the click twice, once with a chooser that sets the enter effect to "fade" and once with
    // one that leaves the effects alone.
    for (bool changes : { true, false }) {
        SCOPED_TRACE(changes);
        RecordingHost host;
        host.chooserChangesEffects = changes;
        TTxtPropFrame frame(host);
        frame.Load(sampleText());
        click(frame.btnNotEffect);
        // The chooser opens first and the item call follows in both cases. Only the detail tells
        // the window whether the effects changed.
        const std::vector<HostCall> expected
            = { { "effects" }, item(ChosenItem::PlainText, changes ? ChosenTextApply : ChosenTextEffectOnly) };
        EXPECT_EQ(host.calls, expected);
        // Only the enter effect is set, so the caption is "fade" alone, without a comma.
        EXPECT_EQ(frame.lblHaveEffect->text(), changes ? QStringLiteral("fade") : QStringLiteral("No Effect"));
        // The two states have a button each: the one for existing effects shows only after a
        // change.
        EXPECT_EQ(frame.btnHaveeffect->isHidden(), !changes);
    }
}

TEST_F(TextFrame, AMissingFontIsShownAndKept)
{
    // The test needs a family the machine lacks. With Tahoma installed it would prove nothing, so
    // it stops here.
    ASSERT_FALSE(QFontDatabase::families().contains(QStringLiteral("Tahoma")));
    RecordingHost host;
    TTxtPropFrame frame(host);
    TextFrameValues values = sampleText();
    values.font = QStringLiteral("Tahoma");
    frame.Load(values);
    EXPECT_EQ(frame.cbbFont->currentText(), QStringLiteral("Tahoma"));
    // A change to another control must not replace the missing font with one from the list.
    typeInto(frame.edtX, QStringLiteral("12"));
    EXPECT_EQ(frame.values().font, QStringLiteral("Tahoma"));
    // A font the machine has, spelled otherwise, keeps its spelling too.
    values.font = QStringLiteral("dejavu sans");
    frame.Load(values);
    EXPECT_EQ(frame.cbbFont->findText(QStringLiteral("Tahoma")), -1) << "the missing family leaves with its text";
    // The loaded spelling is kept although the installed family is written "DejaVu Sans", so
    // loading a text does not alter its font name.
    EXPECT_EQ(frame.values().font, QStringLiteral("dejavu sans"));
    // A real choice by the user does replace the kept name.
    pick(frame.cbbFont, frame.cbbFont->findText(QStringLiteral("DejaVu Serif")));
    EXPECT_EQ(frame.values().font, QStringLiteral("DejaVu Serif"));
}

// The button's lock state shows the alignment, while the value keeps the loaded word. The second
// load reuses the frame, so the button must also be released again when the text is aligned left.
TEST_F(TextFrame, AlignmentOfAnyOtherWordShowsJustify)
{
    RecordingHost host;
    TTxtPropFrame frame(host);
    TextFrameValues values = sampleText();
    values.align = QStringLiteral("justify");
    frame.Load(values);
    EXPECT_TRUE(frame.btnBoth->LockState());
    EXPECT_EQ(frame.values().align, QStringLiteral("justify"));
    values.align = QStringLiteral("left");
    frame.Load(values);
    EXPECT_FALSE(frame.btnBoth->LockState());
    EXPECT_EQ(frame.values().align, QStringLiteral("left"));
}
