/*
 * Runs the dialogs for adding a language, picking a flag and editing the language list against a
 * small tree of program and user folders on disk. The forms' callbacks for warnings, questions and
 * file choices are replaced by lambdas, so a test can record what was asked and answer without a
 * second window. Results are then read back from the widgets and from the files written. Where a
 * real modal dialog is wanted, a zero-delay timer is queued before the blocking call and works the
 * dialog from inside it.
 */
#include "app/languages/addlanguageform.h"
#include "app/languages/flagform.h"
#include "app/languages/languageeditform.h"

#include "core/ui/bitmapbutton.h"
#include "support/programlanguage.h"
#include "support/testsandbox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace app;

namespace {

// A program folder with en and de, their flags and the language list; a user folder holding one flag; the
// program's English texts.
struct LanguageFolders {
    // Must stay ahead of roots: members are initialised in the order of declaration, and the paths
    // in roots are built from sandbox.root().
    testsupport::TestSandbox sandbox;
    testsupport::ProgramLanguage language;
    core::LanguageRoots roots { sandbox.root() + QStringLiteral("exe/langs/"),
        sandbox.root() + QStringLiteral("exe/flags/"), sandbox.root() + QStringLiteral("user/langs/"),
        sandbox.root() + QStringLiteral("user/flags/") };

    // Each group of pictures has a colour of its own, so one pixel of a resulting flag tells which
    // source it came from. The language list also names qq, which has a flag in the user folder
    // but no texts, so it can be offered as new.
    LanguageFolders()
    {
        for (const char* code : { "en", "de" }) {
            sandbox.writeFile(QStringLiteral("exe/langs/%1/megazine.xml").arg(QLatin1String(code)),
                QStringLiteral("<lang id=\"%1\"><t name=\"LNG_LANGUAGE_NAME\">%1</t></lang>")
                    .arg(QLatin1String(code))
                    .toUtf8());
            picture(QStringLiteral("exe/flags/%1.png").arg(QLatin1String(code)), 24, Qt::blue);
        }
        picture(QStringLiteral("exe/flags/none.png"), 24, Qt::gray);
        picture(QStringLiteral("user/flags/qq.png"), 24, Qt::green);
        // Twice the size of the other flags, so a 24 by 24 result proves that a picked picture is
        // brought to flag size and not copied as it is.
        picture(QStringLiteral("elsewhere/big.png"), 48, Qt::yellow);
        sandbox.writeFile(QStringLiteral("exe/langs/langcode.xml"),
            "<langcodes><lang name=\"English\">en</lang><lang name=\"German\">de</lang>"
            "<lang name=\"Quenya\">qq</lang></langcodes>");
    }
    // Writes a square picture of one colour below the sandbox and returns its full path. The
    // folder is made first because QImage::save does not create missing directories.
    QString picture(const QString& relative, int size, Qt::GlobalColor colour) const
    {
        const QString path = sandbox.root() + relative;
        QDir().mkpath(QFileInfo(path).path());
        QImage image(size, size, QImage::Format_RGB32);
        image.fill(colour);
        image.save(path);
        return path;
    }
    QString outsideFlag() const { return sandbox.root() + QStringLiteral("elsewhere/big.png"); }
};

} // namespace

