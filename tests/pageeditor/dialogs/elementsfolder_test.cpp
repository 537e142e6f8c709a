/*
 * Scans stock folders for pictures and movies, places and sizes the picker window, and finds paths
 * whose letter case differs from the disk. The folder tests share one tree, built afresh in a
 * sandbox for each test, with hidden, empty and unpaired entries that the scans must sort out. The
 * group lists from the scan are passed on to the search for a default item. The geometry tests are
 * plain arithmetic on rectangles and heights and touch no files.
 */
#include "pageeditor/dialogs/elementsfolder.h"
#include "pageeditor/dialogs/pickergeometry.h"

#include "core/pathgetter.h"

#include "support/testsandbox.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace pageeditor;

namespace {

// A stock folder: sub-folders b (two shapes, one with its mini movie), A (empty), .hidden, and loose files.
struct StockTree {
    // Must stay declared before root: members are initialised in this order and root's initialiser
    // reads the sandbox.
    testsupport::TestSandbox sandbox;
    QString root = sandbox.root() + QStringLiteral("shape/");
    StockTree()
    {
        sandbox.writeFile(QStringLiteral("shape/b/zeta.jpg"), "j");
        sandbox.writeFile(QStringLiteral("shape/b/Alpha.jpg"), "j");
        sandbox.writeFile(QStringLiteral("shape/b/.dot.jpg"), "j");
        sandbox.writeFile(QStringLiteral("shape/b/zeta.swf"), "s");
        sandbox.writeFile(QStringLiteral("shape/b/zeta_mini.swf"), "s");
        // beta has a movie but no picture, so it belongs in the movie list and in no picture
        // group.
        sandbox.writeFile(QStringLiteral("shape/b/beta.swf"), "s");
        sandbox.writeFile(QStringLiteral("shape/.hidden/x.jpg"), "j");
        sandbox.writeFile(QStringLiteral("shape/loose.jpg"), "j");
        // A holds no file, so it has to be made as a folder of its own.
        QDir().mkpath(root + QStringLiteral("A"));
    }
};

TEST(ElementsFolder, GroupsAreSortedSubfoldersWithoutDotEntries)
{
    StockTree tree;
    const QList<TElementGroup> groups = ScanSubfolderGroups(tree.root, QStringLiteral("*.jpg"), 3);
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].name, QLatin1String("A"));
    EXPECT_TRUE(groups[0].items.isEmpty());
    EXPECT_EQ(groups[1].name, QLatin1String("b"));
    // Ids run on from the 3 passed in. The empty group A still takes its place in the count, so b
    // at position 1 gets 3 + 1 = 4.
    EXPECT_EQ(groups[1].id, 4);
    // Of the six files in b, three are movies and .dot.jpg is hidden, which leaves Alpha and zeta.
    ASSERT_EQ(groups[1].items.size(), 2);
    EXPECT_EQ(groups[1].items[0].caption, QLatin1String("Alpha"));
    EXPECT_EQ(groups[1].items[1].thumbnail, tree.root + QStringLiteral("b/zeta.jpg"));

    // Reads the folder itself without going down into it: loose.jpg is found, the pictures in b
    // are not.
    const TElementGroup own = ScanFolderGroup(tree.root, QStringLiteral("*.jpg"), QStringLiteral("own"));
    ASSERT_EQ(own.items.size(), 1);
    EXPECT_EQ(own.items[0].caption, QLatin1String("loose"));
}

TEST(ElementsFolder, DefaultItemIsTheFirstWithItsMovie)
{
    StockTree tree;
    const QList<TElementGroup> groups = ScanSubfolderGroups(tree.root, QStringLiteral("*.jpg"));
    // Alpha has no movie, so zeta is the first one that has.
    EXPECT_EQ(GetDefaultItem(groups, QStringLiteral(".swf"), false), tree.root + QStringLiteral("b/zeta.swf"));
    // The ending decides which item qualifies, here zeta through zeta_mini.swf, but the path
    // returned is still the full movie zeta.swf.
    EXPECT_EQ(GetDefaultItem(groups, QStringLiteral("_mini.swf"), true), tree.root + QStringLiteral("b/zeta.swf"));
    EXPECT_EQ(GetDefaultItem(groups, QStringLiteral(".gif"), false), QString());
    EXPECT_EQ(GetDefaultItem({}, QStringLiteral(".swf"), false), QString());
    // Only the ending of the file name is exchanged; the dot in the folder name a.b stays.
    EXPECT_EQ(StyleMovieOf(QStringLiteral("/e/a.b/c.jpg")), QLatin1String("/e/a.b/c.swf"));
}

