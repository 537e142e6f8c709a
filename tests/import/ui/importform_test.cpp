/*
 * Drives the whole import dialog through ShowImportForm, from choosing files to the pages in the
 * project. The fixture's m_host takes the place of the user and the program around the dialog: it
 * supplies files, passwords and languages, runs onDialog once dialogReady agrees, and logs what it
 * was asked to do. As expected here, ShowImportForm returns 1 after an import, 2 when the dialog
 * was cancelled and 0 when it never opened. A test must set up m_host before the call, and
 * onDialog has to close the dialog.
 */
#include "import/ui/importform.h"

#include "core/book/imageelems.h"
#include "import/bookarrangement.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/uilanguage.h"
#include "core/workermessages.h"
#include "core/ui/bitmapbutton.h"
#include "core/gifwriter.h"
#include "import/filemanager.h"
#include "platform/swf/swfmovie.h"
#include "import/importmodule.h"
#include "platform/ui/shockwaveflashex.h"
#include "importformfixture.h"

#include "support/testpdf.h"
#include "support/testsandbox.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QListWidget>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace import::ui {
namespace {

using importtest::BuildPdf;
using importtest::ImportFormTest;
using importtest::ReadText;
using importtest::SaveScreenshot;
using importtest::SrcOf;
using importtest::WriteFile;

TEST_F(ImportFormTest, RangeOfAPdfImportsThosePagesWithTheirFiles)
{
    m_host.chosenFiles = { threePagePdf() };
    // Start once the reader is done and the first page's preview is on show.
    m_host.dialogReady = [](TImportForm& form) { return !form.IsReading() && form.rl_width->isVisible(); };
    m_host.onDialog = [this](TImportForm& form) {
        EXPECT_EQ(form.PageTotal(), 3);
        EXPECT_EQ(form.rl_width->text(), QStringLiteral("612"));
        // The preview keeps the page's shape at a height of 250: 612 * 250 / 792 is 193.2, cut to
        // 193.
        EXPECT_EQ(form.swf_view->geometry().size(), QSize(193, 250));
        form.rrb_custom->setChecked(true);
        form.rdt_range->setText(QStringLiteral("2-3"));
        SaveScreenshot(form, QStringLiteral("importform_pdf.png"));
        form.rbt_ok->click();
    };
    core::TProject project;
    EXPECT_EQ(ShowImportForm(&project, m_host), 1);
    ASSERT_EQ(project.GetPageCount(), 2);
    const QString high = core::GetWorkFolder(true) + QStringLiteral("files/pages/en/high/");
    const QString low = core::GetWorkFolder(true) + QStringLiteral("files/images/en/low/");
    // The files keep the page numbers of the PDF, not those of the project: project page 0 comes
    // from PDF page 2 and is named Three_2_, hence i + 2.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QString swf = SrcOf(project, i);
        ASSERT_TRUE(swf.startsWith(high + QStringLiteral("Three_%1_").arg(i + 2))) << swf.toStdString();
        EXPECT_TRUE(QFileInfo::exists(swf));
        // Movie, snapshot, thumbnail and page text share this stem and differ in folder or ending,
        // so one name leads to all of them.
        const QString stem = QFileInfo(swf).completeBaseName();
        EXPECT_TRUE(QImageReader(high + stem + QStringLiteral(".jpg")).canRead()) << "snapshot";
        EXPECT_TRUE(QImageReader(low + stem + QStringLiteral(".jpg")).canRead()) << "thumbnail";
        EXPECT_TRUE(ReadText(high + stem + QStringLiteral(".txt")).contains(i == 0 ? "Page two" : "Page three"));
    }
    EXPECT_EQ(m_host.log.filter(QStringLiteral("thumb ")).size(), 2);
    EXPECT_TRUE(m_host.log.contains(QStringLiteral("ready 0")));
    EXPECT_TRUE(QDir(core::GetWorkPagesFolder()).entryList({ "Three_*.swf" }, QDir::Files).isEmpty())
        << "the preview movies go with the dialog";
}