TEST(AddLanguageForm, RefusalsKeepTheDialogOpenAndLeaveNothingBehind)
{
    // The message is looked for as a part of the warning, so a row may give just the piece that
    // matters to it.
    struct Case {
        const char* what;
        const char* code;
        const char* copyFrom;
        const char* message;
    };
    // The existing language is given as "DE" against a stored "de", so the comparison must ignore
    // case. The last code has 17 characters, a to q, and is refused for its length alone.
    const Case cases[] = {
        { "a language that exists, any case", "DE", "en", "The language DE already exists." },
        { "no code", "", "en", "\"\" is no language code" },
        { "a code leaving the folder", "../x", "en", "\"../x\" is no language code" },
        { "a code with a folder in it", "a/b", "en", "\"a/b\" is no language code" },
        { "a code too long", "abcdefghijklmnopq", "en", "is no language code" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh folders for each row, so that something left behind by one refusal cannot be taken
        // for the work of another.
        LanguageFolders f;
        TAddLanguageForm form(f.roots, { "en", "de" });
        QStringList warnings;
        form.Warn = [&](const QString& text, const QString&) { warnings << text; };
        form.show();
        form.EdtLang->setText(QString::fromUtf8(c.code));
        form.CbxCopyFrom->setCurrentText(QLatin1String(c.copyFrom));
        QTest::mouseClick(form.rbt_ok, Qt::LeftButton);
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings.first().contains(QString::fromUtf8(c.message))) << warnings.first().toStdString();
        EXPECT_TRUE(form.isVisible());
        // Hidden entries are listed too, so a half-made folder with a dotted name would also be
        // found. A folder that does not exist lists as empty and passes as well.
        EXPECT_EQ(
            QDir(f.roots.userLangs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        EXPECT_EQ(QDir(f.roots.userFlags).entryList(QDir::Files), QStringList { "qq.png" });
    }
}

TEST(AddLanguageForm, AddsAStampedCopyWithItsFlag)
{
    LanguageFolders f;
    TAddLanguageForm form(f.roots, { "en", "de" });
    QStringList warnings;
    form.Warn = [&](const QString& text, const QString&) { warnings << text; };
    // Stands in for the flag dialog: the path is handed back through the reference, and 1 means
    // that a flag was chosen.
    form.ChooseFlag = [&](QString& path) {
        path = f.outsideFlag();
        return 1;
    };

    // The third entry of the language list, Quenya with the code qq, whose flag lies in the user
    // folder.
    form.CbxLangs->setCurrentIndex(2);
    EXPECT_EQ(form.EdtLang->text(), QStringLiteral("qq")) << "a listed language fills the code";
    EXPECT_EQ(form.FlagShown(), f.roots.userFlags + QStringLiteral("qq.png"));
    form.EdtLang->setText(QStringLiteral("DE"));
    EXPECT_EQ(form.FlagShown(), f.roots.programFlags + QStringLiteral("de.png")) << "flag files are lower case";
    // No flag file is called zz.png in either folder, so the neutral none.png is shown.
    form.EdtLang->setText(QStringLiteral("zz"));
    EXPECT_EQ(form.FlagShown(), f.roots.programFlags + QStringLiteral("none.png"));
    form.rbt_flag->click();
    form.EdtLang->setText(QStringLiteral("xx"));
    EXPECT_EQ(form.FlagShown(), f.outsideFlag()) << "a picked flag stays while the code changes";
    form.CbxCopyFrom->setCurrentText(QStringLiteral("de"));
    form.show();

    QTest::mouseClick(form.rbt_ok, Qt::LeftButton);
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_EQ(form.result(), 1);
    EXPECT_EQ(form.Code(), QStringLiteral("xx"));
    // The texts were copied from de, whose file says id="de"; finding "xx" here shows that the
    // copy was given its new code.
    EXPECT_EQ(testsupport::ReadFile(f.roots.userLangs + QStringLiteral("xx/megazine.xml")).contains("id=\"xx\""), true);
    EXPECT_EQ(QImage(f.roots.userFlags + QStringLiteral("xx.png")).size(), QSize(24, 24));
}

TEST(AddLanguageForm, ReplacingAFlagIsAsked)
{
    // Both rounds share these folders, so the refused one has to come first: it leaves the green
    // flag and no language, which is just what the second round starts from. The other way round,
    // xx would already exist.
    LanguageFolders f;
    f.picture(QStringLiteral("user/flags/xx.png"), 24, Qt::green);
    for (const bool yes : { false, true }) {
        SCOPED_TRACE(yes ? "replaced" : "kept");
        TAddLanguageForm form(f.roots, { "en" });
        QStringList questions;
        form.Ask = [&](const QString& text, const QString&) {
            questions << text;
            return yes;
        };
        form.ChooseFlag = [&](QString& path) {
            path = f.outsideFlag();
            return 1;
        };
        form.show();
        form.EdtLang->setText(QStringLiteral("xx"));
        form.rbt_flag->click();
        form.rbt_ok->click();
        ASSERT_EQ(questions.size(), 1);
        EXPECT_TRUE(questions.first().contains(f.roots.userFlags + QStringLiteral("xx.png")));
        // After a "no" the dialog is still open, the language folder is absent and the old flag is
        // green, so declining the flag calls off the whole addition and not just the picture.
        EXPECT_EQ(form.isVisible(), !yes);
        EXPECT_EQ(QFileInfo::exists(f.roots.userLangs + QStringLiteral("xx")), yes);
        EXPECT_EQ(QImage(f.roots.userFlags + QStringLiteral("xx.png")).pixelColor(5, 5), yes ? Qt::yellow : Qt::green);
    }
}

TEST(FlagForm, ListsEachFlagOnceAndReturnsTheOneClicked)
{
    LanguageFolders f;
    // Gives de a flag in both folders, which makes it the duplicate that the list has to merge.
    f.picture(QStringLiteral("user/flags/de.png"), 24, Qt::red);
    TFlagForm form(f.roots);
    QStringList names;
    for (int i = 0; i < form.PVFlags->count(); ++i)
        names << form.PVFlags->item(i)->text();
    EXPECT_EQ(names, (QStringList { "de", "qq", "en", "none" })) << "the user's first, each name once";

    // Selecting a row only shows its path on the button; it takes a mouse click on an item to end
    // the dialog with that flag. Item 2 is en, which comes from the program folder.
    form.PVFlags->setCurrentRow(0);
    EXPECT_EQ(form.BtnFileName->text(), f.roots.userFlags + QStringLiteral("de.png"));
    const QRect second = form.PVFlags->visualItemRect(form.PVFlags->item(2));
    QTest::mouseClick(form.PVFlags->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(form.result(), 1);
    EXPECT_EQ(form.FileName(), f.roots.programFlags + QStringLiteral("en.png"));

    TFlagForm browsing(f.roots);
    // An empty name is how the file dialog reports that it was cancelled.
    browsing.BrowseFile = [] { return QString(); };
    browsing.show();
    browsing.rbt_browse->click();
    EXPECT_TRUE(browsing.isVisible()) << "a cancelled file dialog keeps the flags";
    browsing.BrowseFile = [&] { return f.outsideFlag(); };
    browsing.rbt_browse->click();
    EXPECT_EQ(browsing.result(), 1);
    EXPECT_EQ(browsing.FileName(), f.outsideFlag());

    // The caller's path may change only when a flag was chosen; closing the window gives 2 and
    // must leave the text as it was.
    QString path = QStringLiteral("kept");
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    EXPECT_EQ(ShowFlagForm(f.roots, path), 2);
    EXPECT_EQ(path, QStringLiteral("kept"));
}

TEST(LanguageEditForm, AddAppendsTheNewLanguageUnticked)
{
    LanguageFolders f;
    TLanguageEditForm form(f.roots, { "de" }, f.sandbox.root() + QStringLiteral("work/files/langs/"));
    form.show();
    // The real add dialog, filled and confirmed while it is modal.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TAddLanguageForm*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Both en and de can be copied from, although the edit form was opened with de alone.
        EXPECT_EQ(dialog->CbxCopyFrom->count(), 2);
        dialog->EdtLang->setText(QStringLiteral("xx"));
        dialog->rbt_ok->click();
    });
    form.BtnAdd->click();
    // Two rows were there before, so the new language is row 2, and de remains the one ticked
    // code.
    ASSERT_EQ(form.LVLangs->count(), 3);
    EXPECT_EQ(form.LVLangs->item(2)->text(), QStringLiteral("xx"));
    EXPECT_EQ(form.LVLangs->item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form.TickedCodes(), QStringList { "de" });
    EXPECT_TRUE(QFileInfo(f.roots.userLangs + QStringLiteral("xx/megazine.xml")).isFile());

    // The add dialog is swapped for a function that returns 2, the cancelled result, so no window
    // opens this time.
    form.AddLanguage = [](const QStringList&, QString&) { return 2; };
    form.BtnAdd->click();
    EXPECT_EQ(form.LVLangs->count(), 3) << "a cancelled add changes nothing";
}
