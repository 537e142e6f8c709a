/*
 * Walks one project through the whole program, from PDF import to a restart, and checks that what
 * the user chose survives. The main form is worked through its real buttons, and since many of
 * them open modal dialogs and block, timers are set up before each such click to answer from
 * inside the nested event loop. After saving, the form is destroyed and a second one is made in
 * the same sandbox, which reopens the project from the recent list. The text's action, the hard
 * page, the reading direction and the publish folder are then compared with what was entered.
 */
#include "app/flashhostcontrol.h"
#include "app/mainform/mainform.h"
#include "core/book/action.h"
#include "core/book/book.h"
#include "core/book/chapter.h"
#include "core/book/page.h"
#include "core/book/textelems.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/ui/bitmapbutton.h"
#include "core/ui/imagebtn.h"
#include "import/importmodule.h"
#include "import/ui/importform.h"
#include "mainformtestkit.h"
#include "pageeditor/pageindex.h"
#include "pageeditor/ui/actioneditor/actionlistfrm.h"
#include "pageeditor/ui/pageeditorfrm.h"
#include "pageeditorruntime.h"
#include "platform/ui/shockwaveflashex.h"
#include "projectfile/ui/saveform.h"
#include "publish/ui/outputform.h"
#include "publish/ui/publishform.h"
#include "support/testpdf.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using mainformtest::WaitUntil;

// Turns a page number counted through the whole book, from 0, into a chapter and a page within it.
// An index that cannot be split gives null, which the callers here do not expect: they ask for
// pages 1 and 2 of a book of four.
core::Tpage* roadPage(core::TProject& project, int globalIndex)
{
    int chapter = -1;
    int page = -1;
    if (!pageeditor::SplitGlobalPageIndex(*project.book(), globalIndex, chapter, page))
        return nullptr;
    return project.book()->GetChapter(chapter)->GetPage(page);
}

// Answers each modal window the road meets, once it is up, until stopped.
class ModalAnswers {
public:
    explicit ModalAnswers(std::function<bool(QWidget&)> answer)
        : m_answer(std::move(answer))
    {
        // The click that opens a dialog blocks, but timers still run in the dialog's event loop,
        // so this poll can reach it.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // The last window is remembered because the same dialog can still be up at the next
            // tick, 30 ms later, and must not be answered twice. An answer of true ends the
            // polling.
            if (modal && modal->isVisible() && modal != m_last) {
                m_last = modal;
                if (m_answer(*modal))
                    m_timer.stop();
            }
        });
        m_timer.start(30);
    }

private:
    std::function<bool(QWidget&)> m_answer;
    QTimer m_timer;
    QWidget* m_last = nullptr;
};

// What the user does in the editor on the second page: makes the page hard, gives the text a Go-to-page
// action, then "Save and Exit".
void editSecondPage(pageeditor::ui::TPageEditorfrm& editor, bool& done)
{
    ASSERT_TRUE(WaitUntil([&] { return editor.session().pageReady(); }, 10000));
    // The editor opens on the Insert tools; the page's properties are one tab away.
    auto* properties = editor.findChild<QWidget*>(QStringLiteral("btnTabElem"));
    ASSERT_NE(properties, nullptr);
    QTest::mouseClick(properties, Qt::LeftButton);
    // More than one box may bear this name, so the loop keeps the last one that is visible in the
    // editor; the action button below is found the same way.
    QCheckBox* hard = nullptr;
    for (QCheckBox* box : editor.findChildren<QCheckBox*>(QStringLiteral("chkHardpage")))
        hard = box->isVisibleTo(&editor) ? box : hard;
    ASSERT_NE(hard, nullptr);
    hard->click();
    // Tells the editor that an element was selected, as the viewer would. The 1 is also the index
    // under which the text is read back after the restart. This has to precede the search for the
    // action button, which must be visible to be found.
    mainformtest::RaisePageEditorNotification(editor.flash(), QStringLiteral("de_select"), { "1" });
    QWidget* actionButton = nullptr;
    for (QWidget* button : editor.findChildren<QWidget*>(QStringLiteral("btnNotAction")))
        actionButton = button->isVisibleTo(&editor) ? button : actionButton;
    ASSERT_NE(actionButton, nullptr);
    // Set before the click below, which blocks while the action list is open. Button 1 and page
    // "3" are the values the test expects later as actionid() and page().
    QTimer::singleShot(100, [] {
        auto* form = qobject_cast<pageeditor::ui::TActionListfrm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->chkClick->setChecked(true);
        form->kinds->button(1)->click();
        form->edtgotopage->setText(QStringLiteral("3"));
        form->rbt_ok->click();
    });
    QTest::mouseClick(actionButton, Qt::LeftButton);
    auto* saveAndExit = editor.findChild<core::ui::TOrlImageBtn*>(QStringLiteral("z"));
    ASSERT_NE(saveAndExit, nullptr);
    QTest::mouseClick(saveAndExit, Qt::LeftButton);
    // Reached only when every step above worked: a failed ASSERT leaves just this function, so the
    // caller learns of it by the flag still being false.
    done = true;
}

class ChoicesRoadTest : public ::testing::Test {
protected:
    ChoicesRoadTest()
    {
        mainformtest::RegisterScriptedPageEditorRuntime();
        start();
    }
    // The form is destroyed while the recorder it was made with and the sandbox still exist.
    ~ChoicesRoadTest() override { form.reset(); }

    // Serves the first start and the restart alike. The sandbox, the recorder and the time stay
    // the same, so the second form has to find the project through what the first one left behind.
    void start()
    {
        form = mainformtest::NewMainForm(boxes, now);
        form->show();
    }

