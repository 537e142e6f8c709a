/*
 * Puts the dialogs, the action editor, the pickers and the text effect chooser on the screen and
 * saves a PNG of each for people to look at. The only checks are that a picture was taken and
 * saved; nothing is compared with a reference. shoot() does the showing, waiting and grabbing, and
 * forms are hidden before the next one is taken so that they do not get into its picture. Styles,
 * stock elements and effect files are read from the program's own folder.
 */
#include "core/book/action.h"
#include "core/book/effects.h"
#include "core/book/textelems.h"
#include "core/pathgetter.h"
#include "pageeditor/dialogs/listresults.h"
#include "pageeditor/dialogs/mediachecks.h"
#include "pageeditor/ui/actioneditor/actionlistfrm.h"
#include "pageeditor/ui/dialogs/addgalleryfrm.h"
#include "pageeditor/ui/dialogs/addmusicfrm.h"
#include "pageeditor/ui/dialogs/addolmediafrm.h"
#include "pageeditor/ui/dialogs/addswffrm.h"
#include "pageeditor/ui/dialogs/addtxtfrm.h"
#include "pageeditor/ui/dialogs/listeditor.h"
#include "pageeditor/ui/dialogs/multimediafrm.h"
#include "pageeditor/ui/pickers/listfrm.h"
#include "pageeditor/ui/texteffect/effectpreviewruntime.h"
#include "pageeditor/ui/texteffect/txteffectfrm.h"

#include "support/testsandbox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace pageeditor;
using namespace pageeditor::ui;

