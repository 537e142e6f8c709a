/*
 * Shows the property frames at the smallest tool area size, checks that nothing is cut off and
 * saves a picture of each state. The tests fill a frame with sample values, switch its mode or
 * kind where it has one, and hand it to shoot, which runs the geometry checks before it writes the
 * PNG. The Set Space dialog is a window of its own and is captured from the screen instead. No
 * picture is compared with a stored one: a test fails on the geometry, on a save that does not
 * work or on one of the few direct expectations.
 */
#include "recordinghost.h"

#include "core/pathgetter.h"
#include "pageeditor/ui/frames/galleryframe.h"
#include "pageeditor/ui/frames/imagepropframe.h"
#include "pageeditor/ui/frames/mediapropframe.h"
#include "pageeditor/ui/frames/olmediapropframe.h"
#include "pageeditor/ui/frames/otherspacefrm.h"
#include "pageeditor/ui/frames/pagepropframe.h"
#include "pageeditor/ui/frames/shapepropframe.h"
#include "pageeditor/ui/frames/swfpropframe.h"
#include "pageeditor/ui/frames/txtpropframe.h"
#include "support/programlanguage.h"
#include "support/testsandbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>

#include <gtest/gtest.h>

using namespace framestest;
using namespace pageeditor;
using namespace pageeditor::ui;

namespace {

// The sheet of the editor's tool area in a window of the smallest size the editor takes on a 1280-pixel
// screen.
const QSize kSheet(1024, 70);

QString shotFolder() { return QStringLiteral(PAGEWING_SCREENSHOT_FOLDER "/"); }
// The folder is joined without a separator, so ExeFolder has to end in one.
QString element(const char* path) { return core::ExeFolder() + QStringLiteral("elements/") + QLatin1String(path); }

// Every visible control lies inside the frame, and every caption fits its control.
void expectNothingCutOrOutside(QWidget& frame)
{
    const QRect bounds = frame.rect();
    // findChildren searches recursively, so controls nested in panels are checked as well as the
    // frame's direct children.
    for (QWidget* child : frame.findChildren<QWidget*>()) {
        // isVisibleTo tells whether the child shows whenever the frame does, which leaves out
        // controls the current mode hides. Children that are windows, such as popups, are not
        // bound to the frame's area.
        if (!child->isVisibleTo(&frame) || child->isWindow())
            continue;
        const QString name = child->objectName().isEmpty() ? QString::fromLatin1(child->metaObject()->className())
                                                           : child->objectName();
        SCOPED_TRACE(name.toStdString());
        // A nested child's own position is relative to its direct parent, so it is mapped to the
        // frame before it is compared with the frame's bounds.
        const QRect at(child->mapTo(&frame, QPoint(0, 0)), child->size());
        EXPECT_TRUE(bounds.contains(at)) << "at " << at.x() << ',' << at.y() << ' ' << at.width() << 'x' << at.height();
        if (auto* label = qobject_cast<QLabel*>(child); label && !label->text().isEmpty()) {
            // The text is measured as one line against the room left inside the label's margins
            // and border.
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
                << label->text().toStdString();
        }
        if (auto* button = qobject_cast<QAbstractButton*>(child); button && !button->text().isEmpty()) {
            // A button's size hint also counts its icon and padding, so it is a stricter measure
            // than the text width alone.
            EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
        }
    }
}

// Hides the frame at the end, so a test can load other values into the same frame and shoot it
// again under another name. The geometry failures do not stop it: the picture is still written and
// shows what went wrong.
void shoot(QWidget& frame, const QString& name)
{
    SCOPED_TRACE(name.toStdString());
    frame.resize(kSheet);
    frame.show();
    // Layout and painting are finished by events that follow show, so positions read without this
    // wait could still be the old ones.
    QTest::qWait(100);
    QApplication::processEvents();
    expectNothingCutOrOutside(frame);
    // mkpath also succeeds when the folder is already there, so each shot can call it.
    QDir().mkpath(shotFolder());
    EXPECT_TRUE(frame.grab().save(shotFolder() + name + QStringLiteral(".png")));
    frame.hide();
}

FrameGeometry box(const char* caption) { return { QString::fromLatin1(caption), 120, 80, 360, 200 }; }

// The members are built in this order before a test body runs and destroyed after it. Frames made
// in the body therefore find the language loaded, and the host outlives them.
class FrameScreenshots : public ::testing::Test {
protected:
    testsupport::TestSandbox sandbox;
    testsupport::ProgramLanguage language;
    RecordingHost host;
};

} // namespace

TEST_F(FrameScreenshots, TextInItsThreeModes)
{
    TTxtPropFrame frame(host);
    TextFrameValues values;
    values.geometry = box("Chapter one");
    values.font = QStringLiteral("Tahoma");
    values.size = 32;
    // Colours hold red in the lowest byte: 0x8A5D38 is red 0x38, green 0x5D and blue 0x8A.
    values.color = 0x8A5D38;
    values.bold = true;
    values.align = QStringLiteral("center");
    frame.workingCopy().effenter()->Setvalue(QStringLiteral("Fly in"));
    frame.workingCopy().effleave()->Setvalue(QStringLiteral("Fade out"));
    frame.Load(values);
    shoot(frame, QStringLiteral("text-plain"));
    // The mode is set before the values are loaded again. The one frame passes through the three
    // modes, so a control left over from an earlier mode would show up in the later pictures.
    frame.SetMode(TextMode::Dynamic);
    values.stylePath = element("DyText/Basic/Introduction.swf");
    values.stylePicture = element("DyText/Basic/Introduction.jpg");
    frame.Load(values);
    shoot(frame, QStringLiteral("text-dynamic"));
    frame.SetMode(TextMode::Bubble);
    values.stylePath = element("Bubbles/Basic/cloud.swf");
    values.stylePicture = element("Bubbles/Basic/cloud.jpg");
    values.hasAction = true;
    frame.Load(values);
    frame.ShowActionType(1);
    shoot(frame, QStringLiteral("text-bubble"));
}

