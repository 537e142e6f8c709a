/*
 * Tests the small dialogs around an import (sizes, language, password) and the choice of the
 * folder where the open dialog starts. The size and language forms are driven through their
 * widgets without exec(), and the result is read from the project or the form. The password prompt
 * blocks until it is answered, so its test queues the user's actions beforehand. Tests that create
 * a form or a project construct a TestSandbox first.
 */
#include "import/ui/langitemdelegate.h"
#include "import/ui/multilangform.h"
#include "import/ui/importform.h"
#include "import/ui/passwordform.h"
#include "import/ui/sizeadvanceform.h"

#include "core/project/project.h"
#include "core/ui/bitmapbutton.h"

#include "support/testsandbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace import::ui {
namespace {

// Leaves a picture of the widget in the screenshot folder, which is made first because
// QPixmap::save() does not create folders. The widget stays shown afterwards.
void saveScreenshot(QWidget& widget, const QString& name)
{
    QDir().mkpath(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER));
    widget.show(); // the skin is loaded on the first show
    widget.grab().save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/") + name);
}

// Runs the same steps twice, with the box for equal sizes ticked and unticked, so that only this
// box can explain the different page sizes at the end.
TEST(SizeAdvanceForm, SameSizeCopiesTheCoverToThePages)
{
    testsupport::TestSandbox sandbox;
    const QStringList items = { "Custom", "612x792 (Page1)", "842x595 (Page2)" };
    for (const bool same : { true, false }) {
        SCOPED_TRACE(same ? "same size" : "pages of their own");
        core::TProject project;
        project.SetCoverWidth(612);
        project.SetCoverHeight(792);
        project.SetPageWidth(612);
        project.SetPageHeight(792);
        TSizeAdvanceForm form(items, true, &project);
        // Index 1 is the entry with the project's own 612 x 792. Cover and pages have the same
        // size, so the box starts ticked and the pages' list is locked.
        EXPECT_EQ(form.rcb_cover->currentIndex(), 1);
        EXPECT_TRUE(form.rck_same->isChecked());
        EXPECT_FALSE(form.rcb_pages->isEnabled());
        // Has to come before the cover is chosen: in the second round the pages must already be on
        // their own when the cover changes.
        form.rck_same->setChecked(same);
        form.rcb_cover->setCurrentIndex(2);
        form.rcb_pages->setCurrentIndex(0);
        // Entered in both rounds. With the box ticked these values must give way to the cover's
        // 842 x 595, without it the pages become 500 x 400.
        form.rst_page_width->setValue(500);
        form.rst_page_height->setValue(400);
        if (same)
            saveScreenshot(form, QStringLiteral("sizeadvanceform.png"));
        // click() runs the connected handlers before it returns, so the form's result and the
        // project can be read right after it, without an event loop.
        form.rbt_ok->click();
        EXPECT_EQ(form.result(), 1);
        EXPECT_EQ(project.CoverWidth(), 842);
        EXPECT_EQ(project.CoverHeight(), 595);
        EXPECT_EQ(project.PageWidth(), same ? 842 : 500);
        EXPECT_EQ(project.PageHeight(), same ? 595 : 400);
    }
}

// The cover's list alone decides about the book fields here: a listed size fills and locks them,
// Custom at index 0 unlocks them and leaves their numbers alone.
TEST(SizeAdvanceForm, CoverChoiceCopiesWhilePagesShowCustom)
{
    testsupport::TestSandbox sandbox;
    core::TProject project;
    TSizeAdvanceForm form({ "Custom", "800x600", "1024x768" }, false, &project);
    EXPECT_EQ(form.rcb_pages->currentIndex(), 0);
    EXPECT_TRUE(form.rst_book_width->isReadOnly());
    form.rck_same->setChecked(false);
    // Index 2 is "1024x768". Its numbers must reach the book fields although the pages' list was
    // on Custom.
    form.rcb_cover->setCurrentIndex(2);
    EXPECT_EQ(form.rst_book_width->value(), 1024);
    EXPECT_EQ(form.rst_book_height->value(), 768);
    EXPECT_TRUE(form.rst_book_width->isReadOnly());
    form.rcb_cover->setCurrentIndex(0);
    EXPECT_FALSE(form.rst_book_width->isReadOnly()) << "Custom sizes are typed";
    EXPECT_EQ(form.rst_book_width->value(), 1024) << "Custom keeps the values";
}

TEST(MultiLangForm, ListsTheLanguagesWithTheirNames)
{
    testsupport::TestSandbox sandbox;
    // The code is the element's text and the name its attribute; the blanks around French are
    // there to show the trimming.
    const QString list = sandbox.writeFile(QStringLiteral("langcode.xml"),
        "<?xml version=\"1.0\"?><langs><lang name=\"English\">en</lang>"
        "<lang name=\" French \">fr</lang><lang name=\"German\">de</lang></langs>");
    TMultiLangForm form(list);
    ASSERT_EQ(form.CbxLangs->count(), 3);
    EXPECT_EQ(form.Code(), QStringLiteral("en"));
    EXPECT_EQ(form.Name(), QStringLiteral("English"));
    form.CbxLangs->setCurrentIndex(1);
    EXPECT_EQ(form.Code(), QStringLiteral("fr"));
    EXPECT_EQ(form.Name(), QStringLiteral("French")) << "trimmed";
    // The list still has French selected, so this shows that Code() follows the typed text and not
    // the selected row.
    form.EdtLang->setText(QStringLiteral("pt-BR"));
    EXPECT_EQ(form.Code(), QStringLiteral("pt-BR")) << "any code may be typed";
    saveScreenshot(form, QStringLiteral("multilangform.png"));
}

