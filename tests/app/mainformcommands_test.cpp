#include "core/config/catalogxml.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/ui/bitmapbutton.h"
#include "core/uilanguage.h"
#include "mainformtestfixture.h"
#include "mainformtestkit.h"
#include "platform/ui/shockwaveflashex.h"
#include "platform/ui/testflashruntime.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>

namespace mainformtest {
namespace {

using app::TMainForm;
using mainformtest::WaitUntil;

TEST_F(MainFormTest, GuardedCommandsRunOnceWithinASecondOthersEveryTime)
{
    struct Row {
        const char* name;
        // The handler is called directly and not through its button, so a disabled button cannot
        // hide a second run.
        void (TMainForm::*handler)();
        const char* marker;
        bool guarded;
    };
    const Row rows[] = {
        { "new", &TMainForm::rbt_newClick, "import", true },
        { "open", &TMainForm::rbt_openClick, "choose Pagewing", true },
        { "save", &TMainForm::rbt_saveClick, "saveas 0", true },
        { "close project", &TMainForm::rbt_closeprojectClick, "manager", true },
        { "add pages", &TMainForm::rbt_addClick, "import", true },
        { "publish", &TMainForm::rbt_publishClick, "publish 0", true },
        { "batch", &TMainForm::lb_open_bookcaseClick, "batch", true },
        { "edit pages", &TMainForm::rbt_editpageClick, "edit", true },
        { "preview", &TMainForm::rbt_previewClick, "preview", true },
        { "save as", &TMainForm::mi_saveasClick, "saveas 1", false },
        { "use as template", &TMainForm::mi_new_fileClick, "choose Pagewing", false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        openDesign();
        const qsizetype from = log.size();
        (form.get()->*row.handler)();
        now += 500;
        (form.get()->*row.handler)();
        EXPECT_EQ(countFrom(from, QLatin1String(row.marker)), row.guarded ? 1 : 2);
        // This call comes 1100 ms after the first and 600 ms after the refused one. A guarded
        // command runs again, count 2, so a refused call must not start the second anew; an
        // unguarded one has run three times.
        now += 600;
        (form.get()->*row.handler)();
        EXPECT_EQ(countFrom(from, QLatin1String(row.marker)), row.guarded ? 2 : 3);
    }
}

TEST_F(MainFormTest, ClosingAsksOnlyForChangedWorkAndClosesOnlyWhenItIsSafe)
{
    // What the window holds when it is closed; only Changed has both pages and the modified flag,
    // and only it may bring up the question.
    enum Setup { NoProject, NotModified, NoPages, Changed };
    struct Row {
        const char* name;
        Setup setup;
        // Rows that expect no question still carry Yes, so a question asked by mistake would also
        // show as a save.
        int answer;
        bool saveCompletes;
        bool asked;
        bool saved;
        bool closes;
    };
    const Row rows[] = {
        { "no project", NoProject, QMessageBox::Yes, true, false, false, true },
        { "not modified", NotModified, QMessageBox::Yes, true, false, false, true },
        { "no pages", NoPages, QMessageBox::Yes, true, false, false, true },
        { "yes, save done", Changed, QMessageBox::Yes, true, true, true, true },
        { "yes, save cancelled", Changed, QMessageBox::Yes, false, true, true, false },
        { "no", Changed, QMessageBox::No, true, true, false, true },
        { "cancel", Changed, QMessageBox::Cancel, true, true, false, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        form->show();
        if (row.setup == NoPages)
            form->NewProject();
        else if (row.setup != NoProject)
            openDesign();
        if (row.setup == NotModified)
            form->Project()->SetModified(false);
        boxes.answer = row.answer;
        saveCompletes = row.saveCompletes;
        boxes.log.clear();
        const qsizetype from = log.size();

        // close() returns false when the window refuses the close event, as after Cancel or a save
        // that did not complete.
        EXPECT_EQ(form->close(), row.closes);
        EXPECT_EQ(boxes.log.size(), row.asked ? 1 : 0);
        EXPECT_EQ(countFrom(from, QStringLiteral("saveas")), row.saved ? 1 : 0);
        EXPECT_EQ(form->isVisible(), !row.closes);
        EXPECT_EQ(form->Project() != nullptr, !row.closes && row.setup != NoProject);
        if (row.closes) {
            EXPECT_EQ(WorkFoldersIn(sandbox.tempFolder()), QStringList());
        }
        // Rows that refused the close still hold their project; without this the next row would
        // not start from an empty window.
        form->CloseProject();
    }
}

TEST_F(MainFormTest, ChangesMadeThroughTheWindowAreNeverClosedAwayUnasked)
{
    struct Row {
        const char* name;
        void (TMainForm::*change)();
    };
    const Row rows[] = {
        { "pages added", &TMainForm::rbt_addClick },
        { "pages edited", &TMainForm::rbt_editpageClick },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        openDesign();
        form->Project()->SetModified(false); // as a completed save leaves it
        (form.get()->*row.change)();
        boxes.log.clear();
        boxes.answer = QMessageBox::Cancel;
        // Two rows use the same close button, so the clock moves well beyond its one-second guard.
        now += 5000;
        form->rbt_closeprojectClick();
        EXPECT_EQ(boxes.log, QStringList({ QStringLiteral("ask ") + core::GetLangConstant("LANG_SAVE_PROJECT") }));
        EXPECT_NE(form->Project(), nullptr) << "Cancel keeps the project";
        form->CloseProject();
    }
}

TEST_F(MainFormTest, ATopLevelWindowThatEscapeDoesNotClose)
{
    form->show();
    EXPECT_EQ(form->windowType(), Qt::Window) << "in the task bar, not a dialog";
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    // Sent straight to the form, so it does not matter which control has the focus. By default a
    // QDialog hides on Escape, which the form must not do.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &escape);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(MainFormTest, PublishingKeepsThePreviewUnlessTheBookChangedAndOnlyFinishedOnesAreRecorded)
{
    struct Row {
        const char* name;
        bool batch;
        // 1 is finished, 2 cancelled and 0 failed, as the row names show.
        int result;
        const char* out;
        const char* imagePath; // of the recorded entry; none when null
        bool touchesBook = false; // the publisher rewrites a file of the preview's book
    };
    // The recorded picture is the published file's path with .jpg added for a single book, but the
    // published file itself for a batch. A finished run that names no file is not recorded.
    const Row rows[] = {
        { "finished without a file", false, 1, "", nullptr },
        { "finished", false, 1, "out/book/book.exe", "out/book/book.exe.jpg" },
        { "cancelled", false, 2, "out/book/book.exe", nullptr },
        { "failed", false, 0, "", nullptr },
        { "batch finished", true, 1, "out/shelf/index.html", "out/shelf/index.html" },
        { "finished, book changed", false, 1, "", nullptr, true },
        { "failed, book changed", false, 0, "", nullptr, true },
        { "batch, book changed", true, 1, "", nullptr, true },
    };
    // One project serves all rows, so the list of recorded entries grows and the preview's movie
    // carries over from row to row.
    openDesign();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int entries = form->ProjectList().Count();
        const QString out = QLatin1String(row.out).isEmpty() ? QString() : path(QLatin1String(row.out));
        publish->outcome = { row.result, out };
        publish->during = [&row] {
            if (!row.touchesBook)
                return;
            QFile file(core::GetBookXmlPath(true));
            ASSERT_TRUE(file.open(QIODevice::Append));
            file.write("\n");
        };
        ASSERT_NE(movie(), nullptr);
        // Set anew in each row, since a reload may have put another movie into the preview. Each
        // request gets an undefined result; only dispose is logged.
        movie()->SetScript([this](platform::ui::TestFlashRuntime&, const QString& request) {
            if (request.contains(QStringLiteral("\"dispose\"")))
                log << QStringLiteral("dispose");
            return platform::ui::FlashCallResult { true, QStringLiteral("<undefined/>"), QString() };
        });
        int loads = 0;
        const auto counting = QObject::connect(form->swf_design, &platform::ui::TShockwaveFlashEx::OnReadyStateChange,
            [&loads](int state) { loads += state == 4 ? 1 : 0; });
        const qsizetype from = log.size();
        now += 5000;

        const platform::ui::TestFlashRuntime* shownBefore = movie();
        row.batch ? form->lb_open_bookcaseClick() : form->rbt_publishClick();

        if (row.touchesBook) {
            // The order matters: the publisher runs first, then the old movie is told to dispose,
            // and the book is loaded again. This holds for a failed run too, since the file
            // changed all the same.
            EXPECT_EQ(log.mid(from), QStringList({ row.batch ? "batch" : "publish 0", "dispose" }));
            EXPECT_EQ(loads, 1) << "the changed book is loaded again";
        } else {
            EXPECT_EQ(log.mid(from), QStringList({ row.batch ? "batch" : "publish 0" }));
            EXPECT_EQ(loads, 0) << "the book was loaded again for nothing";
            EXPECT_EQ(movie(), shownBefore) << "the preview kept its movie";
        }
        EXPECT_EQ(form->swf_design->Movie(), core::GetBookSwfPath(true));
        EXPECT_NE(movie(), nullptr);
        // The slot holds a reference to loads, which ends with this pass of the loop.
        QObject::disconnect(counting);
        publish->during = {};
        if (!row.imagePath) {
            EXPECT_EQ(form->ProjectList().Count(), entries);
            continue;
        }
        // New entries go to the end, so the old count is the index of the new one: with 3 entries
        // before, Item(3) is the fourth.
        ASSERT_EQ(form->ProjectList().Count(), entries + 1);
        const auto* entry = form->ProjectList().Item(entries);
        EXPECT_EQ(entry->Sort, QStringLiteral("published"));
        EXPECT_EQ(entry->Catalog, QStringLiteral("Family"));
        EXPECT_EQ(entry->ImagePath, path(QLatin1String(row.imagePath)));
        // Read back from the file, so the entry must have been saved at once and not only kept in
        // memory.
        core::TCatalogXml saved;
        saved.LoadFromFile(core::GetProjectManagerXmlPath());
        EXPECT_EQ(saved.Count(), entries + 1);
    }
}

TEST_F(MainFormTest, OnlyTheViewersCompletionUnlocksTheDesignTabs)
{
    openDesign();
    ASSERT_NE(movie(), nullptr);
    EXPECT_FALSE(form->swf_design->Menu()) << "no context menu of the movie";
    EXPECT_FALSE(tabsEnabled()) << "locked until the book has loaded";
    // Disabled and tagged by hand, so that the completion below has a state to undo: it must
    // enable the button and set the tag back to 0.
    form->rbt_del->setEnabled(false);
    form->rbt_del->setProperty("tag", 5);
    // The first one has de_complete only inside a string that a function returns, so a search for
    // the name in the request's text would be fooled; the other two are calls with other names.
    const char* ignored[] = {
        R"(function(){ return "<invoke name=\"de_complete\"/>" })",
        R"(<invoke name="de_quit" returntype="xml"><arguments/></invoke>)",
        R"(<invoke name="de_other" returntype="xml"><arguments/></invoke>)",
    };
    for (const char* request : ignored) {
        SCOPED_TRACE(request);
        movie()->Raise(QString::fromUtf8(request));
        EXPECT_FALSE(tabsEnabled());
        EXPECT_FALSE(form->rbt_del->isEnabled());
    }
    movie()->Raise(QStringLiteral(R"(<invoke name="de_complete" returntype="xml"><arguments/></invoke>)"));
    EXPECT_TRUE(tabsEnabled());
    EXPECT_TRUE(form->rbt_del->isEnabled());
    EXPECT_EQ(form->rbt_del->property("tag").toInt(), 0);

    form->ReloadDesignMovie();
    EXPECT_FALSE(tabsEnabled()) << "a reload locks the tabs again";
    movie()->Raise(QStringLiteral(R"(<invoke name="de_complete" returntype="xml"><arguments/></invoke>)"));
    EXPECT_TRUE(tabsEnabled());
}

TEST_F(MainFormTest, ABookThatCannotPlaySaysWhyAndLeavesTheTabsUsable)
{
    openDesign();
    // isVisibleTo asks whether the label would show with the form, so the form itself need not be
    // on the screen.
    EXPECT_FALSE(form->lb_preview_error->isVisibleTo(form.get()));
    const QString missing = path(QStringLiteral("gone/book.swf"));
    form->LoadDesignMovie(missing);
    EXPECT_TRUE(form->swf_design->isEmpty());
    EXPECT_TRUE(form->lb_preview_error->isVisibleTo(form.get()));
    EXPECT_TRUE(form->lb_preview_error->text().contains(missing));
    EXPECT_TRUE(tabsEnabled());

    platform::ui::RegisterFlashRuntime(QStringLiteral("bookviewer"), {}); // nobody plays the book's role
    // This file is the open project's book, so the reason must now be the lack of a player and not
    // a missing file.
    form->LoadDesignMovie(core::GetBookSwfPath(true));
    EXPECT_TRUE(form->lb_preview_error->isVisibleTo(form.get()));
    EXPECT_TRUE(form->lb_preview_error->text().contains(QStringLiteral("cannot be played")));
    EXPECT_TRUE(tabsEnabled());
}

// A preview that fails or never says it is done is loaded once more, then given up with its reason; the
// panels are usable in the end either way.
TEST_F(MainFormTest, APreviewThatFailsOrStallsIsRetriedOnceThenExplained)
{
    struct Row {
        const char* name;
        bool stalls; // else the movie reports its failure
        bool secondCompletes;
        const char* shownReason; // null when the retry succeeded
    };
    const Row rows[] = {
        { "fails, then loads", false, true, nullptr },
        { "fails twice", false, false, "the viewer's script did not start" },
        { "stalls, then loads", true, true, nullptr },
        { "stalls twice", true, false, "did not finish loading" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Stalling rows get 300 ms so that the timeout itself brings the retry; failing rows get a
        // minute, far more than the 5 s waited below, so that only Fail can bring it. Set before
        // openDesign, which starts the first load.
        form->PreviewLoadTimeoutMs = row.stalls ? 300 : 60000;
        openDesign();
        int loads = 0;
        // Connected after openDesign, so the first load is not counted and 1 means the retry.
        const auto counting = QObject::connect(form->swf_design, &platform::ui::TShockwaveFlashEx::OnReadyStateChange,
            [&loads](int state) { loads += state == 4 ? 1 : 0; });
        const auto failOrWait = [&] {
            if (!row.stalls)
                movie()->Fail(QStringLiteral("the viewer's script did not start"));
            return WaitUntil([&] { return loads > 0; }, 5000);
        };
        ASSERT_TRUE(failOrWait()) << "loaded once more";
        EXPECT_EQ(loads, 1);
        EXPECT_FALSE(tabsEnabled()) << "the new load has yet to finish";
        EXPECT_FALSE(form->lb_preview_error->isVisibleTo(form.get()));
        if (row.secondCompletes) {
            movie()->Raise(QStringLiteral(R"(<invoke name="de_complete" returntype="xml"><arguments/></invoke>)"));
            // Three timeouts, 900 ms, are long enough for a timer left running to load the book
            // again.
            WaitUntil([] { return false; }, row.stalls ? 3 * form->PreviewLoadTimeoutMs : 300);
            EXPECT_EQ(loads, 1) << "nothing more once the book is shown";
            EXPECT_FALSE(form->lb_preview_error->isVisibleTo(form.get()));
        } else {
            if (!row.stalls)
                movie()->Fail(QStringLiteral("the viewer's script did not start"));
            ASSERT_TRUE(WaitUntil([&] { return form->lb_preview_error->isVisibleTo(form.get()); }, 5000));
            EXPECT_EQ(loads, 1) << "one retry only";
            EXPECT_TRUE(form->lb_preview_error->text().contains(QLatin1String(row.shownReason)))
                << form->lb_preview_error->text().toStdString();
        }
        EXPECT_TRUE(tabsEnabled());
        QObject::disconnect(counting);
    }
}

TEST_F(MainFormTest, CommandsWithoutTheirWindowsAreDisabled)
{
    form->Hooks().publish = std::make_unique<app::PublishHook>();
    form->Hooks().pageEditor = std::make_unique<app::PageEditorHook>();
    form->Hooks().welcome = std::make_unique<app::WelcomeHook>();
    openDesign();
    for (QWidget* button : { static_cast<QWidget*>(form->rbt_publish), static_cast<QWidget*>(form->rbt_down),
             static_cast<QWidget*>(form->rbt_editpage), static_cast<QWidget*>(form->rbt_preview),
             static_cast<QWidget*>(form->rbt_openbook), static_cast<QWidget*>(form->rbt_download) })
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    for (QAction* action : { form->pm_batch, form->pm_video, form->mi_batch, form->mi_update, form->mi_bookcase })
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    // These two must stay enabled, which shows that not simply everything was switched off.
    EXPECT_TRUE(form->mi_about->isEnabled());
    EXPECT_TRUE(form->rbt_save->isEnabled());
}

} // namespace
} // namespace mainformtest
