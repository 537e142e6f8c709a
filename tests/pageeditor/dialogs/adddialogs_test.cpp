/*
 * Tests the dialogs that add or edit text, pictures, videos and movies in two ways. The Show
 * functions run modally with a WhenModal handler queued beforehand, and the test checks the result
 * code and the caller's string. Other tests show a Hooked form without a modal loop, press its
 * buttons, and read the warnings it recorded while it answers browsing with prepared files. Small
 * real and fake media files are written to a sandbox, because the checks look at a file's content
 * as well as its name.
 */
#include "dialogtestkit.h"

#include "core/ui/bitmapbutton.h"
#include "pageeditor/dialogs/listresults.h"
#include "pageeditor/dialogs/mediachecks.h"
#include "pageeditor/ui/dialogs/addgalleryfrm.h"
#include "pageeditor/ui/dialogs/addmusicfrm.h"
#include "pageeditor/ui/dialogs/addswffrm.h"
#include "pageeditor/ui/dialogs/addtxtfrm.h"
#include "pageeditor/ui/dialogs/listeditor.h"
#include "pageeditor/ui/dialogs/multimediafrm.h"

#include "platform/swf/swfmovie.h"
#include "support/metafiles.h"
#include "support/testsandbox.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace pageeditor;
using namespace pageeditor::ui;
using dialogtest::Hooked;

namespace {

// Makes a small picture that really decodes. The format follows from the extension in the name.
QString writePicture(const testsupport::TestSandbox& sandbox, const QString& name)
{
    const QString path = sandbox.root() + name;
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.save(path);
    return path;
}

// Makes a real movie by packing a JPEG, encoded in memory, into a page of the same size.
QString writeMovie(const testsupport::TestSandbox& sandbox, const QString& name)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // The format is named here because a buffer has no file name to take it from.
    image.save(&buffer, "JPG");
    const QString path = sandbox.root() + name;
    platform::swf::WriteBitmapPageSwf(path, image.size(), jpeg);
    return path;
}

