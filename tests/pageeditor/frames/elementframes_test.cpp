/*
 * Drives the property frames of pictures, movies, galleries, video, music, online media and shapes
 * through their widgets and checks what their host is told. Most tests are tables: a row holds a
 * gesture, the host calls it must cause and a check of the frame's values afterwards. RunRows gets
 * these rows together with the values to load and a function that makes a frame for a
 * RecordingHost. An empty call list is a real expectation, namely that the gesture stays silent.
 * The tests for loop buttons and indicators handle a frame directly, since they look at widgets
 * rather than values.
 */
#include "frametable.h"

#include "pageeditor/ui/frames/frameparts.h"
#include "pageeditor/ui/frames/galleryframe.h"
#include "pageeditor/ui/frames/imagepropframe.h"
#include "pageeditor/ui/frames/mediapropframe.h"
#include "pageeditor/ui/frames/olmediapropframe.h"
#include "pageeditor/ui/frames/shapepropframe.h"
#include "pageeditor/ui/frames/swfpropframe.h"
#include "pageeditor/ui/pngbutton.h"
#include "support/programlanguage.h"

#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

using namespace framestest;
using namespace pageeditor;
using namespace pageeditor::ui;

namespace {

// A new fixture object is built for each test, so the language object exists before the frames in
// the test body and outlives them.
class ElementFrames : public ::testing::Test {
protected:
    testsupport::ProgramLanguage language;
};

// A drag of the slider from its value to `to`, let go there.
void drag(QSlider* slider, std::initializer_list<int> through)
{
    // Pressing first makes the following values count as steps of one drag; setValue alone would
    // look like separate changes.
    slider->setSliderDown(true);
    for (int value : through)
        slider->setValue(value);
    // Letting go emits sliderReleased, the sign that the drag is over and its last value is final.
    slider->setSliderDown(false);
}

// Makes frames for classes that serve more than one media kind. The kind is set before the frame
// is handed out, and so before values are loaded into it. Each call gives the caller a new frame
// to own.
template <class Frame> std::function<std::unique_ptr<Frame>(RecordingHost&)> ofKind(MediaKind kind)
{
    // The kind is captured by value, because the returned function is used after this one has
    // ended.
    return [kind](RecordingHost& host) {
        auto frame = std::make_unique<Frame>(host);
        frame->SetKind(kind);
        return frame;
    };
}

} // namespace

TEST_F(ElementFrames, Image)
{
    ImageFrameValues loaded;
    // Keep aspect ratio is off in these values, so typing height 300 has to leave the width at
    // 200.
    loaded.geometry = { QStringLiteral("Photo"), 10, 20, 200, 150 };
    // The slider rows count from 50: the right key gives 51, and a drag that ends at 50 is no
    // change.
    loaded.alpha = 50;
    loaded.stylePath = QStringLiteral("/prog/elements/image/star.swf");
    const HostCall image = item(ChosenItem::ImageOrGallery, ChosenImage);
    // A row with nullptr as its last entry checks the calls alone.
    const std::vector<Row<TImagePropFrame, ImageFrameValues>> rows = {
        { "height typed", [](auto& f) { typeInto(f.edtHeight, QStringLiteral("300")); }, { image },
            [](const auto& v) { return v.geometry.height == 300 && v.geometry.width == 200; } },
        { "keep aspect ratio", [](auto& f) { click(f.chkKeepAspectRatio); }, { image },
            [](const auto& v) { return v.keepAspectRatio; } },
        { "an alpha key step", [](auto& f) { QTest::keyClick(f.TrckAlpha, Qt::Key_Right); }, { image },
            [](const auto& v) { return v.alpha == 51; } },
        { "an alpha drag is one change",
            [](auto& f) {
                // Three values pass by, but the host hears once, after the release, and the frame
                // holds the last value, 80.
                drag(f.TrckAlpha, { 55, 70, 80 });
            },
            { image }, [](const auto& v) { return v.alpha == 80; } },
        { "a drag back to where it began",
            [](auto& f) {
                // The slider did move, to 70 and back. What counts is the value at the release
                // compared with the one at the start, so nothing is sent.
                drag(f.TrckAlpha, { 70, 50 });
            },
            {}, nullptr },
        { "a change while loading",
            [](auto& f) {
                // Loading silences the host only: the box and the typed position still reach the
                // values.
                f.SetLoading(true);
                click(f.chkKeepAspectRatio);
                typeInto(f.edtX, QStringLiteral("1"));
            },
            {}, [](const auto& v) { return v.keepAspectRatio && v.geometry.left == 1; } },
        { "the mask picker", [](auto& f) { click(f.btnList); }, { { "picker", int(StylePicker::ImageMask) } },
            nullptr },
        { "the action editor", [](auto& f) { click(f.btnNotAction); }, { { "action" } }, nullptr },
        { "the pointer over the style button marks the picker",
            [](auto& f) {
                // sendEvent delivers at once, so the events can live on the stack. Enter must come
                // before leave, as the expected calls are 1 and then 0.
                QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
                QApplication::sendEvent(f.btnList, &enter);
                QEvent leave(QEvent::Leave);
                QApplication::sendEvent(f.btnList, &leave);
            },
            { { "hover", int(StylePicker::ImageMask), 1 }, { "hover", int(StylePicker::ImageMask), 0 } }, nullptr },
    };
    RunRows<TImagePropFrame, ImageFrameValues>(rows, loaded, Maker<TImagePropFrame>());
}

