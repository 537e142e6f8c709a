/*
 * Drives the save dialog and the save command with no one at the screen: a subclass answers the
 * overwrite question and counts the calls. The fixture loads the interface texts and writes the
 * catalogue file before each test. The tests then set the form's widgets directly, call
 * ValidateInput and, where a file is wanted, SaveProject after it, and check the path, the files
 * on disk, the catalogue and the recent list.
 */
#include "projectfile/ui/saveform.h"

#include "core/config/catalogxml.h"
#include "core/config/textxml.h"
#include "core/pathgetter.h"
#include "core/uilanguage.h"
#include "projectfixture.h"
#include "standinhost.h"
#include "support/testsandbox.h"

#include <QFileInfo>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace projectfile::ui {
namespace {

// The dialog with its questions answered by the test.
class AnsweredSaveForm : public TSaveForm {
public:
    using TSaveForm::TSaveForm;
    // The answer to the overwrite question; a test has to opt in, since false refuses.
    bool overwrite = false;
    int questions = 0;
    int refusals = 0;

protected:
    bool ConfirmOverwrite() override
    {
        ++questions;
        return overwrite;
    }
    void ShowNameRefused() override { ++refusals; }
};

class SaveFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The texts are a global, so TearDown drops them and the next test loads its own.
        core::GlobalUILanguage = std::make_unique<core::TUILanguage>();
        core::GlobalUILanguage->LoadFromIndex(
            testsupport::ProgramFolder() + QStringLiteral("UILanguages/UILangCFG.xml"));
        m_catalogue.SaveToFile(core::GetProjectManagerXmlPath());
    }
    void TearDown() override { core::GlobalUILanguage.reset(); }
    QString path(const QString& name) const { return m_sandbox.root() + name; }
    int recentCount() const
    {
        // With no file on disk nothing is loaded, and the count is that of a fresh list.
        core::TTextXml list;
        if (QFileInfo::exists(core::GetRecentProjectsPath()))
            list.LoadFromFile(core::GetRecentProjectsPath());
        return list.Count();
    }

    // Declared first, so the sandbox is made before the catalogue and the host and outlives them.
    testsupport::TestSandbox m_sandbox;
    core::TCatalogXml m_catalogue;
    importtest::StandInHost m_host;
};

TEST_F(SaveFormTest, InputIsCheckedBeforeTheDialogCloses)
{
    core::TProject project;
    AnsweredSaveForm form(&m_catalogue, &project, m_host);
    EXPECT_FALSE(core::GlobalUILanguage->FormElement(QStringLiteral("TSaveForm")).isNull());
    // An empty or blank name, or a blank folder in folder mode, is turned down without the name
    // refusal; only a name holding a path separator raises it.
    const struct {
        const char* name;
        bool toFolder;
        const char* folder;
        bool accepted;
        int refusals;
    } cases[] = {
        { "", false, "", false, 0 },
        { "   ", false, "", false, 0 },
        { "../escape", false, "", false, 1 },
        { "a/b", true, "/tmp", false, 1 },
        { "fine", true, "  ", false, 0 },
        { "fine", true, "/somewhere", true, 0 },
        { "fine.book", false, "", true, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one form, so this count starts again for each; questions is left to add
        // up and is checked once after the loop.
        form.refusals = 0;
        form.rdt_name->setText(QString::fromUtf8(c.name));
        (c.toFolder ? form.rrb_path : form.rrb_bookcase)->setChecked(true);
        form.rbdt_path->setText(QString::fromUtf8(c.folder));
        EXPECT_EQ(form.ValidateInput(), c.accepted);
        EXPECT_EQ(form.refusals, c.refusals);
    }
    EXPECT_EQ(form.questions, 0);
    // The last row left "fine.book" in the name field with the bookcase chosen: the part from the
    // dot is dropped, which gives project/fine/fine.pw.
    EXPECT_EQ(form.TargetPath(), core::UserDataFolder() + QStringLiteral("project/fine/fine.pw"));
}

TEST_F(SaveFormTest, OverwritingAsksAndAddsNoSecondManagerEntry)
{
    importtest::SampleProject sample = importtest::BuildPlainProject(path(QStringLiteral("outside/")), QString(), 1);
    AnsweredSaveForm form(&m_catalogue, sample.project.get(), m_host);
    form.rcb_bookcase->addItems({ QStringLiteral("All"), QStringLiteral("Family") });
    // Index 1 is "Family", the name the catalogue entry must carry after the save.
    form.rcb_bookcase->setCurrentIndex(1);
    form.rdt_name->setText(QStringLiteral("holiday"));
    ASSERT_TRUE(form.ValidateInput());
    const QString target = form.SaveProject();
    EXPECT_EQ(target, core::UserDataFolder() + QStringLiteral("project/holiday/holiday.pw"));
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(sample.project->ProjectName(), target);
    ASSERT_EQ(m_catalogue.Count(), 1);
    EXPECT_EQ(m_catalogue.Item(0)->Catalog, "Family");
    EXPECT_EQ(recentCount(), 1);

    // The same name now meets the file just written. The first ValidateInput asks and is refused,
    // the second asks again and is accepted, hence two questions.
    AnsweredSaveForm again(&m_catalogue, sample.project.get(), m_host);
    again.rdt_name->setText(QStringLiteral("holiday"));
    EXPECT_FALSE(again.ValidateInput());
    again.overwrite = true;
    EXPECT_TRUE(again.ValidateInput());
    EXPECT_EQ(again.questions, 2);
    EXPECT_TRUE(again.OverwriteConfirmed);
}

TEST_F(SaveFormTest, SaveCommandWritesANamedProjectAgainWithoutTheDialog)
{
    core::TCatalogXml catalogue;
    core::TProject empty;
    EXPECT_EQ(SaveProjectAs(&empty, catalogue, true, m_host), QString());
    EXPECT_EQ(SaveProjectAs(nullptr, catalogue, true, m_host), QString());

    const QString target = path(QStringLiteral("books/named/named.pw"));
    importtest::SampleProject sample = importtest::BuildPlainProject(path(QStringLiteral("outside/")), target, 1);
    sample.project->SetModified(false);
    EXPECT_EQ(SaveProjectAs(sample.project.get(), catalogue, false, m_host), QString()); // unchanged: nothing
    EXPECT_FALSE(QFileInfo::exists(target));
    // The mark set by Change is what makes the same call write this time. Both calls return an
    // empty string, so the file on disk is what tells them apart.
    sample.project->Change();
    EXPECT_EQ(SaveProjectAs(sample.project.get(), catalogue, false, m_host), QString());
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_FALSE(sample.project->Modified());
    EXPECT_EQ(recentCount(), 0);
    EXPECT_EQ(catalogue.Count(), 0);
}

} // namespace
} // namespace projectfile::ui
