/*
 * Drives the page editor from the main window and follows one edit into the book, its XML, the
 * preview and the question asked on closing. A PDF is imported into a new project, two texts are
 * put on its second page, and the modal editor is opened on that page. A timer finds the editor
 * while it is modal and plays the user's part through raised notifications, keys and clicks. The
 * checks run after the editor has closed and control is back in the test.
 */
#include "app/flashhostcontrol.h"
#include "app/mainform/mainform.h"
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
#include "pageeditor/ui/pageeditorfrm.h"
#include "pageeditorruntime.h"
#include "platform/ui/shockwaveflashex.h"
#include "support/testpdf.h"

#include <QApplication>
#include <QDateTime>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using mainformtest::WaitUntil;

core::Tpage* pageOf(core::TProject& project, int globalIndex)
{
    // The index counts pages from 0 through all chapters. A failed split returns null, so callers
    // must check before use; the page stays owned by the book.
    int chapter = -1;
    int page = -1;
    if (!pageeditor::SplitGlobalPageIndex(*project.book(), globalIndex, chapter, page))
        return nullptr;
    return project.book()->GetChapter(chapter)->GetPage(page);
}

void addText(core::Tpage& page, const QString& content, int left)
{
    // Only the content and the left edge differ between the texts added here. The page takes
    // ownership of the element.
    auto text = std::make_unique<core::Ttxt>();
    text->Setcontent(content);
    text->Setcaption(content);
    text->Setleft(left);
    text->Settop(50);
    text->Setwidth(200);
    text->Setheight(40);
    page.AddElement(std::move(text));
}

// What the user does in the editor: move the first text, delete the second, undo and redo that, look at the
// next page, then "Save and Exit".
void editInTheWindow(pageeditor::ui::TPageEditorfrm& editor, bool& done)
{
    auto* flash = editor.flash();
    // A failed ASSERT leaves only this function, not the test. The flag then stays false, and the
    // caller's check of it reports the broken run.
    ASSERT_TRUE(WaitUntil([&] { return editor.session().pageReady(); }, 10000));
    // Id 1 is the first added text, since the page's picture is element 0. The move passes through
    // 300 and ends at 321, the value the test later looks for in the book.
    mainformtest::RaisePageEditorNotification(flash, QStringLiteral("de_select"), { "1" });
    mainformtest::RaisePageEditorNotification(
        flash, QStringLiteral("de_modify"), { "1", "300", "50", "200", "40", "0", "", "1", "1" });
    mainformtest::RaisePageEditorNotification(
        flash, QStringLiteral("de_resized"), { "1", "321", "50", "200", "40", "0", "", "1", "1" });
    // Delete removes the second text, Ctrl+Z brings it back and Ctrl+Y removes it again, so the
    // page must end without it.
    mainformtest::RaisePageEditorNotification(flash, QStringLiteral("de_select"), { "2" });
    flash->setFocus();
    QTest::keyClick(flash, Qt::Key_Delete);
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Y, Qt::ControlModifier);
    QListWidget* grid = editor.thumbnails();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(2)).center());
    // Both conditions are needed: ready alone could still describe the page being left. Row 2 in
    // the grid is page index 2, the third page.
    ASSERT_TRUE(WaitUntil([&] { return editor.session().pageReady() && editor.session().currentPage() == 2; }, 10000));
    auto* saveAndExit = editor.findChild<core::ui::TOrlImageBtn*>(QStringLiteral("z"));
    ASSERT_NE(saveAndExit, nullptr);
    QTest::mouseClick(saveAndExit, Qt::LeftButton);
    done = true;
}

// Registers the scripted runtime before the form is made, so the form's page editor finds it. The
// form is the last member and is reset in the destructor, so it goes before the recorder and the
// clock value it was built with.
class PageEditorRoadTest : public ::testing::Test {
protected:
    PageEditorRoadTest()
    {
        mainformtest::RegisterScriptedPageEditorRuntime();
        form = mainformtest::NewMainForm(boxes, now);
    }
    ~PageEditorRoadTest() override { form.reset(); }

    testsupport::TestSandbox sandbox;
    mainformtest::LanguageLoaded language;
    mainformtest::BoxRecorder boxes;
    qint64 now = QDateTime::currentMSecsSinceEpoch() + 86400000;
    std::unique_ptr<app::TMainForm> form;
};

TEST_F(PageEditorRoadTest, EditedPageReachesBookXmlThePreviewAndTheSaveQuestion)
{
    std::vector<importtest::TestPage> pages;
    for (const char* text : { "Page one", "Page two", "Page three", "Page four" })
        pages.push_back({ 612, 792, 0, QString::fromLatin1(text), false });
    boxes.files = { importtest::WriteFile(sandbox.root() + QStringLiteral("Report.pdf"), importtest::BuildPdf(pages)) };
    form->show();
    // The driver has to be in place before the click that brings up the import dialog.
    mainformtest::ImportDialogDriver start([](import::ui::TImportForm& dialog) { dialog.rbt_ok->click(); });
    form->rbt_newproject->click();
    ASSERT_TRUE(WaitUntil([this] { return form->imv_display->count() == 4; }, 90000));
    core::Tpage* second = pageOf(*form->Project(), 1);
    ASSERT_NE(second, nullptr);
    // The imported page already holds its picture, so these texts become elements 1 and 2, the ids
    // used in the notifications.
    addText(*second, QStringLiteral("moved"), 10);
    addText(*second, QStringLiteral("deleted"), 20);
    // Clears the mark left by the import and the added texts, so that a modified project at the
    // end is the editor's doing.
    form->Project()->SetModified(false);
    ASSERT_TRUE(form->rbt_editpage->isEnabled());
    form->imv_display->setCurrentRow(1);

    bool done = false;
    QTimer watcher;
    // The click on the edit button does not return while the editor is modal, so this timer looks
    // for it from within its event loop. It stops before the driving starts, because the waits in
    // there would otherwise let another tick start it a second time.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (auto* editor = qobject_cast<pageeditor::ui::TPageEditorfrm*>(QApplication::activeModalWidget())) {
            watcher.stop();
            editInTheWindow(*editor, done);
        }
    });
    watcher.start(20);
    // Only loads that reach state 4 from here on are counted; those reported earlier during the
    // import are not.
    int loads = 0;
    QObject::connect(form->swf_design, &platform::ui::TShockwaveFlashEx::OnReadyStateChange,
        [&loads](int state) { loads += state == 4 ? 1 : 0; });
    form->rbt_editpage->click();
    EXPECT_TRUE(done) << "the editor was driven to its end";
    EXPECT_TRUE(form->isVisible());

    // Two elements remain of three: the picture, and the moved text at index 1.
    ASSERT_EQ(second->Count(), 2) << "the page image and the moved text";
    EXPECT_EQ(second->GetElement(1)->left(), 321);
    const QByteArray bookXml = testsupport::ReadFile(core::GetBookXmlPath(true));
    EXPECT_TRUE(bookXml.contains("left=\"321\"")) << bookXml.left(2000).toStdString();
    EXPECT_FALSE(bookXml.contains("deleted"));
    EXPECT_GE(loads, 1) << "the preview was reloaded";
    EXPECT_EQ(form->swf_design->Movie(), core::GetBookSwfPath(true));
    EXPECT_TRUE(form->Project()->Modified());
    // With No as the answer, closing the modified project must have asked exactly once.
    boxes.answer = QMessageBox::No;
    form->rbt_closeproject->click();
    EXPECT_EQ(boxes.log.filter(QStringLiteral("ask ")).size(), 1) << boxes.log.join(QLatin1Char('\n')).toStdString();
}

} // namespace