TEST_F(ElementFrames, SwfAndGallery)
{
    // Alpha is left at its default; the row that presses the left key and expects 99 relies on
    // that default being 100.
    ImageFrameValues movie;
    movie.geometry = { QStringLiteral("Intro"), 0, 0, 320, 240 };
    // A movie shares the value type of a picture but reports itself as a Media item, unlike the
    // picture and the gallery.
    const HostCall swf = item(ChosenItem::Media, ChosenSwf);
    const std::vector<Row<TSWFPropFrame, ImageFrameValues>> swfRows = {
        { "movie alpha", [](auto& f) { QTest::keyClick(f.TrckAlpha, Qt::Key_Left); }, { swf },
            [](const auto& v) { return v.alpha == 99; } },
        { "movie name", [](auto& f) { typeInto(f.edtName, QStringLiteral("Clip")); }, { swf },
            [](const auto& v) { return v.geometry.caption == QLatin1String("Clip"); } },
    };
    RunRows<TSWFPropFrame, ImageFrameValues>(swfRows, movie, Maker<TSWFPropFrame>());

    GalleryFrameValues gallery;
    // The top starts at 5 and is typed as -40, so a position outside the page's upper edge has to
    // be accepted.
    gallery.geometry = { QStringLiteral("Album"), 5, 5, 400, 300 };
    gallery.stylePath = QStringLiteral("/prog/elements/gallery/Slide.swf");
    // Clicking the style button only asks the host for the picker; the loaded style path must
    // still be there afterwards.
    const std::vector<Row<TGalleryFrame, GalleryFrameValues>> galleryRows = {
        { "gallery position", [](auto& f) { typeInto(f.edtY, QStringLiteral("-40")); },
            { item(ChosenItem::ImageOrGallery, ChosenGallery) }, [](const auto& v) { return v.geometry.top == -40; } },
        { "gallery style picker", [](auto& f) { click(f.btnList); }, { { "picker", int(StylePicker::GalleryStyle) } },
            [](const auto& v) { return v.stylePath.endsWith(QLatin1String("Slide.swf")); } },
    };
    RunRows<TGalleryFrame, GalleryFrameValues>(galleryRows, gallery, Maker<TGalleryFrame>());
}

