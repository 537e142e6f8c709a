/*
 * Tests how projects get into the main window and out of it: opening packages, importing, using a
 * template, coming back from the page editor, and closing. Further tests cover start-up settings,
 * translation, tabs built late and the help and link buttons. OpeningTest saves a two-page package
 * and closes it again in its set-up, so its tests begin with a file to open and no project. The
 * program folder, PATH and the running language belong to the whole process, so whatever changes
 * them here puts them back.
 */
#include "app/aboutform.h"
#include "app/languages/languageeditform.h"
#include "app/mainform/design/designcontents.h"
#include "app/mainform/design/languagestab.h"
#include "app/mainform/design/templategallery.h"
#include "app/mainform/mainimporthost.h"
#include "app/mainform/projectaddresses.h"
#include "app/settings/settingspanel.h"
#include "core/book/book.h"
#include "core/book/chapter.h"
#include "core/book/page.h"
#include "core/bookhelpers/pagemoves.h"
#include "core/config/appconfig.h"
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

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QThread>
#include <QTest>
#include <QTimer>

#include <functional>

namespace mainformtest {
namespace {

QString lang(const char* key) { return core::GetLangConstant(QLatin1String(key)); }

// The program folder pointed at an empty folder of the sandbox while it lives: no Help.pdf there.
class GuidelessProgramFolder {
public:
    explicit GuidelessProgramFolder(const testsupport::TestSandbox& sandbox)
    {
        const QString folder = sandbox.root() + QStringLiteral("guideless/");
        QDir().mkpath(folder);
        qputenv("PAGEWING_EXE_FOLDER", folder.toUtf8());
        // Follows each change of the variable, so that the program's paths are worked out anew.
        core::InitPathGetter();
    }
    ~GuidelessProgramFolder()
    {
        // Sets the test program's folder and not the value found at construction, so this fits
        // only tests that began with that folder.
        qputenv("PAGEWING_EXE_FOLDER", testsupport::ProgramFolder().toUtf8());
        core::InitPathGetter();
    }
};

// A stand-in desktop opener first on PATH; it writes its arguments, one a line, to a file of the sandbox.
class OpenerStub {
public:
    // Keeps the old PATH before it is changed; the destructor gives it back, so the stub counts
    // only while the object lives.
    explicit OpenerStub(const testsupport::TestSandbox& sandbox)
        : m_log(sandbox.root() + QStringLiteral("xdg-open.log"))
        , m_oldPath(qgetenv("PATH"))
    {
        // The arguments go to a .tmp file that is then renamed, so the log appears under its name
        // only when it is complete. take() waits for that name and therefore does not read half a
        // file. Each %1 becomes the log's path, while %s is left for the shell's printf.
        const QString script
            = QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.tmp'\nmv '%1.tmp' '%1'\n").arg(m_log);
        const QString path = sandbox.writeFile(QStringLiteral("opener/xdg-open"), script.toUtf8());
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The stub's folder stands first, so it wins over a real opener; the old folders stay
        // behind it because the script itself calls mv.
        qputenv("PATH", (sandbox.root() + QStringLiteral("opener:")).toUtf8() + m_oldPath);
    }
    ~OpenerStub() { qputenv("PATH", m_oldPath); }

    // The arguments of the opener's last run ("<not run>" when it did not run within a few seconds); the
    // opener is started detached, so its file may come late.
    QStringList take() const
    {
        QDeadlineTimer deadline(10000);
        // The file's existence is the sign that the opener has run; after 10 s without it the open
        // below fails and gives the marker text.
        while (!QFileInfo::exists(m_log) && !deadline.hasExpired())
            QThread::msleep(10);
        QFile file(m_log);
        if (!file.open(QIODevice::ReadOnly))
            return { QStringLiteral("<not run>") };
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        file.close();
        // Removed after reading, so that the next take() waits for the next run and does not read
        // this one again.
        QFile::remove(m_log);
        return lines;
    }

private:
    QString m_log;
    QByteArray m_oldPath;
};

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
        // The window goes back to the welcome page without a project, and the boxes logged on the
        // way are dropped, so a test sees only its own.
        form->CloseProject();
        form->ShowWelcome();
        boxes.log.clear();
    }
    // Read from the list file and not from the menu, so it shows what a next start would find.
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
    // No a.txt was written: the name is enough to find a.pw beside it, and ProjectName then gives
    // the package's real path.
    EXPECT_TRUE(form->OpenProjectFile(path(QStringLiteral("books/a.txt")), 0));
    ASSERT_NE(form->Project(), nullptr);
    EXPECT_EQ(form->Project()->ProjectName(), package);
    EXPECT_EQ(form->Project()->GetPageCount(), 2);
    EXPECT_TRUE(form->isDesignShown());
    EXPECT_EQ(recentPaths(), QStringList({ package }));

