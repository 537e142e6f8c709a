/*
 * Drives the import dialog through a scripted host and checks how its controls act on one another,
 * on the file book and on the project. A test puts the chosen files and an onDialog callback into
 * the fixture's m_host, then calls ShowImportForm, which hands the callback the dialog and returns
 * a result code. The callbacks work the form's controls and read the outcome from FileBook or from
 * the project. The host and the project's sizes and languages must be set up before the dialog is
 * shown.
 */
#include "import/ui/importform.h"

#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/ui/bitmapbutton.h"
#include "core/workermessages.h"
#include "import/bookarrangement.h"
#include "import/filemanager.h"
#include "import/ui/sizeadvanceform.h"
#include "importformfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace import::ui {
namespace {

using importtest::ImportFormTest;

class ImportFormControlsTest : public ImportFormTest {
protected:
    // Runs the dialog on a 3-page PDF for `project` and hands it to `act` once the reader is done.
    int onPdfDialog(core::TProject& project, std::function<void(TImportForm&)> act)
    {
        m_host.chosenFiles = { threePagePdf() };
        // Each call replaces the handler and the file list, so one test can show a second dialog
        // with other checks.
        m_host.onDialog = [act = std::move(act)](TImportForm& form) {
            act(form);
            // A failed ASSERT returns from act alone, so this line still ends the dialog, which
            // would otherwise stay open and hold up ShowImportForm. An act that has closed the
            // dialog itself keeps its own result.
            if (form.isVisible())
                form.done(2);
        };
        return ShowImportForm(&project, m_host);
    }
};

TEST_F(ImportFormControlsTest, FormatChoiceEnablesTheConversionModeOnlyForSwf)
{
    core::TProject project;
    onPdfDialog(project, [](TImportForm& form) {
        EXPECT_EQ(form.rcb_format->currentText(), QStringLiteral("SWF"));
        EXPECT_TRUE(form.rcb_raster->isEnabled());
        // Chosen while the box is enabled, so that the end of the test can show that disabling it
        // does not lose the choice.
        form.rcb_raster->setCurrentIndex(2);
        // JPEG comes twice to check both directions of the switch, and the last row leaves JPEG as
        // the format that TakeOptions stores.
        const std::pair<const char*, bool> rows[] = { { "JPEG", false }, { "SWF", true }, { "JPEG", false } };
        for (const auto& [format, raster] : rows) {
            SCOPED_TRACE(format);
            form.rcb_format->setCurrentText(QLatin1String(format));
            EXPECT_EQ(form.rcb_raster->isEnabled(), raster);
        }
        ASSERT_TRUE(form.TakeOptions());
        const TFilePage* first = form.FileBook()->GetSheet(0)->GetPage(0);
        EXPECT_EQ(first->Format(), QStringLiteral("JPEG"));
        EXPECT_EQ(first->Rasterize(), 2);
    });
}

TEST_F(ImportFormControlsTest, QuickImportTakesTheFirstTenPagesWithTheRangeLocked)
{
    core::TProject project;
    onPdfDialog(project, [](TImportForm& form) {
        ASSERT_TRUE(form.rck_quick->isEnabled()) << "a book without a size may be a quick import";
        form.rck_quick->setChecked(true);
        EXPECT_TRUE(form.rrb_custom->isChecked());
        EXPECT_EQ(form.rdt_range->text(), QStringLiteral("1-10"));
        EXPECT_FALSE(form.rdt_range->isEnabled());
        ASSERT_TRUE(form.TakeOptions()) << "1-10 is valid on three pages";
        // The range is stored as written, not cut down to the three pages the PDF has.
        EXPECT_EQ(form.FileBook()->GetSheet(0)->GetPage(0)->Range(), QStringLiteral("1-10"));
        form.rck_quick->setChecked(false);
        EXPECT_TRUE(form.rdt_range->isEnabled());
        form.rck_quick->setChecked(true);
        // click() sends clicked() as a user's press does, while setChecked() sends only toggled().
        form.rrb_all->click();
        EXPECT_FALSE(form.rck_quick->isChecked()) << "all pages is no quick import";
        EXPECT_TRUE(form.rdt_range->isEnabled());
        ASSERT_TRUE(form.TakeOptions());
        EXPECT_EQ(form.FileBook()->GetSheet(0)->GetPage(0)->Range(), QStringLiteral("all"));
        // Key events reach the field as a user's typing; setText() would not send textEdited().
        QTest::keyClicks(form.rdt_range, QStringLiteral("2"));
        EXPECT_TRUE(form.rrb_custom->isChecked()) << "typing a range chooses it";
    });
}

TEST_F(ImportFormControlsTest, BookOfAGivenSizeOffersNeitherSizeNorQuickImport)
{
    core::TProject project;
    // The size has to be in the book before the dialog opens, since the checks look at the
    // controls as they first appear.
    project.book()->Setpagewidth(600);
    project.book()->Setpageheight(800);
    onPdfDialog(project, [](TImportForm& form) {
        EXPECT_FALSE(form.rgb_booksize->isVisible());
        EXPECT_FALSE(form.rck_quick->isEnabled());
    });
}

TEST_F(ImportFormControlsTest, BookSizeIsTakenOnlyWhenTheCoverHasNone)
{
    struct Row {
        const char* name;
        QSize cover, page; // before
        QSize coverAfter, pageAfter;
    };
    // The cover decides first: with 300 x 300 there, even an empty page size stays 0 x 0. With no
    // cover size the cover takes 500 x 700, and the page follows only if its own size is
    // incomplete, so 400 x 0 is replaced as a whole while 400 x 600 stays.
    const Row rows[] = {
        { "new book", { 0, 0 }, { 0, 0 }, { 500, 700 }, { 500, 700 } },
        { "page size kept", { 0, 0 }, { 400, 600 }, { 500, 700 }, { 400, 600 } },
        { "page without height", { 0, 0 }, { 400, 0 }, { 500, 700 }, { 500, 700 } },
        { "cover already sized", { 300, 300 }, { 0, 0 }, { 300, 300 }, { 0, 0 } },
    };
    core::TProject project;
    onPdfDialog(project, [&](TImportForm& form) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            // All four sizes are reset for each row because ApplyBookSize writes to the same
            // project; the 500 x 700 cover left by the first row would block the second.
            project.SetCoverWidth(row.cover.width());
            project.SetCoverHeight(row.cover.height());
            project.SetPageWidth(row.page.width());
            project.SetPageHeight(row.page.height());
            form.rst_width->setValue(500);
            form.rst_height->setValue(700);
            form.ApplyBookSize();
            EXPECT_EQ(QSize(project.CoverWidth(), project.CoverHeight()), row.coverAfter);
            EXPECT_EQ(QSize(project.PageWidth(), project.PageHeight()), row.pageAfter);
        }
    });
}

