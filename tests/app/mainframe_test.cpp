/*
 * Checks the main window's frame on a bare frameless form: its skins, maximise and restore,
 * layout, dragging and window buttons, and the linked states of the publish and update buttons.
 * The fixture builds a MainFrame on the form, and the tests reach its parts by object name. What a
 * widget shows is compared with the picture file read from the skin folder, so the expected images
 * are never stored in the tests. A skin has to be applied before its pictures are compared, which
 * is why the frame tests begin with ApplySkin.
 */
#include "app/mainform/mainframe.h"

#include "app/mainform/skinpictures.h"
#include "core/pathgetter.h"
#include "core/ui/baseform.h"
#include "core/ui/bitmapbutton.h"
#include "support/testsandbox.h"

#include <QApplication>
#include <QEnterEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using app::MainFrame;

namespace {

// A frameless top-level base form carrying the frame, as the main window does.
class MainFrameTest : public ::testing::Test {
protected:
    MainFrameTest()
    {
        form.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        frame = new MainFrame(form);
        frame->titleLabel()->setText(QStringLiteral("Orlanta Leafwright "));
        frame->menuBar()->addMenu(QStringLiteral("File"));
        frame->menuBar()->addMenu(QStringLiteral("Help"));
        auto* page = new QLabel(QStringLiteral("page"));
        page->setObjectName(QStringLiteral("rpc_main"));
        // The layout makes the label a child of the body area, which then owns it.
        frame->bodyArea()->layout()->addWidget(page);
    }

    // Searches the form at any depth. It gives null when no widget has both this name and this
    // type, so the names used in the tests must match the ones the frame sets.
    template <typename T = QWidget> T* child(const char* name) const { return form.findChild<T*>(QLatin1String(name)); }
    static QImage skinImage(const QString& relative) { return QImage(core::GetSkinFolder() + relative); }
    QImage shownImage(const char* label) const { return child<QLabel>(label)->pixmap().toImage(); }

    // The colour drawn on screen in the middle of the title bar's empty stretch.
    QColor titleBarColour()
    {
        // The spot is three fifths across and half way down, in a bar 900 wide at x = 540, and is
        // mapped to the form because the whole form is grabbed.
        const QWidget* top = child("pnl_top");
        const QPoint spot = top->mapTo(&form, QPoint(top->width() * 3 / 5, top->height() / 2));
        return form.grab().toImage().pixelColor(spot);
    }