namespace {

// The slash is joined to the macro at compile time, so the macro has to be a string literal.
QString shotFolder() { return QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/"); }

// The screen under the given windows (so pop-ups show over their owners).
void shoot(const QList<QWidget*>& windows, const QString& name)
{
    QRect area;
    for (QWidget* w : windows) {
        w->show();
        w->raise();
        // Uniting with an empty rectangle gives the other one, so the area starts as the first
        // window's frame, title bar included, and grows to cover the rest.
        area |= w->frameGeometry();
    }
    // Gives the windows time to appear and paint; grabbing at once could catch what lies beneath
    // them.
    QTest::qWait(250);
    QApplication::processEvents();
    QDir().mkpath(shotFolder());
    // Grabs the screen and not a widget, so that separate top-level windows appear together. The
    // list must not be empty, as its first window decides the screen.
    const QPixmap shot = windows.first()->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    // A failed ASSERT leaves only this function; the calling test is marked as failed but goes on
    // to its next picture.
    ASSERT_FALSE(shot.isNull());
    ASSERT_TRUE(shot.save(shotFolder() + name + QStringLiteral(".png")));
}

QString elements() { return core::ExeFolder() + QStringLiteral("elements"); }

// Every picture on the program folder of the build, with its skins and stock elements.
class DialogScreenshots : public ::testing::Test {
protected:
    testsupport::TestSandbox sandbox;
};

TEST_F(DialogScreenshots, AddDialogs)
{
    TAddTxtFrm single(0, 0);
    single.mmoTxt->setPlainText(QStringLiteral("A line of text for the page."));
    single.move(40, 40);
    shoot({ &single }, QStringLiteral("addtext-single"));
    single.hide();
    TAddTxtFrm both(1, 1);
    both.mmoTitle->setPlainText(QStringLiteral("Introduction"));
    both.mmoTxt->setPlainText(QStringLiteral("The text under its title."));
    both.move(40, 40);
    shoot({ &both }, QStringLiteral("addtext-title"));
    both.hide();

    TMultiMediaFrm media(mkPicture, sandbox.root());
    media.setValue(QStringLiteral("https://example.org/picture.jpg"));
    media.move(40, 40);
    shoot({ &media }, QStringLiteral("addmedia"));
    media.hide();

    TAddOLMediafrm online(1, {});
    online.edtValue->setText(QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ"));
    online.move(40, 40);
    shoot({ &online }, QStringLiteral("addonlinemedia"));
    online.hide();

    TAddGalleryFrm gallery;
    gallery.lvGal->setRows(
        { QStringLiteral("/home/u/Pictures/beach.jpg"), QStringLiteral("/home/u/Pictures/hill.png") });
    gallery.lvGal->select(1);
    gallery.move(40, 40);
    shoot({ &gallery }, QStringLiteral("addgallery"));
    gallery.hide();

    TaddSWFfrm swf;
    swf.edtFile->setText(QStringLiteral("/home/u/movies/intro.swf"));
    swf.move(40, 40);
    shoot({ &swf }, QStringLiteral("addswf"));
    swf.hide();

    Taddmusicfrm music;
    music.lvMusic->setRows({ QStringLiteral("/home/u/Music/theme.mp3") });
    music.move(40, 40);
    music.show();
    QTest::qWait(100);
    music.olMusic->Toggle(music.btnAddOL);
    music.olMusic->edtOL->setText(QStringLiteral("https://example.org/song.mp3"));
    // Passing both windows makes the picture span the dialog and its address pop-up.
    shoot({ &music, music.olMusic }, QStringLiteral("addmusic-address"));
    music.olMusic->hide();
    music.hide();
}

TEST_F(DialogScreenshots, ActionEditorKinds)
{
    const TActionStyles styles = ReadActionStyles(elements());
    core::Teffmenter effect;
    // The same sample values serve every kind. Only the source is limited to the video, because
    // for music it would name a playlist and for a gallery its style movie.
    for (int kind : { 1, 4, 7, 8, 10 }) {
        core::Taction action;
        action.Setactionid(kind);
        action.Setpage(12);
        action.Setwintitle(QStringLiteral("Note"));
        action.wincontents()->Setnodevalue(QStringLiteral("More about this page."));
        action.Setsrc(kind == 7 ? QStringLiteral("/home/u/clip.mp4") : QString());
        action.SetMusic(QStringLiteral("/home/u/Music/theme.mp3"));
        action.SetGallery(QStringLiteral("/home/u/Pictures/beach.jpg|/home/u/Pictures/hill.png"));
        TActionListfrm form(1, styles);
        form.LoadAction(effect, action);
        form.move(40, 40);
        shoot({ &form }, QStringLiteral("action-kind%1").arg(kind));
        form.hide();
    }
}

TEST_F(DialogScreenshots, Pickers)
{
    // A small window whose only purpose is to give the pickers a button to open under; it is part
    // of each picture.
    QWidget host;
    host.setGeometry(40, 40, 700, 60);
    auto* button = new QPushButton(QStringLiteral("Styles"), &host);
    button->move(10, 10);
    host.show();
    // Indexed by the picker kind, so the names must stay in the order of the enum, from pkBubble
    // to pkStockSwf.
    const char* const names[] = { "bubbles", "shapes", "dynamictext", "galleries", "videoskins", "musicskins", "masks",
        "stockimages", "stockswf" };
    for (int kind = pkBubble; kind <= pkStockSwf; ++kind) {
        TListFrm picker(kind, elements());
        if (kind == pkShape)
            picker.setCurrent(elements() + QStringLiteral("/shape/Basic/star.swf"));
        picker.ShowUnderButton(button);
        shoot({ &host, &picker }, QStringLiteral("picker-") + QLatin1String(names[kind]));
        picker.hide();
    }
}

TEST_F(DialogScreenshots, ChooserMidEffect)
{
    qint64 now = 0;
    // Replaces the effect clock with the local variable. The lambda refers to it, so the clock
    // must be put back before this function ends.
    TTextEffectRuntime::Register([&now] { return now; });
    core::Ttxt txt;
    txt.effenter()->Setfunname(QStringLiteral("spin"));
    txt.effenter()->Setspeed(0.8);
    TtxtEffectfrm form(txt, core::ExeFolder() + QStringLiteral("TextEffect.xml"),
        core::ExeFolder() + QStringLiteral("TextEffect.swf"));
    form.move(40, 40);
    // Time moves only when set here, so the effect stands still at this moment however long
    // shoot() waits.
    now = 400;
    shoot({ &form }, QStringLiteral("texteffect-mid"));
    // Called without a clock to drop the one that refers to the local variable.
    TTextEffectRuntime::Register();
}

} // namespace
