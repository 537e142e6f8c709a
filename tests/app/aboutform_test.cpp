/*
 * Checks the about dialog and the buttons that replace a tab bar, using real widgets. The dialog
 * is first inspected without being shown, then run modally twice, each time with a timer queued
 * beforehand that acts on it from inside its own event loop. The tab buttons are driven from both
 * sides, by a click and by a direct change of tab, and the two must agree.
 */
#include "app/aboutform.h"
#include "app/mainform/design/designtabbuttons.h"
#include "core/pathgetter.h"

#include "support/testsandbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace app;

TEST(AboutForm, ShowsTheVersionOverItsPictureAndClosesOnAClick)
{
    testsupport::TestSandbox sandbox;
    TAboutForm about;
    EXPECT_EQ(about.lb_version->text(), QStringLiteral("v") + core::ProgramVersion());
    ASSERT_FALSE(about.img_about->pixmap().isNull());
    EXPECT_EQ(about.img_about->pixmap().size(), about.size());
    const QImage skin(core::GetSkinFolder() + QStringLiteral("about.png"));
    ASSERT_FALSE(skin.isNull()) << "the program folder's picture";
    EXPECT_EQ(about.img_about->pixmap().toImage().pixelColor(200, 100), skin.pixelColor(200, 100));
    for (const QLabel* label : { about.lb_version, about.lb_link, about.lb_text })
        EXPECT_TRUE(about.rect().contains(label->geometry())) << label->objectName().toStdString();

    // Queued before the call because ShowAboutForm does not return while the dialog is up; the
    // timer fires once the dialog's event loop runs. Clicking the picture gives 1, closing the
    // window gives 2.
    QTimer::singleShot(0, [] {
        auto* shown = qobject_cast<TAboutForm*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        QTest::mouseClick(shown->img_about, Qt::LeftButton, {}, QPoint(50, 50));
    });
    EXPECT_EQ(ShowAboutForm(), 1);
    QTimer::singleShot(0, [] {
        if (QWidget* shown = QApplication::activeModalWidget())
            shown->close();
    });
    EXPECT_EQ(ShowAboutForm(), 2);
}

TEST(DesignTabButtons, ButtonsStandInForTheTabBar)
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* tabs = new QTabWidget(&page);
    tabs->setFixedWidth(300);
    QWidget* pages[4];
    for (QWidget*& tab : pages)
        tabs->addTab(tab = new QWidget, QString());
    // The pages go in as 0, 3, 1, 2 rather than in tab order, so a mix-up of tab index and role
    // shows: rbt_template must lead to pages[3] and rbt_lang must follow pages[1].
    DesignTabButtons buttons(*tabs, pages[0], pages[3], pages[1], pages[2]);
    layout->addWidget(buttons.Column());
    page.show();
    EXPECT_FALSE(tabs->tabBar()->isVisibleTo(&page));
    EXPECT_FALSE(buttons.Button(QStringLiteral("rbt_layout"))->isVisibleTo(&page));
    EXPECT_TRUE(buttons.Button(QStringLiteral("rbt_setting"))->isChecked());

    QTest::mouseClick(buttons.Button(QStringLiteral("rbt_template")), Qt::LeftButton);
    EXPECT_EQ(tabs->currentWidget(), pages[3]);
    tabs->setCurrentWidget(pages[1]);
    EXPECT_TRUE(buttons.Button(QStringLiteral("rbt_lang"))->isChecked());
    EXPECT_FALSE(buttons.Button(QStringLiteral("rbt_template"))->isChecked());

    pages[0]->setEnabled(false);
    EXPECT_FALSE(buttons.Button(QStringLiteral("rbt_setting"))->isEnabled()) << "a disabled tab's button follows";
    pages[0]->setEnabled(true);
    EXPECT_TRUE(buttons.Button(QStringLiteral("rbt_setting"))->isEnabled());
}