    form->CloseProject();
    const QString upper = path(QStringLiteral("books/B.PW"));
    // Only B.PW is left on the disk, so on a case-sensitive file system the search for B.pw must
    // not depend on the case. From here on the path in package no longer exists.
    ASSERT_TRUE(QFile::rename(package, upper));
    EXPECT_TRUE(form->OpenProjectFile(path(QStringLiteral("books/B.txt")), 0)) << "found whatever its case";
    EXPECT_EQ(form->Project()->ProjectName(), upper) << "the opened file, not the one the package names";

    form->CloseProject();
    boxes.log.clear();
    EXPECT_FALSE(form->OpenProjectFile(path(QStringLiteral("books/none.pw")), 0));
    EXPECT_EQ(boxes.log, QStringList({ QStringLiteral("warn ") + lang("LANG_NO_PROJECT") })) << "no open dialog";
    EXPECT_EQ(form->Project(), nullptr);
    // a.pw is no longer expected in the list, as its file was renamed, and none.pw did not get in
    // because it did not open.
    EXPECT_EQ(recentPaths(), QStringList({ upper }));
}

TEST_F(OpeningTest, RecentProjectsKeepTheLastFiveNewestFirst)
{
    QStringList opened;
    // Six copies are opened, one more than the list holds: p6 to p2 stay in that order and p1
    // drops out.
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
    // The menu shows the bare file name, so the full path is left to the tool tip; two packages of
    // the same name in different folders can only be told apart there.
    EXPECT_EQ(items.first()->text(), QStringLiteral("p6"));
}

TEST_F(OpeningTest, ACancelledOpenLeavesNoProjectAndNoWorkFolder)
{
    // The open call does not return before it is done or given up, so the cancel is queued first.
    // With 0 ms it fires as soon as the progress window's event loop runs.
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
        // An empty text accepts any warning, as every string starts with it; the damaged package
        // uses that.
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
                // Written by hand with a file that was never made. The menu has to list it all the
                // same, so that the warning comes when the entry is chosen.
                core::TTextXml list;
                list.AddItem()->Path = path(QStringLiteral("books/gone.pw"));
                list.SaveToFile(core::GetRecentProjectsPath());
                form->BuildRecentProjectsMenu();
                form->mi_project->actions().first()->trigger();
            },
            lang("LANG_NO_PROJECT") },
        { "no user guide",
            [&] {
                const GuidelessProgramFolder folder(sandbox);
                form->rbt_helpClick();
            },
            QStringLiteral("The user guide is missing") },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        boxes.log.clear();
        row.act();
        // The log also takes file choices such as "choose files", which are no message to the
        // user; only warnings and questions count, and there must be exactly one.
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
        // Checks the window's own close as well as the Close Project button below; the answer is
        // Cancel, so a question would give false here and leave the project there.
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
    // The template is an ordinary package with pages and two settings that can be recognised
    // later, the spine colour and the title.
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
        // The start values are ones the callback would not bring, -1 pages and the name unset, so
        // a callback that never ran fails the checks below.
        struct Seen {
            int pages = -1;
            qint64 spine = 0;
            QString title;
            QString name = QStringLiteral("unset");
        } seen;
        import->result = row.importResult;
        import->seen = [&seen](const core::TProject& project) {
            // Copies the values out, because a cancelled import leaves no project to look at
            // afterwards.
            seen = { project.GetPageCount(), project.SpineColor(), project.MyFont()->Text(), project.ProjectName() };
    };
    boxes.files = { templateFile };
    boxes.log.clear();
    // This command has no one-second guard, so the second row needs no step of the clock.
    form->mi_new_fileClick();
    // The template's pages are already gone when the import dialog gets the project, while the
    // template's settings are in it.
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
    // The answer No lets the close go on, so FormCloseQuery is true in both rows and only the
    // number of questions tells them apart.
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
    // Two steps are nested: once the dialog shows, a cancel for the progress window is queued, and
    // only then OK starts the import. The other way round the click would run the import to its
    // end before the cancel was set.
    ImportDialogDriver start([this](import::ui::TImportForm& dialog) {
        QTimer::singleShot(0, form->ProgressForm, [this] { form->ProgressForm->reject(); });
        dialog.rbt_ok->click();
    });
    now += 5000;
    form->rbt_newClick();
    // Without the dialog the checks below would hold for an import that never began.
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
    // Import and other entries are dropped, so that only the contents hook's calls and their order
    // are compared. A new book gets its template with keepLayout false, logged as new; the
    // reopened package gets it with true, logged as kept.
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
    // No page is selected, and the editor is expected to get page 0 instead of -1.
    form->imv_display->setCurrentRow(-1);
    const qsizetype from = log.size();
    form->rbt_editpageClick();
    EXPECT_EQ(log.mid(from), QStringList({ "edit 0", "states 0 0 0" }));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->swf_design->Movie(), core::GetBookSwfPath(true)) << "the book is back in the preview";
    // The editor may have changed the book before it failed, so the project counts as changed.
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