TEST_F(ImportFormControlsTest, AdvancedSizesAreOfferedForABookWithoutPages)
{
    core::TProject project;
    onPdfDialog(project, [&](TImportForm& form) {
        ASSERT_TRUE(form.rbt_advance->isEnabled());
        form.rcb_size->setCurrentIndex(0);
        form.rst_width->setValue(500);
        form.rst_height->setValue(700);
        bool shown = false;
        // Scheduled before the click because the click does not return until the modal size dialog
        // is closed. The timer then fires inside that dialog's own event loop and can fill it in
        // and press its OK button.
        QTimer::singleShot(0, [&] {
            auto* advance = qobject_cast<TSizeAdvanceForm*>(QApplication::activeModalWidget());
            ASSERT_NE(advance, nullptr);
            shown = true;
            EXPECT_EQ(advance->rst_book_width->value(), 500) << "the size in the dialog is applied first";
            // Unticked first, so that the pages can end at 450 x 650 while the cover keeps 500 x
            // 700.
            advance->rck_same->setChecked(false);
            advance->rcb_pages->setCurrentIndex(0);
            advance->rst_page_width->setValue(450);
            advance->rst_page_height->setValue(650);
            advance->rbt_ok->click();
        });
        form.rbt_advance->click();
        // Stays false if the click returned without opening the size dialog, in which case the
        // checks in the timer never ran.
        EXPECT_TRUE(shown);
        EXPECT_EQ(QSize(project.CoverWidth(), project.CoverHeight()), QSize(500, 700));
        EXPECT_EQ(QSize(project.PageWidth(), project.PageHeight()), QSize(450, 650));
        EXPECT_EQ(form.rcb_size->currentIndex(), 0) << "Custom";
        EXPECT_EQ(form.rst_width->value(), 500);
    });

    core::TProject filled;
    // A single page is enough to withdraw the advanced sizes.
    filled.book()->AddChapter()->AddPage();
    onPdfDialog(filled, [](TImportForm& form) { EXPECT_FALSE(form.rbt_advance->isEnabled()); });
}

