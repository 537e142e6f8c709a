#include "app/mainform/publishhook.h"
#include "core/ui/bitmapbutton.h"
#include "mainformtestfixture.h"
#include "publish/ui/publishform.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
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
        std::optional<publish::ui::TPublishForm::Mode> shown;
        QString name;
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

} // namespace
} // namespace mainformtest
