/*
 * Drives the action editor through its own controls and checks what it reports when OK is pressed.
 * run() queues a handler with WhenModal, then ShowActionEditor opens the window; the handler edits
 * the form and clicks OK, and the change callback copies the form's values into a Result. stored()
 * supplies a filled action for a kind, so a reported change can only come from the row's edit.
 * Other checks build a form directly and work on it without the modal loop.
 */
#include "dialogtestkit.h"

#include "core/book/action.h"
#include "core/book/effects.h"
#include "core/ui/bitmapbutton.h"
#include "pageeditor/ui/actioneditor/actionlistfrm.h"
#include "pageeditor/ui/dialogs/listeditor.h"

#include "support/testsandbox.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QValidator>

#include <gtest/gtest.h>

using namespace pageeditor;
using namespace pageeditor::ui;

namespace {

// Skins are picked by their index in these lists. stored() uses the entry at index 1 of each list,
// so choosing index 0 in a test is a real change.
const TActionStyles kStyles {
    { QStringLiteral("/e/gal/a/classic.swf"), QStringLiteral("/e/gal/a/dark.swf") },
    { QStringLiteral("/e/Player/a/none.swf"), QStringLiteral("/e/Player/a/player01.swf") },
    { QStringLiteral("/e/snds/a/classic.swf"), QStringLiteral("/e/snds/a/dark.swf") },
};

struct Result {
    // Stays 0 when OK finds nothing to report. The effect and action below are then still
    // default-built, so their values mean something only after a change.
    int changes = 0;
    std::unique_ptr<core::Teffmenter> effect = std::make_unique<core::Teffmenter>();
    std::unique_ptr<core::Taction> action = std::make_unique<core::Taction>();
};

// Opens the editor on the action, lets edit work on the controls, presses OK and records what the window
// would be told.
Result run(
    const core::Taction& action, const core::Teffmenter& effect, const std::function<void(TActionListfrm&)>& edit)
{
    Result result;
    // The handler has to be queued first, because ShowActionEditor does not return until the
    // window closes. The cast relies on the action editor being the next modal window to appear.
    dialogtest::WhenModal([edit](QWidget& w) {
        auto& form = static_cast<TActionListfrm&>(w);
        if (edit)
            edit(form);
        form.rbt_ok->click();
    });
    // The values are copied out inside the callback, while the form it refers to still exists.
    ShowActionEditor(effect, action, 1, kStyles, [&](TActionListfrm& form) {
        ++result.changes;
        form.CopyResultTo(*result.effect, *result.action);
    });
    return result;
}

// Builds an action as if it had been saved earlier. The common fields are filled for every kind,
// and kinds 7, 8 and 10 add their own media and skin paths.
std::unique_ptr<core::Taction> stored(int kind)
{
    auto a = std::make_unique<core::Taction>();
    a->Setactionid(kind);
    a->Setpage(3);
    a->Seturl(QStringLiteral("https://h/"));
    a->Setwintitle(QStringLiteral("T"));
    a->wincontents()->Setnodevalue(QStringLiteral("Hi"));
    if (kind == 7) {
        a->Setsrc(QStringLiteral("/v/a.mp4"));
        a->Setgui(QStringLiteral("/e/Player/a/player01.swf"));
    }
    if (kind == 8) {
        a->Setgui(QStringLiteral("/e/snds/a/dark.swf"));
        a->SetMusic(QStringLiteral("/m/1.mp3"));
    }
    // The gallery's movie is held twice, as the source and as the gallery file. The pictures are
    // one string joined with '|', here two entries.
    if (kind == 10) {
        a->Setsrc(QStringLiteral("/e/gal/a/dark.swf"));
        a->SetGalleryFile(QStringLiteral("/e/gal/a/dark.swf"));
        a->SetGallery(QStringLiteral("/p/1.jpg|/p/2.jpg"));
    }
    return a;
}

// Pairs each kind with an edit and the expected verdict. The untouched rows guard against loading
// and storing altering a value by themselves, and the pop-up row from "Hi" to "hi" shows that a
// difference in case alone counts.
TEST(ActionEditor, ControlsKindTimesField)
{
    struct Row {
        const char* what;
        int kind;
        std::function<void(TActionListfrm&)> edit;
        bool changed;
    };
    // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the link
    // target row emits it by hand.
    const Row rows[] = {
        { "no action untouched", 0, nullptr, false },
        { "goto page chosen", 0,
            [](TActionListfrm& f) {
                f.chkClick->setChecked(true);
                f.kinds->button(1)->click();
            },
            true },
        { "page untouched", 1, nullptr, false },
        { "page typed", 1, [](TActionListfrm& f) { f.edtgotopage->setText(QStringLiteral("4")); }, true },
        { "link target", 2, [](TActionListfrm& f) { f.cbbtarget->setCurrentIndex(1), emit f.cbbtarget->activated(1); },
            true },
        { "pop-up untouched", 4, nullptr, false },
        { "pop-up text case", 4, [](TActionListfrm& f) { f.mmo->setPlainText(QStringLiteral("hi")); }, true },
        { "video untouched", 7, nullptr, false },
        { "video skin", 7, [](TActionListfrm& f) { f.cbbVideo->setCurrentIndex(0); }, true },
        { "music untouched", 8, nullptr, false },
        { "music track added", 8, [](TActionListfrm& f) { f.lvMusic->appendRows({ QStringLiteral("/m/2.mp3") }); },
            true },
        { "gallery untouched", 10, nullptr, false },
        { "gallery order", 10,
            [](TActionListfrm& f) {
                // Moving the second row up turns /p/1.jpg, /p/2.jpg into /p/2.jpg, /p/1.jpg: the
                // same pictures, but the order is part of the value.
                f.lvGallery->select(1);
                f.lvGallery->btnUp->click();
            },
            true },
        { "click action cleared", 10, [](TActionListfrm& f) { f.chkClick->setChecked(false); }, true },
    };
    core::Teffmenter effect;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto action = stored(row.kind);
        const Result result = run(*action, effect, row.edit);
        // Comparing with exactly 1 also catches a callback that runs twice for one OK.
        EXPECT_EQ(result.changes, row.changed ? 1 : 0);
    }
}

