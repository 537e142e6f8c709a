/*
 * Checks the picture button and the scroll box that the page editor is built from. The choice of
 * picture and caption colour is tested first as a plain function of the button's state, then on
 * live buttons that get simulated mouse input. The scroll box test works the same way, with real
 * key and wheel events, and looks at the scroll position that results.
 */
#include "pageeditor/ui/pngbutton.h"
#include "pageeditor/ui/pageeditorscrollbox.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace pageeditor::ui;
using Picture = PngButtonLook::Picture;
using Caption = PngButtonLook::Caption;

TEST(PngButton, LookByState)
{
    // One row of the truth table: the six flags go to ChoosePngButtonLook in this order, and the
    // last two fields are the look expected back. Picture and caption are separate results, since
    // a locked button without a down picture keeps its normal picture but still takes the down
    // colour.
    struct Case {
        const char* what;
        bool locked, down, over, enabled, hasDown, hasOver;
        Picture picture;
        Caption caption;
    };
    const Case cases[] = {
        { "idle", false, false, false, true, true, true, Picture::Normal, Caption::Font },
        { "hovered", false, false, true, true, true, true, Picture::Over, Caption::Font },
        { "pressed over it", false, true, true, true, true, true, Picture::Down, Caption::Down },
        { "pressed, pointer left", false, true, false, true, true, true, Picture::Normal, Caption::Font },
        { "locked without a down picture", true, false, false, true, false, true, Picture::Normal, Caption::Down },
        { "locked and hovered without a down picture", true, false, true, true, false, true, Picture::Over,
            Caption::Down },
        { "locked with a down picture", true, false, false, true, true, true, Picture::Down, Caption::Down },
        { "disabled and hovered", false, false, true, false, true, true, Picture::Disabled, Caption::Grey },
        { "hovered without an over picture", false, false, true, true, true, false, Picture::Normal, Caption::Font },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PngButtonLook look = ChoosePngButtonLook(c.locked, c.down, c.over, c.enabled, c.hasDown, c.hasOver);
        EXPECT_EQ(look.picture, c.picture);
        EXPECT_EQ(look.caption, c.caption);
    }
}

TEST(PngButton, DisabledPictureHasAThirdOfTheAlpha)
{
    QImage normal(2, 1, QImage::Format_ARGB32);
    normal.setPixel(0, 0, qRgba(10, 20, 30, 255));
    normal.setPixel(1, 0, qRgba(40, 50, 60, 100));
    const QImage dimmed = DisabledPicture(normal);
    // A third of 255 is 85, and the colour channels stay as they were.
    EXPECT_EQ(dimmed.pixel(0, 0), qRgba(10, 20, 30, 85));
    // 100 / 3 is cut to 33.
    EXPECT_EQ(qAlpha(dimmed.pixel(1, 0)), 33);
    QImage palette(2, 1, QImage::Format_Indexed8);
    palette.setColorTable({ qRgba(1, 2, 3, 0), qRgba(4, 5, 6, 128) });
    // Fills with index 1, the half-transparent entry, so the expected alpha of 255 shows that the
    // palette colour was made opaque and not dimmed.
    palette.fill(1);
    EXPECT_EQ(DisabledPicture(palette).pixel(0, 0), qRgba(4, 5, 6, 255)) << "a palette picture is only made opaque";

    TPNGButton button;
    button.SetImageNormal(normal);
    QImage over(2, 1, QImage::Format_ARGB32);
    over.fill(Qt::red);
    button.SetImageOver(over);
    button.setEnabled(false);
    button.show();
    QSignalSpy entered(&button, &TPNGButton::mouseEntered);
    QTest::mouseMove(&button, QPoint(5, 5));
    // Sent by hand so that the disabled button surely receives an enter event; it must neither
    // change its picture nor emit mouseEntered.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&button, &enter);
    EXPECT_EQ(button.currentPicture(), button.disabledPicture());
    EXPECT_EQ(entered.count(), 0);
    EXPECT_EQ(button.captionColor(), button.palette().color(QPalette::Disabled, QPalette::WindowText));
}

TEST(PngButton, ClickOnlyWhenReleasedInside)
{
    TPNGButton button;
    button.resize(40, 20);
    button.SetDownFontColor(Qt::yellow);
    button.show();
    QSignalSpy clicked(&button, &TPNGButton::clicked);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    // x = 60 lies outside the 40 pixel wide button, so the press is dropped without a click.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(60, 5));
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_FALSE(button.currentLook().pressed);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicked.count(), 1);
    button.SetLockState(true);
    // The button has no down picture here, so the colour of the caption alone shows the lock.
    EXPECT_EQ(button.captionColor(), QColor(Qt::yellow));
    // A picture wider than the button sits at a negative offset.
    button.SetImageNormal(QImage(60, 10, QImage::Format_ARGB32));
    button.SetLockState(false);
    // The picture is centred: (40 - 60) / 2 = -10 across and (20 - 10) / 2 = 5 down.
    EXPECT_EQ(button.pictureOffset(), QPoint(-10, 5));
}

TEST(PngButton, ScrollBoxKeepsItsViewWhenTheCanvasTakesFocus)
{
    TPageEditorScrollbox box;
    box.resize(200, 200);
    auto* canvas = new QWidget;
    canvas->resize(800, 800);
    auto* field = new QLineEdit(canvas);
    // Far below the 200 pixel high view, so scrolling to the focused field would move the bar away
    // from 0.
    field->move(600, 600);
    box.setWidget(canvas);
    box.show();
    box.verticalScrollBar()->setValue(0);
    field->setFocus();
    QTest::keyClick(&box, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(box.verticalScrollBar()->value(), 0);
    // One wheel notch towards the user, 120 units of angle, which moves the view by 20 pixels.
    QWheelEvent down(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(box.viewport(), &down);
    EXPECT_EQ(box.verticalScrollBar()->value(), 20);
}