TEST_F(FrameScreenshots, PictureMovieAndGallery)
{
    TImagePropFrame image(host);
    ImageFrameValues picture;
    picture.geometry = box("Harbour photo");
    picture.alpha = 80;
    picture.stylePath = element("image/Mask/heart.swf");
    picture.stylePicture = element("image/Mask/heart.jpg");
    image.Load(picture);
    shoot(image, QStringLiteral("image"));

    TSWFPropFrame swf(host);
    ImageFrameValues movie;
    movie.geometry = box("Intro movie");
    movie.keepAspectRatio = true;
    movie.hasAction = true;
    swf.Load(movie);
    swf.ShowActionType(6);
    shoot(swf, QStringLiteral("swf"));

    TGalleryFrame gallery(host);
    GalleryFrameValues album;
    album.geometry = box("Album");
    album.stylePath = element("gal/Basic/classic.swf");
    album.stylePicture = element("gal/Basic/classic.jpg");
    gallery.Load(album);
    shoot(gallery, QStringLiteral("gallery"));
}

TEST_F(FrameScreenshots, MediaAndOnlineMedia)
{
    TMediaPropFrame media(host);
    MediaFrameValues video;
    video.geometry = box("Clip");
    video.loop = true;
    video.playEnter = true;
    video.stylePath = element("Player/Basic/player01.swf");
    video.stylePicture = element("Player/Basic/player01.jpg");
    media.Load(video);
    shoot(media, QStringLiteral("video"));
    // The same frame turns from video to music, so what the video kind showed must be gone before
    // the second picture.
    media.SetKind(MediaKind::Music);
    MediaFrameValues music;
    music.geometry = box("Theme");
    music.loopMode = 1;
    music.stylePath = element("snds/Basic/dark.swf");
    music.stylePicture = element("snds/Basic/dark.jpg");
    media.Load(music);
    shoot(media, QStringLiteral("music"));

    TOLMediaPropFrame online(host);
    OnlineMediaFrameValues talk;
    talk.geometry = box("Talk");
    talk.videoParam = QStringLiteral("autoplay=1&rel=0");
    online.Load(talk);
    shoot(online, QStringLiteral("youtube"));
    online.SetKind(MediaKind::Vimeo);
    // Only the parameter and playEnter change for the second picture; caption and geometry carry
    // over from the first.
    talk.videoParam = QStringLiteral("76979871");
    talk.playEnter = true;
    online.Load(talk);
    shoot(online, QStringLiteral("vimeo"));
}

TEST_F(FrameScreenshots, ShapeAndPage)
{
    TShapePropFrame shape(host);
    ShapeFrameValues star;
    star.geometry = box("Shape");
    star.color = 0xBD814F;
    star.borderColor = 0x8A5D38;
    star.transparence = 25;
    star.stylePath = element("shape/Basic/star.swf");
    star.stylePicture = element("shape/Basic/star.jpg");
    shape.Load(star);
    shoot(shape, QStringLiteral("shape"));
    // The action button's style goes by its picker group's name.
    star.stylePath = element("shape/Action Button/DZAN12.swf");
    star.stylePicture = element("shape/Action Button/DZAN12.jpg");
    shape.Load(star);
    EXPECT_EQ(shape.lblSkin->text(), QStringLiteral("Action Button"));
    shoot(shape, QStringLiteral("shape-action-button"));

    TPagePropFrame page(host);
    PageFrameValues values;
    values.color = 0xF0E8E0;
    values.transparency = 10;
    // With the custom position the geometry boxes are enabled, so the picture shows them in their
    // usable state.
    values.position = PagePositionCustom;
    values.foldLine = 40;
    values.shadow = 60;
    values.width = 800;
    values.height = 600;
    page.Load(values);
    shoot(page, QStringLiteral("page"));
    // Both frames of this test share the fixture's host, so this also proves that loading the
    // shape twice sent nothing.
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(FrameScreenshots, SetSpaceDialog)
{
    TotherSpaceFrm form(QStringLiteral("Spacing between lines"), 4);
    form.move(40, 40);
    form.show();
    // The picture is read from the screen, so the dialog must really be drawn there by now.
    QTest::qWait(250);
    QApplication::processEvents();
    expectNothingCutOrOutside(form);
    // frameGeometry includes the title bar and border, which the widget's own grab would leave
    // out.
    const QRect area = form.frameGeometry();
    // Window id 0 stands for the whole screen; the rectangle cuts the dialog out of it.
    const QPixmap shot = form.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    QDir().mkpath(shotFolder());
    EXPECT_TRUE(shot.save(shotFolder() + QStringLiteral("setspace.png")));
    // With no input from the user the dialog gives back the value it was opened with.
    EXPECT_EQ(form.value(), 4);
}