// Every row starts with the text "Hello". Editing compares with it, case included, so "hello" is a
// change; adding reports a change even when the typed text equals it.
TEST(AddTextDialog, ResultsAndTexts)
{
    struct Row {
        const char* what;
        int mode;
        const char* typedText; // null: cancel
        int result;
        const char* text;
    };
    const Row rows[] = {
        { "edit untouched", 1, "Hello", kResultUnchanged, "Hello" },
        { "case-only edit", 1, "hello", kResultChanged, "hello" },
        { "cancel", 1, nullptr, kResultUnchanged, "Hello" },
        { "add", 0, "Hello", kResultChanged, "Hello" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QString text = QStringLiteral("Hello");
        QString title = QStringLiteral("Intro");
        const char* typed = row.typedText;
        // The handler is queued before the dialog opens, as the Show function returns only after
        // the dialog closes. A null text stands for pressing Cancel.
        dialogtest::WhenModal([typed](QWidget& w) {
            auto& form = static_cast<TAddTxtFrm&>(w);
            if (!typed) {
                form.rbt_cancel->click();
                return;
            }
            form.mmoTxt->setPlainText(QString::fromUtf8(typed));
            form.rbt_ok->click();
        });
        EXPECT_EQ(ShowAddTextDialog(text, title, 1, row.mode), row.result);
        EXPECT_EQ(text, QLatin1String(row.text));
        EXPECT_EQ(title, row.mode == 0 ? QString() : QStringLiteral("Intro")); // adding takes the empty title
    }
    TAddTxtFrm single(0, 0);
    // isHidden() tells whether the box itself was hidden. isVisible() would be false in both
    // cases, since neither form is ever shown.
    EXPECT_TRUE(single.mmoTitle->isHidden());
    EXPECT_TRUE(single.lblIntro->isHidden());
    TAddTxtFrm both(1, 1);
    EXPECT_FALSE(both.mmoTitle->isHidden());
    EXPECT_EQ(both.windowTitle(), QLatin1String("Modify TXT"));
}

// A refused value must leave the dialog open with the matching warning, and an accepted one must
// close it.
TEST(AddMediaDialog, ChecksKeepTheDialogOpen)
{
    testsupport::TestSandbox sandbox;
    const QString picture = writePicture(sandbox, QStringLiteral("a.png"));
    const QString fake = sandbox.writeFile(QStringLiteral("fake.png"), "no picture");
    const QString movie = writeMovie(sandbox, QStringLiteral("m.swf"));
    const QString notMovie = sandbox.writeFile(QStringLiteral("n.swf"), "no movie");
    struct Row {
        const char* what;
        int kind;
        bool online;
        QString text;
        const char* warning; // "" accepted
    };
    // The extension alone is not enough for a local file: fake.png and n.swf hold plain text and
    // are refused. An address needs both a fitting extension and a fitting scheme, so the
    // javascript: one is refused although it ends in .jpg. Extensions are matched without case, as
    // .M4V shows.
    const Row rows[] = {
        { "picture", mkPicture, false, picture, "" },
        { "empty", mkPicture, false, QStringLiteral("  "), "CONST_PE_EMPTY_IMG" },
        { "missing", mkPicture, false, sandbox.root() + QStringLiteral("none.png"), "CONST_PE_ERROR_IMG" },
        { "a folder", mkPicture, false, sandbox.root(), "CONST_PE_ERROR_IMG" },
        { "png that is no picture", mkPicture, false, fake, "CONST_PE_ERROR_IMG" },
        { "movie", mkSwf, false, movie, "" },
        { "swf that is no movie", mkSwf, false, notMovie, "CONST_PE_ERROR_IMG" },
        { "address", mkPicture, true, QStringLiteral("https://h/a.jpeg"), "" },
        { "address of another type", mkPicture, true, QStringLiteral("https://h/a.bmp"), "CONST_PE_ERROROL_IMG" },
        { "script address", mkPicture, true, QStringLiteral("javascript:alert(1)//a.jpg"), "CONST_PE_ERROROL_IMG" },
        { "video address", mkVideo, true, QStringLiteral("https://h/v.M4V"), "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new form for each row, so the first recorded warning belongs to that row.
        Hooked<TMultiMediaFrm> form(row.kind, sandbox.root() + QStringLiteral("res"));
        form.show();
        (row.online ? form.RbOnLine : form.RbLocal)->setChecked(true);
        (row.online ? form.edtOnline : form.edtLocal)->setText(row.text);
        form.rbt_ok->click();
        // value(0) gives an empty string when nothing was recorded, which matches the "" of the
        // accepted rows.
        EXPECT_EQ(form.warnings.value(0), QLatin1String(row.warning));
        // Tests the first character of the warning: it is zero only for "", so the form should be
        // visible exactly when a warning is expected.
        EXPECT_EQ(form.isVisible(), *row.warning != 0);
        if (QLatin1String(row.warning) == QLatin1String("CONST_PE_ERROROL_IMG"))
            EXPECT_TRUE(form.extras.value(0).startsWith(QLatin1String("https://")));
    }
}

// setValue() picks the side from the value itself: an https address selects the online choice and
// disables the local box, a plain path switches back to the local one.
TEST(AddMediaDialog, EditModeOpensOnTheValuesKind)
{
    TMultiMediaFrm form(mkPicture, {});
    form.setValue(QStringLiteral("https://h/a.jpg"));
    EXPECT_TRUE(form.RbOnLine->isChecked());
    EXPECT_FALSE(form.edtLocal->isEnabled());
    form.setValue(QStringLiteral("/home/u/a.jpg"));
    EXPECT_TRUE(form.RbLocal->isChecked());
    EXPECT_EQ(form.edtLocal->text(), QLatin1String("/home/u/a.jpg"));
}

// A chosen metafile shows its own path at first and is converted only when OK is pressed.
TEST(AddMediaDialog, BrowsingAndMetafiles)
{
    testsupport::TestSandbox sandbox;
    const QString wmf = sandbox.writeFile(QStringLiteral("drawing.wmf"), testsupport::RedRectangleWmf());
    Hooked<TMultiMediaFrm> form(mkPicture, sandbox.root() + QStringLiteral("res"));
    form.setFolder(sandbox.root());
    form.files = QStringList { wmf };
    form.btnBrowse->click();
    EXPECT_EQ(form.edtLocal->text(), wmf);
    form.show();
    form.rbt_ok->click();
    ASSERT_TRUE(form.warnings.isEmpty()) << form.warnings.join(u',').toStdString();
    // The value no longer names drawing.wmf but a new file in the res folder whose name starts
    // with drawing_. It must load as an ordinary picture.
    EXPECT_TRUE(form.value().startsWith(sandbox.root() + QStringLiteral("res/drawing_")));
    EXPECT_FALSE(QImage(form.value()).isNull());
}

TEST(AddMediaDialog, EntryResults)
{
    testsupport::TestSandbox sandbox;
    const QString picture = writePicture(sandbox, QStringLiteral("a.png"));
    // On a case-sensitive file system a.png and A.png are two files, so paths must not be compared
    // without case.
    const QString upper = writePicture(sandbox, QStringLiteral("A.png"));
    struct Row {
        const char* what;
        QString typed; // empty: cancel
        int result;
        QString path;
    };
    const Row rows[] = {
        { "unchanged", picture, kResultUnchanged, picture },
        { "another file differing in case", upper, kResultChanged, upper },
        { "cancel", {}, kResultUnchanged, picture },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QString path = picture;
        const QString typed = row.typed;
        dialogtest::WhenModal([typed](QWidget& w) {
            auto& form = static_cast<TMultiMediaFrm&>(w);
            if (typed.isEmpty()) {
                form.rbt_cancel->click();
                return;
            }
            form.edtLocal->setText(typed);
            form.rbt_ok->click();
        });
        // The path goes in as the current value and comes back as the result. Unchanged and
        // cancelled runs must leave it as it was.
        EXPECT_EQ(ShowAddMediaDialog(mkPicture, path, 1, sandbox.root()), row.result);
        EXPECT_EQ(path, row.path);
    }
}

// One form is used for several tries, so its warnings add up: the first is for the empty box, the
// second for the missing file.
TEST(AddSwfDialog, ChecksAndResults)
{
    testsupport::TestSandbox sandbox;
    const QString movie = writeMovie(sandbox, QStringLiteral("m.swf"));
    Hooked<TaddSWFfrm> form;
    form.show();
    form.rbt_ok->click();
    EXPECT_EQ(form.warnings, QStringList { QStringLiteral("CONST_PE_EMPTY_IMG") });
    form.edtFile->setText(sandbox.root() + QStringLiteral("none.swf"));
    form.rbt_ok->click();
    EXPECT_EQ(form.warnings.value(1), QLatin1String("CONST_PE_ERROR_IMG"));
    form.files = QStringList { movie };
    form.btnBrowse->click();
    form.rbt_ok->click();
    // Still two warnings after the third OK, so the real movie was accepted without another one.
    EXPECT_EQ(form.warnings.size(), 2);
    EXPECT_FALSE(form.isVisible());

    QString path = movie;
    // OK is pressed at once on the value the dialog opened with, which must count as unchanged.
    dialogtest::WhenModal([](QWidget& w) { static_cast<TaddSWFfrm&>(w).rbt_ok->click(); });
    EXPECT_EQ(ShowAddSwfDialog(path, 1), kResultUnchanged);
}

} // namespace
