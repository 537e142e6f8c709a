/*
 * Drives an image button with mouse events and tells by colour which of its pictures is on show:
 * gray for MouseLeave, yellow for MouseEnter and dark blue for ClickLock. The fixture builds a
 * shown window with the button in it and sends the enter and leave events. The tests then follow
 * the picture through sequences of events with the button locked and unlocked, where each check
 * depends on the state left by the steps before it.
 */
#include "core/ui/imagebtn.h"

#include <QApplication>
#include <QEnterEvent>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <functional>

#include <gtest/gtest.h>

using core::ui::TOrlImageBtn;

namespace {

QPixmap solid(Qt::GlobalColor color)
{
    QPixmap picture(12, 10);
    picture.fill(color);
    return picture;
}

// A shown button with three pictures told apart by colour.
class ImageBtnTest : public ::testing::Test {
public:
    ImageBtnTest()
    {
        window.resize(100, 60);
        button = new TOrlImageBtn(&window);
        button->SetPictureMouseLeave(solid(Qt::gray));
        button->SetPictureMouseEnter(solid(Qt::yellow));
        button->SetPictureClickLock(solid(Qt::darkBlue));
        button->setGeometry(10, 10, 12, 10);
        window.show();
    }

    QColor shown() const
    {
        // Each picture has a single colour, so one pixel identifies it. With no picture the result
        // is an invalid colour, which equals none of the expected ones.
        const QPixmap picture = button->currentPicture();
        return picture.isNull() ? QColor() : picture.toImage().pixelColor(0, 0);
    }
    void enter()
    {
        // The event is sent straight to the button, so the result does not depend on where the
        // real cursor is.
        QEnterEvent event(QPointF(2, 2), QPointF(12, 12), button->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(button, &event);
    }
    void leave()
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(button, &event);
    }

    QWidget window;
    TOrlImageBtn* button = nullptr;
};

} // namespace

TEST_F(ImageBtnTest, SettingPicturesShowsNothingNew)
{
    EXPECT_FALSE(button->LockState());
    // All three pictures are set and the window is shown, but nothing is displayed before the
    // first change of state.
    EXPECT_TRUE(button->currentPicture().isNull());
    enter();
    button->SetPictureMouseEnter(solid(Qt::red));
    EXPECT_EQ(shown(), QColor(Qt::yellow)) << "the copy on show stays until the next change of state";
    leave();
    enter();
    EXPECT_EQ(shown(), QColor(Qt::red));
}

TEST_F(ImageBtnTest, LockedKeepsClickLockThroughEnterLeaveAndPress)
{
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    button->SetLockState(true);
    EXPECT_EQ(shown(), QColor(Qt::darkBlue));
    enter();
    EXPECT_EQ(shown(), QColor(Qt::darkBlue)) << "enter";
    leave();
    EXPECT_EQ(shown(), QColor(Qt::darkBlue)) << "leave";
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_EQ(shown(), QColor(Qt::darkBlue)) << "press";
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_EQ(shown(), QColor(Qt::darkBlue)) << "click";
    EXPECT_EQ(clicks.count(), 1);

    // A click renews ClickLock before its handlers run, so a picture set while locked shows then.
    button->SetPictureClickLock(solid(Qt::magenta));
    EXPECT_EQ(shown(), QColor(Qt::darkBlue));
    QColor seenByHandler;
    QObject::connect(button, &QAbstractButton::clicked, [&] { seenByHandler = shown(); });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(seenByHandler, QColor(Qt::magenta));
    EXPECT_EQ(clicks.count(), 2);

    // Entering first matters: the gray expected below then comes from unlocking and not from an
    // earlier leave.
    enter();
    button->SetLockState(false);
    EXPECT_EQ(shown(), QColor(Qt::gray)) << "unlocking shows MouseLeave even under the mouse";
}

TEST_F(ImageBtnTest, UnlockedFollowsTheMouse)
{
    // The rows form one sequence and cannot be reordered. For example, the dark blue after the
    // release is left over from the press, and the last unlock gives gray although the button was
    // entered and not left.
    const struct {
        const char* step;
        std::function<void(ImageBtnTest&)> action;
        Qt::GlobalColor expected;
    } steps[] = {
        { "enter", [](ImageBtnTest& t) { t.enter(); }, Qt::yellow },
        { "left press", [](ImageBtnTest& t) { QTest::mousePress(t.button, Qt::LeftButton); }, Qt::darkBlue },
        { "release keeps the press picture", [](ImageBtnTest& t) { QTest::mouseRelease(t.button, Qt::LeftButton); },
            Qt::darkBlue },
        { "leave", [](ImageBtnTest& t) { t.leave(); }, Qt::gray },
        { "enter again", [](ImageBtnTest& t) { t.enter(); }, Qt::yellow },
        { "right press changes nothing", [](ImageBtnTest& t) { QTest::mousePress(t.button, Qt::RightButton); },
            Qt::yellow },
        { "lock", [](ImageBtnTest& t) { t.button->SetLockState(true); }, Qt::darkBlue },
        { "unlock", [](ImageBtnTest& t) { t.button->SetLockState(false); }, Qt::gray },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.action(*this);
        EXPECT_EQ(shown(), QColor(step.expected));
    }
}
