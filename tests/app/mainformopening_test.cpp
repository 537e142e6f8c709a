#include "app/languages/languageeditform.h"
#include "app/mainform/design/designcontents.h"
#include "app/mainform/design/templategallery.h"
#include "app/mainform/mainimporthost.h"
#include "app/updateform.h"
#include "core/config/textxml.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/ui/progressform.h"
#include "core/ui/bitmapbutton.h"
#include "core/ui/formtranslator.h"
#include "core/uilanguage.h"
#include "import/ui/importform.h"
#include "projectfile/projectrecords.h"
#include "platform/ui/shockwaveflashex.h"
#include "mainformtestfixture.h"
#include "support/testpdf.h"
#include "support/testsandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

namespace mainformtest {
namespace {

QString lang(const char* key) { return core::GetLangConstant(QLatin1String(key)); }

// A package of two pages saved by the window, the project closed again.
class OpeningTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        openDesign();
        package = path(QStringLiteral("books/a.pw"));
        QDir().mkpath(path(QStringLiteral("books")));
        savePackage(package);
        form->CloseProject();
        form->ShowWelcome();
        boxes.log.clear();
    }
    QStringList recentPaths() const
    {
        core::TTextXml list;
        list.LoadFromFile(core::GetRecentProjectsPath());
        QStringList paths;
        for (int n = 0; n < list.Count(); ++n)
            paths << list.Item(n)->Path;
        return paths;
    }
    QString package;
};

TEST_F(OpeningTest, AnyExtensionOpensTheProjectFileAndOnlyCompletedOpensAreRecent)
{
    EXPECT_TRUE(form->OpenProjectFile(path(QStringLiteral("books/a.txt")), 0));
    ASSERT_NE(form->Project(), nullptr);
    EXPECT_EQ(form->Project()->ProjectName(), package);
    EXPECT_EQ(form->Project()->GetPageCount(), 2);
    EXPECT_TRUE(form->isDesignShown());
    EXPECT_EQ(recentPaths(), QStringList({ package }));

    form->CloseProject();
    const QString upper = path(QStringLiteral("books/B.PW"));
    ASSERT_TRUE(QFile::rename(package, upper));
    EXPECT_TRUE(form->OpenProjectFile(path(QStringLiteral("books/B.txt")), 0)) << "found whatever its case";
    EXPECT_EQ(form->Project()->ProjectName(), upper) << "the opened file, not the one the package names";

    form->CloseProject();
    boxes.log.clear();
    EXPECT_FALSE(form->OpenProjectFile(path(QStringLiteral("books/none.pw")), 0));
    EXPECT_EQ(boxes.log, QStringList({ QStringLiteral("warn ") + lang("LANG_NO_PROJECT") })) << "no open dialog";
    EXPECT_EQ(form->Project(), nullptr);
    EXPECT_EQ(recentPaths(), QStringList({ upper }));
}

TEST_F(OpeningTest, RecentProjectsKeepTheLastFiveNewestFirst)
{
    QStringList opened;
    for (int n = 1; n <= 6; ++n) {
        const QString copy = path(QStringLiteral("books/p%1.pw").arg(n));
        ASSERT_TRUE(QFile::copy(package, copy));
        form->CloseProject();
        ASSERT_TRUE(form->OpenProjectFile(copy, 0));
        opened.prepend(copy);
    }
    EXPECT_EQ(recentPaths(), opened.mid(0, 5));
    const QList<QAction*> items = form->mi_project->actions();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items.first()->objectName(), QStringLiteral("mi_r_0"));
    EXPECT_EQ(items.first()->toolTip(), opened.first());
    EXPECT_EQ(items.first()->text(), QStringLiteral("p6"));
}

TEST_F(OpeningTest, ACancelledOpenLeavesNoProjectAndNoWorkFolder)
{
    QTimer::singleShot(0, form->ProgressForm, [this] { form->ProgressForm->reject(); });
    EXPECT_FALSE(form->OpenProjectFile(package, 0));
    EXPECT_EQ(form->Project(), nullptr);
    EXPECT_EQ(WorkFoldersIn(sandbox.tempFolder()), QStringList());
    EXPECT_FALSE(QFileInfo::exists(core::GetRecentProjectsPath()) && recentPaths().contains(package));
}