// A PDF and a picture cannot be imported together. The log is compared whole, so a "dialog" entry
// would fail the test as well.
TEST_F(ImportFormTest, MixedChoiceWarnsAndOpensNoDialog)
{
    m_host.chosenFiles = { threePagePdf(), png(QStringLiteral("p.png")) };
    core::TProject project;
    EXPECT_EQ(ShowImportForm(&project, m_host), 0);
    EXPECT_EQ(m_host.log, QStringList({ "choose", QStringLiteral("message ") + text("LANG_MORE_FILE") }));
    EXPECT_EQ(project.GetPageCount(), 0);
}

// The empty log shows that a quick project is turned away before the user is even asked for files.
TEST_F(ImportFormTest, QuickProjectOpensNothing)
{
    core::TProject project;
    project.SetIsQuick(true);
    EXPECT_EQ(ShowImportForm(&project, m_host), 0);
    EXPECT_TRUE(m_host.log.isEmpty());
}

// None of the ranges names a page of a three-page document: 0 and 5 lie outside it, abc is no
// number, "7-" starts past the end and the last is empty. The click on OK must then leave the
// dialog open and the project without pages.
TEST_F(ImportFormTest, InvalidRangeKeepsTheDialogOpenWithTheHint)
{
    m_host.chosenFiles = { threePagePdf() };
    for (const char* range : { "0,5,abc", "7-", "" }) {
        SCOPED_TRACE(range);
        bool hinted = false;
        m_host.onDialog = [&](TImportForm& form) {
            form.rrb_custom->setChecked(true);
            form.rdt_range->setText(QLatin1String(range));
            form.rbt_ok->click();
            // Recorded while the dialog is still open, because the cancel below hides form and
            // hint alike. The flag also proves that this function ran at all.
            hinted = form.m_hint->isVisible() && form.m_hint->text() == text("LANG_RANG_ERROR") && form.isVisible();
            // The hint is read whole and covers none of the range's controls.
            const QLabel& hint = *form.m_hint;
            // Compares the height the wrapped text needs at the label's width with the height it
            // has; a larger need would cut off lines.
            EXPECT_LE(hint.heightForWidth(hint.width()), hint.height());
            for (QWidget* control : { static_cast<QWidget*>(form.rrb_all), static_cast<QWidget*>(form.rrb_custom),
                     static_cast<QWidget*>(form.rdt_range), static_cast<QWidget*>(form.rck_quick) }) {
                EXPECT_FALSE(hint.geometry().intersects(control->geometry())) << control->objectName().toStdString();
            }
            // Works because the hint's geometry is relative to its parent, the group box, whose
            // rect starts at 0,0. If the hint moved to another parent, the coordinates would no
            // longer match.
            EXPECT_TRUE(form.rgb_pagerange->rect().contains(hint.geometry()));
            if (*range == '7')
                SaveScreenshot(form, QStringLiteral("importform_range_hint.png"));
            form.rbt_cancel->click();
        };
        core::TProject project;
        EXPECT_EQ(ShowImportForm(&project, m_host), 2);
        EXPECT_TRUE(hinted);
        EXPECT_EQ(project.GetPageCount(), 0);
    }
}