TEST(ActionEditor, LoadsAndStores)
{
    core::Teffmenter glow;
    glow.Setid(4);
    glow.SetParam1(QStringLiteral("2"));
    {
        SCOPED_TRACE("a stored effect survives OK with the part hidden");
        auto page = stored(1);
        const Result result = run(*page, glow, [](TActionListfrm& f) {
            // Asked while the window is open, since isVisible() is false for every control of a
            // window that is not shown.
            EXPECT_FALSE(f.grpEffect->isVisible());
            f.edtgotopage->setText(QStringLiteral("9"));
        });
        // Stops here if nothing was reported, as the result would then hold only default objects.
        ASSERT_EQ(result.changes, 1);
        EXPECT_EQ(result.effect->id(), 4);
        EXPECT_EQ(result.action->page(), 9);
    }
    {
        SCOPED_TRACE("the link target is stored");
        auto link = stored(2);
        const Result result = run(*link, glow, [](TActionListfrm& f) {
            f.cbbtarget->setCurrentIndex(2);
            emit f.cbbtarget->activated(2);
        });
        EXPECT_EQ(result.action->target(), QLatin1String("parent_"));
    }
    {
        SCOPED_TRACE("video: source and skin path");
        auto video = stored(7);
        const Result result = run(*video, glow, [](TActionListfrm& f) {
            // A video action opens on its own tab, and the skin list shows the bare name player01,
            // while the stored value checked below is the full path.
            EXPECT_EQ(f.tabs->currentWidget()->objectName(), QLatin1String("tsVideo"));
            EXPECT_EQ(f.cbbVideo->currentText(), QLatin1String("player01"));
            // btnVideo is a line edit, so this replaces the video's path and not a caption.
            f.btnVideo->setText(QStringLiteral("/v/b.mp4"));
        });
        EXPECT_EQ(result.action->src(), QLatin1String("/v/b.mp4"));
        EXPECT_EQ(result.action->gui(), QLatin1String("/e/Player/a/player01.swf"));
    }
    TActionListfrm shown(0, kStyles);
    shown.edtzoom->setText(QString());
    EXPECT_EQ(shown.edtzoom->text(), QLatin1String("1.2")); // emptied: its default
    int position = 0;
    QString twoDots = QStringLiteral("1.2.");
    // The second dot must be Invalid, not Intermediate, so that the line edit refuses the
    // keystroke. validate() takes its text by non-const reference, hence the named variable.
    EXPECT_EQ(shown.edtzoom->validator()->validate(twoDots, position), QValidator::Invalid);
}

} // namespace

namespace {

// Answers each file dialog with a file in a folder of its own, and records where the dialog started.
class FolderRecordingEditor : public TActionListfrm {
public:
    using TActionListfrm::TActionListfrm;
    QStringList ChooseFiles(const QString&, bool) override
    {
        // The start folder is noted before the answer is built, so the count is already 1 for the
        // first dialog, which returns /chosen/1/file.
        startedIn << folder();
        return { QStringLiteral("/chosen/%1/file").arg(startedIn.size()) };
    }
    QStringList startedIn;
};

} // namespace

TEST(ActionEditor, EachFileKindStartsInItsOwnRememberedFolder)
{
    QString swf = QStringLiteral("/last/swf");
    QString video = QStringLiteral("/last/video");
    QString audio = QStringLiteral("/last/audio");
    QString gallery = QStringLiteral("/last/gallery");
    FolderRecordingEditor form(1, kStyles);
    // The form gets pointers and writes the newly chosen folders back through them. The strings
    // are declared before the form and so outlive it.
    form.setFolders({ &swf, &video, &audio, &gallery });
    // Clicks the first tool button found beside the line edit, which has to be that line's browse
    // button.
    auto browse = [](QLineEdit* line) { line->parentWidget()->findChild<QToolButton*>()->click(); };
    browse(form.btnSWF);
    browse(form.btnVideo);
    emit form.lvMusic->addClicked();
    emit form.lvGallery->addClicked();
    // A second visit to the first kind must start in /chosen/1, where its earlier file came from,
    // and not in the folder of the gallery dialog just before it. Being the fifth dialog, it
    // leaves /chosen/5 behind.
    browse(form.btnSWF);
    EXPECT_EQ(form.startedIn, QStringList({ "/last/swf", "/last/video", "/last/audio", "/last/gallery", "/chosen/1" }));
    EXPECT_EQ(QStringList({ swf, video, audio, gallery }),
        QStringList({ "/chosen/5", "/chosen/2", "/chosen/3", "/chosen/4" }));
}
