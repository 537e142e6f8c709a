/*
 * Fills in the dialog for the HTML title, keywords, description and script, then closes it once
 * with Cancel and once with OK. Only OK may change the project and mark it modified.
 */
#include "publish/ui/htmladvanceform.h"

#include "core/project/project.h"
#include "core/ui/bitmapbutton.h"
#include "publishuitestkit.h"

#include "support/testsandbox.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace publishuitest {
namespace {

TEST(HtmlAdvanceForm, OkWritesTheFourTextsThroughTheSettersAndCancelNothing)
{
    testsupport::TestSandbox sandbox;
    // Each pass has its own project and form, so nothing that the Cancel pass typed can reach the
    // OK pass.
    for (const bool ok : { false, true }) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        core::TProject project;
        project.SetHtmlTitle(QStringLiteral("Old title"));
        // Cleared after the title is set, so that Modified() at the end tells only what the dialog
        // did.
        project.SetModified(false);
        publish::ui::THtmlAdvanceForm form(project);
        EXPECT_EQ(form.rdt_title->text(), QStringLiteral("Old title"));
        form.rdt_title->setText(QStringLiteral("Spring catalogue"));
        form.rdt_keywords->setText(QStringLiteral("spring, garden"));
        // The ampersand and angle brackets must reach the project as typed, without being escaped.
        form.rdt_description->setText(QStringLiteral("Plants & seeds <2025>"));
        form.tdt_script->setPlainText(QStringLiteral("<script>\nvar a = 1;\n</script>"));
        if (ok)
            SaveScreenshot(form, QStringLiteral("htmladvanceform.png"));
        (ok ? form.rbt_ok : form.rbt_cancel)->click();
        // The dialog ends with 1 for OK and 2 for Cancel.
        EXPECT_EQ(form.result(), ok ? 1 : 2);
        EXPECT_EQ(project.Modified(), ok);
        EXPECT_EQ(project.HtmlTitle(), ok ? QStringLiteral("Spring catalogue") : QStringLiteral("Old title"));
        EXPECT_EQ(project.HtmlKeywords(), ok ? QStringLiteral("spring, garden") : QString());
        EXPECT_EQ(project.HtmlDescription(), ok ? QStringLiteral("Plants & seeds <2025>") : QString());
        EXPECT_EQ(project.HtmlScript(), ok ? QStringLiteral("<script>\nvar a = 1;\n</script>") : QString());
    }
}

} // namespace
} // namespace publishuitest
