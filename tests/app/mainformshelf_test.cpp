/*
 * Starts real main windows on a sandboxed user folder and checks the catalogue each one holds
 * after construction. The files are written first, because the form is examined as soon as its
 * constructor returns.
 */
#include "app/mainform/mainform.h"
#include "core/config/catalogxml.h"
#include "core/orllog.h"
#include "core/pathgetter.h"
#include "import/importmodule.h"
#include "mainformtestkit.h"
#include "support/testsandbox.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The main window's catalogue of the user's books at start, and its preview command.
class MainFormShelf : public ::testing::Test {
protected:
    void SetUp() override { import::InitImportModule(); }

    // Declared before language, so it is constructed first and destroyed last; the forms are
    // locals of the test bodies and are gone before both.
    testsupport::TestSandbox sandbox;
    mainformtest::LanguageLoaded language;
};

TEST_F(MainFormShelf, WithoutItsFileTheCatalogueIsBuiltFromTheUserFolderAndKept)
{
    sandbox.writeFile(QStringLiteral("user/project/Holiday/Holiday.jpg"), "x");
    sandbox.writeFile(QStringLiteral("user/published/Report/Report.jpg"), "x");
    // Guards the premise: with a catalogue file already present, the count below would not show
    // that the folders were scanned.
    ASSERT_FALSE(QFile::exists(core::GetProjectManagerXmlPath()));
    {
        app::TMainForm form;
        // An ASSERT, since the next lines index items 0 and 1.
        ASSERT_EQ(form.ProjectList().Count(), 2);
        EXPECT_EQ(form.ProjectList().Item(0)->Text, QStringLiteral("Holiday"));
        EXPECT_EQ(form.ProjectList().Item(1)->Sort, QStringLiteral("published"));
        EXPECT_TRUE(QFile::exists(core::GetProjectManagerXmlPath()));
        EXPECT_TRUE(form.Hooks().welcome->previewAvailable());
    }
    // Once written, the file is what counts: a book folder made since is not added by the next start.
    sandbox.writeFile(QStringLiteral("user/project/Later/Later.jpg"), "x");
    // Three book folders exist by now, so a fresh scan would give 3; a count of 2 shows the saved
    // file was used.
    app::TMainForm again;
    EXPECT_EQ(again.ProjectList().Count(), 2);
}

TEST_F(MainFormShelf, ADamagedCatalogueFileStillLetsTheProgramStart)
{
    // The text breaks off inside the Item tag, so it is not well-formed XML.
    sandbox.writeFile(QStringLiteral("user/promanager.xml"), "<?xml version=\"1.0\"?><CatalogXml><Item");
    std::unique_ptr<app::TMainForm> form;
    // An ASSERT, because form would still be null below if the constructor threw.
    ASSERT_NO_THROW(form = std::make_unique<app::TMainForm>());
    EXPECT_EQ(form->ProjectList().Count(), 0);
    EXPECT_TRUE(testsupport::ReadFile(core::GlobalLog()->fileName()).contains("LoadProjectManager"));
}

} // namespace
