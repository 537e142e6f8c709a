/*
 * Checks the small XML lists kept for the user: recent projects, the project catalogue and the
 * list of updates. The tests fill a list in memory or write a file into a sandbox folder, then
 * save, load and compare. Golden files fix the exact bytes written, and reading the same file back
 * shows that nothing is lost on the way. Damaged and missing files are covered too, as are version
 * texts that are no numbers.
 */
#include "core/config/catalogxml.h"
#include "core/config/textxml.h"
#include "core/config/updatexml.h"
#include "core/config/userfile.h"

#include "goldenfile.h"
#include "support/testsandbox.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

using testsupport::ReadAll;

// Flattens the list to its paths in list order, so a single comparison checks the count, the
// content and the order.
QStringList Paths(const TTextXml& list)
{
    QStringList result;
    for (int i = 0; i < list.Count(); ++i)
        result << list.Item(i)->Path;
    return result;
}

// The list holds five entries. Adding p1 to p6 leaves p6, p5, p4, p3, p2, and the display text is
// the file name without folder and suffix.
TEST(RecentList, SixthEntryDropsTheOldestAndTheNewestComesFirst)
{
    testsupport::TestSandbox sandbox;
    TTextXml list;
    for (int i = 1; i <= 6; ++i)
        AddRecentEntry(list, QStringLiteral("/books/p%1.pw").arg(i));
    EXPECT_EQ(Paths(list),
        QStringList({ QStringLiteral("/books/p6.pw"), QStringLiteral("/books/p5.pw"), QStringLiteral("/books/p4.pw"),
            QStringLiteral("/books/p3.pw"), QStringLiteral("/books/p2.pw") }));
    EXPECT_EQ(list.Item(0)->Text, QStringLiteral("p6"));
}

// Starts from a full list in the order 5, 4, 3, 2, 1. Adding p2 again gives 2, 5, 4, 3, 1: the old
// p2 is taken out first, so the count stays at five and p1 survives.
TEST(RecentList, ReAddingAPathMovesItToTheFrontWithoutPushingAnotherOut)
{
    testsupport::TestSandbox sandbox;
    TTextXml list;
    for (int i = 1; i <= 5; ++i)
        AddRecentEntry(list, QStringLiteral("/books/p%1.pw").arg(i));
    AddRecentEntry(list, QStringLiteral("/books/p2.pw"));
    EXPECT_EQ(Paths(list),
        QStringList({ QStringLiteral("/books/p2.pw"), QStringLiteral("/books/p5.pw"), QStringLiteral("/books/p4.pw"),
            QStringLiteral("/books/p3.pw"), QStringLiteral("/books/p1.pw") }));
}

TEST(RecentList, RecentProjectsFileMatchesGoldenAndReadsBack)
{
    testsupport::TestSandbox sandbox;
    TTextXml list;
    // Two dots in the name show that just the last suffix is cut, leaving "first.book".
    AddRecentEntry(list, QStringLiteral("/books/first.book.pw"));
    AddRecentEntry(list, QStringLiteral("/books/Café & <Co>.pw"));
    const QString path = sandbox.userFolder() + QStringLiteral("recentpro.xml");
    list.SaveToFile(path);
    testsupport::ExpectMatchesGoldenFile(QStringLiteral("recentpro.xml"), ReadAll(path));

    TTextXml read;
    read.LoadFromFile(path);
    // Stops the test here if entries are missing, as the lines below index into the list.
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.Item(0)->Text, QStringLiteral("Café & <Co>"));
    EXPECT_EQ(read.Item(1)->Text, QStringLiteral("first.book"));
}

