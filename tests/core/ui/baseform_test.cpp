/*
 * Exercises the base class of the dialogs through a small sample dialog: skin loading,
 * translation, the rounded window shape, modal results and moving the window by its frame. The
 * sample creates its named widgets first and then calls finishCreate, which leads to translation
 * and onCreate. The fixture gives each test its own sandbox, a skin copy that may be damaged, and
 * a way to send mouse events at screen positions. Failure tests look at which pictures are set
 * afterwards to see how far loading came.
 */
#include "core/ui/baseform.h"

#include "core/pathgetter.h"
#include "core/ui/bitmapbutton.h"
#include "languagefixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace core::ui;

namespace {

// A dialog built the way every program dialog is: skin frame, named widgets, two-phase creation.
class TSampleDialog : public TBaseForm {
    Q_OBJECT
public:
    // The order matters: the frame supplies the body that holds the widgets, and finishCreate
    // comes last because translation and onCreate need the widgets to exist. Called from this
    // constructor, it reaches the onCreate below; from the base constructor, a virtual call would
    // not.
    explicit TSampleDialog(bool withOptionalParts = true)
    {
        QWidget* body = CreateSkinFrame();
        auto* layout = new QVBoxLayout(body);
        lb_translated = new QLabel(QStringLiteral("design"), body);
        lb_translated->setObjectName(QStringLiteral("lb_translated"));
        lb_code = new QLabel(QStringLiteral("design"), body);
        lb_code->setObjectName(QStringLiteral("lb_code"));
        rbt_ok = new BitmapButton(body);
        rbt_ok->setObjectName(QStringLiteral("rbt_ok"));
        rbt_ok->setText(QStringLiteral("OK"));
        rbt_cancel = new BitmapButton(body);
        rbt_cancel->setObjectName(QStringLiteral("rbt_cancel"));
        layout->addWidget(lb_translated);
        layout->addWidget(lb_code);
        layout->addWidget(rbt_ok);
        layout->addWidget(rbt_cancel);
        // Leaving these two out shows whether the skin can load without them. The title label sits
        // inside the frame's top left picture, which CreateSkinFrame has made by now.
        if (withOptionalParts) {
            auto* advance = new BitmapButton(body);
            advance->setObjectName(QStringLiteral("rbt_advance"));
            layout->addWidget(advance);
            auto* title = new QLabel(findChild<QLabel*>(QStringLiteral("img_topleft")));
            title->setObjectName(QStringLiteral("img_title"));
        }
        connect(rbt_ok, &QAbstractButton::clicked, this, &QDialog::accept);
        connect(rbt_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
        finishCreate();
    }

    QLabel* lb_translated;
    QLabel* lb_code;
    BitmapButton* rbt_ok;
    BitmapButton* rbt_cancel;
    // Keeps what the label showed when onCreate ran, so that a test can prove the order
    // afterwards.
    QString translatedTextSeenByOnCreate;

protected:
    void onCreate() override
    {
        translatedTextSeenByOnCreate = lb_translated->text();
        // Sets a text after translation, so it replaces the Caption that the language file has for
        // the same label.
        lb_code->setText(core::GetLangConstant(QStringLiteral("LANG_CODE")));
    }
};

// The root carries the class name and each child an object name, which is how captions find their
// widgets. lb_code has a caption on purpose, to be overruled by onCreate.
const QByteArray kDialogForms = R"(<TSampleDialog Caption="Sample dialog">
  <lb_translated Caption="translated"/><lb_code Caption="translated too"/><rbt_ok Caption="Okay"/>
</TSampleDialog>)";

class BaseFormTest : public ::testing::Test {
protected:
    testsupport::TestSandbox sandbox;

    // A copy of the program folder's skin that a test may damage.
    QString copySkin()
    {
        // Folder strings here end in a slash because names are appended to them directly. The
        // files of the top folder and of "design/" are copied, and other subfolders are not.
        const QString target = sandbox.root() + QStringLiteral("skin/");
        const QString source = core::GetSkinFolder();
        for (const QString& relative : { QStringLiteral(""), QStringLiteral("design/") }) {
            QDir().mkpath(target + relative);
            for (const QString& name : QDir(source + relative).entryList(QDir::Files))
                QFile::copy(source + relative + name, target + relative + name);
        }
        return target;
    }

    static bool hasPicture(const QWidget* form, const char* name)
    {
        // A missing label and a label without a picture both give false.
        const auto* label = form->findChild<QLabel*>(QLatin1String(name));
        return label && !label->pixmap().isNull();
    }

