/*
 * Lays out the real settings panel against a host that does nothing, checks the geometry of its
 * controls and saves a picture of each state. Every state goes the same way: the search text or
 * the group headers change what shows, the body of each visible group is measured, and only then
 * is the panel grabbed. The measuring comes right after the change with no event processing
 * between, so the panel has to have its layout settled by then.
 */
#include "app/settings/settingspanel.h"
#include "core/project/project.h"
#include "preview/flashadapter.h"
#include "support/testsandbox.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Owns the project and the adapter it hands out, so it must outlive the panel that holds a
// reference to it. The rebuild, reload and mini preview calls are empty: loading and filtering
// settings here starts no other work.
class QuietHost : public app::SettingsPanelHost {
public:
    core::TProject* Project() override { return &project; }
    preview::TFlashAdapter& Adapter() override { return adapter; }
    void RebuildLayoutXml() override { }
    void ReloadDesignMovie() override { }
    void SetMiniPreview(bool, int, int) override { }
    QStringList PreloaderNames() const override { return { QStringLiteral("bookcase") }; }
    core::TProject project;
    preview::TFlashAdapter adapter;
};

// Events are run first so that pending layout and paint work is in the picture. The folder is made
// on demand, because saving an image does not create it.
void save(QWidget& widget, const char* name)
{
    QCoreApplication::processEvents();
    QDir().mkpath(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER));
    EXPECT_TRUE(widget.grab().save(QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/") + QLatin1String(name)));
}

// Visible controls of each group body that leave it or overlap another visible control of it.
QStringList misplaced(const app::SettingsPanel& panel)
{
    QStringList faults;
    for (int g = 0; g < panel.GroupCount(); ++g) {
        // The body is looked up by name, the group's object name plus "_body". A group without
        // one, or with a hidden one, adds no faults.
        const QWidget* body = panel.Group(g)->findChild<QWidget*>(panel.Group(g)->objectName() + "_body");
        if (!body || !body->isVisibleTo(&panel))
            continue;
        std::vector<const QWidget*> shown;
        for (const QWidget* child : body->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isVisibleTo(&panel))
                continue;
            // A child's geometry is in its parent's coordinates, the same ones body->rect() uses,
            // so the two compare without mapping.
            if (!body->rect().contains(child->geometry()))
                faults << child->objectName() + QStringLiteral(" outside ") + body->objectName();
            // Each control is compared only with those already passed, so an overlapping pair is
            // reported once. Controls that merely touch are fine: one covering x 0 to 9 and the
            // next starting at 10 do not intersect.
            for (const QWidget* other : shown) {
                if (other->geometry().intersects(child->geometry()))
                    faults << child->objectName() + QStringLiteral(" over ") + other->objectName();
            }
            shown.push_back(child);
        }
    }
    return faults;
}

TEST(SettingsPanelScreenshots, UnfilteredAndSearched)
{
    testsupport::TestSandbox sandbox;
    QuietHost host;
    app::SettingsPanel panel(host);
    panel.resize(300, 900);
    panel.show();
    panel.LoadSettingsControls(host.project);
    panel.FilterSettings(QString());
    EXPECT_EQ(misplaced(panel), QStringList());
    save(panel, "settings.png");

    panel.findChild<QLineEdit*>(QStringLiteral("rdt_search"))->setText(QStringLiteral("zoom"));
    EXPECT_EQ(misplaced(panel), QStringList());
    save(panel, "settings-zoom.png");

    // a row's spin boxes, sliders and colour boxes come with their captions
    panel.findChild<QLineEdit*>(QStringLiteral("rdt_search"))->setText(QStringLiteral("reflection"));
    EXPECT_EQ(misplaced(panel), QStringList());
    save(panel, "settings-reflection.png");
    panel.findChild<QLineEdit*>(QStringLiteral("rdt_search"))->setText(QStringLiteral("background"));
    EXPECT_EQ(misplaced(panel), QStringList());
    save(panel, "settings-background.png");

    // Every group open at once, each laid out without overlaps.
    panel.findChild<QLineEdit*>(QStringLiteral("rdt_search"))->clear();
    for (const char* name : { "rp_book_header", "rp_brand_header", "rp_navigation_header" })
        panel.findChild<QToolButton*>(QString::fromLatin1(name))->click();
    EXPECT_EQ(misplaced(panel), QStringList());
    // The panel grows only after the check, which measures against the group bodies. The height is
    // for the picture, since a grab takes no more than the widget's own size.
    panel.resize(300, 2600);
    save(panel, "settings-all.png");
}

} // namespace