// The prompt belongs to the first sheet, but the user may have switched tabs by the time the
// password arrives. It must be stored with the sheet the reader works on, not with the one on
// show.
TEST_F(ImportFormTest, PasswordTypedWhileAnotherTabIsActiveOpensTheFirstSheet)
{
    const QString plain = threePagePdf();
    const QString locked = path(QStringLiteral("Locked.pdf"));
    ASSERT_TRUE(importtest::EncryptPdf(plain, locked, QStringLiteral("open sesame")));
    m_host.chosenFiles = { locked };
    // The answers are used up in order, so the first prompt fails and a second one has to follow.
    m_host.passwords = { QStringLiteral("wrong"), QStringLiteral("open sesame") };
    TImportForm* shown = nullptr;
    // Switches to the German tab while the prompt is pending, at each of the two prompts.
    m_host.onPasswordPrompt = [&] {
        if (auto* form = qobject_cast<TImportForm*>(QApplication::activeModalWidget()))
            form->findChild<core::ui::BitmapButton*>(QStringLiteral("rbt_de"))->click();
    };
    m_host.onDialog = [&](TImportForm& form) {
        shown = &form;
        EXPECT_EQ(form.PageTotal(), 3);
        EXPECT_EQ(form.FileBook()->GetSheet(0)->GetPage(0)->Password(), QStringLiteral("open sesame"));
        form.done(2);
    };
    core::TProject project;
    project.SetLangs(QStringLiteral("en,de"));
    project.SetLangHints(QStringLiteral("English,German"));
    EXPECT_EQ(ShowImportForm(&project, m_host), 2);
    // The checks inside onDialog count only if it ran; a dialog that closed early would leave this
    // pointer null.
    EXPECT_NE(shown, nullptr);
    EXPECT_EQ(m_host.log.filter(QStringLiteral("password ")),
        QStringList({ "password Locked.pdf", "password Locked.pdf again" }))
        << "the second prompt says that the first password did not open the file";
}

// No password is prepared, which the host answers as a cancelled prompt. As nobody touches the
// dialog, the final "dialog 2" shows that it closes by itself, and the single password entry that
// it does not ask again.
TEST_F(ImportFormTest, CancelledPromptClosesTheDialogAsCancelled)
{
    const QString locked = path(QStringLiteral("Locked.pdf"));
    ASSERT_TRUE(importtest::EncryptPdf(threePagePdf(), locked, QStringLiteral("open sesame")));
    m_host.chosenFiles = { locked };
    m_host.dialogReady = [](TImportForm&) { return false; }; // the user does nothing in the dialog
    core::TProject project;
    EXPECT_EQ(ShowImportForm(&project, m_host), 2);
    EXPECT_EQ(m_host.log, QStringList({ "choose", "dialog", "password Locked.pdf", "dialog 2" }));
}

TEST_F(ImportFormTest, FileThatIsNoPdfIsNamedWithoutAPrompt)
{
    const QString damaged = WriteFile(path(QStringLiteral("Damaged.pdf")), BuildPdf({ {} }).left(40));
    const QString textFile = m_sandbox.writeFile(QStringLiteral("Text.pdf"), "only words\n");
    for (const QString& file : { damaged, textFile }) {
        SCOPED_TRACE(file.toStdString());
        // The host is shared by both rounds, so the first round's entries must go before the log
        // is compared whole.
        m_host.log.clear();
        m_host.chosenFiles = { file };
        m_host.dialogReady = [](TImportForm&) { return false; };
        core::TProject project;
        EXPECT_EQ(ShowImportForm(&project, m_host), 2);
        // The message carries the full path of the refused file, and no "password" entry may
        // appear: a password could not help with a file that is no PDF.
        EXPECT_EQ(m_host.log,
            QStringList({ "choose", "dialog", QStringLiteral("message ") + text("LANG_NOT_PDF_FILE") + u' ' + file,
                "dialog 2" }));
    }
}