TEST_F(ElementFrames, VideoAndMusic)
{
    MediaFrameValues video;
    video.geometry = { QStringLiteral("Clip"), 0, 0, 320, 240 };
    // Loop starts on so that a click turns it off. The other boxes start off, and a click turns
    // them on.
    video.loop = true;
    const HostCall videoItem = item(ChosenItem::Media, ChosenVideo);
    const std::vector<Row<TMediaPropFrame, MediaFrameValues>> videoRows = {
        { "loop off", [](auto& f) { click(f.chkLoop); }, { videoItem }, [](const auto& v) { return !v.loop; } },
        { "autoplay", [](auto& f) { click(f.chkPlayEnter); }, { videoItem },
            [](const auto& v) { return v.playEnter; } },
        { "play from the last stop", [](auto& f) { click(f.chkPlayLastStop); }, { videoItem },
            [](const auto& v) { return v.playLastStop; } },
        { "keep aspect ratio", [](auto& f) { click(f.chkKeepAr); }, { videoItem },
            [](const auto& v) { return v.keepAspectRatio; } },
        { "the video skins", [](auto& f) { click(f.btnList); }, { { "picker", int(StylePicker::VideoSkin) } },
            nullptr },
    };
    // Video and music share this frame class; the kind decides which picker the style button asks
    // for and which item a change reports.
    RunRows<TMediaPropFrame, MediaFrameValues>(videoRows, video, ofKind<TMediaPropFrame>(MediaKind::Video));

    MediaFrameValues music;
    music.geometry = { QStringLiteral("Song"), 0, 0, 200, 40 };
    // Mode 2 is the single loop, 1 loops the playlist and 0 is neither. As 2 is already loaded,
    // clicking the single button again changes nothing and sends nothing.
    music.loopMode = 2;
    const HostCall musicItem = item(ChosenItem::Media, ChosenMusic);
    const std::vector<Row<TMediaPropFrame, MediaFrameValues>> musicRows = {
        { "loaded single loop", [](auto&) {}, {}, [](const auto& v) { return v.loopMode == 2 && !v.playRandom; } },
        { "loop the playlist", [](auto& f) { click(f.rball); }, { musicItem },
            [](const auto& v) { return v.loopMode == 1; } },
        { "single loop again sends nothing", [](auto& f) { click(f.rbsingle); }, {},
            [](const auto& v) { return v.loopMode == 2; } },
        { "random", [](auto& f) { click(f.chkPlayrandom); }, { musicItem },
            [](const auto& v) { return v.playRandom; } },
        { "the music skins", [](auto& f) { click(f.btnList); }, { { "picker", int(StylePicker::MusicSkin) } },
            nullptr },
    };
    RunRows<TMediaPropFrame, MediaFrameValues>(musicRows, music, ofKind<TMediaPropFrame>(MediaKind::Music));
}

TEST_F(ElementFrames, LoopButtonsShowNeitherState)
{
    RecordingHost host;
    TMediaPropFrame frame(host);
    frame.SetKind(MediaKind::Music);
    // Mode 0 comes last on purpose: a button is checked by then, and Qt refuses to uncheck the
    // checked button of an exclusive group with a plain setChecked(false). Both buttons must still
    // end up clear.
    for (int mode : { 1, 2, 0 }) {
        SCOPED_TRACE(mode);
        MediaFrameValues values;
        values.loopMode = mode;
        frame.Load(values);
        EXPECT_EQ(frame.rball->isChecked(), mode == 1);
        EXPECT_EQ(frame.rbsingle->isChecked(), mode == 2);
        EXPECT_EQ(frame.values().loopMode, mode);
    }
    // Loading sets the buttons from code, and none of the three loads may reach the host as if the
    // user had clicked.
    EXPECT_TRUE(host.calls.empty());
    // isHidden tells whether the widget itself was hidden, so it works although the frame is never
    // shown; isVisible would be false for all of them.
    EXPECT_TRUE(frame.chkLoop->isHidden() && frame.chkKeepAr->isHidden() && frame.chkPlayLastStop->isHidden());
    // The kind can change on a living frame, and the music controls then have to go.
    frame.SetKind(MediaKind::Video);
    EXPECT_TRUE(frame.rball->isHidden() && frame.rbsingle->isHidden() && frame.chkPlayrandom->isHidden());
}

