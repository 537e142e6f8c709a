/*
 * Tests how mouse and key input is shared between the host's signals and the movie in the control.
 * Qt test events go to the shown control, the fixture's handlers note each host signal, and the
 * test runtime keeps its own list of the input it was given. Comparing the two lists shows who got
 * what and in which order. The tests cover the plain order, the lock and menu settings that hold
 * buttons back, and the popup menu on the right button.
 */
#include "platform/ui/shockwaveflashex.h"

#include "flashmovies.h"
#include "platform/ui/testflashruntime.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace platform::ui;

namespace {

class FlashInputTest : public ::testing::Test {
protected:
    testsupport::TestSandbox sandbox;
    FlashMovies movies { sandbox };
    TShockwaveFlashEx flash;
    QStringList hostEvents; // each with the number of inputs the movie had seen at that moment

    void SetUp() override
    {
        flash.resize(200, 100);
        flash.show();
        flash.SetMovie(movies.write(QStringLiteral("page.swf")));
        // The movie is looked up when the signal comes, not when the handler is connected, so the
        // count belongs to the movie loaded at that moment even after a test sets another one.
        auto note = [this](const QString& what) {
            hostEvents << QStringLiteral("%1@%2").arg(what).arg(movie()->input().size());
        };
        QObject::connect(
            &flash, &TShockwaveFlashEx::OnMouseDown, [note](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
                note(QStringLiteral("down %1,%2").arg(x).arg(y));
            });
        QObject::connect(&flash, &TShockwaveFlashEx::OnMouseUp, [note] { note(QStringLiteral("up")); });
        QObject::connect(&flash, &TShockwaveFlashEx::OnClick, [note] { note(QStringLiteral("click")); });
        QObject::connect(
            &flash, &TShockwaveFlashEx::OnKeyDown, [note](int key) { note(QStringLiteral("key %1").arg(key)); });
    }

    // The static cast is good only while a movie of the test role is loaded, as it is from SetUp
    // on.
    TestFlashRuntime* movie() const { return static_cast<TestFlashRuntime*>(flash.Runtime()); }

    // "press LeftButton" as "pL", and so on.
    QString shortInput() const
    {
        QStringList entries;
        for (const QString& entry : movie()->input())
            entries << entry.left(1) + entry.section(u' ', 1).left(1);
        return entries.join(u' ');
    }
};

TEST_F(FlashInputTest, HostSeesMouseAndKeysBeforeTheMovie)
{
    QTest::mousePress(&flash, Qt::LeftButton, {}, QPoint(30, 40));
    QTest::mouseRelease(&flash, Qt::LeftButton, {}, QPoint(30, 40));
    QTest::keyClick(&flash, Qt::Key_A);

    // The press reaches the host while the movie has seen 0 inputs. The release raises both up and
    // click after 1 input, and the key comes after 2.
    EXPECT_EQ(hostEvents.join(u'|'), QStringLiteral("down 30,40@0|up@1|click@1|key 65@2"));
    EXPECT_EQ(movie()->input().join(u'|'), QStringLiteral("press LeftButton|release LeftButton|key 65"));
}

TEST_F(FlashInputTest, LockAndMenuKeepButtonsFromTheMovie)
{
    // A click, a double click (the second press comes as a double click) and a right click.
    const struct {
        const char* what;
        bool lock;
        bool menu;
        // In the form shortInput gives. The lock holds back everything from the left button, while
        // with the menu off only the right press is missing and its release still comes through.
        const char* movieSees;
    } cases[] = {
        { "nothing kept", false, true, "pL rL dL rL pR rR" },
        { "locked clicks", true, true, "pR" },
        { "menu off", false, false, "pL rL dL rL rR" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The movie is set again for each case because shortInput is compared whole and must not
        // hold input from the case before.
        flash.SetMovie(movies.write(QStringLiteral("page.swf")));
        flash.SetLockMouseClick(c.lock);
        flash.SetMenu(c.menu);
        hostEvents.clear();

        QTest::mouseClick(&flash, Qt::LeftButton, {}, QPoint(5, 5));
        // The event is built by hand to send the second press alone; the release that belongs to
        // it follows separately.
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(5, 5), flash.mapToGlobal(QPointF(5, 5)),
            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&flash, &doubleClick);
        QTest::mouseRelease(&flash, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(&flash, Qt::RightButton, {}, QPoint(5, 5));

        EXPECT_EQ(shortInput(), QString::fromLatin1(c.movieSees));
        // The host's own events do not depend on what the movie is kept from: a double click is no new press.
        EXPECT_EQ(hostEvents.filter(QStringLiteral("click")).size(), 1);
    }
}

TEST_F(FlashInputTest, RightButtonReleasedAfterPressPopsThePopupMenu)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    flash.SetPopupMenu(&menu);
    // With the menu off the movie does not get the right press, and the popup has to open all the
    // same.
    flash.SetMenu(false);

    QTest::mouseRelease(&flash, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_FALSE(menu.isVisible()); // a release without a press on the control
    QTest::mouseClick(&flash, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(menu.isVisible());
    // The click returned with the menu still open, so the test has to close it.
    menu.hide();
}

} // namespace