// Files in `folder` whose names do not start with one of the stems.
QStringList strangers(const QString& folder, const QSet<QString>& stems)
{
    QStringList found;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        // Only the last suffix is cut off, so a file matches its page's stem whatever its type:
        // "a.b.png" is compared as "a.b".
        if (!stems.contains(QFileInfo(name).completeBaseName()))
            found << name;
    }
    return found;
}

TEST_F(ImportFormControlsTest, CancelledPictureImportKeepsOnlyWholePagesInAnArrangedBook)
{
    QImage picture(400, 300, QImage::Format_RGB32);
    for (int i = 0; i < 30; ++i) {
        // Hues run from 0 to 29 * 12 = 348, within the limit of 359, so each picture has its own
        // colour.
        picture.fill(QColor::fromHsv(i * 12, 200, 200));
        const QString file = path(QStringLiteral("p%1.png").arg(i, 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(picture.save(file));
        m_host.chosenFiles << file;
    }
    // Cancelling on a progress message stops the import partway. How many pages are finished by
    // then is not fixed, so the test asks only for more than 0 and fewer than 30.
    m_host.cancelOn = core::CM_PROGRESS_STEP;
    m_host.onDialog = [](TImportForm& form) { form.rbt_ok->click(); };
    core::TProject project;
    EXPECT_EQ(ShowImportForm(&project, m_host), 2);
    const int made = project.GetPageCount();
    ASSERT_GT(made, 0);
    EXPECT_LT(made, 30) << "the import stopped";
    EXPECT_FALSE(m_host.log.contains(QStringLiteral("ready 0")));
    EXPECT_FALSE(m_host.log.contains(QStringLiteral("prepare")));

    // Stems of the pictures that the finished pages use. A file in the two folders below with
    // another stem would be left over from a page that never reached the project.
    QSet<QString> stems;
    for (int i = 0; i < made; ++i) {
        const QString src = importtest::SrcOf(project, i);
        EXPECT_TRUE(QFileInfo::exists(src)) << src.toStdString();
        stems << QFileInfo(src).completeBaseName();
    }
    EXPECT_EQ(strangers(core::GetWorkFolder(true) + QStringLiteral("files/pages/en/high/"), stems), QStringList())
        << "no file of an unfinished page";
    EXPECT_EQ(strangers(core::GetWorkFolder(true) + QStringLiteral("files/images/en/low/"), stems), QStringList());

    // Arranged for the pages made: each chapter sized to its page box, the project changed.
    const core::TBookEx* book = project.book();
    for (int c = 0; c < book->Count(); ++c) {
        // In a book of more than two chapters the odd indexes hold the inner pages: of three
        // chapters, 1 has the page width while 0 and 2 have the cover width. With one or two
        // chapters all have the cover width.
        const bool inner = c % 2 == 1 && book->Count() > 2;
        EXPECT_EQ(book->GetChapter(c)->pagewidth(), inner ? project.PageWidth() : project.CoverWidth()) << c;
        EXPECT_GT(book->GetChapter(c)->pagewidth(), 0) << c;
    }
    EXPECT_TRUE(project.Modified());

    // Leaves time for work still under way, then delivers queued events, so that a late page would
    // show in the count.
    QThread::msleep(200);
    QCoreApplication::processEvents();
    EXPECT_EQ(project.GetPageCount(), made) << "nothing runs on after the return";
}

TEST_F(ImportFormControlsTest, PressOnTheCrossOfTheTabInHandRemovesItsLanguage)
{
    m_host.chosenFiles = { threePagePdf() };
    m_host.onDialog = [](TImportForm& form) {
        auto* de = form.findChild<core::ui::BitmapButton*>(QStringLiteral("rbt_de"));
        auto* en = form.findChild<core::ui::BitmapButton*>(QStringLiteral("rbt_en"));
        QTest::mousePress(en, Qt::LeftButton, {}, QPoint(38, 13));
        QTest::mouseRelease(en, Qt::LeftButton, {}, QPoint(38, 13));
        // Waiting runs the event loop, so a removal that comes with a delay would be seen in the
        // count.
        QTest::qWait(250);
        EXPECT_EQ(form.FileBook()->Count(), 2) << "the first tab has no cross";
        // The tab has to be the one in hand before a press on its cross counts.
        de->click();
        QTest::mousePress(de, Qt::LeftButton, {}, QPoint(10, 13)); // beside the cross: just a click
        QTest::qWait(250);
        EXPECT_EQ(form.FileBook()->Count(), 2);
        QTest::mousePress(de, Qt::LeftButton, {}, QPoint(38, 13));
        QTest::qWait(250);
        EXPECT_EQ(form.FileBook()->Count(), 1);
        // With the German sheet gone, the choice falls back to the first sheet and its tab.
        EXPECT_EQ(form.CurrentSheet(), 0);
        EXPECT_TRUE(en->isChecked());
        // This handler is set without onPdfDialog, so it has to end the dialog itself.
        form.done(2);
    };
    core::TProject project;
    project.SetLangs(QStringLiteral("en,de"));
    project.SetLangHints(QStringLiteral("English,German"));
    EXPECT_EQ(ShowImportForm(&project, m_host), 2);
}

TEST_F(ImportFormControlsTest, CaptionOfALanguageTabKeepsClearOfItsCross)
{
    core::TProject project;
    project.SetLangs(QStringLiteral("en,de"));
    project.SetLangHints(QStringLiteral("English,German"));
    onPdfDialog(project, [](TImportForm& form) {
        auto* de = form.findChild<core::ui::BitmapButton*>(QStringLiteral("rbt_de"));
        ASSERT_NE(de, nullptr);
        de->click();
        // The drawn tab is compared with its bare picture at the same size and in the same pixel
        // format, so a pixel that differs belongs to what was painted on top.
        const QImage drawn = de->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage picture = de->currentPicture().scaled(de->size()).toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(drawn.size(), picture.size());
        int textRight = -1;
        // Stops at column 30, short of the cross at 35, so that the cross is not taken for text.
        // textRight ends as the last differing column, or -1 if there is none.
        for (int x = 0; x < 31; ++x) {
            for (int y = 0; y < drawn.height(); ++y) {
                if (drawn.pixel(x, y) != picture.pixel(x, y))
                    textRight = x;
            }
        }
        EXPECT_GE(textRight, 0) << "the caption is drawn";
        // Text ending at 28 leaves columns 29 to 34 free, which makes the 6 pixels.
        EXPECT_LE(textRight, 28) << "at least 6 pixels before the cross at 35";
    });
}

} // namespace
} // namespace import::ui
