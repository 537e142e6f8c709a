#include "app/mainform/publishhook.h"
#include "core/config/textxml.h"
#include "core/pathgetter.h"
#include "core/ui/bitmapbutton.h"
#include "mainformtestfixture.h"
#include "publish/ui/publishform.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

namespace mainformtest {
namespace {

// The program's publisher: the commands are enabled and open the publish dialog in the mode asked for.
TEST_F(MainFormTest, PublishCommandsOpenThePublishDialog)
{
    form->Hooks().publish = std::make_unique<app::DialogPublishHook>(*form);
    openDesign();
    for (QWidget* button : { static_cast<QWidget*>(form->rbt_publish), static_cast<QWidget*>(form->rbt_down),
             static_cast<QWidget*>(form->rbt_openbook) })
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    for (QAction* action : { form->pm_batch, form->pm_video, form->mi_batch })
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();

    const struct {
        const char* what;
        std::function<void()> command;
        publish::ui::TPublishForm::Mode mode;
    } rows[] = {
        { "Publish", [this] { form->rbt_publishClick(); }, publish::ui::TPublishForm::Mode::Book },
        { "Batch Publish", [this] { form->lb_open_bookcaseClick(); }, publish::ui::TPublishForm::Mode::Batch },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Stays empty if no dialog appears, so the comparison with row.mode then fails instead of
        // matching a default mode.
        std::optional<publish::ui::TPublishForm::Mode> shown;
        QString name;
        // Queued before the command because the command blocks while the modal dialog is open; the
        // dialog's own event loop fires the timer. The ASSERT inside leaves only the lambda, not
        // the test.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<publish::ui::TPublishForm*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shown = dialog->mode();
            name = dialog->rdt_name->text();
            dialog->rbt_cancel->click();
        });
        now += 5000;
        row.command();
        EXPECT_EQ(shown, row.mode);
        EXPECT_EQ(name, QStringLiteral("Book"));
    }
}

TEST_F(MainFormTest, AFinishedPublicationWithoutAFileStillShowsInTheRecentOutputs)
{
    openDesign();
    for (const int result : { app::HookCancelled, app::HookDone }) {
        SCOPED_TRACE(result);
        // Starts empty on each pass and gets a path of its own, so the second pass cannot succeed
        // on an entry left by the first.
        core::TTextXml recent;
        core::AddRecentEntry(recent, path(QStringLiteral("out/Book%1").arg(result)));
        recent.SaveToFile(core::GetRecentPublishedPath());
        // The outcome names no file, so the path can reach the menu only through the recent list
        // saved above.
        publish->outcome = { result, QString() };
        now += 5000;
        form->rbt_publishClick();
        QStringList shown;
        for (QAction* action : form->mi_output->actions())
            shown << action->toolTip();
        // Both passes save their entry, but only HookDone may bring it into the menu; after
        // HookCancelled it must stay out.
        EXPECT_EQ(shown.contains(path(QStringLiteral("out/Book%1").arg(result))), result == app::HookDone);
    }
}

} // namespace
} // namespace mainformtest