// The pages of book.xml in order, as "page" or "spreadpage", with " stiff" for a stiff one.
QString BookXmlPages(const QString& file)
{
    QFile in(file);
    QDomDocument doc;
    if (!in.open(QIODevice::ReadOnly) || !doc.setContent(&in))
        return QStringLiteral("unreadable");
    QStringList pages;
    // A std::function, since a lambda held by auto cannot call itself by name. Elements that are
    // not pages are searched for pages inside them; a page itself is not entered.
    const std::function<void(const QDomElement&)> walk = [&](const QDomElement& parent) {
        for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            if (e.tagName() == QLatin1String("page") || e.tagName() == QLatin1String("spreadpage"))
                pages << e.tagName() + (e.attribute(QStringLiteral("stiff")) == QLatin1String("true") ? " stiff" : "");
            else
                walk(e);
        }
    };
    walk(doc.documentElement());
    return pages.join(QStringLiteral(", "));
}

// Counts from 0 through all chapters: with three chapters of two pages, 2 is the first page of the
// second chapter. Null when the book has too few pages.
core::Tpage* PageNumber(core::TProject& project, int wanted)
{
    int index = 0;
    for (int c = 0; c < project.book()->Count(); ++c) {
        core::Tchapter* chapter = project.book()->GetChapter(c);
        for (int p = 0; p < chapter->Count(); ++p, ++index)
            if (index == wanted)
                return chapter->GetPage(p);
    }
    return nullptr;
}

TEST_F(MainFormTest, OnePageMadeHardAndLandscapeInTheEditorStaysSoThroughSaveReopenAndAPageMove)
{
    auto editor = std::make_unique<FakeEditor>(log);
    editor->edit = [](core::TProject& project) {
        // An inner page: the pages of the first and last chapters follow the cover rule.
        core::Tpage* page = PageNumber(project, 2);
        page->Setstiff(true);
        page->Setlandscape(true);
    };
    form->Hooks().pageEditor = std::move(editor);
    openDesign(6);
    // Covers, inner pages and back as an import arranges them: two pages in each of three chapters.
    core::TBookEx& book = *form->Project()->book();
    core::Tchapter& front = *book.GetChapter(0);
    core::Tchapter& inner = *book.AddChapter();
    core::Tchapter& back = *book.AddChapter();
    // front starts with six pages; the two moves to back leave four and the two to inner leave
    // two, which makes 2, 2 and 2.
    for (core::Tchapter* to : { &back, &back, &inner, &inner })
        core::MovePageBetweenChapters(front, *to, false);
    form->show();
    form->rbt_editpageClick();
    EXPECT_EQ(form->Project()->IsLandScape(), 2) << "mixed";
    EXPECT_EQ(form->Project()->IsHardPage(), 2) << "mixed";

    // Only the third page differs: landscape makes it a spreadpage and hard makes it stiff. This
    // is page 2 of PageNumber, the first of the inner chapter.
    const QString expected = QStringLiteral("page, page, spreadpage stiff, page, page, page");
    const QString file = path(QStringLiteral("states.pw"));
    form->RebuildLayoutXml();
    savePackage(file);
    EXPECT_EQ(BookXmlPages(core::GetBookXmlPath(true)), expected) << "saved";
    form->CloseProject();
    ASSERT_TRUE(form->OpenProjectFile(file, 0));
    ASSERT_EQ(form->Project()->GetPageCount(), 6);
    // What a page move, deletion or import does to the pages afterwards.
    form->Hooks().settings->ApplyLandscapeToPages(*form->Project());
    form->RebuildLayoutXml();
    EXPECT_EQ(BookXmlPages(core::GetBookXmlPath(true)), expected) << "reopened, pages rearranged, published";
    form->Project()->SetModified(false);
}