TEST(MultiLangForm, TheProgramsListIsRead)
{
    testsupport::TestSandbox sandbox;
    TMultiLangForm form;
    // Only a lower bound, so adding languages to the program's list does not break the test.
    ASSERT_GT(form.CbxLangs->count(), 10);
    EXPECT_EQ(form.Code(), QStringLiteral("en"));
    EXPECT_EQ(form.Name(), QStringLiteral("English"));
}

TEST(MultiLangForm, MissingOrBrokenListLeavesTheChoiceEmpty)
{
    testsupport::TestSandbox sandbox;
    // Ends inside the lang element and so is not well-formed XML. The "en" can be read before the
    // break, yet it must not appear as a choice.
    const QString broken = sandbox.writeFile(QStringLiteral("broken.xml"), "<langs><lang>en");
    for (const QString& file : { sandbox.root() + QStringLiteral("missing.xml"), broken }) {
        TMultiLangForm form(file);
        EXPECT_EQ(form.CbxLangs->count(), 0);
        EXPECT_EQ(form.Code(), QString());
        EXPECT_EQ(form.Name(), QString());
    }
}

TEST(MultiLangForm, RowsAlternateAndTheChosenOneIsDarkBlue)
{
    // Even rows are white and odd ones grey. Row 1 is asked twice to show that the colour of the
    // chosen row wins over the striping.
    EXPECT_EQ(LangItemDelegate::RowColor(0, false), QColor(Qt::white));
    EXPECT_EQ(LangItemDelegate::RowColor(1, false), QColor(229, 229, 229));
    EXPECT_EQ(LangItemDelegate::RowColor(1, true), QColor(10, 36, 106));
}

// The open dialog of a new book starts in the folder used last, else in the documents, never in the program's.
TEST(ImportStartFolder, LastFolderThenDocumentsThenHome)
{
    testsupport::TestSandbox sandbox;
    // Both variables are kept to be put back at the end, because a change to the environment
    // reaches the tests that run later in the same process.
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", (sandbox.root() + "home").toUtf8());
    // On Linux a user-dirs.dirs file in the configuration folder can name another documents
    // folder; this keeps the real user's file from deciding the expected paths.
    qputenv("XDG_CONFIG_HOME", (sandbox.root() + "config").toUtf8());
    QDir().mkpath(sandbox.root() + "home");
    QDir().mkpath(sandbox.root() + "books");
    const struct {
        const char* what;
        QString remembered;
        bool documents; // the documents folder exists
        QString expected;
    } rows[] = {
        { "the folder used last", sandbox.root() + "books", true, sandbox.root() + "books" },
        { "a folder used last that is gone", sandbox.root() + "gone", true, sandbox.root() + "home/Documents" },
        { "nothing used yet", QString(), true, sandbox.root() + "home/Documents" },
        { "no documents folder", QString(), false, sandbox.root() + "home" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The rows share one home folder, so it is adjusted for each of them. Without the removal
        // the last row would still find the Documents folder made for the rows before.
        if (row.documents)
            QDir().mkpath(sandbox.root() + "home/Documents");
        else
            QDir(sandbox.root() + "home/Documents").removeRecursively();
        // Cleaned on both sides, so a trailing or doubled slash does not count as a difference.
        EXPECT_EQ(QDir::cleanPath(TImportForm::StartFolder(row.remembered)), QDir::cleanPath(row.expected));
    }
    qputenv("HOME", home);
    // qgetenv() gives an empty value for an unset variable, so an empty one is put back by
    // unsetting it.
    if (config.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", config);
}

TEST(PasswordForm, CancelGivesNoPasswordAndOkTheTypedOne)
{
    testsupport::TestSandbox sandbox;
    const struct {
        bool ok;
        bool again; // a password typed before did not open the file
    } rows[] = { { false, false }, { true, false }, { true, true } };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "ok " << row.ok << ", again " << row.again);
        // AskPdfPassword does not return until its dialog closes, so the actions are queued before
        // the call. The timer fires once the dialog's event loop runs, when the form is the active
        // modal widget.
        QTimer::singleShot(0, [row] {
            auto* form = qobject_cast<TPasswordForm*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->lb_wrong->isVisible(), row.again) << "a wrong password is said to be wrong";
            // Typed in the cancel row too, which shows that a cancel throws the text away.
            form->rdt_password->setText(QStringLiteral("s3cret pass"));
            if (row.ok)
                saveScreenshot(
                    *form, row.again ? QStringLiteral("passwordform-again.png") : QStringLiteral("passwordform.png"));
            (row.ok ? form->rbt_ok : form->rbt_cancel)->click();
        });
        EXPECT_EQ(AskPdfPassword(nullptr, row.again), row.ok ? QStringLiteral("s3cret pass") : QString());
    }
}

} // namespace
} // namespace import::ui