TEST(RecentList, DamagedFileIsSetAsideAndReadsAsAnEmptyList)
{
    testsupport::TestSandbox sandbox;
    const QString path = sandbox.writeFile(QStringLiteral("user/recentpro.xml"), "<TTextXml><TextXmlItem Text=");
    TTextXml list;
    // Puts an entry in first, so that the count of 0 after the failed load proves the list was
    // cleared and was not merely empty from the start.
    AddRecentEntry(list, QStringLiteral("/books/old.pw"));
    EXPECT_FALSE(LoadUserFile(list, path));
    EXPECT_EQ(list.Count(), 0);
    // The damaged bytes are kept unchanged under the added suffix, and the original path can then
    // be saved to and loaded again.
    EXPECT_EQ(ReadAll(path + QStringLiteral(".bad")), QByteArray("<TTextXml><TextXmlItem Text="));
    AddRecentEntry(list, QStringLiteral("/books/new.pw"));
    list.SaveToFile(path);
    EXPECT_TRUE(LoadUserFile(list, path));
    EXPECT_EQ(Paths(list), QStringList({ QStringLiteral("/books/new.pw") }));
    // A missing file gives false as well and also empties the list, which held one entry until
    // now.
    EXPECT_FALSE(LoadUserFile(list, path + QStringLiteral(".missing")));
    EXPECT_EQ(list.Count(), 0);
}

TEST(CatalogXml, ProjectCatalogueMatchesGoldenAndReadsBack)
{
    testsupport::TestSandbox sandbox;
    TCatalogXml catalogue;
    TCatalogXmlItem* item = catalogue.AddItem();
    item->ImagePath = QStringLiteral("/books/a.jpg");
    item->Sort = QStringLiteral("project");
    item->Catalog = QStringLiteral("Family");
    item->Text = QStringLiteral("a");
    item->Path = QStringLiteral("/books/");
    item->ID = 3;
    // A second item with nothing set puts the default values into the golden file.
    catalogue.AddItem();
    const QString path = sandbox.userFolder() + QStringLiteral("promanager.xml");
    catalogue.SaveToFile(path);
    testsupport::ExpectMatchesGoldenFile(QStringLiteral("promanager.xml"), ReadAll(path));

    TCatalogXml read;
    // Cleared before loading, so the text expected below must come from the file and not from the
    // object's initial value.
    read.CataList.clear();
    read.LoadFromFile(path);
    EXPECT_EQ(read.CataList, QStringLiteral("All,Family,Business"));
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.Item(0)->ID, 3);
    EXPECT_EQ(read.Item(0)->Sort, QStringLiteral("project"));
}

// Equal versions do not count, so root 4.2.1 has two newer items, 4.3.0 and 5.0. Parts compare as
// numbers: 4.10.0 is newer than 4.2.1, though it sorts lower as text. Empty or non-numeric items
// are skipped, and an empty or blank root gives 0.
TEST(UpdateList, CountsReleasesNewerThanTheRootVersion)
{
    testsupport::TestSandbox sandbox;
    struct Case {
        const char* root;
        std::vector<const char*> items;
        int newer;
    };
    const Case cases[] = {
        { "4.2.1", { "4.2.0", "4.2.1", "4.3.0", "5.0" }, 2 }, // shorter versions count as padded with zeros
        { "4.2.1", { "", "4.10.0", "x.1" }, 1 },
        { "", { "4.2.0", "5.0" }, 0 },
        { "  ", { "1.0" }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        TUpdate update;
        update.version = QString::fromLatin1(c.root);
        for (const char* version : c.items)
            update.AddItem()->version = QString::fromLatin1(version);
        EXPECT_EQ(update.CountNewerItems(), c.newer);
    }
}

// The file's root is called "updates", but the list is written back as "TUpdate". Against root
// version 4.0.0, item 4.1.0 counts as newer and 3.9 does not.
TEST(UpdateList, AnyRootIsReadAndItsVersionIsTheOneCompared)
{
    testsupport::TestSandbox sandbox;
    const QString path = sandbox.writeFile(QStringLiteral("update.xml"),
        "<?xml version=\"1.0\"?>\n<updates version=\"4.0.0\">"
        "<UpdateItem version=\"4.1.0\" value=\"New\" url=\"http://127.0.0.1/a\" state=\"2\" whatsnew=\"w\"/>"
        "<UpdateItem version=\"3.9\"/></updates>");
    TUpdate update;
    update.LoadFromFile(path);
    EXPECT_EQ(update.version, QStringLiteral("4.0.0"));
    ASSERT_EQ(update.Count(), 2);
    EXPECT_EQ(update.Item(0)->state, 2);
    EXPECT_EQ(update.CountNewerItems(), 1);
    // The property takes the root's version attribute on writing, in its place.
    EXPECT_TRUE(update.SaveXmlText().contains("<TUpdate version=\"4.0.0\">"));
}

} // namespace