    // Delivers the event straight to the target, so the real pointer is not involved. The local
    // position is worked out from the global one at each call, because a drag moves the window
    // under a point given in screen coordinates. `buttons` is what is held during the event, hence
    // none for a release.
    void sendMouse(QWidget* target, QEvent::Type type, QPoint global, Qt::MouseButtons buttons)
    {
        const QPointF local = target->mapFromGlobal(global);
        QMouseEvent event(type, local, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    // Every visible widget of the form lies inside its parent.
    void expectChildrenInsideParents()
    {
        for (const QWidget* widget : form.findChildren<QWidget*>()) {
            // Windows such as popup menus are skipped because their geometry is in screen
            // coordinates, not relative to the parent. isVisibleTo leaves out widgets that were
            // hidden on purpose, whose geometry may be stale.
            if (!widget->isVisibleTo(&form) || widget->isWindow())
                continue;
            const QRect parentRect = widget->parentWidget()->rect();
            EXPECT_TRUE(parentRect.contains(widget->geometry()))
                << widget->objectName().toStdString() << " of " << widget->metaObject()->className();
        }
    }

    // Declared first, so it is set up before the form and torn down after it.
    testsupport::TestSandbox sandbox;
    core::ui::TBaseForm form;
    MainFrame* frame = nullptr;
};

} // namespace

TEST_F(MainFrameTest, EachSkinBringsItsPicturesAndTitleColour)
{
    form.resize(900, 600);
    form.show();
    // Welcome comes round a second time so that the switch is tried in both directions: a picture
    // or colour left over from design would fail the last row.
    const struct {
        bool welcome;
        const char* folder;
        const char* menu;
        QColor title;
        bool darkHead;
    } skins[] = {
        { true, "welcome/", "menu_view.jpg", Qt::white, true },
        { false, "design/", "menu_design.jpg", Qt::black, false },
        { true, "welcome/", "menu_view.jpg", Qt::white, true },
    };
    for (const auto& skin : skins) {
        SCOPED_TRACE(skin.folder);
        frame->ApplySkin(skin.welcome);
        // Lets the pending layout and paint events run before heights and drawn colours are read.
        QApplication::processEvents();
        const QString folder = QLatin1String(skin.folder);
        EXPECT_EQ(frame->isWelcomeSkin(), skin.welcome);
        EXPECT_EQ(frame->titleLabel()->palette().color(QPalette::WindowText), skin.title);
        EXPECT_EQ(shownImage("img_main_head_center"), skinImage(folder + "img_main_head_center.jpg"));
        EXPECT_EQ(shownImage("img_top_left"), skinImage(folder + "img_body_left.jpg")) << "beside the menu bar";
        EXPECT_EQ(shownImage("img_bottom_right"), skinImage(folder + "img_bottom_right.jpg"));
        EXPECT_EQ(
            child<core::ui::BitmapButton>("rbt_close")->normalPicture().toImage(), skinImage(folder + "x_normal.bmp"));
        EXPECT_EQ(
            child<core::ui::BitmapButton>("rbt_normal")->hotPicture().toImage(), skinImage(folder + "n_selected.bmp"));
        // The menu strip carries its picture as the texture of its palette's window brush, not as
        // a label's pixmap.
        EXPECT_EQ(child("ttb_menu")->palette().window().texture().toImage(), skinImage(QLatin1String(skin.menu)));
        const QColor head = titleBarColour();
        // Lightness runs from 0 to 255. A threshold is enough here, since the pictures themselves
        // are compared exactly above.
        EXPECT_EQ(head.lightness() < 100, skin.darkHead) << head.name().toStdString();
        EXPECT_EQ(child("pnl_top")->height(), skinImage(folder + "img_main_head_center.jpg").height());
    }
}

TEST_F(MainFrameTest, MaximiseFillsTheAvailableAreaAndRestoreComesBack)
{
    frame->ApplySkin(false);
    form.setGeometry(40, 30, 500, 350);
    form.show();
    // The available geometry leaves out areas such as the taskbar, so a maximised frameless window
    // must match this and not the full screen.
    const QRect area = form.screen()->availableGeometry();
    auto* rbt_max = child<core::ui::BitmapButton>("rbt_max");
    auto* rbt_normal = child<core::ui::BitmapButton>("rbt_normal");

    QTest::mouseClick(rbt_max, Qt::LeftButton);
    EXPECT_TRUE(frame->isMaximised());
    EXPECT_EQ(form.geometry(), area);
    EXPECT_FALSE(rbt_max->isVisible());
    EXPECT_TRUE(rbt_normal->isVisible());
    // A mask kept from the 500 by 350 window would not reach the bottom right pixel of a larger
    // area. The top right pixel has to stay outside, because the corner there is rounded.
    EXPECT_TRUE(form.mask().contains(QPoint(area.width() - 1, area.height() - 1)))
        << "the rounded region follows the new size";
    EXPECT_FALSE(form.mask().contains(QPoint(area.width() - 1, 0)));
    expectChildrenInsideParents();

    QTest::mouseClick(rbt_normal, Qt::LeftButton);
    EXPECT_FALSE(frame->isMaximised());
    EXPECT_EQ(form.geometry(), QRect(40, 30, 500, 350)) << "the size before maximising";
    EXPECT_TRUE(rbt_max->isVisible());
    EXPECT_FALSE(rbt_normal->isVisible());

    frame->Maximise();
    // Restoring to a given size ignores the remembered geometry of 40, 30 and centres the window
    // in the available area instead.
    frame->Restore(420, 300);
    EXPECT_EQ(form.size(), QSize(420, 300));
    EXPECT_EQ(form.geometry().center(), area.center());
    EXPECT_TRUE(rbt_max->isVisible());

    // The design skin is still applied, so both pictures of the button are expected from its
    // folder.
    frame->SetMaximiseEnabled(false);
    EXPECT_EQ(rbt_max->currentPicture().toImage(), skinImage("design/o_disabled.bmp"));
    frame->SetMaximiseEnabled(true);
    EXPECT_EQ(rbt_max->currentPicture().toImage(), skinImage("design/o_normal.bmp"));
}

TEST_F(MainFrameTest, FrameLaysOutInsideTheFormAtEverySize)
{
    for (bool welcome : { true, false }) {
        frame->ApplySkin(welcome);
        // The large size comes first, so the second pass also shows that the layout shrinks again
        // on a form that is already visible.
        for (const QSize size : { QSize(1119, 706), QSize(640, 420) }) {
            SCOPED_TRACE(QStringLiteral("%1 %2x%3")
                             .arg(welcome ? "welcome" : "design")
                             .arg(size.width())
                             .arg(size.height())
                             .toStdString());
            form.resize(size);
            form.show();
            QApplication::processEvents();
            expectChildrenInsideParents();
            const QWidget* body = frame->bodyArea();
            EXPECT_EQ(body->parentWidget(), child("pnl_body"));
            // The sides of the frame may take fewer than 20 pixels of the width together.
            EXPECT_GT(body->width(), size.width() - 20);
            // QRect::bottom() is the last row inside the rectangle, so a bar flush with the edge
            // of a 706 high form ends at 705.
            EXPECT_EQ(child("pnl_bottom")->geometry().bottom(), size.height() - 1);
            EXPECT_EQ(child<QMenuBar>("main_menu")->parentWidget(), child("ttb_menu"));
            const QWidget* close = child("rbt_close");
            // The mapped point is one past the button's last column. At a width of 1119 it falls
            // on 1118, which leaves exactly one column to the right for the frame line.
            EXPECT_EQ(close->mapTo(&form, QPoint(close->width(), 0)).x(), size.width() - 1)
                << "the close button sits at the right, inside the frame line";
        }
    }
}

TEST_F(MainFrameTest, TitleBarDragsTheWindowUnlessMaximised)
{
    frame->ApplySkin(true);
    for (const char* handle : { "img_main_head_center", "img_title", "lb_title" }) {
        SCOPED_TRACE(handle);
        // Each handle starts from the same place, so a drag by 30, 20 must end at 80, 70 whichever
        // one is used.
        form.setGeometry(50, 50, 600, 400);
        form.show();
        QWidget* target = child(handle);
        // Taken after the form is placed and shown, since the mapping depends on where the window
        // is now.
        const QPoint start = target->mapToGlobal(QPoint(2, 2));
        sendMouse(target, QEvent::MouseButtonPress, start, Qt::LeftButton);
        sendMouse(target, QEvent::MouseMove, start + QPoint(30, 20), Qt::LeftButton);
        sendMouse(target, QEvent::MouseButtonRelease, start + QPoint(30, 20), Qt::NoButton);
        EXPECT_EQ(form.pos(), QPoint(80, 70));
        // A drag that outlived the release would follow this move to 110, 110.
        sendMouse(target, QEvent::MouseMove, start + QPoint(60, 60), Qt::NoButton);
        EXPECT_EQ(form.pos(), QPoint(80, 70)) << "moving without the button does not drag";
    }
    frame->Maximise();
    const QPoint before = form.pos();
    QWidget* head = child("img_main_head_center");
    const QPoint start = head->mapToGlobal(QPoint(2, 2));
    sendMouse(head, QEvent::MouseButtonPress, start, Qt::LeftButton);
    sendMouse(head, QEvent::MouseMove, start + QPoint(30, 20), Qt::LeftButton);
    EXPECT_EQ(form.pos(), before);
}

TEST_F(MainFrameTest, WindowButtonsMinimiseAndClose)
{
    frame->ApplySkin(true);
    form.show();
    QTest::mouseClick(child("rbt_min"), Qt::LeftButton);
    EXPECT_TRUE(form.windowState() & Qt::WindowMinimized);
    // Brought back from the minimised state so that the close click goes to a window on screen.
    form.showNormal();
    QTest::mouseClick(child("rbt_close"), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(MainFrameTest, MissingPictureRaisesAndLeavesTheSkinOnShow)
{
    // Applied while the skin folder is still complete, so there is a whole skin on show to fall
    // back on.
    frame->ApplySkin(true);
    // A program folder whose design skin lacks one picture.
    const QString exe = sandbox.root() + QStringLiteral("program/");
    const QString source = core::GetSkinFolder();
    // Listing with QDir::Files does not descend into subfolders, so each folder of the skin is
    // copied by its own pass.
    for (const QString& relative : { QStringLiteral(""), QStringLiteral("welcome/"), QStringLiteral("design/") }) {
        QDir().mkpath(exe + QStringLiteral("skin/") + relative);
        for (const QString& name : QDir(source + relative).entryList(QDir::Files))
            QFile::copy(source + relative + name, exe + QStringLiteral("skin/") + relative + name);
    }
    const QString missing = exe + QStringLiteral("skin/design/m_pressed.bmp");
    ASSERT_TRUE(QFile::remove(missing));
    // The variable has to be set before InitPathGetter runs again, so that the design skin is
    // looked for in the copy with the gap. The path in the exception shows that it was.
    qputenv("PAGEWING_EXE_FOLDER", exe.toUtf8());
    core::InitPathGetter();

    try {
        frame->ApplySkin(false);
        // Reached only if ApplySkin returns normally; the exception jumps past it.
        ADD_FAILURE() << "no SkinMissing";
    } catch (const app::SkinMissing& error) {
        EXPECT_EQ(error.path(), missing);
    }
    // The failed switch must leave nothing half done: the flag, the title colour and the head
    // picture are checked separately, because each could have been changed before the gap was met.
    EXPECT_TRUE(frame->isWelcomeSkin());
    EXPECT_EQ(frame->titleLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(shownImage("img_main_head_center"), skinImage("welcome/img_main_head_center.jpg"))
        << "nothing of the design skin was shown";
    const QString log = QString::fromUtf8(testsupport::ReadFile(sandbox.userFolder() + QStringLiteral("Log/log1.txt")));
    EXPECT_TRUE(log.contains(QStringLiteral("file is missing! ") + missing)) << log.toStdString();
}

// The two halves of a button light up together. Hovering over the arrow also selects publish, but
// pressing the arrow leaves publish merely selected, while pressing publish presses both. In the
// update pair, the button and the count show the same state in each step.
TEST_F(MainFrameTest, PublishGroupButtonsActAsOne)
{
    core::ui::BitmapButton publish(&form), down(&form), download(&form), num(&form);
    app::SkinPublishGroup(publish, down);
    app::SkinUpdateButtons(download, num);
    form.show();
    // Reads the normal picture, because a linked state is shown by swapping that picture: the
    // partner is not under the pointer, so its own hot or pressed picture would not appear.
    auto up = [](const core::ui::BitmapButton& button) { return button.normalPicture().toImage(); };
    auto picture = [](const char* name) { return skinImage(QStringLiteral("publish/") + QLatin1String(name)); };
    auto send = [](QWidget& target, QEvent::Type type) {
        if (type == QEvent::Enter) {
            QEnterEvent event(QPointF(1, 1), QPointF(1, 1), target.mapToGlobal(QPointF(1, 1)));
            QApplication::sendEvent(&target, &event);
        } else if (type == QEvent::Leave) {
            QEvent event(QEvent::Leave);
            QApplication::sendEvent(&target, &event);
        } else {
            // Stands for a whole click, so the pressed pictures expected after such a step are
            // those that remain once the button is released.
            QTest::mousePress(&target, Qt::LeftButton);
            QTest::mouseRelease(&target, Qt::LeftButton);
        }
    };
    // The steps run on the same four buttons and build on each other, so their order matters: each
    // leave step returns its pair to normal before the next one is tried.
    const struct {
        const char* step;
        QWidget* target;
        QEvent::Type type;
        const char *publish, *arrow, *btn, *num;
    } steps[] = {
        { "at start", nullptr, QEvent::None, "publish_normal.bmp", "arrow_normal.bmp", "btn_normal.bmp",
            "num_normal.bmp" },
        { "enter the arrow", &down, QEvent::Enter, "publish_selected.bmp", "arrow_selected.bmp", "btn_normal.bmp",
            "num_normal.bmp" },
        { "press the arrow", &down, QEvent::MouseButtonPress, "publish_selected.bmp", "arrow_pressed.bmp",
            "btn_normal.bmp", "num_normal.bmp" },
        { "leave the arrow", &down, QEvent::Leave, "publish_normal.bmp", "arrow_normal.bmp", "btn_normal.bmp",
            "num_normal.bmp" },
        { "press publish", &publish, QEvent::MouseButtonPress, "publish_pressed.bmp", "arrow_pressed.bmp",
            "btn_normal.bmp", "num_normal.bmp" },
        { "leave publish", &publish, QEvent::Leave, "publish_normal.bmp", "arrow_normal.bmp", "btn_normal.bmp",
            "num_normal.bmp" },
        { "enter the count", &num, QEvent::Enter, "publish_normal.bmp", "arrow_normal.bmp", "btn_selected.bmp",
            "num_selected.bmp" },
        { "press the update button", &download, QEvent::MouseButtonPress, "publish_normal.bmp", "arrow_normal.bmp",
            "btn_pressed.bmp", "num_pressed.bmp" },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        if (step.target)
            send(*step.target, step.type);
        EXPECT_EQ(up(publish), picture(step.publish));
        EXPECT_EQ(up(down), picture(step.arrow));
        EXPECT_EQ(up(download), picture(step.btn));
        EXPECT_EQ(up(num), picture(step.num));
    }
    // Besides the swapped normal picture, each button also has its own hot and pressed pictures,
    // for when the pointer is on it.
    EXPECT_EQ(publish.hotPicture().toImage(), picture("publish_selected.bmp"));
    EXPECT_EQ(down.pressedPicture().toImage(), picture("arrow_pressed.bmp"));

    // A disabled command looks disabled: grey, not the orange of one that runs.
    publish.setEnabled(false);
    // Equal red and blue at the centre rule out orange, which has far more red than blue.
    const QImage shown = publish.currentPicture().toImage();
    const QColor centre = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    EXPECT_EQ(centre.red(), centre.blue());
    EXPECT_NE(shown, picture("publish_normal.bmp"));
}