// A new language is first a sheet of the dialog only. The project takes it over in TakeOptions, so
// the first run, closed without that call, changes nothing, and the second run adds code and name
// at the end of both lists.
TEST_F(ImportFormTest, AddedLanguageJoinsTheProjectsLanguagesAndHints)
{
    m_host.chosenFiles = { threePagePdf() };
    m_host.languageCode = QStringLiteral("fr");
    m_host.languageName = QStringLiteral("French");
    m_host.onDialog = [](TImportForm& form) {
        form.rbt_multi->click();
        // Sheets count from zero: en is 0, de is 1, and the added fr becomes 2 and is selected at
        // once.
        EXPECT_EQ(form.CurrentSheet(), 2);
        EXPECT_FALSE(form.rgb_pagerange->isEnabled()) << "only the first sheet sets range and quality";
        EXPECT_FALSE(form.rgb_pagequality->isEnabled());
        SaveScreenshot(form, QStringLiteral("importform_languages.png"));
        form.rbt_multi->click(); // the same code again adds nothing
        EXPECT_EQ(form.FileBook()->Count(), 3);
        form.findChild<core::ui::BitmapButton*>(QStringLiteral("rbt_en"))->click();
        EXPECT_TRUE(form.rgb_pagerange->isEnabled());
        form.done(2);
    };
    core::TProject project;
    project.SetLangs(QStringLiteral("en,de"));
    project.SetLangHints(QStringLiteral("English,German"));
    ShowImportForm(&project, m_host);
    // Cancelled: the project keeps its languages.
    EXPECT_EQ(project.Langs(), QStringLiteral("en,de"));

    m_host.onDialog = [](TImportForm& form) {
        form.rbt_multi->click();
        // Calls the step that hands the settings to the project directly, so the result can be
        // checked without running an import. The done(2) after it does not take the languages
        // back.
        EXPECT_TRUE(form.TakeOptions());
        form.done(2);
    };
    ShowImportForm(&project, m_host);
    EXPECT_EQ(project.Langs(), QStringLiteral("en,de,fr"));
    EXPECT_EQ(project.LangHints(), QStringLiteral("English,German,French"));
}

// The special role belongs to sheet 0 and not to English: with the languages given as "de,en", the
// German sheet sets range and quality.
TEST_F(ImportFormTest, FirstSheetRulesWhateverItsLanguage)
{
    m_host.chosenFiles = { threePagePdf() };
    m_host.onDialog = [](TImportForm& form) {
        auto* de = form.findChild<core::ui::BitmapButton*>(QStringLiteral("rbt_de"));
        auto* en = form.findChild<core::ui::BitmapButton*>(QStringLiteral("rbt_en"));
        ASSERT_TRUE(de && en);
        EXPECT_TRUE(de->isChecked());
        en->click();
        EXPECT_FALSE(form.rgb_pagerange->isEnabled());
        de->click();
        EXPECT_TRUE(form.rgb_pagerange->isEnabled());
        EXPECT_TRUE(form.rgb_pagequality->isEnabled());
        // Removing the first sheet is ignored, so both sheets remain. Removing en then works and
        // leaves one sheet, which stays current with its range controls enabled.
        form.RemoveLanguage(QStringLiteral("de"));
        EXPECT_EQ(form.FileBook()->Count(), 2) << "the first sheet is never removed";
        form.RemoveLanguage(QStringLiteral("en"));
        EXPECT_EQ(form.FileBook()->Count(), 1);
        EXPECT_EQ(form.CurrentSheet(), 0);
        EXPECT_TRUE(form.rgb_pagerange->isEnabled());
        form.done(2);
    };
    core::TProject project;
    project.SetLangs(QStringLiteral("de,en"));
    project.SetLangHints(QStringLiteral("German,English"));
    EXPECT_EQ(ShowImportForm(&project, m_host), 2);
}

// A language tab without a file is not imported, and the user hears of it.
TEST_F(ImportFormTest, ALanguageWithoutFilesIsNamedWhenItIsLeftOut)
{
    // The file goes to the first sheet, English, while German and French stay empty.
    m_host.chosenFiles = { threePagePdf() };
    m_host.onDialog = [](TImportForm& form) { form.rbt_ok->click(); };
    core::TProject project;
    project.SetLangs(QStringLiteral("en,de,fr"));
    project.SetLangHints(QStringLiteral("English,German,French"));
    EXPECT_EQ(ShowImportForm(&project, m_host), 1);
    // Both languages left out are named in a single message, and the import still counts as done,
    // with the three English pages.
    EXPECT_EQ(m_host.log.filter(QStringLiteral("message ")),
        QStringList({ QStringLiteral("message No file was chosen for German, French, so the book gets no pages in "
                                     "that language.") }));
    EXPECT_EQ(project.GetPageCount(), 3);
}