    static void sendMouse(QWidget* target, QEvent::Type type, QPoint global, Qt::MouseButtons buttons)
    {
        // The local point is worked out at the moment of sending. Once a drag has moved the
        // window, the same screen position falls on another local point, so callers pass screen
        // positions.
        const QPointF local = target->mapFromGlobal(global);
        // The left button is the one the event is about, while buttons holds what is still down:
        // none for a release.
        QMouseEvent event(type, local, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
};

} // namespace

// Loading succeeds with and without the optional widgets, and the title picture appears exactly
// when its label exists.
TEST_F(BaseFormTest, SkinLoadsFromTheProgramFolderWithAndWithoutOptionalParts)
{
    for (bool optional : { true, false }) {
        SCOPED_TRACE(optional ? "with rbt_advance and img_title" : "without them");
        TSampleDialog dialog(optional);
        EXPECT_TRUE(dialog.LoadSkin());
        EXPECT_TRUE(hasPicture(&dialog, "img_bottomright"));
        EXPECT_FALSE(dialog.rbt_ok->normalPicture().isNull());
        EXPECT_EQ(dialog.rbt_ok->palette().color(QPalette::ButtonText), QColor(Qt::white));
        EXPECT_EQ(dialog.rbt_ok->font().pointSize(), 9);
        EXPECT_EQ(hasPicture(&dialog, "img_title"), optional);
    }
}

// Frame pictures load in a fixed order and the first failure ends the work: the left body picture
// is set, while the right one and the button pictures, which come later, are not.
TEST_F(BaseFormTest, SkinLoadingStopsAtAMissingFramePicture)
{
    const QString skin = copySkin();
    ASSERT_TRUE(QFile::remove(skin + QStringLiteral("design/img_body_center.jpg")));
    TSampleDialog dialog;
    EXPECT_FALSE(dialog.LoadSkin(skin));
    EXPECT_TRUE(hasPicture(&dialog, "img_bodyleft"));
    EXPECT_FALSE(hasPicture(&dialog, "img_bodyright"));
    EXPECT_TRUE(dialog.rbt_ok->normalPicture().isNull());
}

TEST_F(BaseFormTest, SkinNeedsEveryFrameImageAndReadableButtonPictures)
{
    const QString skin = copySkin();
    {
        // The block ends the first dialog before the skin folder is damaged for the second case.
        TSampleDialog dialog;
        // Deleting a child widget also takes it off its parent, so the dialog will not delete it
        // again.
        delete dialog.findChild<QLabel*>(QStringLiteral("img_bottomcenter"));
        EXPECT_FALSE(dialog.LoadSkin(skin));
        EXPECT_TRUE(hasPicture(&dialog, "img_bottomleft"));
    }
    ASSERT_TRUE(QFile::remove(skin + QStringLiteral("pressed.bmp")));
    TSampleDialog dialog;
    EXPECT_FALSE(dialog.LoadSkin(skin));
    // The title picture comes after the button pictures, so a missing pressed.bmp leaves it unset.
    EXPECT_FALSE(hasPicture(&dialog, "img_title"));
}

// The rectangle is one wider than the window and 11 higher, the corner size of 10 plus one: 300 by
// 200 gives 301 by 211.
TEST(BaseFormRegion, RectangleReachesBelowTheWindowSoOnlyTopCornersAreRound)
{
    EXPECT_EQ(TBaseForm::RoundRegionRect(QSize(300, 200)), QRect(0, 0, 301, 211));
    EXPECT_EQ(TBaseForm::RoundRegionRect(QSize(278, 176)), QRect(0, 0, 279, 187));
    EXPECT_EQ(TBaseForm::kRoundCorner, 10);
}

// In a window 200 high the last row is 199, and the rectangle's lower rounding falls below it.
// Both bottom corners therefore stay inside the mask while the two top ones are cut off.
TEST_F(BaseFormTest, RegionCutsTheTopCornersOnly)
{
    TSampleDialog dialog;
    dialog.resize(300, 200);
    dialog.SetRoundRegion();
    const QRegion mask = dialog.mask();
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));
    EXPECT_FALSE(mask.contains(QPoint(299, 0)));
    EXPECT_TRUE(mask.contains(QPoint(150, 0)));
    EXPECT_TRUE(mask.contains(QPoint(0, 199)));
    EXPECT_TRUE(mask.contains(QPoint(299, 199)));
}

