/*
 * Checks that a catalogue can be rebuilt by scanning the user data folder. The first test lays out
 * real folders, some of which count as books and some of which do not, then compares each entry's
 * number, view, text and paths; the second scans a folder that does not exist. A folder is taken
 * when it holds a picture bearing its own name.
 */
#include "core/config/catalogxml.h"
#include "core/shelf/shelfscan.h"

#include "support/testsandbox.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A user data folder as years of use leave it: projects and publications with their pictures, folders that
// are no books, and a link to a folder elsewhere.
TEST(ShelfScan, BuildsTheCatalogueFromTheUserFolderWhenItsFileIsMissing)
{
    testsupport::TestSandbox sandbox;
    const QString user = sandbox.root() + QStringLiteral("data/");
    for (const char* file : { "project/Zeta/Zeta.jpg", "project/Alpha/Alpha.jpg", "published/Bücher/Bücher.jpg",
             "project/NoPicture/other.jpg", "langs/en/en.txt", "project/Alpha/Alpha.pw" })
        sandbox.writeFile(QStringLiteral("data/") + QString::fromUtf8(file), "x");
    // The target would qualify as a book, picture included, so it is left out only because the
    // project folder reaches it through a link.
    sandbox.writeFile(QStringLiteral("elsewhere/Linked/Linked.jpg"), "x");
    ASSERT_TRUE(
        QFile::link(sandbox.root() + QStringLiteral("elsewhere/Linked"), user + QStringLiteral("project/Linked")));
    sandbox.writeFile(QStringLiteral("data/Alone.jpg"), "x");

    core::TCatalogXml catalog;
    EXPECT_EQ(core::ScanUserProjects(catalog, user, QStringLiteral("All")), 3);
    // Zeta is created first but Alpha is expected first, so entries follow name order within a
    // view. Numbers run on across views: published starts at 2, not at 0.
    const struct {
        int id;
        const char* sort;
        const char* text;
    } expected[] = { { 0, "project", "Alpha" }, { 1, "project", "Zeta" }, { 2, "published", "Bücher" } };
    ASSERT_EQ(catalog.Count(), 3) << "the link, the folder without its picture and the loose picture are left out";
    for (int i = 0; i < 3; ++i) {
        const core::TCatalogXmlItem* item = catalog.Item(i);
        const QString text = QString::fromUtf8(expected[i].text);
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(item->ID, expected[i].id);
        EXPECT_EQ(item->Sort, QLatin1String(expected[i].sort));
        EXPECT_EQ(item->Catalog, QStringLiteral("All"));
        EXPECT_EQ(item->Text, text);
        // Path ends in a slash, which lets the picture's path below be formed by appending the
        // name directly.
        EXPECT_EQ(item->Path, user + QLatin1String(expected[i].sort) + u'/' + text + u'/');
        EXPECT_EQ(item->ImagePath, item->Path + text + QStringLiteral(".jpg"));
    }
}

TEST(ShelfScan, AMissingUserFolderGivesNoEntries)
{
    core::TCatalogXml catalog;
    EXPECT_EQ(core::ScanUserProjects(catalog, QStringLiteral("/nonexistent/pagewing-user/"), QStringLiteral("All")), 0);
    EXPECT_EQ(catalog.Count(), 0);
}

} // namespace