TEST_F(OpeningTest, FailuresSayWhatWentWrongAndLeaveNoProject)
{
    const QString notPackage = sandbox.writeFile(QStringLiteral("books/text.pw"), "just some text");
    QFile whole(package);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QString damaged = sandbox.writeFile(QStringLiteral("books/damaged.pw"), whole.read(whole.size() / 2));
    const QString emptyPdf = sandbox.writeFile(QStringLiteral("empty.pdf"), "%PDF-1.4\nnothing here\n");
    struct Row {
        const char* name;
        std::function<void()> act;
        QString message; // the start of the one message shown
    };
    const Row rows[] = {
        { "not a package", [&] { form->OpenProjectFile(notPackage, 0); }, lang("LANG_OPEN_NOT_PACKAGE") },
        { "damaged package", [&] { form->OpenProjectFile(damaged, 0); }, QString() },
        { "an import that made no page",
            [&] {
                import->pages = 0;
                now += 5000;
                form->rbt_newClick();
            },
            lang("LANG_NO_PAGE") },
        { "a PDF that does not open",
            [&] {
                form->Hooks().import = std::make_unique<app::ImportDialogHook>(form->ImportHost());
                boxes.files = { emptyPdf };
                now += 5000;
                form->rbt_newClick();
            },
            lang("LANG_NOT_PDF_FILE") },
        { "a recent project that is gone",
            [&] {
                core::TTextXml list;
                list.AddItem()->Path = path(QStringLiteral("books/gone.pw"));
                list.SaveToFile(core::GetRecentProjectsPath());
                form->BuildRecentProjectsMenu();
                form->mi_project->actions().first()->trigger();
            },
            lang("LANG_NO_PROJECT") },
        { "no user guide", [&] { form->rbt_helpClick(); }, QStringLiteral("The user guide is missing") },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        boxes.log.clear();
        row.act();
        const QStringList warnings = boxes.log.filter(QRegularExpression(QStringLiteral("^(warn|ask) ")));
        ASSERT_EQ(warnings.size(), 1) << boxes.log.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(warnings.first().startsWith(QStringLiteral("warn ") + row.message));
        EXPECT_EQ(form->Project(), nullptr);
        EXPECT_FALSE(form->isDesignShown());
        EXPECT_EQ(WorkFoldersIn(sandbox.tempFolder()), QStringList());
    }
}

// Opening is no change: whichever way a project was opened, closing right after asks nothing.
TEST_F(OpeningTest, OpeningAndClosingAgainAsksNothing)
{
    struct Row {
        const char* way;
        std::function<void()> open;
    };
    const Row rows[] = {
        { "open from the program", [&] { form->OpenProjectFile(package, 0); } },
        { "Open From File",
            [&] {
                boxes.files = { package };
                now += 5000;
                form->rbt_openClick();
            } },
        { "the Recent Projects menu",
            [&] {
                projectfile::AddRecentProject(package);
                form->BuildRecentProjectsMenu();
                form->mi_project->actions().first()->trigger();
            } },
        { "the command line", [&] { form->OpenCommandLineFile({ package }); } },
    };
    boxes.answer = QMessageBox::Cancel; // a question would keep the window open
    for (const Row& row : rows) {
        SCOPED_TRACE(row.way);
        boxes.log.clear();
        row.open();
        ASSERT_NE(form->Project(), nullptr);
        ASSERT_TRUE(form->isDesignShown());
        QTest::qWait(200); // the design movie's start-up requests
        EXPECT_TRUE(form->FormCloseQuery());
        now += 5000;
        form->rbt_closeprojectClick();
        EXPECT_EQ(form->Project(), nullptr) << "closed without a question";
        EXPECT_EQ(boxes.log.filter(QStringLiteral("ask ")), QStringList());
    }
}