TEST_F(ElementFrames, YouTubeAndVimeo)
{
    OnlineMediaFrameValues youTube;
    youTube.geometry = { QStringLiteral("Talk"), 0, 0, 480, 270 };
    youTube.videoParam = QStringLiteral("rel=0");
    const HostCall youTubeItem = item(ChosenItem::Media, ChosenYouTube);
    const std::vector<Row<TOLMediaPropFrame, OnlineMediaFrameValues>> youTubeRows = {
        { "parameters apply on Enter, not again on leaving",
            [](auto& f) {
                // A line edit emits editingFinished on Enter and again when it loses focus, so one
                // edit can arrive twice. The signal is also emitted by hand because clearFocus
                // does nothing on a field without focus. Only the first arrival may be sent.
                typeInto(f.edtVideoParam, QStringLiteral("autoplay=1"));
                f.edtVideoParam->clearFocus();
                emit f.edtVideoParam->editingFinished();
            },
            { youTubeItem }, [](const auto& v) { return v.videoParam == QLatin1String("autoplay=1"); } },
        { "the same parameters again", [](auto& f) { typeInto(f.edtVideoParam, QStringLiteral("rel=0")); }, {},
            nullptr },
    };
    RunRows<TOLMediaPropFrame, OnlineMediaFrameValues>(
        youTubeRows, youTube, ofKind<TOLMediaPropFrame>(MediaKind::YouTube));

    OnlineMediaFrameValues vimeo;
    // The Vimeo frame hides this field, yet the loaded text has to come back unchanged when
    // another control is used.
    vimeo.videoParam = QStringLiteral("76979871");
    const HostCall vimeoItem = item(ChosenItem::Media, ChosenVimeo);
    const std::vector<Row<TOLMediaPropFrame, OnlineMediaFrameValues>> vimeoRows = {
        { "Vimeo autoplay", [](auto& f) { click(f.chkPlayEnter); }, { vimeoItem },
            [](const auto& v) { return v.playEnter && v.videoParam == QLatin1String("76979871"); } },
        { "Vimeo last stop", [](auto& f) { click(f.chkPlayLastStop); }, { vimeoItem },
            [](const auto& v) { return v.playLastStop; } },
        { "Vimeo hides the parameters",
            [](auto& f) {
                // A row's last function sees only the values, so the widgets are checked here, and
                // a mismatch is reported with ADD_FAILURE.
                if (!f.edtVideoParam->isHidden() || !f.lblTips->isHidden())
                    ADD_FAILURE();
            },
            {}, nullptr },
    };
    RunRows<TOLMediaPropFrame, OnlineMediaFrameValues>(vimeoRows, vimeo, ofKind<TOLMediaPropFrame>(MediaKind::Vimeo));
}

TEST_F(ElementFrames, Shape)
{
    // Border width and both transparencies keep their defaults; the rows below expect 20 for the
    // width and 0 for a fill transparency that was not edited.
    ShapeFrameValues loaded;
    loaded.geometry = { QStringLiteral("Shape"), 10, 10, 100, 100 };
    loaded.color = 0xBD814F;
    loaded.borderColor = 0x8A5D38;
    const HostCall shape = item(ChosenItem::Shape, 0);
    // Takes the place of the colour dialog, which would wait for a user. Red FF, green 00 and blue
    // 80 become 0x8000FF in the values, as red sits in the low byte.
    auto chooser = [](const QColor&, QWidget*) { return QColor(0xFF, 0x00, 0x80); };
    const std::vector<Row<TShapePropFrame, ShapeFrameValues>> rows = {
        { "a fill colour in window order",
            [&](auto& f) {
                f.edtShape->setChooser(chooser);
                click(f.edtShape);
            },
            { shape }, [](const auto& v) { return v.color == 0x8000FF && v.borderColor == 0x8A5D38; } },
        { "a border colour",
            [&](auto& f) {
                // Fill and border use the same kind of button, so each of the two rows also checks
                // that the other colour kept its loaded value.
                f.edtBdColor->setChooser(chooser);
                click(f.edtBdColor);
            },
            { shape }, [](const auto& v) { return v.borderColor == 0x8000FF && v.color == 0xBD814F; } },
        { "a cancelled colour dialog",
            [](auto& f) {
                // An empty optional stands for a cancelled dialog: the colour stays and the host
                // is not called.
                f.edtShape->setChooser([](const QColor&, QWidget*) { return std::optional<QColor>(); });
                click(f.edtShape);
            },
            {}, [](const auto& v) { return v.color == 0xBD814F; } },
        { "fill transparency typed", [](auto& f) { typeInto(f.edtTransparence, QStringLiteral("35")); }, { shape },
            [](const auto& v) { return v.transparence == 35; } },
        { "border transparency typed", [](auto& f) { typeInto(f.edtBdTrans, QStringLiteral("60")); }, { shape },
            [](const auto& v) { return v.borderTransparence == 60 && v.transparence == 0; } },
        { "the border width is kept", [](auto&) {}, {}, [](const auto& v) { return v.borderWidth == 20; } },
        { "the shape picker", [](auto& f) { click(f.btnList); }, { { "picker", int(StylePicker::Shape) } }, nullptr },
    };
    RunRows<TShapePropFrame, ShapeFrameValues>(rows, loaded, Maker<TShapePropFrame>());
}