TEST_F(MainFormTest, TheRememberedFoldersAreLoadedAtEveryStart)
{
    ASSERT_NE(core::GlobalConfig(), nullptr);
    EXPECT_EQ(core::GlobalConfig()->Output, core::UserDataFolder() + QStringLiteral("published/")) << "a new user";
    EXPECT_TRUE(QFileInfo::exists(core::UserDataFolder() + QStringLiteral("config.cfg")));
    const QString folders[] = { path(QStringLiteral("out/")), path(QStringLiteral("in")), path(QStringLiteral("logos")),
        path(QStringLiteral("music")) };
    // The values are set while the first window lives and compared in the second, so they must
    // have reached the disk in between.
    core::SetConfigValue(QStringLiteral("Output"), folders[0]);
    core::SetConfigValue(QStringLiteral("Open"), folders[1]);
    core::SetConfigValue(QStringLiteral("Logo"), folders[2]);
    core::SetConfigValue(QStringLiteral("Music"), folders[3]);
    // Frees the window and with it the configuration, so the window made next cannot get the
    // values from memory.
    form.reset();
    EXPECT_EQ(core::GlobalConfig(), nullptr) << "freed with the window";

    form = std::make_unique<app::TMainForm>();
    ASSERT_NE(core::GlobalConfig(), nullptr);
    const core::TConfig& config = *core::GlobalConfig();
    EXPECT_EQ(QStringList({ config.Output, config.Open, config.Logo, config.Music }),
        QStringList({ folders[0], folders[1], folders[2], folders[3] }));
}

TEST_F(MainFormTest, ExitWithAnUnwritableProjectManagerFileEndsCleanlyAndRemovesTheWorkFolder)
{
    openDesign();
    const QString work = core::GetWorkFolder(true);
    ASSERT_TRUE(QFileInfo(work).isDir());
    // The file has to go first, as a folder cannot be made under a name that a file holds.
    QFile::remove(core::GetProjectManagerXmlPath());
    // A folder in its place cannot be written as a file, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(core::GetProjectManagerXmlPath()));
    form->Project()->SetModified(false);
    // Saving the lists fails while the window is being taken down. The error must end in the log,
    // and the removal of the work folder must still happen.
    form.reset();
    EXPECT_FALSE(QFileInfo::exists(work));
    QFile logFile(core::UserDataFolder() + QStringLiteral("Log/log1.txt"));
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(logFile.readAll()).contains(QStringLiteral("[TMainForm.SaveListsOnClose]: Error:")));
}