TEST_F(BaseFormTest, TranslationRunsBeforeOnCreateAndCodeTextsWin)
{
    // Has to exist before the dialog, because the texts are translated while the dialog is being
    // constructed.
    LanguageFixture language(sandbox, kDialogForms);
    TSampleDialog dialog;
    EXPECT_EQ(dialog.translatedTextSeenByOnCreate, QStringLiteral("translated"));
    EXPECT_EQ(dialog.lb_translated->text(), QStringLiteral("translated"));
    EXPECT_EQ(dialog.lb_code->text(), QStringLiteral("text from code"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sample dialog"));
}

TEST_F(BaseFormTest, OpensOffscreenTranslatedSkinnedAndFrameless)
{
    LanguageFixture language(sandbox, kDialogForms);
    TSampleDialog dialog;
    // The test makes no call to LoadSkin or SetRoundRegion, so the picture and the mask checked
    // below must come from creating or showing the dialog.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dialog.rbt_ok->text(), QStringLiteral("Okay"));
    EXPECT_TRUE(hasPicture(&dialog, "img_topcenter"));
    EXPECT_FALSE(dialog.mask().isEmpty());
}

TEST_F(BaseFormTest, ModalResultsAreOneForOkAndTwoForCancel)
{
    struct Case {
        const char* what;
        std::function<void(TSampleDialog&)> close;
        int result;
    };
    const Case cases[] = {
        { "OK button", [](TSampleDialog& d) { QTest::mouseClick(d.rbt_ok, Qt::LeftButton); }, mrOk },
        { "Cancel button", [](TSampleDialog& d) { QTest::mouseClick(d.rbt_cancel, Qt::LeftButton); }, mrCancel },
        { "Escape", [](TSampleDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, mrCancel },
        { "closed", [](TSampleDialog& d) { d.close(); }, mrCancel },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TSampleDialog dialog;
        // Queued before exec, which blocks until the dialog closes; the action runs once the
        // dialog's event loop has started. The captured references stay valid because exec returns
        // within the same pass of the loop.
        QTimer::singleShot(0, &dialog, [&] { c.close(dialog); });
        EXPECT_EQ(dialog.exec(), c.result);
    }
}

TEST_F(BaseFormTest, DraggingTheFrameMovesTheWindow)
{
    TSampleDialog dialog;
    dialog.move(100, 100);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Read after the window is exposed, not assumed to be 100, 100, as the platform may place it
    // elsewhere.
    const QPoint start = dialog.pos();
    QWidget* head = dialog.findChild<QWidget*>(QStringLiteral("img_topcenter"));
    const QPoint grab = head->mapToGlobal(QPoint(5, 5));
    sendMouse(head, QEvent::MouseButtonPress, grab, Qt::LeftButton);
    sendMouse(head, QEvent::MouseMove, grab + QPoint(30, 20), Qt::LeftButton);
    // The window ends at an offset of 50, 40 and not at 80, 60, the sum of both moves, so each
    // move is measured from the point of the press.
    sendMouse(head, QEvent::MouseMove, grab + QPoint(50, 40), Qt::LeftButton);
    sendMouse(head, QEvent::MouseButtonRelease, grab + QPoint(50, 40), Qt::NoButton);
    EXPECT_EQ(dialog.pos(), start + QPoint(50, 40));
    EXPECT_FALSE(dialog.isDragMoving());

    // With the button released, a further move must leave the window where it is.
    sendMouse(head, QEvent::MouseMove, grab + QPoint(90, 90), Qt::NoButton);
    EXPECT_EQ(dialog.pos(), start + QPoint(50, 40));

    // A label on the body passes the mouse on, so the empty body drags too; a button keeps it.
    const QPoint onLabel = dialog.lb_code->mapToGlobal(QPoint(2, 2));
    QTest::mousePress(dialog.lb_code, Qt::LeftButton, {}, QPoint(2, 2));
    sendMouse(dialog.lb_code, QEvent::MouseMove, onLabel + QPoint(10, 0), Qt::LeftButton);
    // The window has moved by 10 since the press, so the local point is worked out anew for the
    // release.
    QTest::mouseRelease(dialog.lb_code, Qt::LeftButton, {}, dialog.lb_code->mapFromGlobal(onLabel + QPoint(10, 0)));
    EXPECT_EQ(dialog.pos(), start + QPoint(60, 40));
    const QPoint onButton = dialog.rbt_ok->mapToGlobal(QPoint(2, 2));
    QTest::mousePress(dialog.rbt_ok, Qt::LeftButton, {}, QPoint(2, 2));
    sendMouse(dialog.rbt_ok, QEvent::MouseMove, onButton + QPoint(10, 0), Qt::LeftButton);
    QTest::mouseRelease(dialog.rbt_ok, Qt::LeftButton, {}, QPoint(2, 2));
    // The offset is still the 60, 40 reached by the label drag, so pressing and moving on the
    // button added nothing.
    EXPECT_EQ(dialog.pos(), start + QPoint(60, 40));
}

// A maximised window refuses to start a drag and stays out of the dragging state; once it is back
// to normal size, the same call succeeds.
TEST_F(BaseFormTest, NoDragWhileMaximised)
{
    TSampleDialog dialog;
    dialog.showMaximized();
    EXPECT_FALSE(dialog.StartDragMove(QPoint(10, 10)));
    EXPECT_FALSE(dialog.isDragMoving());
    dialog.showNormal();
    EXPECT_TRUE(dialog.StartDragMove(QPoint(10, 10)));
}

#include "baseform_test.moc"
