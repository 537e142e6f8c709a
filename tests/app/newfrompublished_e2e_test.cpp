/*
 * Takes a book through the whole round trip in one main window: import a PDF, change the settings,
 * publish, and start a new project from the result, once from the HTML folder and once from the
 * unpacked ZIP. The dialogs on the way are modal and hold up the click that opens them, so timers
 * set up before the click answer them. The files to import come from the queue in `boxes`, which
 * is filled again before each import. Each project is closed before the next one starts.
 */
#include "app/controls/bookcase.h"
#include "app/mainform/design/templategallery.h"
#include "app/mainform/mainform.h"
#include "app/mainform/welcome/projectmanager.h"
#include "core/config/catalogxml.h"
#include "core/folderzip.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/viewer/buttoncfg.h"
#include "import/ui/importform.h"
#include "mainformtestkit.h"
#include "publish/ui/outputform.h"
#include "publish/ui/publishform.h"
#include "support/testpdf.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace newfrompublished {
namespace {

using mainformtest::WaitUntil;

// Answers the publish dialog (into `folder`, with its ZIP) and closes the output dialog.
class PublishAnswers {
public:
    explicit PublishAnswers(const QString& folder)
    {
        // Runs inside the event loop of whichever dialog is open, while the click that opened it
        // has not yet returned.
        QObject::connect(&m_timer, &QTimer::timeout, [this, folder] {
            QWidget* modal = QApplication::activeModalWidget();
            // A dialog may stay the active modal window for several ticks, so the last one
            // answered is remembered and not answered twice. The pointer is only compared, never
            // followed, since the dialog may be gone by then.
            if (!modal || !modal->isVisible() || modal == m_last)
                return;
            m_last = modal;
            if (auto* publishing = qobject_cast<publish::ui::TPublishForm*>(modal)) {
                publishing->rbdt_path->setText(folder);
                publishing->rck_zip->setChecked(true);
                publishing->rbt_ok->click();
            } else if (auto* done = qobject_cast<publish::ui::TOutputForm*>(modal)) {
                done->reject();
                // The output dialog is the last of the sequence, so polling ends here.
                m_timer.stop();
            }
        });
        m_timer.start(30);
    }

private:
    QTimer m_timer;
    QWidget* m_last = nullptr;
};

class NewFromPublishedTest : public ::testing::Test {
protected:
    NewFromPublishedTest() { form = mainformtest::NewMainForm(boxes, now); }
    // The window goes before the other members, because its hooks refer to `boxes` and `now`.
    ~NewFromPublishedTest() override { form.reset(); }

    QString pdf(const QString& name, int pages) const
    {
        std::vector<importtest::TestPage> list;
        for (int n = 1; n <= pages; ++n)
            list.push_back({ 612, 792, 0, QStringLiteral("%1 page %2").arg(name).arg(n), false });
        return importtest::WriteFile(sandbox.root() + name + QStringLiteral(".pdf"), importtest::BuildPdf(list));
    }
    // The pictures go in their own author/ folder, so that one search for that path can later find
    // any reference to them. The format follows from the extension of the name.
    QString picture(const QString& name, Qt::GlobalColor colour) const
    {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(colour);
        const QString file = sandbox.root() + QStringLiteral("author/") + name;
        QDir().mkpath(QFileInfo(file).path());
        image.save(file);
        return file;
    }
    QPushButton* managerButton(const char* name) const
    {
        return form->findChild<app::TProjectManager*>()->findChild<QPushButton*>(QLatin1String(name));
    }

    testsupport::TestSandbox sandbox;
    mainformtest::LanguageLoaded language;
    mainformtest::BoxRecorder boxes;
    qint64 now = QDateTime::currentMSecsSinceEpoch() + 86400000;
    std::unique_ptr<app::TMainForm> form;
};

// Every text file under `folder` that names `needle`.
QStringList filesNaming(const QString& folder, const QString& needle)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // Files of 2,000,000 bytes or more, and those that cannot be opened, are passed over. The
        // rest are searched as raw bytes for the UTF-8 form of the needle.
        if (file.size() < 2000000 && file.open(QIODevice::ReadOnly) && file.readAll().contains(needle.toUtf8()))
            found << file.fileName();
    }
    return found;
}

