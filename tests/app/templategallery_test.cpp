/*
 * Drives the template gallery over small style folders made in a sandbox, with real mouse clicks
 * on the pictures. The first test follows one template from its style group into the recent group
 * on top, and checks that uses are counted, saved and found by a second gallery. The second test
 * covers when the gallery reads the folders: at once if it is on screen, otherwise at the first
 * call that needs its contents. Group 0 is the recent list in both, so the styles start at 1.
 */
#include "app/mainform/design/templategallery.h"
#include "core/templates/recents.h"
#include "core/ui/groupimagebox.h"

#include "support/testsandbox.h"

#include <QApplication>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace app;

namespace {

// The relative path gives both the group, by its folder, and the template, by its file name. A
// failed assertion ends only this helper, not the test that called it.
void picture(const testsupport::TestSandbox& sandbox, const QString& relative, const QColor& colour)
{
    const QString path = sandbox.root() + relative;
    QDir().mkpath(QFileInfo(path).path());
    QImage image(220, 180, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, "JPG"));
}

// The picture may be drawn by a child widget, and QTest sends the click straight to the widget it
// is given. So the child under the centre is looked up and the point is mapped from the box into
// that child. The box must be visible and laid out, or there is no valid place to click.
void clickItem(core::ui::TGroupImageBox& box, int group, int index)
{
    const QRect rect = box.ItemRect(group, index);
    ASSERT_TRUE(rect.isValid());
    QWidget* target = box.childAt(rect.center());
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&box, rect.center()));
}

} // namespace

TEST(TemplateGalleryTab, StylesInOrderAndTheMostUsedOnTop)
{
    testsupport::TestSandbox sandbox;
    picture(sandbox, QStringLiteral("style/classic/paper.jpg"), QColor(200, 180, 140));
    picture(sandbox, QStringLiteral("style/classic/wood.jpg"), QColor(140, 90, 50));
    picture(sandbox, QStringLiteral("style/float/normal.jpg"), QColor(60, 80, 110));
    // The order file says "Float" while the folder is "float", so names match without regard to
    // case. Classic is not listed and comes after it, which gives recent 0, float 1, classic 2.
    sandbox.writeFile(QStringLiteral("style/order.xml"), "<orders><Order name=\"Float\"/></orders>");
    const QString recents = sandbox.root() + QStringLiteral("user/templates_recent.xml");

    TemplateGallery gallery;
    QStringList chosen;
    gallery.Choose = [&](const QString& group, const QString& name) { chosen << group + u'/' + name; };
    gallery.resize(300, 520);
    gallery.show();
    gallery.Build(sandbox.root() + QStringLiteral("style/"), recents);
    EXPECT_EQ(gallery.Groups(), (QStringList { "recent", "float", "classic" }));
    EXPECT_TRUE(QFileInfo::exists(recents)) << "the recent list is made when missing";
    core::ui::TGroupImageBox& box = *gallery.gmb_template;
    ASSERT_EQ(box.ItemCount(2), 2);
    EXPECT_EQ(box.ItemName(2, 1), QStringLiteral("wood"));

    // Lets the shown gallery finish its layout before the first click needs item positions.
    QApplication::processEvents();
    for (int use = 1; use <= 3; ++use) {
        // The place is asked for anew on every click, because the first use adds a picture to the
        // recent group above and may move this one down. Three uses of one template still make one
        // recent entry.
        clickItem(box, 2, 1);
        EXPECT_EQ(box.ItemCount(0), 1) << "shown from the first use; use " << use;
    }
    EXPECT_EQ(chosen, (QStringList { "classic/wood", "classic/wood", "classic/wood" }));
    EXPECT_EQ(box.ItemName(0, 0), QStringLiteral("wood"));
    EXPECT_EQ(box.SelectedGroup(), 2);

    clickItem(box, 0, 0);
    EXPECT_EQ(chosen.last(), QStringLiteral("recent/wood")) << "the window resolves the recent group";
    // Still 3 from the clicks in the style group, although the pick in the recent group was the
    // fourth call of Choose.
    EXPECT_EQ(gallery.Recents().Recent(0)->RecentCount, 3) << "a recent pick counts no extra use";

    // Both names are given in another case than the files have, and the item is still found.
    gallery.SelectTemplate(QStringLiteral("FLOAT"), QStringLiteral("Normal"));
    EXPECT_EQ(box.SelectedGroup(), 1);
    EXPECT_EQ(box.SelectedName(), QStringLiteral("normal"));
    EXPECT_EQ(chosen.size(), 4) << "selecting from code fires nothing";
    EXPECT_FALSE(gallery.lb_replaced->isVisible());
    gallery.ShowReplaced({ QStringLiteral("title colour"), QStringLiteral("background") });
    QApplication::processEvents();
    EXPECT_TRUE(gallery.lb_replaced->isVisible());
    EXPECT_TRUE(gallery.lb_replaced->text().contains(QStringLiteral("title colour, background")));
    gallery.grab().save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/templates.png"));
    gallery.ShowReplaced({});
    EXPECT_FALSE(gallery.lb_replaced->isVisible()) << "a template that replaced nothing says nothing";

    // The first gallery is still alive here, so the uses must have been written as they happened
    // and not when it is destroyed.
    TemplateGallery again;
    again.Build(sandbox.root() + QStringLiteral("style/"), recents);
    EXPECT_EQ(again.gmb_template->ItemCount(0), 1) << "the uses were saved";
}

