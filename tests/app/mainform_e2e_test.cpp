/*
 * Runs the main form as a user would, with real files and the real book viewer: a PDF is imported,
 * the book is saved, closed, reopened and published, templates are changed and pictures are added.
 * The fixture owns the form and the recorder that answers its message boxes and file choosers.
 * Each test starts a project through the import dialog and then calls expectBookShown, which waits
 * for the viewer before anything else is checked. Steps that open a modal dialog need their answer
 * arranged before the click, because the click does not return until the dialog is closed.
 */
#include "app/flashhostcontrol.h"
#include "app/mainform/design/templategallery.h"
#include "app/mainform/mainform.h"
#include "app/settings/colorbutton.h"
#include "app/settings/settingspanel.h"
#include "core/config/catalogxml.h"
#include "core/pathgetter.h"
#include "core/ui/bitmapbutton.h"
#include "core/project/project.h"
#include "import/importmodule.h"
#include "import/ui/importform.h"
#include "mainformfakes.h"
#include "mainformtestkit.h"
#include "platform/ui/shockwaveflashex.h"
#include "preview/booksettings.h"
#include "projectfile/ui/saveform.h"
#include "support/testpdf.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using mainformtest::WaitUntil;

// The whole road of a user with real files, tools and the book viewer: a 4-page PDF becomes a book in the
// live preview, is saved, closed and brought back from the recent projects.
class MainFormRoadTest : public ::testing::Test {
protected:
    // Done in the body, when the members declared below are ready: the form is built with boxes
    // and now.
    MainFormRoadTest() { form = mainformtest::NewMainForm(boxes, now); }
    // The form goes first, while the recorder, the language and the sandbox it works with still
    // exist.
    ~MainFormRoadTest() override { form.reset(); }

    QString fourPagePdf() const
    {
        std::vector<importtest::TestPage> pages;
        for (const char* text : { "Page one", "Page two", "Page three", "Page four" })
            pages.push_back({ 612, 792, 0, QString::fromLatin1(text), false });
        return importtest::WriteFile(sandbox.root() + QStringLiteral("Report.pdf"), importtest::BuildPdf(pages));
    }
    // The sign that the viewer has finished loading. One panel still disabled is enough to keep
    // the wait going.
    bool tabsEnabled() const
    {
        return form->tsSetting->isEnabled() && form->tsLanguage->isEnabled() && form->tsLayout->isEnabled()
            && form->rpc_design_right->isEnabled();
    }
    // Fills the save dialog as a user would, once it is up.
    void answerSaveDialog(const QString& folder, const QString& name)
    {
        // Armed before the save button is clicked, since that click blocks in the dialog. The
        // folder and name are captured by value because this function has returned by the time the
        // timer fires. A failed assertion in here leaves only the lambda, not the test.
        QTimer::singleShot(50, [folder, name] {
            auto* dialog = qobject_cast<projectfile::ui::TSaveForm*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->rdt_name->setText(name);
            dialog->rrb_path->setChecked(true);
            dialog->rbdt_path->setText(folder);
            dialog->rbt_ok->click();
        });
    }
    void expectBookShown(const char* stage)
    {
        // Adds the stage to failure messages, as one test calls this several times.
        SCOPED_TRACE(stage);
        EXPECT_TRUE(form->isDesignShown());
        // Comes before the page checks, which would otherwise run against a viewer still loading.
        EXPECT_TRUE(WaitUntil([this] { return tabsEnabled(); }, 90000)) << "no de_complete from the viewer";
        EXPECT_EQ(form->imv_display->count(), 4);
        EXPECT_EQ(form->imv_display->currentRow(), 0);
        EXPECT_EQ(form->swf_design->Movie(), core::GetBookSwfPath(true));
        EXPECT_FALSE(form->swf_design->isEmpty());
        // A fatal failure leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop before they use the project.
        ASSERT_NE(form->Project(), nullptr) << "no book; the boxes shown: " << boxes.log.join(" | ").toStdString();
        EXPECT_EQ(form->Project()->GetPageCount(), 4);
    }

    testsupport::TestSandbox sandbox;
    mainformtest::LanguageLoaded language;
    mainformtest::BoxRecorder boxes;
    // One day ahead of the real clock: 24 * 60 * 60 * 1000 = 86400000 ms.
    qint64 now = QDateTime::currentMSecsSinceEpoch() + 86400000;
    std::unique_ptr<app::TMainForm> form;
};