TEST_F(ImportFormTest, ClosingWhileTheReaderWaitsForAToolEndsItAtOnce)
{
    const QString pidFile = path(QStringLiteral("pdfinfo.pid"));
    const QString tool = m_sandbox.writeFile(
        QStringLiteral("exe/pdfinfo"), "#!/bin/sh\necho $$ > '" + pidFile.toUtf8() + "'\nexec sleep 60\n");
    QFile::setPermissions(tool, QFile::permissions(tool) | QFileDevice::ExeOwner);
    // The variable has to be set before InitPathGetter runs, so that the paths set up there lead
    // to the script.
    qputenv("PAGEWING_EXE_FOLDER", QFileInfo(tool).path().toUtf8());
    core::InitPathGetter();
    m_host.chosenFiles = { threePagePdf() };
    // Waits for content and not just for the file, since the shell creates the file before echo
    // writes the number to it.
    m_host.dialogReady = [&](TImportForm& form) { return form.IsReading() && QFileInfo(pidFile).size() > 0; };
    QElapsedTimer clock;
    m_host.onDialog = [&](TImportForm& form) {
        clock.start();
        form.rbt_cancel->click();
    };
    core::TProject project;
    EXPECT_EQ(ShowImportForm(&project, m_host), 2);
    // The clock starts right before the cancel, so this measures the closing alone; waiting for
    // the sleep to finish would take up to a minute.
    EXPECT_LT(clock.elapsed(), 3000);
    const pid_t pid = pid_t(testsupport::ReadFile(pidFile).trimmed().toInt());
    ASSERT_GT(pid, 0);
    // Signal 0 only tests for the process; any result but 0 means it no longer exists.
    EXPECT_NE(::kill(pid, 0), 0) << "the tool is gone";
}

// Unlike the first sheet's file, which is read when the dialog opens, this one is chosen while the
// dialog is already open. The click on the browse button must therefore bring up the prompt and
// store the password before it returns, as the next lines read it at once.
TEST_F(ImportFormTest, EncryptedPdfOnTheSecondSheetIsPromptedForWhenChosen)
{
    const QString first = threePagePdf();
    const QString locked = path(QStringLiteral("Zweite.pdf"));
    ASSERT_TRUE(importtest::EncryptPdf(first, locked, QStringLiteral("geheim")));
    m_host.chosenFiles = { first };
    m_host.onDialog = [&](TImportForm& form) {
        form.findChild<core::ui::BitmapButton*>(QStringLiteral("rbt_de"))->click();
        // Replaces the answer for the next file choice; the first one was used up when the dialog
        // opened.
        m_host.chosenFiles = { locked };
        m_host.passwords = { QStringLiteral("geheim") };
        form.rbt_browser->click();
        EXPECT_EQ(form.rdt_filename->text(), locked);
        EXPECT_EQ(form.FileBook()->GetSheet(1)->GetPage(0)->Password(), QStringLiteral("geheim"));
        EXPECT_EQ(form.FileBook()->GetSheet(0)->GetPage(0)->Password(), QString()) << "the first sheet keeps its own";
        // Returns to the first tab before OK, so the import has to find the second sheet's file
        // and password in the book and not in the controls on show.
        form.findChild<core::ui::BitmapButton*>(QStringLiteral("rbt_en"))->click();
        form.rbt_ok->click();
    };
    core::TProject project;
    project.SetLangs(QStringLiteral("en,de"));
    project.SetLangHints(QStringLiteral("English,German"));
    EXPECT_EQ(ShowImportForm(&project, m_host), 1);
    ASSERT_EQ(project.GetPageCount(), 3);
    const auto* img = dynamic_cast<const core::Timg*>(import::GetPageAt(project, 2)->GetElement(0));
    // Source 1 belongs to the second language. On project page 2, the third, it must lead to page
    // 3 of the locked file in the folder for de.
    ASSERT_TRUE(img && img->GetSrc(1));
    EXPECT_TRUE(img->GetSrc(1)->nodevalue().contains(QStringLiteral("/de/high/Zweite_3_")))
        << "pages of the locked file";
    EXPECT_EQ(project.Langs(), QStringLiteral("en,de"));
}

