#include "pageeditor/dialogs/elementsfolder.h"

#include "support/testsandbox.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace pageeditor;

namespace {

// A stock folder: sub-folders b (two shapes, one with its mini movie), A (empty), .hidden, and loose files.
struct StockTree {
    testsupport::TestSandbox sandbox;
    QString root = sandbox.root() + QStringLiteral("shape/");
    StockTree()
    {
        sandbox.writeFile(QStringLiteral("shape/b/zeta.jpg"), "j");
        sandbox.writeFile(QStringLiteral("shape/b/Alpha.jpg"), "j");
        sandbox.writeFile(QStringLiteral("shape/b/.dot.jpg"), "j");
        sandbox.writeFile(QStringLiteral("shape/b/zeta.swf"), "s");
        sandbox.writeFile(QStringLiteral("shape/b/zeta_mini.swf"), "s");
        sandbox.writeFile(QStringLiteral("shape/b/beta.swf"), "s");
        sandbox.writeFile(QStringLiteral("shape/.hidden/x.jpg"), "j");
        sandbox.writeFile(QStringLiteral("shape/loose.jpg"), "j");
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
    EXPECT_EQ(groups[1].id, 4);
    ASSERT_EQ(groups[1].items.size(), 2);
    EXPECT_EQ(groups[1].items[0].caption, QLatin1String("Alpha"));
    EXPECT_EQ(groups[1].items[1].thumbnail, tree.root + QStringLiteral("b/zeta.jpg"));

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
    EXPECT_EQ(GetDefaultItem(groups, QStringLiteral("_mini.swf"), true), tree.root + QStringLiteral("b/zeta.swf"));
    EXPECT_EQ(GetDefaultItem(groups, QStringLiteral(".gif"), false), QString());
    EXPECT_EQ(GetDefaultItem({}, QStringLiteral(".swf"), false), QString());
    EXPECT_EQ(StyleMovieOf(QStringLiteral("/e/a.b/c.jpg")), QLatin1String("/e/a.b/c.swf"));
}

TEST(ElementsFolder, StyleMoviesOnePerSkin)
{
    StockTree tree;
    EXPECT_EQ(ListStyleMovies(tree.root),
        QStringList({ tree.root + QStringLiteral("b/beta.swf"), tree.root + QStringLiteral("b/zeta.swf") }));
    EXPECT_TRUE(ListStyleMovies(tree.root + QStringLiteral("missing")).isEmpty());
}

} // namespace