TEST(ElementsFolder, StyleMoviesOnePerSkin)
{
    StockTree tree;
    // zeta.swf and zeta_mini.swf are one skin and give one entry, under the full movie.
    EXPECT_EQ(ListStyleMovies(tree.root),
        QStringList({ tree.root + QStringLiteral("b/beta.swf"), tree.root + QStringLiteral("b/zeta.swf") }));
    EXPECT_TRUE(ListStyleMovies(tree.root + QStringLiteral("missing")).isEmpty());
}

} // namespace

namespace {

TEST(PickerGeometry, OpensUnderItsButtonInsideTheWorkArea)
{
    const QRect work(0, 0, 1000, 800);
    struct Row {
        const char* what;
        QRect button;
        QSize size;
        QRect placed;
    };
    // Below means top + height + 1: 100 + 20 + 1 = 121. At 700 that would end at 921, past 800, so
    // the window goes to 700 - 200 = 500. At the right edge 900 + 300 passes 1000, so the left
    // side moves to 1000 - 300 = 700. A width of 1200 is cut to the 1000 available, starting at 0.
    const Row rows[] = {
        { "below", QRect(100, 100, 30, 20), QSize(300, 200), QRect(100, 121, 300, 200) },
        { "near the bottom opens above", QRect(100, 700, 30, 20), QSize(300, 200), QRect(100, 500, 300, 200) },
        { "right edge", QRect(900, 100, 30, 20), QSize(300, 200), QRect(700, 121, 300, 200) },
        { "wider than the screen", QRect(10, 100, 30, 20), QSize(1200, 200), QRect(0, 121, 1000, 200) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(PlaceUnderButton(row.button, row.size, work), row.placed);
    }
}

TEST(PickerGeometry, FitHeightTable)
{
    struct Row {
        int bottom;
        int window;
        int screen;
        int height;
    };
    // In the second row 380 + 60 = 440 is near enough to 400 for the window to keep its height. In
    // the last two 900 + 60 = 960 exceeds 65 % of 1000, so both give 650, even where the window
    // already stood at 800.
    const Row rows[] = {
        { 100, 400, 1000, 160 }, // shrinks to the thumbnails + 60
        { 380, 400, 1000, 400 }, // close to the window: kept
        { 900, 400, 1000, 650 }, // grows to the cap, then scrolls
        { 900, 800, 1000, 650 }, // 65 % cap
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bottom);
        EXPECT_EQ(FitHeight(row.bottom, row.window, row.screen), row.height);
    }
}

TEST(ProgramFolderLookup, IgnoresCaseOnlyWhereTheSpellingIsMissing)
{
    testsupport::TestSandbox sandbox;
    sandbox.writeFile(QStringLiteral("elements/shape/Action Button/DZAN12.swf"), "s");
    const QString root = sandbox.root();
    // Backslashes count as separators, each part may differ in case, and the result carries the
    // spelling found on the disk, not the one asked for.
    EXPECT_EQ(core::FindPathIgnoringCase(root, QStringLiteral("elements\\Shape\\action button\\dzan12.SWF")),
        root + QStringLiteral("elements/shape/Action Button/DZAN12.swf"));
    EXPECT_EQ(
        core::FindPathIgnoringCase(root, QStringLiteral("elements/shape")), root + QStringLiteral("elements/shape"));
    // A path with ".." is refused although it would lead to an existing folder.
    EXPECT_EQ(core::FindPathIgnoringCase(root, QStringLiteral("elements/../elements/shape")), QString());
    EXPECT_EQ(core::FindPathIgnoringCase(root, QStringLiteral("elements/gal")), QString());
    EXPECT_EQ(core::FindPathIgnoringCase(root, QString()), QString());
}

} // namespace