// The import thread adds pages to the project, so ShowImportForm must not return while it runs:
// the caller could otherwise change or delete the project under it.
TEST_F(ImportFormTest, CancelledImportReturnsOnlyAfterTheThreadHasEnded)
{
    // Enough pages that the converter cannot finish them all before the first progress step is handled.
    const std::vector<importtest::TestPage> specs(120, importtest::TestPage { 612, 792, 0, QStringLiteral("Page") });
    m_host.chosenFiles = { WriteFile(path(QStringLiteral("Long.pdf")), BuildPdf(specs)) };
    // The host cancels on the first progress step, when the import is under way but far from its
    // 120 pages.
    m_host.cancelOn = core::CM_PROGRESS_STEP;
    m_host.onDialog = [](TImportForm& form) { form.rbt_ok->click(); };
    core::TProject project;
    EXPECT_EQ(ShowImportForm(&project, m_host), 2);
    EXPECT_FALSE(m_host.log.contains(QStringLiteral("ready 0"))) << "a cancelled import makes no project ready";
    EXPECT_LT(project.GetPageCount(), 120);
    // Nothing runs on: the pages made stay as they are.
    const int pages = project.GetPageCount();
    // Handles what is already queued, gives a thread that still ran 200 ms to produce more, and
    // handles that too. Only then does an unchanged page count show that nothing runs on.
    QCoreApplication::processEvents();
    QThread::msleep(200);
    QCoreApplication::processEvents();
    EXPECT_EQ(project.GetPageCount(), pages);
}

// Five of the six chosen names are files the dialog lists, and four of those become pages. The
// broken picture keeps its row but is left out of the project, and since it comes last, the pages
// stay in step with the rows.
TEST_F(ImportFormTest, PicturesAndMoviesImportInPictureMode)
{
    QImage gif(30, 20, QImage::Format_RGB32);
    gif.fill(Qt::red);
    // The GIF is written with the program's own writer, as Qt reads this format but does not write
    // it.
    ASSERT_TRUE(core::WriteGifFile(gif, path(QStringLiteral("b.gif"))));
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    QImage(20, 10, QImage::Format_RGB32).save(&jpeg, "JPEG");
    ASSERT_TRUE(platform::swf::WriteBitmapPageSwf(path(QStringLiteral("d.swf")), QSize(400, 300), jpeg.data()));
    QImage(50, 40, QImage::Format_RGB32).save(path(QStringLiteral("c.bmp")));
    const QString broken = m_sandbox.writeFile(QStringLiteral("e.png"), "\x89PNG\r\n\x1a\n broken");
    m_host.chosenFiles = { png(QStringLiteral("a.png")), path(QStringLiteral("b.gif")), path(QStringLiteral("c.bmp")),
        path(QStringLiteral("d.swf")), broken, path(QStringLiteral("link.lnk")) };
    m_host.onDialog = [](TImportForm& form) {
        EXPECT_FALSE(form.IsPdfMode());
        EXPECT_EQ(form.rlv_files->count(), 5) << "the link makes no row";
        EXPECT_EQ(form.PageTotal(), 5);
        EXPECT_TRUE(form.rgb_other->isVisible());
        EXPECT_FALSE(form.rgb_pagerange->isVisible());
        EXPECT_EQ(form.rlv_files->item(4)->foreground().color(), QColor(Qt::red)) << "the unreadable file is marked";
        SaveScreenshot(form, QStringLiteral("importform_pictures.png"));
        form.rbt_ok->click();
    };
    core::TProject project;
    EXPECT_EQ(ShowImportForm(&project, m_host), 1);
    ASSERT_EQ(project.GetPageCount(), 4);
    // The types follow the order of the files: a.png and c.bmp both give 0, b.gif gives 4 and
    // d.swf gives 1.
    const int filetypes[] = { 0, 4, 0, 1 };
    for (int i = 0; i < 4; ++i) {
        const auto* img = dynamic_cast<const core::Timg*>(import::GetPageAt(project, i)->GetElement(0));
        ASSERT_TRUE(img);
        EXPECT_EQ(img->filetype(), filetypes[i]) << i;
    }
    EXPECT_EQ(m_host.log.filter(QStringLiteral("message ")),
        QStringList({ QStringLiteral("message ") + text("LANG_FILES_NOT_IMPORTED") + u'\n' + broken }))
        << "one message names the files not imported";
    EXPECT_TRUE(m_host.log.contains(QStringLiteral("ready 0")));
}