// The window builds the gallery only when it is needed: its tab shows, or a template is looked up or selected
// before that (a project opened from the command line, before the window shows).
TEST(TemplateGalleryTab, BuiltWhenFirstShownOrAskedFor)
{
    testsupport::TestSandbox sandbox;
    picture(sandbox, QStringLiteral("style/classic/wood.jpg"), QColor(140, 90, 50));
    picture(sandbox, QStringLiteral("style/float/normal.jpg"), QColor(60, 80, 110));
    picture(sandbox, QStringLiteral("style/classic/paper.jpg"), QColor(200, 180, 140));
    const QString style = sandbox.root() + QStringLiteral("style/");
    const QString recents = sandbox.root() + QStringLiteral("user/templates_recent.xml");
    const struct {
        const char* what;
        // The first action that needs the contents. Each case gets a fresh gallery, so one trigger
        // cannot hide that another fails to build.
        std::function<void(TemplateGallery&)> firstNeed;
    } cases[] = {
        { "the tab shows", [](TemplateGallery& gallery) { gallery.show(); } },
        { "the recent list is asked for", [](TemplateGallery& gallery) { gallery.Recents(); } },
        { "a template is selected",
            [](TemplateGallery& gallery) {
                gallery.SelectTemplate(QStringLiteral("float"), QStringLiteral("normal"));
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the list made by the previous case would still exist, and the check that
        // nothing is written early would fail.
        QFile::remove(recents);
        TemplateGallery gallery;
        gallery.BuildWhenNeeded(style, recents);
        EXPECT_EQ(gallery.gmb_template->ItemCount(1), 0) << "nothing read before it is needed";
        EXPECT_FALSE(QFileInfo::exists(recents));
        c.firstNeed(gallery);
        // The sum is 3 whichever style comes first: two pictures in classic and one in float.
        EXPECT_EQ(gallery.gmb_template->ItemCount(1) + gallery.gmb_template->ItemCount(2), 3);
        EXPECT_TRUE(QFileInfo::exists(recents));
        EXPECT_EQ(gallery.Groups().size(), 3);
    }
    TemplateGallery shown;
    shown.resize(300, 520);
    // Shown before BuildWhenNeeded, the reverse of the cases above, so no later event is there to
    // start the build.
    shown.show();
    shown.BuildWhenNeeded(style, recents);
    EXPECT_EQ(shown.Groups().size(), 3) << "a gallery already on screen is built at once";
    EXPECT_EQ(shown.gmb_template->ItemCount(2), 1);

    // Filled before it was laid out (a project opened before the window shows), it looks the same once shown.
    TemplateGallery early;
    early.BuildWhenNeeded(style, recents);
    early.SelectTemplate(QStringLiteral("float"), QStringLiteral("normal"));
    // The same size as the gallery above, as item places can only be compared at equal width. The
    // item checked is in the last group, so its top depends on the height of the group before it:
    // with paper and wood in two rows it would sit lower.
    early.resize(300, 520);
    early.show();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(early.gmb_template->ItemRect(2, 0), shown.gmb_template->ItemRect(2, 0))
        << "the two pictures of the style above share one row";
}
