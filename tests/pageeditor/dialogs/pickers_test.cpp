/*
 * Runs the thumbnail pickers against a temporary elements tree. A picker is built for a kind and a
 * root folder, fills its grid with groups of thumbnails, and reports a pick through the chosen
 * handler as that kind and a path. The tests feed it both by calling Pick and by clicking in the
 * grid, then read the result from the handler and the state from grid(). Two sorts of path are in
 * play: the grid selects by thumbnail, while setCurrent and most picks use the movie path next to
 * it, with the extension changed.
 */
#include "pageeditor/ui/pickers/listfrm.h"
#include "pageeditor/ui/pickers/thumbgrid.h"

#include "support/testsandbox.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace pageeditor::ui;

namespace {

struct Chosen {
    int kind;
    QString pick;
};

// An elements folder with a few of each kind, thumbnails as real pictures.
struct ElementsTree {
    // Must stay above root: members are initialised in the order they are declared, and root is
    // built from sandbox.root(). The two are joined without a separator, so sandbox.root() has to
    // end in one.
    testsupport::TestSandbox sandbox;
    QString root = sandbox.root() + QStringLiteral("elements");
    QString picture(const QString& relative)
    {
        const QString path = root + u'/' + relative;
        // QImage::save does not create folders, so the parent folders have to be there first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(path);
        return path;
    }
    ElementsTree()
    {
        picture(QStringLiteral("snds/A/one.jpg"));
        picture(QStringLiteral("snds/A/two.jpg"));
        // Lies one level above the masks, yet the mask picker lists it first, under the caption
        // none.
        picture(QStringLiteral("image/none.jpg"));
        picture(QStringLiteral("image/Mask/circle.jpg"));
        picture(QStringLiteral("image/shop/S/seal.png"));
        picture(QStringLiteral("Player/P/light.jpg"));
        picture(QStringLiteral("Player/P/none.jpg"));
        // Text under a picture's name, to make a load fail. It sorts before star.jpg, so in the
        // shape picker it is item 0 and star is item 1; the tests below depend on those indexes.
        sandbox.writeFile(QStringLiteral("elements/shape/B/broken.jpg"), "not a picture");
        picture(QStringLiteral("shape/B/star.jpg"));
    }
};

TEST(Pickers, PicksReportTheirKindAndMovie)
{
    ElementsTree tree;
    struct Row {
        const char* what;
        int kind;
        QString current;
        QString clicked;
        bool reported;
        QString pick;
    };
    // A pick equal to the current one reports nothing. Picking none.jpg as a mask does report,
    // with an empty path, which clears circle.swf. The stock picture keeps its own file name
    // instead of becoming a .swf.
    const Row rows[] = {
        { "music skin", pkSoundSkin, {}, tree.root + "/snds/A/two.jpg", true, tree.root + "/snds/A/two.swf" },
        { "the same music skin", pkSoundSkin, tree.root + "/snds/A/two.swf", tree.root + "/snds/A/two.jpg", false, {} },
        { "mask none", pkImageMask, tree.root + "/image/Mask/circle.swf", tree.root + "/image/none.jpg", true, "" },
        { "mask", pkImageMask, {}, tree.root + "/image/Mask/circle.jpg", true, tree.root + "/image/Mask/circle.swf" },
        { "stock picture is the png", pkStockImage, {}, tree.root + "/image/shop/S/seal.png", true,
            tree.root + "/image/shop/S/seal.png" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new picker for each row, so the current pick of one row cannot suppress the report of
        // the next.
        TListFrm picker(row.kind, tree.root);
        picker.setCurrent(row.current);
        std::vector<Chosen> picks;
        picker.setChosenHandler([&](int kind, const QString& pick) { picks.push_back({ kind, pick }); });
        picker.Pick(row.clicked);
        // An ASSERT, because picks[0] is read just below and must exist.
        ASSERT_EQ(picks.size(), row.reported ? 1u : 0u);
        if (row.reported) {
            EXPECT_EQ(picks[0].kind, row.kind);
            EXPECT_EQ(picks[0].pick, row.pick);
        }
        // The picker was never shown here, so this only says that Pick does not open it; closing
        // after a real click is checked in AClickOnAThumbnailPicks.
        EXPECT_FALSE(picker.isVisible());
    }
}

TEST(Pickers, FillingAndSelection)
{
    ElementsTree tree;
    TListFrm masks(pkImageMask, tree.root);
    ASSERT_EQ(masks.grid()->groups().size(), 1);
    EXPECT_EQ(masks.grid()->groups()[0].items[0].caption, QLatin1String("none"));

    QPushButton button;
    button.show();
    ASSERT_TRUE(masks.ShowUnderButton(&button));
    EXPECT_EQ(masks.grid()->selectedPath(), tree.root + QStringLiteral("/image/none.jpg")); // first when nothing set
    masks.hide();

    TListFrm videos(pkVideoSkin, tree.root);
    // The name matches regardless of case. The tree holds no none.swf, so the path comes back
    // without the movie having to exist.
    EXPECT_EQ(videos.FindVideoSkinByName(QStringLiteral("NONE")), tree.root + QStringLiteral("/Player/P/none.swf"));
    ASSERT_TRUE(videos.ShowUnderButton(&button));
    // With nothing set, the video picker prefers the item named none, although light.jpg comes
    // before it by name.
    EXPECT_EQ(videos.grid()->selectedPath(), tree.root + QStringLiteral("/Player/P/none.jpg"));
    videos.hide();

    TListFrm sounds(pkSoundSkin, tree.root);
    // Written after the picker was built, and still found by the call below. Only two has a file
    // with the _mini.swf ending, so two is the default and not one; the result is the plain
    // two.swf, without the ending.
    tree.sandbox.writeFile(QStringLiteral("elements/snds/A/two_mini.swf"), "s");
    EXPECT_EQ(sounds.GetDefaultItem(QStringLiteral("_mini.swf"), true), tree.root + QStringLiteral("/snds/A/two.swf"));
    sounds.setCurrent(tree.root + QStringLiteral("/snds/A/two.swf"));
    // Toggle returns true both when it opens and when it closes, so its result does not tell
    // whether the picker is visible.
    ASSERT_TRUE(sounds.Toggle(&button));
    EXPECT_TRUE(sounds.isVisible());
    EXPECT_EQ(sounds.grid()->selectedPath(), tree.root + QStringLiteral("/snds/A/two.jpg"));
    ASSERT_TRUE(sounds.Toggle(&button));
    EXPECT_FALSE(sounds.isVisible());

    EXPECT_FALSE(sounds.ShowUnderButton(nullptr));
}

TEST(Pickers, MissingFolderGivesAnEmptyPicker)
{
    testsupport::TestSandbox sandbox;
    TListFrm picker(pkShape, sandbox.root() + QStringLiteral("no-elements"));
    EXPECT_TRUE(picker.grid()->groups().isEmpty());
    EXPECT_EQ(picker.GetDefaultItem(QStringLiteral(".swf"), false), QString());
    QPushButton button;
    // An empty picker still opens; having no item to select is not a failure.
    EXPECT_TRUE(picker.ShowUnderButton(&button));
}

TEST(Pickers, AnUnreadableThumbnailIsTriedOnce)
{
    ElementsTree tree;
    TListFrm shapes(pkShape, tree.root);
    TThumbGrid& grid = *shapes.grid();
    ASSERT_EQ(grid.groups()[0].items[0].caption, QLatin1String("broken"));
    EXPECT_EQ(grid.loadState(0, 0), TThumbGrid::NotLoaded); // nothing read before it is shown
    grid.resize(400, 300);
    // grab() paints the grid off screen, and that paint is what reads the thumbnails. The size set
    // before it gives both items room to be painted.
    grid.grab();
    EXPECT_EQ(grid.loadState(0, 0), TThumbGrid::Failed);
    EXPECT_EQ(grid.loadState(0, 1), TThumbGrid::Loaded);
    // Made readable now, it stays failed: later paints do not try again.
    QImage(5, 5, QImage::Format_RGB32).save(grid.groups()[0].items[0].thumbnail, "JPG");
    grid.grab();
    EXPECT_EQ(grid.loadState(0, 0), TThumbGrid::Failed);
}

TEST(Pickers, AClickOnAThumbnailPicks)
{
    ElementsTree tree;
    TListFrm shapes(pkShape, tree.root);
    std::vector<Chosen> picks;
    shapes.setChosenHandler([&](int kind, const QString& pick) { picks.push_back({ kind, pick }); });
    QPushButton button;
    button.show();
    shapes.ShowUnderButton(&button);
    TThumbGrid& grid = *shapes.grid();
    // itemRect is in the grid's own coordinates, as mouseClick expects. Item 1 is star, since
    // broken takes index 0.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.itemRect(0, 1).center());
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].kind, pkShape);
    EXPECT_EQ(picks[0].pick, tree.root + QStringLiteral("/shape/B/star.swf"));
    EXPECT_FALSE(shapes.isVisible());
}

} // namespace