// Walks one frame through a series of loads, so each step also shows that texts and buttons from
// the step before are replaced.
TEST_F(ElementFrames, StyleAndActionIndicators)
{
    RecordingHost host;
    TImagePropFrame frame(host);
    ImageFrameValues values;
    frame.Load(values);
    EXPECT_EQ(frame.lblSkin->text(), QStringLiteral("None"));
    EXPECT_EQ(frame.lblHaveAction->text(), QStringLiteral("No Action"));
    EXPECT_FALSE(frame.btnNotAction->isHidden());
    // A style whose picture is missing: an empty preview, the name still shown.
    values.stylePath = QStringLiteral("/nowhere/masks/Round corners.swf");
    // The label takes its name from the style path and not from this picture, so a missing picture
    // costs only the preview.
    values.stylePicture = QStringLiteral("/nowhere/masks/Round corners.jpg");
    values.hasAction = true;
    frame.Load(values);
    EXPECT_EQ(frame.lblSkin->text(), QStringLiteral("Round corners"));
    // A reopened project's element points to the package's numbered copy of the style.
    values.stylePath = QStringLiteral("files/elements/Round corners_4.swf");
    // The number added to the copy is dropped from the label: "Round corners_4.swf" is shown as
    // "Round corners".
    frame.Load(values);
    EXPECT_EQ(frame.lblSkin->text(), QStringLiteral("Round corners"));
    EXPECT_TRUE(frame.imgListSkin->pixmap().isNull());
    // The action is flagged, but its type is still the default, which has no name, so the label
    // falls back to the plain "Action".
    EXPECT_TRUE(frame.values().hasAction);
    EXPECT_FALSE(frame.btnHaveAction->isHidden());
    EXPECT_EQ(frame.lblHaveAction->text(), QStringLiteral("Action")) << "a kind outside the table";
    // A loaded element's action is named by its kind.
    values.actionType = 1;
    frame.Load(values);
    EXPECT_EQ(frame.lblHaveAction->text(), QStringLiteral("Goto Page"));
    // Changes the indicator without a load. This name is too long for the label, which ends in
    // dots while the tooltip carries the full text.
    frame.ShowActionType(6);
    EXPECT_TRUE(frame.lblHaveAction->text().endsWith(QLatin1String("...")));
    EXPECT_EQ(frame.lblHaveAction->toolTip(), QStringLiteral("Call Javascript Function"));
    frame.ShowActionType(2);
    EXPECT_EQ(frame.lblHaveAction->text(), QStringLiteral("Open Link"));
    // Type 0 means no action: it clears the flag in the values as well as hiding the button.
    frame.ShowActionType(0);
    EXPECT_FALSE(frame.values().hasAction);
    EXPECT_TRUE(frame.btnHaveAction->isHidden());
    // Loading and showing an action type only display what is already known, so the host must not
    // take them for edits.
    EXPECT_TRUE(host.calls.empty());
}