TEST_F(MainFormRoadTest, NewProjectSaveCloseAndReopenFromRecentProjects)
{
    // The recorder answers the file chooser with this list and logs that it was asked.
    boxes.files = { fourPagePdf() };
    form->show();
    mainformtest::ImportDialogDriver start([](import::ui::TImportForm& dialog) {
        EXPECT_TRUE(dialog.IsPdfMode());
        EXPECT_EQ(dialog.PageTotal(), 4);
        EXPECT_TRUE(dialog.rgb_booksize->isVisible()) << "a new book gets its size here";
        dialog.rbt_ok->click();
    });
    form->rbt_newproject->click();
    // Can be checked right after the click, as the dialog has come and gone within it.
    EXPECT_TRUE(start.acted()) << "the import dialog was shown";
    ASSERT_NO_FATAL_FAILURE(expectBookShown("new project"));
    EXPECT_EQ(form->geometry(), form->screen()->availableGeometry());
    for (const QString& file : { core::GetBookXmlPath(true), core::GetBookDataFolder(true) + "layout.xml",
             core::GetButtonCfgPath(true), core::GetSoundsXmlPath(true), core::GetSearchIndexFolder(true) + "en.txt" })
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();

    const QString folder = sandbox.root() + QStringLiteral("books");
    QDir().mkpath(folder);
    answerSaveDialog(folder, QStringLiteral("road"));
    form->rbt_save->click();
    // The book gets a folder of its own name: "road" saved in books becomes books/road/road.pw.
    const QString package = folder + QStringLiteral("/road/road.pw");
    EXPECT_TRUE(QFileInfo::exists(package));
    EXPECT_FALSE(form->Project()->Modified());

    form->rbt_closeproject->click();
    EXPECT_FALSE(form->isDesignShown());
    EXPECT_EQ(form->Project(), nullptr);
    // Closing has to remove the work folder, so the reopening below must build the book again from
    // the saved package.
    EXPECT_EQ(mainformtest::WorkFoldersIn(sandbox.tempFolder()), QStringList());
    EXPECT_EQ(boxes.log, QStringList({ QStringLiteral("choose files") })) << "nothing asked";

    const QList<QAction*> recent = form->mi_project->actions();
    ASSERT_EQ(recent.size(), 1);
    // The full path is in the tooltip, which makes it the place to tell which project the entry
    // opens.
    EXPECT_EQ(recent.first()->toolTip(), package);
    recent.first()->trigger();
    ASSERT_NO_FATAL_FAILURE(expectBookShown("reopened"));
    EXPECT_EQ(form->Project()->ProjectName(), package);

    // Publishing with a recording publisher: the layout is rebuilt first; the book stays shown throughout, as
    // the publisher left its files alone.
    QStringList published;
    auto publisher = std::make_unique<mainformtest::FakePublish>(published);
    const QString out = folder + QStringLiteral("/out/road.exe");
    // The outcome is set before the move, after which the form owns the publisher and this pointer
    // is empty.
    publisher->outcome = { app::HookDone, out };
    form->Hooks().publish = std::move(publisher);
    // The commands are worked out again now that there is a publisher. A click on a disabled
    // button does nothing, so the button is checked before it is used.
    form->UpdateCommandStates();
    ASSERT_TRUE(form->rbt_publish->isEnabled());
    ASSERT_TRUE(QFile::remove(core::GetBookDataFolder(true) + QStringLiteral("layout.xml")));
    // Counts changes to state 4 from here on; the loads of the new and the reopened book came
    // earlier and are not included. Zero afterwards means that publishing did not load the book
    // again.
    int loads = 0;
    QObject::connect(form->swf_design, &platform::ui::TShockwaveFlashEx::OnReadyStateChange,
        [&loads](int state) { loads += state == 4 ? 1 : 0; });
    form->rbt_publish->click();
    EXPECT_EQ(published, QStringList({ QStringLiteral("publish 0") }));
    EXPECT_EQ(loads, 0);
    ASSERT_NO_FATAL_FAILURE(expectBookShown("after publishing"));
    // The catalogue is read afresh from disk, so this checks what was written rather than what the
    // form holds. The publication is the last entry, and its picture is named by adding to the
    // full file name: road.exe gives road.exe.jpg.
    core::TCatalogXml manager;
    manager.LoadFromFile(core::GetProjectManagerXmlPath());
    ASSERT_GE(manager.Count(), 1);
    EXPECT_EQ(manager.Item(manager.Count() - 1)->Sort, QStringLiteral("published"));
    EXPECT_EQ(manager.Item(manager.Count() - 1)->ImagePath, out + QStringLiteral(".jpg"));
}

// The Background controls as the project holds them: kind, colours and gradient style.
void expectBackgroundControlsShowProject(app::SettingsPanel& panel, const core::TProject& project)
{
    const core::TBackgd& back = *project.Backgd();
    const auto checked
        = [&panel](const char* name) { return panel.Control<QAbstractButton>(QString::fromLatin1(name))->isChecked(); };
    // The two radio buttons exclude each other, so both are checked against the same flag.
    EXPECT_EQ(checked("rrb_backcolor"), !back.UseBackImg());
    EXPECT_EQ(checked("rrb_backimage"), back.UseBackImg());
    // Kind 2 is the gradient, the one case in which the second colour is ticked.
    EXPECT_EQ(checked("rcb_use_color2"), back.AType() == 2);
    // The project holds colours as numbers; they are converted first, so that colours are compared
    // with colours.
    EXPECT_EQ(panel.Control<app::ColorButton>(QStringLiteral("rcc_color1"))->color(),
        preview::ColorOfProject(back.BackColor1()));
    EXPECT_EQ(panel.Control<app::ColorButton>(QStringLiteral("rcc_color2"))->color(),
        preview::ColorOfProject(back.BackColor2()));
    // The colour style is compared by the data behind the shown item, the image style by the text
    // itself.
    EXPECT_EQ(panel.Control<QComboBox>(QStringLiteral("rcb_color"))->currentData().toString(), back.ColorStyle());
    EXPECT_EQ(panel.Control<QComboBox>(QStringLiteral("rcb_image"))->currentText(), back.ImageStyle());
    EXPECT_EQ(checked("rck_gradient"), project.UseGradient());
}