// A book the program published, as its HTML folder and as its ZIP unpacked elsewhere, starts a new project
// with the book's settings, template, logo and background picture, taken from the book and not from the
// author's files.
TEST_F(NewFromPublishedTest, APublishedBookStartsANewProjectWithItsSettings)
{
    boxes.files = { pdf(QStringLiteral("Report"), 4) };
    form->show();
    {
        // Lives only in this block, so its timer is gone before any later dialog opens.
        mainformtest::ImportDialogDriver importing([](import::ui::TImportForm& dialog) { dialog.rbt_ok->click(); });
        form->rbt_newproject->click();
        ASSERT_TRUE(WaitUntil([this] { return form->imv_display->count() == 4; }, 90000));
        ASSERT_TRUE(WaitUntil([this] { return form->tsSetting->isEnabled(); }, 90000)) << "the viewer is up";
    }
    auto* r2l = form->findChild<QCheckBox*>(QStringLiteral("rck_r2l"));
    ASSERT_NE(r2l, nullptr);
    // Clicked and not set on the project, so the change has to pass through the settings panel;
    // the check below shows that it arrived.
    r2l->click();
    form->findChild<app::TemplateGallery*>()->Choose(QStringLiteral("classic"), QStringLiteral("paper"));
    core::TProject& authored = *form->Project();
    ASSERT_TRUE(authored.IsRight2Left());
    // What the user chose in the settings panel and its dialogs: no Print button, a logo, a picture behind the
    // book, a flip speed.
    authored.SetShowPrint(false);
    // The button's visibility is also kept in a toolbar configuration file, apart from the
    // project's own flag, so both are set.
    core::SetToolbarButtonVisible(
        core::GetButtonCfgPath(true), QStringLiteral("btn_print"), false, [](const QString&) {});
    const QString logo = picture(QStringLiteral("logo.png"), Qt::red);
    const QString back = picture(QStringLiteral("back.jpg"), Qt::darkGreen);
    authored.Logo()->SetUseLogo(true);
    authored.Logo()->SetImagePath(logo);
    authored.Logo()->SetUrl(QStringLiteral("https://example.org/"));
    authored.Backgd()->SetAType(0);
    authored.Backgd()->SetUseBackImg(true);
    authored.Backgd()->SetImagePath(back);
    authored.Backgd()->SetImageStyle(QStringLiteral("Center"));
    authored.SetFlipSpeed(1.5);
    authored.SetPageBackColor(0x336699);

    const QString out = sandbox.root() + QStringLiteral("published/");
    QDir().mkpath(out);
    {
        PublishAnswers answers(out);
        // Returns once both dialogs have been answered, so the published files can be checked
        // straight afterwards without waiting.
        form->rbt_publish->click();
    }
    const QString html = out + QStringLiteral("Book/");
    ASSERT_TRUE(QFileInfo::exists(html + QStringLiteral("index.html")));
    // Without a project file in the book, the new project has to gather its settings from the
    // other published files.
    ASSERT_FALSE(QFileInfo::exists(html + QStringLiteral("files/other/project.xml"))) << "left out on purpose";
    const QString unpacked = sandbox.root() + QStringLiteral("unpacked/");
    ASSERT_TRUE(core::UnzipToFolder(html + QStringLiteral("Book.zip"), unpacked));
    // The shelf entry below expects the cover in the book's own folder, so the unpacked copy gets
    // one too.
    QFile::copy(html + QStringLiteral("Book.jpg"), unpacked + QStringLiteral("Book.jpg"));
    authored.SetModified(false);
    form->rbt_closeproject->click();
    ASSERT_EQ(form->Project(), nullptr);

    const struct {
        const char* name;
        QString folder;
    } books[] = { { "HTML folder", html }, { "unpacked ZIP", unpacked } };
    for (const auto& book : books) {
        SCOPED_TRACE(book.name);
        // The shelf's published entry points at the book.
        core::TCatalogXmlItem* entry = nullptr;
        for (int i = 0; i < form->ProjectList().Count(); ++i) {
            if (form->ProjectList().Item(i)->Sort == QLatin1String("published"))
                entry = form->ProjectList().Item(i);
        }
        ASSERT_NE(entry, nullptr);
        // The same shelf entry serves both rounds: it is pointed at the folder under test before
        // the shelf is shown and its first book selected.
        entry->Path = book.folder;
        entry->ImagePath = book.folder + QStringLiteral("Book.jpg");
        managerButton("rbt_publish_cata")->click();
        form->findChild<app::TProjectManager*>()->bookcase()->SelectBook(0);

        boxes.files = { pdf(QStringLiteral("Second"), 2) };
        QString offeredLangs;
        // The languages are read while the dialog is still open, to catch what the project offers
        // to the import before OK is clicked.
        mainformtest::ImportDialogDriver importing([&](import::ui::TImportForm& dialog) {
            offeredLangs = form->Project()->Langs();
            dialog.rbt_ok->click();
        });
        managerButton("rbt_new_from")->click();
        // No waiting is needed, because the click returns only after the import dialog has closed.
        // If that dialog never came up, the recorded boxes tell why.
        ASSERT_TRUE(importing.acted()) << boxes.log.join(u'\n').toStdString();
        ASSERT_TRUE(WaitUntil([this] { return form->imv_display->count() == 2; }, 90000));
        EXPECT_FALSE(boxes.log.filter(QStringLiteral("warn")).size() > 0) << boxes.log.join(u'\n').toStdString();

        const core::TProject& made = *form->Project();
        const QString work = core::GetWorkFolder(true);
        // The published book has 4 pages and the second PDF has 2, so the count shows whose pages
        // were taken.
        EXPECT_EQ(made.GetPageCount(), 2) << "the book's own pages stay behind";
        EXPECT_EQ(made.ProjectName(), QString());
        EXPECT_EQ(offeredLangs, QStringLiteral("en"));
        EXPECT_EQ(made.TemplateGroup(), QStringLiteral("classic"));
        EXPECT_EQ(made.TemplateName(), QStringLiteral("paper"));
        EXPECT_TRUE(made.IsRight2Left());
        EXPECT_FALSE(made.ShowPrint());
        EXPECT_TRUE(made.ShowToc());
        EXPECT_DOUBLE_EQ(made.FlipSpeed(), 1.5);
        EXPECT_EQ(made.PageBackColor(), 0x336699);
        EXPECT_TRUE(made.Logo()->UseLogo());
        EXPECT_EQ(made.Logo()->Url(), QStringLiteral("https://example.org/"));
        // Lying in the work folder means that the logo was copied into the new project and is not
        // linked from elsewhere.
        EXPECT_TRUE(made.Logo()->ImagePath().startsWith(work)) << made.Logo()->ImagePath().toStdString();
        EXPECT_TRUE(QFileInfo(made.Logo()->ImagePath()).isFile());
        EXPECT_TRUE(made.Backgd()->UseBackImg());
        EXPECT_EQ(made.Backgd()->ImageStyle(), QStringLiteral("Center"));
        EXPECT_TRUE(made.Backgd()->ImagePath().startsWith(work)) << made.Backgd()->ImagePath().toStdString();
        // The picture was filled with Qt::darkGreen, whose green is 128. JPEG is lossy, so a lower
        // bound is used instead of an exact colour.
        EXPECT_EQ(QImage(made.Backgd()->ImagePath()).pixelColor(5, 5).green() > 90, true);
        EXPECT_EQ(filesNaming(work, sandbox.root() + QStringLiteral("author")), QStringList())
            << "nothing names the author's files";
        EXPECT_EQ(filesNaming(work, book.folder), QStringList()) << "nor the published book";

        // Only gives the viewer time to come up for the screenshot; the checks above do not depend
        // on it.
        WaitUntil([this] { return form->tsSetting->isEnabled(); }, 90000);
        const QString shot = QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/newfrompublished-%1.png")
                                 .arg(book.folder == html ? QStringLiteral("html") : QStringLiteral("zip"));
        EXPECT_TRUE(form->grab().toImage().save(shot));
        // Leaves the window without a project, as the next round expects to find it.
        form->Project()->SetModified(false);
        form->rbt_closeproject->click();
    }
}

} // namespace
} // namespace newfrompublished