    testsupport::TestSandbox sandbox;
    mainformtest::LanguageLoaded language;
    mainformtest::BoxRecorder boxes;
    // One day ahead of the real clock: 24 * 60 * 60 * 1000 ms.
    qint64 now = QDateTime::currentMSecsSinceEpoch() + 86400000;
    std::unique_ptr<app::TMainForm> form;
};

// Start, import a PDF, change a setting, edit a page, publish, save, quit, start again and reopen from the
// recent list: every choice is there, and the publish dialog offers the folder used last time.
TEST_F(ChoicesRoadTest, EveryChoiceComesBackAfterARestart)
{
    std::vector<importtest::TestPage> pages;
    for (const char* text : { "Page one", "Page two", "Page three", "Page four" })
        pages.push_back({ 612, 792, 0, QString::fromLatin1(text), false });
    boxes.files = { importtest::WriteFile(sandbox.root() + QStringLiteral("Report.pdf"), importtest::BuildPdf(pages)) };
    mainformtest::ImportDialogDriver importing([](import::ui::TImportForm& dialog) { dialog.rbt_ok->click(); });
    form->rbt_newproject->click();
    ASSERT_TRUE(WaitUntil([this] { return form->imv_display->count() == 4; }, 90000));
    // The pages are listed before the settings can be used, so the test waits for the settings tab
    // as well before it clicks in it.
    ASSERT_TRUE(WaitUntil([this] { return form->tsSetting->isEnabled(); }, 90000)) << "the viewer is up";

    auto* r2l = form->findChild<QCheckBox*>(QStringLiteral("rck_r2l"));
    ASSERT_NE(r2l, nullptr);
    r2l->click();
    ASSERT_TRUE(form->Project()->IsRight2Left());

    // The text the user drew on the second page before; the editor gives it its action.
    auto text = std::make_unique<core::Ttxt>();
    text->Setcontent(QStringLiteral("Next"));
    text->Setcaption(QStringLiteral("Next"));
    text->Setleft(10);
    text->Settop(50);
    text->Setwidth(200);
    text->Setheight(40);
    roadPage(*form->Project(), 1)->AddElement(std::move(text));
    form->imv_display->setCurrentRow(1);
    bool edited = false;
    // The click on rbt_editpage returns only after the editor has closed, so the editor is caught
    // by polling. The watcher stops before the editing starts, as that runs event loops of its own
    // in which it would otherwise go on ticking.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (auto* editor = qobject_cast<pageeditor::ui::TPageEditorfrm*>(QApplication::activeModalWidget())) {
            watcher.stop();
            editSecondPage(*editor, edited);
        }
    });
    watcher.start(20);
    form->rbt_editpage->click();
    ASSERT_TRUE(edited);

    const QString out = sandbox.root() + QStringLiteral("published here/");
    QDir().mkpath(out);
    {
        // The block limits the life of the answers, and so of their timer, to this one publish
        // run; the save dialog further down is handled separately. The publish dialog returns
        // false to keep the polling alive for the output window that follows it.
        ModalAnswers answers([&](QWidget& modal) {
            if (auto* publishing = qobject_cast<publish::ui::TPublishForm*>(&modal)) {
                publishing->rbdt_path->setText(out);
                publishing->rbt_ok->click();
            } else if (auto* done = qobject_cast<publish::ui::TOutputForm*>(&modal)) {
                done->reject();
                return true;
            }
            return false;
        });
        form->rbt_publish->click();
    }
    ASSERT_TRUE(QFileInfo::exists(out + QStringLiteral("Book/index.html")));

    const QString folder = sandbox.root() + QStringLiteral("books");
    QDir().mkpath(folder);
    QTimer::singleShot(50, [folder] {
        auto* dialog = qobject_cast<projectfile::ui::TSaveForm*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->rdt_name->setText(QStringLiteral("road"));
        dialog->rrb_path->setChecked(true);
        dialog->rbdt_path->setText(folder);
        dialog->rbt_ok->click();
    });
    form->rbt_save->click();
    ASSERT_FALSE(form->Project()->Modified());

    form.reset(); // quit
    start();
    const QList<QAction*> recent = form->mi_project->actions();
    ASSERT_FALSE(recent.isEmpty());
    recent.first()->trigger();
    ASSERT_TRUE(WaitUntil([this] { return form->imv_display->count() == 4; }, 90000));
    core::TProject& project = *form->Project();
    EXPECT_TRUE(project.IsRight2Left());
    // Only the second page was made hard, so the third is checked too, to show that the setting
    // did not spread.
    EXPECT_TRUE(roadPage(project, 1)->stiff());
    EXPECT_FALSE(roadPage(project, 2)->stiff());
    // The imported page brought one element of its own, and the added text follows it as element
    // 1.
    ASSERT_EQ(roadPage(project, 1)->Count(), 2);
    const auto* next = dynamic_cast<core::TActionElem*>(roadPage(project, 1)->GetElement(1));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->action()->actionid(), 1);
    EXPECT_EQ(next->action()->page(), 3);

    QString offered;
    {
        // This time the dialog is only read and then cancelled, so nothing is published again.
        ModalAnswers answers([&](QWidget& modal) {
            if (auto* publishing = qobject_cast<publish::ui::TPublishForm*>(&modal)) {
                offered = publishing->rbdt_path->text();
                publishing->rbt_cancel->click();
                return true;
            }
            return false;
        });
        form->rbt_publish->click();
    }
    // The whole text is compared, including the space in the folder's name and the slash at its
    // end.
    EXPECT_EQ(offered, out);
}

} // namespace