// A template gives a new project its settings and no pages; the pages come from an import.
TEST_F(OpeningTest, UseAsTemplateMakesANewProjectWithTheTemplatesSettings)
{
    openDesign();
    form->Project()->SetSpineColor(0x123456);
    form->Project()->MyFont()->SetText(QStringLiteral("From the template"));
    const QString templateFile = path(QStringLiteral("books/template.pw"));
    savePackage(templateFile);
    form->CloseProject();

    struct Row {
        const char* what;
        int importResult;
        bool projectAfter;
        bool askedOnClose;
    };
    const Row rows[] = {
        { "pages imported", app::HookDone, true, true },
        { "import cancelled", app::HookCancelled, false, false },
    };
    boxes.answer = QMessageBox::No;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        struct Seen {
            int pages = -1;
            qint64 spine = 0;
            QString title;
            QString name = QStringLiteral("unset");
        } seen;
        import->result = row.importResult;
        import->seen = [&seen](const core::TProject& project) {
            seen = { project.GetPageCount(), project.SpineColor(), project.MyFont()->Text(), project.ProjectName() };
    };
    boxes.files = { templateFile };
    boxes.log.clear();
    form->mi_new_fileClick();
    EXPECT_EQ(seen.pages, 0);
    EXPECT_EQ(seen.spine, 0x123456);
    EXPECT_EQ(seen.title, QStringLiteral("From the template"));
    EXPECT_EQ(seen.name, QString()) << "the first save asks where";
    EXPECT_EQ(form->Project() != nullptr, row.projectAfter);
    EXPECT_EQ(form->isDesignShown(), row.projectAfter);
    if (form->Project()) {
        EXPECT_EQ(form->Project()->SpineColor(), 0x123456) << "the template's layout stays";
        EXPECT_EQ(form->Project()->MyFont()->Text(), QStringLiteral("From the template"));
    }
    EXPECT_TRUE(form->FormCloseQuery());
    EXPECT_EQ(boxes.log.filter(QStringLiteral("ask ")).size(), row.askedOnClose ? 1 : 0)
        << "a new book with pages is a change; an empty one is not";
    form->CloseProject();
    form->ShowWelcome();
}
import->seen = {};
}

} // namespace
} // namespace mainformtest