// In picture mode a click on a file of the list shows that picture in the preview.
TEST_F(ImportFormTest, AClickOnAPictureOfTheListPreviewsIt)
{
    // Each picture has a single plain colour, so one pixel is enough to tell which of them the
    // preview shows.
    const struct {
        const char* name;
        QColor colour;
    } pictures[] = { { "red.png", Qt::red }, { "green.png", Qt::green }, { "blue.png", Qt::blue } };
    m_host.chosenFiles.clear();
    for (const auto& picture : pictures) {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(picture.colour);
        ASSERT_TRUE(image.save(path(QLatin1String(picture.name))));
        m_host.chosenFiles << path(QLatin1String(picture.name));
    }
    m_host.onDialog = [&](TImportForm& form) {
        ASSERT_FALSE(form.IsPdfMode());
        // Starts away from the first row, which is the one on show at the beginning, and clicks
        // row 1 twice: a click on the row already chosen must keep its picture.
        for (const int row : { 2, 1, 1, 0 }) {
            SCOPED_TRACE(pictures[row].name);
            QListWidgetItem* item = form.rlv_files->item(row);
            // The item's rectangle is given in the coordinates of the viewport, so the click has
            // to go there and not to the list itself.
            QTest::mouseClick(
                form.rlv_files->viewport(), Qt::LeftButton, {}, form.rlv_files->visualItemRect(item).center());
            QApplication::processEvents();
            // Rows count from zero and page numbers from one, so row 2 shows page 3.
            EXPECT_EQ(form.rnt_page->value(), row + 1);
            ASSERT_TRUE(form.img_display->isVisible());
            const QImage shown = form.img_display->pixmap().toImage();
            ASSERT_FALSE(shown.isNull());
            const QColor middle = shown.pixelColor(shown.width() / 2, shown.height() / 2);
            const QColor& expected = pictures[row].colour;
            // Adds up the differences of the three channels. A red that comes out as 250, 5, 5
            // differs by 15 and passes, while green in place of red differs by 510.
            EXPECT_LE(std::abs(middle.red() - expected.red()) + std::abs(middle.green() - expected.green())
                    + std::abs(middle.blue() - expected.blue()),
                30)
                << middle.name().toStdString(); // the preview is a JPEG copy
        }
        SaveScreenshot(form, QStringLiteral("importform_picture_preview.png"));
        form.done(2);
    };
    core::TProject project;
    EXPECT_EQ(ShowImportForm(&project, m_host), 2);
}