// A new book shows its template's background in the settings, and so does every template chosen afterwards;
// the first edit of a colour keeps the template's gradient.
TEST_F(MainFormRoadTest, TheSettingsShowTheTemplatesBackgroundAndAnEditKeepsItsGradient)
{
    boxes.files = { fourPagePdf() };
    form->show();
    mainformtest::ImportDialogDriver start([](import::ui::TImportForm& dialog) { dialog.rbt_ok->click(); });
    form->rbt_newproject->click();
    ASSERT_NO_FATAL_FAILURE(expectBookShown("new project"));
    auto* panel = form->findChild<app::SettingsPanel*>();
    auto* gallery = form->findChild<app::TemplateGallery*>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(gallery, nullptr);
    core::TProject& project = *form->Project();
    ASSERT_EQ(project.TemplateName(), QStringLiteral("normal"));
    EXPECT_EQ(project.Backgd()->AType(), 2) << "the template's gradient";
    {
        SCOPED_TRACE("new from float/normal");
        expectBackgroundControlsShowProject(*panel, project);
    }
    // Kept before the edit, which is meant to change the first colour alone; the style and the
    // second colour have to survive it.
    const QString style = project.Backgd()->ColorStyle();
    panel->Control<app::ColorButton>(QStringLiteral("rcc_color1"))->pick(QColor(10, 20, 30));
    EXPECT_EQ(project.Backgd()->AType(), 2) << "still a gradient after the edit";
    EXPECT_FALSE(project.Backgd()->UseBackImg());
    EXPECT_EQ(project.Backgd()->ColorStyle(), style);
    // 2236962 is 0x222222, a dark gray of 34, 34, 34. With equal channels the byte order makes no
    // difference.
    EXPECT_EQ(project.Backgd()->BackColor2(), 2236962) << "the template's second colour";

    // The order makes the kind change at each of the first three choices, from the gradient to 0,
    // then 1, then 2, so controls left at the previous template's values show up. The last choice
    // returns to the template the book began with.
    const struct {
        const char* group;
        const char* name;
        int kind;
    } templates[]
        = { { "float", "ocean", 0 }, { "classic", "paper", 1 }, { "classic", "night", 2 }, { "float", "normal", 2 } };
    for (const auto& chosen : templates) {
        SCOPED_TRACE(chosen.name);
        gallery->Choose(QString::fromLatin1(chosen.group), QString::fromLatin1(chosen.name));
        EXPECT_EQ(form->Project()->TemplateName(), QString::fromLatin1(chosen.name));
        EXPECT_EQ(form->Project()->Backgd()->AType(), chosen.kind);
        // The project is asked for again after each choice instead of using the reference taken
        // before the loop.
        expectBackgroundControlsShowProject(*panel, *form->Project());
    }
}

// The Import command adds the pages of the import dialog to the open book: pictures after its PDF pages.
TEST_F(MainFormRoadTest, ImportAddsPicturesToTheOpenBook)
{
    QImage picture(300, 400, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    const QString png = sandbox.root() + QStringLiteral("Extra.png");
    ASSERT_TRUE(picture.save(png));
    // The list serves two choosers in turn: the PDF goes to the new project, the picture to the
    // later import.
    boxes.files = { fourPagePdf(), png };
    form->show();
    mainformtest::ImportDialogDriver start([](import::ui::TImportForm& dialog) { dialog.rbt_ok->click(); });
    form->rbt_newproject->click();
    ASSERT_NO_FATAL_FAILURE(expectBookShown("new project"));

    // The first driver has answered its dialog by now, so the second import needs one of its own
    // with its own checks.
    mainformtest::ImportDialogDriver add([](import::ui::TImportForm& dialog) {
        EXPECT_FALSE(dialog.IsPdfMode());
        EXPECT_FALSE(dialog.rgb_booksize->isVisible()) << "the book has its size";
        EXPECT_FALSE(dialog.rbt_advance->isEnabled());
        dialog.rbt_ok->click();
    });
    form->rbt_add->click();
    EXPECT_TRUE(add.acted());
    // Four PDF pages and one picture make five. The project has the page as soon as the command
    // returns, while the page list may follow later and is waited for.
    EXPECT_EQ(form->Project()->GetPageCount(), 5);
    EXPECT_TRUE(WaitUntil([this] { return form->imv_display->count() == 5; }, 30000)) << form->imv_display->count();
    EXPECT_TRUE(form->Project()->Modified());
    EXPECT_EQ(boxes.log, QStringList({ "choose files", "choose files" })) << "nothing asked";
    // The import left the project modified; clearing the mark lets the fixture take the form down
    // with nothing to save.
    form->Project()->SetModified(false);
}

} // namespace