namespace mainformtest {
namespace {

// The import dialog with the real import thread: a cancel returns only after the thread has ended, and the
// new project is gone with its work folder.
TEST_F(MainFormTest, ACancelledPdfImportLeavesNoProjectBehind)
{
    std::vector<importtest::TestPage> pages(12);
    boxes.files = { importtest::WriteFile(path(QStringLiteral("long.pdf")), importtest::BuildPdf(pages)) };
    form->Hooks().import = std::make_unique<app::ImportDialogHook>(form->ImportHost());
    ImportDialogDriver start([this](import::ui::TImportForm& dialog) {
        QTimer::singleShot(0, form->ProgressForm, [this] { form->ProgressForm->reject(); });
        dialog.rbt_ok->click();
    });
    now += 5000;
    form->rbt_newClick();
    EXPECT_TRUE(start.acted());
    EXPECT_EQ(form->Project(), nullptr);
    EXPECT_FALSE(form->isDesignShown());
    EXPECT_EQ(form->imv_display->count(), 0);
    EXPECT_EQ(WorkFoldersIn(sandbox.tempFolder()), QStringList());
    EXPECT_EQ(boxes.log, QStringList({ "choose files" })) << "a cancel is no failure";
}

TEST_F(OpeningTest, ANewBookGetsItsTemplateAPackageKeepsItsLayout)
{
    form->Hooks().contents = std::make_unique<FakeContents>(log);
    const qsizetype from = log.size();
    openDesign();
    form->CloseProject();
    ASSERT_TRUE(form->OpenProjectFile(package, 0));
    const QStringList seen = log.mid(from).filter(QRegularExpression(QStringLiteral("^(template|contents)")));
    EXPECT_EQ(seen, QStringList({ "template float normal new", "contents", "template float normal kept", "contents" }));
}

TEST_F(MainFormTest, TheWindowComesBackAfterThePageEditorEvenWhenItFails)
{
    form->Hooks().settings = std::make_unique<FakeSettings>(log);
    auto editor = std::make_unique<FakeEditor>(log);
    editor->fails = true;
    form->Hooks().pageEditor = std::move(editor);
    openDesign(3);
    form->show();
    form->imv_display->setCurrentRow(-1);
    const qsizetype from = log.size();
    form->rbt_editpageClick();
    EXPECT_EQ(log.mid(from), QStringList({ "edit 0", "states 0 0 0" }));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->swf_design->Movie(), core::GetBookSwfPath(true)) << "the book is back in the preview";
    EXPECT_TRUE(form->Project()->Modified());
    form->Project()->SetModified(false);
}

TEST_F(MainFormTest, OnlyAnEditorThatChangedTheBookMarksTheProject)
{
    form->Hooks().settings = std::make_unique<FakeSettings>(log);
    for (const bool changes : { false, true }) {
        SCOPED_TRACE(changes);
        auto editor = std::make_unique<FakeEditor>(log);
        editor->changes = changes;
        form->Hooks().pageEditor = std::move(editor);
        openDesign(3);
        form->Project()->SetModified(false);
        form->show();
        form->rbt_editpageClick();
        EXPECT_EQ(form->Project()->Modified(), changes);
        EXPECT_EQ(form->swf_design->Movie(), core::GetBookSwfPath(true)) << "the preview is reloaded either way";
        form->Project()->SetModified(false);
    }
}

// Another language file translates the settings panel's captions and the update and book-language windows.
TEST_F(MainFormTest, ALanguageFileTranslatesTheSettingsPanelAndTheSkinnedWindows)
{
    QFile english(testsupport::ProgramFolder() + QStringLiteral("UILanguages/en.xml"));
    ASSERT_TRUE(english.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(english.readAll());
    const std::pair<QString, QString> changes[] = {
        { QStringLiteral("<lb_magname Caption=\"Magazine Name\"/>"),
            QStringLiteral("<lb_magname Caption=\"Titel des Magazins\"/>") },
        { QStringLiteral("<lb_current Caption=\"Current version:\"/>"),
            QStringLiteral("<lb_current Caption=\"Installierte Version:\"/>") },
        { QStringLiteral("<BtnAdd Caption=\"Add\"/>"), QStringLiteral("<BtnAdd Caption=\"Hinzu\"/>") },
    };
    for (const auto& [from, to] : changes) {
        ASSERT_TRUE(text.contains(from)) << from.toStdString();
        text.replace(from, to);
    }
    sandbox.writeFile(QStringLiteral("lang/de.xml"), text.toUtf8());
    const QString index = sandbox.writeFile(QStringLiteral("lang/UILangCFG.xml"),
        "<UILanguages default=\"de\"><Language id=\"de\">de.xml</Language></UILanguages>");
    core::TUILanguage german;
    german.LoadFromIndex(index);

    core::ui::TranslateForm(german, form.get());
    auto* caption = form->findChild<QLabel*>(QStringLiteral("lb_magname"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("Titel des Magazins"));

    app::TUpdateForm update(nullptr, path(QStringLiteral("none.xml")));
    core::ui::TranslateForm(german, &update);
    EXPECT_EQ(update.findChild<QLabel*>(QStringLiteral("lb_current"))->text(), QStringLiteral("Installierte Version:"));

    core::LanguageRoots roots;
    roots.programLangs = path(QStringLiteral("program/langs/"));
    roots.programFlags = path(QStringLiteral("program/flags/"));
    roots.userLangs = path(QStringLiteral("user/langs/"));
    roots.userFlags = path(QStringLiteral("user/flags/"));
    app::TLanguageEditForm languages(roots, { QStringLiteral("en") }, QString());
    core::ui::TranslateForm(german, &languages);
    EXPECT_EQ(languages.BtnAdd->text(), QStringLiteral("Hinzu"));
}

// A new book takes its template's look without a word; a template the user chooses names what it replaced.
TEST_F(MainFormTest, AChosenTemplateNamesTheSettingsItReplaced)
{
    openDesign();
    auto* contents = dynamic_cast<app::DesignContentsHook*>(form->Hooks().contents.get());
    ASSERT_NE(contents, nullptr);
    QLabel* note = contents->Gallery()->lb_replaced;
    EXPECT_FALSE(note->isVisibleTo(form.get())) << "a new book's template replaced nothing of the user's";
    contents->Gallery()->Choose(QStringLiteral("float"), QStringLiteral("ocean"));
    EXPECT_TRUE(note->isVisibleTo(form.get()));
    EXPECT_TRUE(note->text().contains(QStringLiteral("background"))) << note->text().toStdString();
    now += 5000;
    contents->Gallery()->Choose(QStringLiteral("float"), QStringLiteral("ocean"));
    EXPECT_FALSE(note->isVisibleTo(form.get())) << "the same template again replaces nothing";
}

TEST_F(MainFormTest, MenuCaptionsComeFromTheLanguageFile)
{
    const std::pair<QString, QString> rows[] = {
        { form->mi_file->title(), QStringLiteral("MENU_FILE") },
        { form->mi_project->title(), QStringLiteral("MENU_FILE_PROJECTS") },
        { form->mi_saveas->text(), QStringLiteral("MENU_FILE_SAVEAS") },
        { form->mi_about->text(), QStringLiteral("MENU_HELP_ABOUT") },
        { form->pm_video->text(), QStringLiteral("MENU_PM_VIDEO") },
    };
    for (const auto& [caption, key] : rows) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_FALSE(caption.isEmpty());
        EXPECT_EQ(caption, core::GetLangMenu(key));
    }
    EXPECT_FALSE(form->mi_feature->isVisible());
    EXPECT_EQ(form->rbt_newproject->text(), QStringLiteral("New Project")) << "the form is translated";
}

} // namespace
} // namespace mainformtest