// Another language file translates the settings panel's captions and the update and book-language windows.
namespace {

// The program's English file with a few captions in German.
QString germanLanguageIndex(testsupport::TestSandbox& sandbox)
{
    QFile english(testsupport::ProgramFolder() + QStringLiteral("UILanguages/en.xml"));
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
    EXPECT_TRUE(english.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(english.readAll());
    const std::pair<QString, QString> changes[] = {
        { QStringLiteral("<lb_magname Caption=\"Magazine Name\"/>"),
            QStringLiteral("<lb_magname Caption=\"Titel des Magazins\"/>") },
        { QStringLiteral("<lb_current Caption=\"Current version:\"/>"),
            QStringLiteral("<lb_current Caption=\"Installierte Version:\"/>") },
        { QStringLiteral("<BtnAdd Caption=\"Add\"/>"), QStringLiteral("<BtnAdd Caption=\"Hinzu\"/>") },
        { QStringLiteral("<lb_text Caption=\"Turns documents and pictures into page-flipping books.\"/>"),
            QStringLiteral("<lb_text Caption=\"Macht aus Dokumenten und Bildern Bücher zum Blättern.\"/>") },
    };
    for (const auto& [from, to] : changes) {
        // If the English file gets another wording, it shows here and not as a caption that was
        // left untranslated.
        EXPECT_TRUE(text.contains(from)) << from.toStdString();
        text.replace(from, to);
    }
    sandbox.writeFile(QStringLiteral("lang/de.xml"), text.toUtf8());
    return sandbox.writeFile(QStringLiteral("lang/UILangCFG.xml"),
        "<UILanguages default=\"de\"><Language id=\"de\">de.xml</Language></UILanguages>");
}

} // namespace

// The settings panel is built when first needed, after the window was translated at its creation: it
// carries the language the program has then.
TEST_F(MainFormTest, TheSettingsPanelIsBuiltWhenFirstNeededInTheProgramsLanguage)
{
    const QString index = germanLanguageIndex(sandbox);
    EXPECT_EQ(form->findChild<app::SettingsPanel*>(), nullptr) << "not built with the window";
    // The running language is set aside for the moment in which the panel is built; the window
    // itself was made with the old one.
    auto saved = std::exchange(core::GlobalUILanguage, std::make_unique<core::TUILanguage>());
    core::GlobalUILanguage->LoadFromIndex(index);
    form->Hooks().settings->ShowPageStates(0, 0, 0); // as an opened project does
    // Put back before the next ASSERT, which could leave the test and keep the German texts for
    // whatever runs after it.
    core::GlobalUILanguage = std::move(saved);
    ASSERT_NE(form->findChild<app::SettingsPanel*>(), nullptr);
    auto* caption = form->findChild<QLabel*>(QStringLiteral("lb_magname"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("Titel des Magazins"));
    EXPECT_TRUE(caption->isVisibleTo(form->tsSetting));
}

// The design page's left tabs are built when first shown, or when a project first fills them, and work from
// then on as if they had always been there.
TEST_F(MainFormTest, TheDesignTabsAreBuiltWhenTheyFirstShow)
{
    EXPECT_EQ(form->findChild<app::LanguagesTab*>(), nullptr) << "not built with the window";
    form->Hooks().contents->Clear();
    EXPECT_EQ(form->findChild<app::LanguagesTab*>(), nullptr) << "nothing to clear builds nothing";

    EXPECT_EQ(form->findChild<app::SettingsPanel*>(), nullptr);
    form->show();
    // Tabs are built on being shown, so the form has to be visible and the design page current
    // before anything can be expected.
    form->rpc_main->setCurrentWidget(form->tsDesign);
    auto* settings = form->findChild<app::SettingsPanel*>();
    ASSERT_NE(settings, nullptr) << "the design page shows the settings tab first";
    EXPECT_TRUE(settings->isVisibleTo(form->tsSetting));
    EXPECT_EQ(form->findChild<app::LanguagesTab*>(), nullptr) << "its tab is not shown yet";
    form->rpc_design_left->setCurrentWidget(form->tsLanguage);
    ASSERT_NE(form->findChild<app::LanguagesTab*>(), nullptr);
    EXPECT_TRUE(form->findChild<app::LanguagesTab*>()->isVisibleTo(form->tsLanguage));

    // Kept from before the project opens; the checks after it show that this very tab is filled
    // and no second one is made.
    auto* languages = form->findChild<app::LanguagesTab*>();
    openDesign(2);
    EXPECT_EQ(form->findChildren<app::LanguagesTab*>().size(), 1);
    EXPECT_GT(languages->rcb_language->count(), 0) << "the project's languages fill the tab built before";
    EXPECT_TRUE(languages->EditLanguages) << "the window's language editor was handed over";
    EXPECT_TRUE(languages->BookChanged);
}

TEST_F(MainFormTest, ALanguageFileTranslatesTheSettingsPanelAndTheSkinnedWindows)
{
    const QString index = germanLanguageIndex(sandbox);
    core::TUILanguage german;
    german.LoadFromIndex(index);

    // A window translated again (another language chosen) translates the panel once it is there.
    form->Hooks().settings->ShowPageStates(0, 0, 0);
    // The other order from the test with the late-built panel: here the panel is there first, and
    // the translation of the form has to reach into it.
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

    // The About window, no skinned form, takes the running language as it is made.
    std::unique_ptr<core::TUILanguage> running = std::make_unique<core::TUILanguage>();
    running->LoadFromIndex(index);
    // swap exchanges the two owners, so after the second swap the program has its old language
    // back and the German one is freed with running.
    std::swap(running, core::GlobalUILanguage);
    {
        // In a block of its own, so that the window is gone before the language it was made with
        // is taken away.
        app::TAboutForm about;
        EXPECT_EQ(about.lb_text->text(), QStringLiteral("Macht aus Dokumenten und Bildern Bücher zum Blättern."));
    }
    std::swap(running, core::GlobalUILanguage);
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
    // ocean is already in place from the first Choose, so nothing differs and the note has to go
    // away again.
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
        // Two empty texts would be equal, so a missing caption has to be ruled out before the
        // comparison.
        EXPECT_FALSE(caption.isEmpty());
        EXPECT_EQ(caption, core::GetLangMenu(key));
    }
    EXPECT_FALSE(form->mi_feature->isVisible());
    EXPECT_EQ(form->rbt_newproject->text(), QStringLiteral("New Project")) << "the form is translated";
}

TEST_F(MainFormTest, HelpOpensTheUserGuideWithTheDesktopOpener)
{
    const QString guide = testsupport::ProgramFolder() + QStringLiteral("Help.pdf");
    ASSERT_TRUE(QFileInfo(guide).size() > 0) << "the build writes the user guide into the program folder";
    const OpenerStub opener(sandbox);
    form->ShowWelcome();

    const std::pair<const char*, std::function<void()>> ways[] = {
        { "Help > User Guide", [&] { form->mi_user->trigger(); } },
        { "the welcome page's Help button", [&] { form->rbt_help->click(); } },
    };
    for (const auto& [name, open] : ways) {
        SCOPED_TRACE(name);
        boxes.log.clear();
        open();
        EXPECT_EQ(opener.take().join(u'|').toStdString(), guide.toStdString());
        EXPECT_EQ(boxes.log, QStringList()) << "no message beside the guide";
    }

    // Without the guide the user is told where it should be, and nothing is opened.
    {
        const GuidelessProgramFolder folder(sandbox);
        form->mi_user->trigger();
    }
    ASSERT_EQ(boxes.log.size(), 1);
    EXPECT_TRUE(boxes.log.first().startsWith(QStringLiteral("warn The user guide is missing: ") + sandbox.root()));
    // The opener runs on its own, so one started by mistake gets a moment to write its log; the
    // name below is the one OpenerStub uses.
    QThread::msleep(200);
    EXPECT_FALSE(QFileInfo::exists(sandbox.root() + QStringLiteral("xdg-open.log")));
}

// The welcome page's two small buttons open the maker's pages on two social networks.
TEST_F(MainFormTest, TheSocialButtonsOpenTheMakersPages)
{
    const OpenerStub opener(sandbox);
    form->ShowWelcome();
    const struct {
        core::ui::BitmapButton* button;
        const char* caption;
        QString address;
    } rows[] = { { form->rbt_f, "f", app::FacebookPageAddress() }, { form->rbt_t, "t", app::TwitterPageAddress() } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caption);
        ASSERT_NE(row.button, nullptr);
        EXPECT_TRUE(row.button->isVisibleTo(form->tsWelcome));
        EXPECT_EQ(row.button->text(), QLatin1String(row.caption)) << "named by the language file";
        EXPECT_FALSE(row.button->toolTip().isEmpty());
        row.button->click();
        // take() also removes the log, so the second button cannot pass with the address opened by
        // the first.
        EXPECT_EQ(opener.take(), QStringList { row.address });
    }
}

} // namespace
} // namespace mainformtest