// The file list on show and the entries of the sheet are two separate lists that must have the
// same order, because a row's number is used to find its entry. After moves and deletions both are
// read back and compared.
TEST_F(ImportFormTest, FileListEditingKeepsRowsAndEntriesTogether)
{
    const QStringList pictures
        = { png(QStringLiteral("a.png")), png(QStringLiteral("b.png")), png(QStringLiteral("c.png")) };
    m_host.chosenFiles = pictures;
    // Reads the names from the book, while the function after it reads them from the list on show,
    // so neither can hide a mistake in the other.
    const auto entries = [](TImportForm& form, int sheet) {
        QStringList names;
        for (int i = 0; i < form.FileBook()->GetSheet(sheet)->Count(); ++i)
            names << QFileInfo(form.FileBook()->GetSheet(sheet)->GetPage(i)->FileName()).fileName();
        return names;
    };
    const auto rows = [](TImportForm& form) {
        QStringList names;
        for (int i = 0; i < form.rlv_files->count(); ++i)
            names << QFileInfo(form.rlv_files->item(i)->text()).fileName();
        return names;
    };
    m_host.onDialog = [&](TImportForm& form) {
        // Moves a.png from row 0 to row 1. The selection has to go with it, or the click on "up"
        // that follows would move b.png instead of undoing the step.
        form.rlv_files->setCurrentRow(0);
        form.rbt_down->click();
        EXPECT_EQ(entries(form, 0), QStringList({ "b.png", "a.png", "c.png" }));
        EXPECT_EQ(rows(form), entries(form, 0));
        EXPECT_EQ(form.rlv_files->currentRow(), 1) << "the selection follows the moved row";
        form.rbt_up->click();
        EXPECT_EQ(entries(form, 0), QStringList({ "a.png", "b.png", "c.png" }));
        // Row 2 no longer exists after this deletion, so the selection falls back to row 1, the
        // new last row.
        form.rlv_files->setCurrentRow(2);
        form.rbt_delete->click();
        EXPECT_EQ(entries(form, 0), QStringList({ "a.png", "b.png" }));
        EXPECT_EQ(rows(form), entries(form, 0));
        EXPECT_EQ(form.rlv_files->currentRow(), 1) << "the last row is selected after the last was deleted";
        EXPECT_EQ(form.PageTotal(), 2);
        EXPECT_EQ(form.pnl_count->text(), text("LANG_FILE_COUNT") + QStringLiteral("2/2"));
        // A further language takes at most as many files as the first sheet has.
        form.findChild<core::ui::BitmapButton*>(QStringLiteral("rbt_de"))->click();
        // Offers three pictures to the second sheet, but the first has only two left, so c.png is
        // dropped.
        m_host.chosenFiles = pictures;
        form.rbt_add->click();
        EXPECT_EQ(entries(form, 1), QStringList({ "a.png", "b.png" }));
        EXPECT_EQ(form.pnl_count->text(), text("LANG_FILE_COUNT") + QStringLiteral("2/2"));
        form.done(2);
    };
    core::TProject project;
    project.SetLangs(QStringLiteral("en,de"));
    project.SetLangHints(QStringLiteral("English,German"));
    EXPECT_EQ(ShowImportForm(&project, m_host), 2);
}

// A preview is converted outside the window's thread, so results can arrive after the user has
// moved on. Only the page asked for last may be shown, whichever conversion finishes first.
TEST_F(ImportFormTest, PreviewShowsThePageAskedForLast)
{
    m_host.chosenFiles = { threePagePdf() };
    m_host.dialogReady = [](TImportForm& form) { return !form.IsReading() && form.rl_width->isVisible(); };
    m_host.onDialog = [](TImportForm& form) {
        // Both values are set without handling events in between, so page 3 is asked for while
        // page 2 can still be in work.
        form.rnt_page->setValue(2);
        form.rnt_page->setValue(3);
        EXPECT_TRUE(form.isEnabled()) << "the conversion runs off the window's thread";
        // Gives the conversion up to 5 seconds, 500 times 10 ms, and stops as soon as page 3 is on
        // show.
        for (int i = 0; i < 500 && !form.swf_view->Movie().endsWith(QStringLiteral("_3.swf")); ++i)
            QTest::qWait(10);
        QTest::qWait(300); // a late page 2 must not replace it
        EXPECT_TRUE(form.swf_view->Movie().endsWith(QStringLiteral("_3.swf"))) << form.swf_view->Movie().toStdString();
        // 0 lies below the first page and is brought back to 1.
        form.rnt_page->setValue(0);
        EXPECT_EQ(form.rnt_page->value(), 1) << "page numbers stay within the document";
        form.done(2);
    };
    core::TProject project;
    EXPECT_EQ(ShowImportForm(&project, m_host), 2);
}

} // namespace
} // namespace import::ui
